#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>

class QWidget;

// Tests on the real xcb platform: the test executable runs one of its own tests again as a
// child process on the Xvfb display of the test services (tools/test-services.sh), and that
// child test sees the environment variable `childVariable` set.
//
//   TEST(Smoke, Parent) {
//       SKIP_WITHOUT_SERVICE(TestServices::MissingDisplay());
//       const XvfbChild::Result child = XvfbChild::Run(kChild, output, "Smoke.Child", 120000);
//       ...
//   }
namespace XvfbChild {

struct Result {
    bool finished { false };   // it ended within the time given
    QProcess::ExitStatus status { QProcess::CrashExit };
    int exitCode { -1 };
    QString log;               // its standard output and error, merged

    // It ended in time, normally, with exit code 0 (its tests passed or were skipped).
    bool Succeeded() const { return finished && status == QProcess::NormalExit && exitCode == 0; }
    // How it ended, then its log: for failure messages.
    std::string Report() const;
};

// Runs the test `testName` ("Suite.Name") of this executable on the xcb platform of the Xvfb
// display, with `childVariable` set to `value`, and waits at most `timeoutMs` for it to end.
Result Run(const char* childVariable, const QString& value, const QString& testName, int timeoutMs);

// The whole body of a parent test: skips without the display, inside the child itself, or when
// one of the command-line `tools` is not installed; otherwise runs `testName` as above (value
// "1", two minutes at most) and expects it to end well with its one test passed, not skipped.
// Call it as the test's only statement: a skip here ends this function, not the caller.
void ExpectChildPasses(const char* childVariable, const QString& testName, const QStringList& tools = {});

// Processes events until `widget`'s window is exposed, at most `timeoutMs`.
void WaitUntilExposed(QWidget* widget, int timeoutMs = 10000);

// Processes events for `ms` milliseconds (the X server catching up with the drawing).
void ProcessEventsFor(int ms);

} // namespace XvfbChild
