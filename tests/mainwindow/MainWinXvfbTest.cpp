// The main window on the real xcb platform: a child process (this executable again, on the
// Xvfb display of the test services) shows the window, a key is typed with xdotool, and the
// window's key handler sets the volume preset.
#include "framework/ManualClock.h"
#include "mainwindow/MainWin.h"
#include "state/Globals.h"

#include "support/XvfbChild.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QWidget>

namespace {

const char* ChildVariable = "ORVEL_MAINWIN_XVFB_CHILD";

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
        XvfbChild::WaitUntilExposed(window.Widget());
        XvfbChild::ProcessEventsFor(300);
        ASSERT_TRUE(window.Widget()->isActiveWindow());

        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("7") }), 0);
        QElapsedTimer waited;
        waited.start();
        while (window.Curvolume != 255 && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(window.Curvolume, 255);
        EXPECT_EQ(window.ChangedVol, QString()); // shown and emptied by the volume picture
    }
    Globals::ResetAll();
}

TEST(MainWinXvfb, WindowAnswersAKey)
{
    XvfbChild::ExpectChildPasses(ChildVariable, QStringLiteral("MainWinXvfb.ChildWindowAnswersAKey"),
        { QStringLiteral("xdotool") });
}

} // namespace
