/*
 * Reruns one test of the current executable in a child process on the xcb platform and turns the
 * way it ended into a Result or a gtest verdict. ExpectChildPasses applies the skips first, then
 * calls Run, which blocks until the child ends or its time is up. The two waiting helpers pump the
 * event loop of the process that calls them.
 */
#include "support/XvfbChild.h"

#include "support/TestServices.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QWidget>
#include <QWindow>

namespace XvfbChild {

namespace {

QByteArray Display()
{
    return qgetenv("ORVEL_TEST_XVFB_DISPLAY");
}

} // namespace

std::string Result::Report() const
{
    QString outcome;
    // Tested first: after a timeout status still holds its default, CrashExit, and would read as a
    // crash.
    if (!finished)
        outcome = QStringLiteral("the child did not end in time");
    else if (status != QProcess::NormalExit)
        outcome = QStringLiteral("the child crashed");
    else
        outcome = QStringLiteral("the child ended with exit code %1").arg(exitCode);
    return (outcome + QStringLiteral("; its log:\n") + log).toStdString();
}

Result Run(const char* childVariable, const QString& value, const QString& testName, int timeoutMs)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(Display()));
    env.insert(QString::fromLatin1(childVariable), value);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--gtest_filter=") + testName });
    Result result;
    result.finished = child.waitForFinished(timeoutMs);
    result.log = QString::fromLocal8Bit(child.readAll());
    if (result.finished) {
        result.status = child.exitStatus();
        result.exitCode = child.exitCode();
    }
    // If the child is still running, the QProcess destructor kills it as this returns.
    return result;
}

void ExpectChildPasses(const char* childVariable, const QString& testName, const QStringList& tools)
{
    SKIP_WITHOUT_SERVICE(TestServices::MissingDisplay());
    // The child inherits this variable, so a parent test reached inside it skips instead of
    // starting another child.
    if (!qEnvironmentVariableIsEmpty(childVariable))
        GTEST_SKIP() << "already the child";
    for (const QString& tool : tools) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool.toStdString() << " is not installed";
    }

    const Result child = Run(childVariable, QStringLiteral("1"), testName, 120000);
    ASSERT_TRUE(child.Succeeded()) << child.Report();
    // Exit code 0 also covers a skipped test or a filter that matched nothing; gtest then reports
    // 0 tests passed.
    EXPECT_TRUE(child.log.contains(QLatin1String("[  PASSED  ] 1 test"))) << child.log.toStdString();
}

void WaitUntilExposed(QWidget* widget, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    // windowHandle() is null until the widget has a native window, so it is tested before
    // isExposed().
    while (!(widget->windowHandle() && widget->windowHandle()->isExposed()) && waited.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void ProcessEventsFor(int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace XvfbChild
