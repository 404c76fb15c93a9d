// Collapsing and expanding the main window, the docked track mixer and preferences windows,
// and the position notices to the companion application.
#include "mainwindow/MainWin.h"

#include "framework/Canvas.h"
#include "framework/Screen.h"
#include "framework/Timer.h"
#include "mainwindow/Docking.h"
#include "mainwindow/MainWinCalls.h"
#include "mainwindow/SkinDrawing.h"
#include "mixer/XfadeWin.h"
#include "prefs/PrefsWin.h"
#include "state/Globals.h"

void MainWin::Triangle_MouseEnter()
{
    Globals::HelpText = QStringLiteral("Click to collapse/expand the playlist");
    Calls().HelpAreaUpdate();
}

void MainWin::Triangle_MouseExit()
{
    Globals::HelpText.clear();
    Calls().HelpAreaUpdate();
}

bool MainWin::Triangle_MouseDown(int x, int y)
{
    (void)x;
    (void)y;
    // The pressed arrow over the background that lies under the triangle.
    DrawOverBackground(*Triangle, Height() >= 200 ? Globals::zArrowD2 : Globals::zArrowR2);
    ShowDrawn(Triangle);
    Calls().PlayClick(2);
    return true;
}

void MainWin::Triangle_MouseUp(int x, int y)
{
    (void)x;
    (void)y;
    MainWinCalls& calls = Calls();
    calls.PlayClick(1);
    SetHeight(Docking::ToggledHeight(Height()));
    calls.SendPosition(Left(), Top(), Height());
    calls.TriangleUpdate();
    Globals::HelpText = Globals::VersionInfo;
    if (Globals::xWinUp)
        calls.MoveMixerTop(DockedMixerPlace().y());
}

void MainWin::Canvas1_MouseEnter()
{
    Globals::HelpText = MixerShownToUser() ? QStringLiteral("Click to close the Trackmixer window")
                                        : QStringLiteral("Click to open the Trackmixer window");
    Calls().HelpAreaUpdate();
}

void MainWin::Canvas1_MouseExit()
{
    Globals::HelpText.clear();
    Calls().HelpAreaUpdate();
}

bool MainWin::Canvas1_MouseDown(int x, int y)
{
    (void)x;
    (void)y;
    ToggleMixer();
    return false;
}

// The mixer stays hidden after a full-screen presentation, still open: the first request then
// shows it where it docks, rather than closing a window the user cannot see.
bool MainWin::MixerShownToUser()
{
    return Globals::xWinUp && !(Visible() && Calls().MixerHidden());
}

void MainWin::ToggleMixer()
{
    if (MixerShownToUser()) {
        Calls().CloseMixer();
        return;
    }
    const QPoint place = DockedMixerPlace();
    Calls().ShowMixerAt(place.x(), place.y());
}

namespace {

QRect MainFrame(const MainWin& window)
{
    return QRect(window.Left(), window.Top(), window.Width(), window.Height());
}

} // namespace

QPoint MainWin::DockedMixerPlace() const
{
    const QRect main = MainFrame(*this);
    return Docking::MixerPlace(main, MenuBarHeight(), QSize(XfadeWin::kWidth, XfadeWin::kHeight),
        Globals::xwtop, Screen::Holding(main).Available());
}

QPoint MainWin::DockedPrefsPlace() const
{
    const QRect main = MainFrame(*this);
    return Docking::PrefsPlace(main, QSize(PrefsWin::kWidth, PrefsWin::kHeight), Globals::pwleft,
        Screen::Holding(main).Available());
}

void MainWin::Event_Moved()
{
    // A burst of moves leaves one armed timer; its action uses the position it then finds.
    WndTimer->SetMode(Timer::ModeSingle);
}

void MainWin::WndTimer_Action()
{
    MainWinCalls& calls = Calls();
    if (Globals::xWinUp) {
        const QPoint place = DockedMixerPlace();
        calls.MoveMixer(place.x(), place.y());
    }
    if (Globals::PrefsUp) {
        const QPoint place = DockedPrefsPlace();
        calls.MovePrefs(place.x(), place.y());
    }
    calls.SendPosition(Left(), Top(), Height());
}

void MainWin::colltimer_Action()
{
    MainWinCalls& calls = Calls();
    if (!Globals::OSX || !calls.IsCollapsed())
        return;
    if (Globals::PrefsUp)
        calls.ClosePrefs();
    if (Globals::xWinUp)
        calls.CloseMixer();
}
