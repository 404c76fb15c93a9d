// The main window's small window events: the pointer leaving, painting and closing.
#include "mainwindow/MainWin.h"

#include "app/App.h"
#include "mainwindow/MainWinCalls.h"
#include "state/Globals.h"

void MainWin::Event_MouseExit()
{
    Globals::HelpText = Globals::VersionInfo;
    Calls().HelpAreaUpdate();
}

void MainWin::Event_Paint(Graphics& g)
{
    // Every skinned control draws itself through its own picture, which it keeps between
    // repaints; the window's graphics are not drawn into. So the skin is drawn by the first
    // repaint only: later repaints (uncovering the window, and the repaints that drawing into a
    // canvas schedules) show the kept pictures, which are what UpdateAll and UpdatePlaylist
    // left, and never put the standing text over a temporary name-line message.
    (void)g;
    if (m_painting || m_refreshing || m_skinDrawn)
        return;
    m_skinDrawn = true;
    struct Painting {
        bool& flag;
        explicit Painting(bool& f) : flag(f) { flag = true; }
        ~Painting() { flag = false; }
    } painting(m_painting);
    Calls().UpdateAll();
    Calls().UpdatePlaylist();
}

void MainWin::Event_Close()
{
    // Closing the main window ends the program.
    if (App* app = App::Current(); app && !app->QuitRequested())
        app->RequestQuit();
}
