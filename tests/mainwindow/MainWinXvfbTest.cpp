// The main window on the real xcb platform: a child process (this executable again, on the
// Xvfb display of the test services) shows the window, a key is typed with xdotool, and the
// window's key handler sets the volume preset.
#include "framework/ManualClock.h"
#include "mainwindow/MainWin.h"
#include "state/Globals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>
#include <QWindow>

namespace {

const char* ChildVariable = "ORVEL_MAINWIN_XVFB_CHILD";

void ProcessEventsFor(int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Runs only inside the child process.
TEST(MainWinXvfb, ChildWindowAnswersAKey)
{
    if (qEnvironmentVariableIsEmpty(ChildVariable))
        GTEST_SKIP() << "runs in the child process of MainWinXvfb.WindowAnswersAKey";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");

    ManualClock clock;
    ClockScope scope(clock);
    {
        MainWin window;
        window.Curvolume = 200;
        window.SetLeft(40);
        window.SetTop(60);
        window.Widget()->show();
        window.Widget()->activateWindow();
        QElapsedTimer waited;
        waited.start();
        while (!(window.Widget()->windowHandle() && window.Widget()->windowHandle()->isExposed())
            && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ProcessEventsFor(300);
        ASSERT_TRUE(window.Widget()->isActiveWindow());

        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("7") }), 0);
        waited.restart();
        while (window.Curvolume != 255 && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(window.Curvolume, 255);
        EXPECT_EQ(window.ChangedVol, QString()); // shown and emptied by the volume picture
    }
    Globals::ResetAll();
}

TEST(MainWinXvfb, WindowAnswersAKey)
{
    const QByteArray display = qgetenv("ORVEL_TEST_XVFB_DISPLAY");
    if (display.isEmpty())
        GTEST_SKIP() << "ORVEL_TEST_XVFB_DISPLAY is not set (run through tools/test-services.sh)";
    if (!qEnvironmentVariableIsEmpty(ChildVariable))
        GTEST_SKIP() << "already the child";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool is not installed";

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(display));
    env.insert(QString::fromLatin1(ChildVariable), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_filter=MainWinXvfb.ChildWindowAnswersAKey") });
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString log = QString::fromLocal8Bit(child.readAll());
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << log.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << log.toStdString();
    EXPECT_TRUE(log.contains(QLatin1String("[  PASSED  ] 1 test"))) << log.toStdString();
}

} // namespace
