#include "app/App.h"
#include "app/AppMenuBar.h"
#include "app/FileTypes.h"
#include "framework/Dialogs.h"
#include "framework/Window.h"
#include "mainwindow/MainWin.h"
#include "prefs/PrefsFile.h"
#include "state/Globals.h"
#include "support/FuzzApplication.h"

#include <QFile>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

// Arbitrary bytes as the preferences file, read the way the program starts: the application's
// and the main window's open events, the 51 lines by position, the defaults for what they did
// not give, the skin they name, the window's place and height. Then the file the program would
// write at quit must have 51 lines without line breaks in them, and reading that file back must
// change nothing (so that settings survive a quit and a start unchanged).

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    StartFuzzApplication(argc, argv);
    return 0;
}

namespace {

// Reports what failed, then ends the run so that the fuzzer keeps the input.
void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "preferences fuzz: %s\n", what);
        std::abort();
    }
}

void CloseEverything()
{
    for (Window* window : std::vector<Window*>(Window::All()))
        window->Close(true);
    Window::DeleteClosedWindows();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        QFile file(PrefsFile::Path());
        Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate)
                && file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size),
            "cannot write the preferences file");
    }
    Globals::ResetAll();
    Dialogs::ClearAnswers();
    Dialogs::ResetRecords();
    App::SetMainWindowReady(false);
    {
        App app;
        app.Quit = [] {};
        app.SetChecks({ [] { return QStringLiteral("10.4.9"); }, [] { return true; } });
        Require(app.Start(), "the program did not start");
        MainWin* main = MainWin::InstanceIfOpen();
        Require(main, "no main window");

        const QStringList written = PrefsFile::Lines(*main);
        Require(written.size() == PrefsFile::kLines, "not 51 lines written");
        for (const QString& line : written) {
            Require(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')),
                "a line written with a line break in it");
        }
        Require(PrefsFile::Apply(*main, written) == PrefsFile::ReadResult::Read, "the written file is refused");
        // Help texts, video, symbols, the plain-list view and video fades are set anew at every
        // start, whatever their lines say; the window's place is moved where it can be reached
        // at each start, for the height it has when the file is read.
        const std::set<int> setAtStart { 2, 7, 16, 17, 23, 40, 46 };
        const QStringList again = PrefsFile::Lines(*main);
        bool same = true;
        for (int n = 1; n <= PrefsFile::kLines; ++n) {
            if (again[n - 1] != written[n - 1] && !setAtStart.count(n)) {
                std::fprintf(stderr, "line %d: \"%s\" reads back as \"%s\"\n", n, qPrintable(written[n - 1]),
                    qPrintable(again[n - 1]));
                same = false;
            }
        }
        Require(same, "the written file does not read back the same");
        CloseEverything();
    }
    App::SetMainWindowReady(false);
    Globals::ResetAll();
    FileTypes::Reset();
    ReleaseAppMenuBar();
    return 0;
}
