#include "video/ExitChain.h"

#include "prefs/PrefsWin.h"
#include "state/Globals.h"
#include "video/WindowTimer.h"

#include <QWidget>

namespace {

// A window of the chain: never seen, closing itself 25 ms after it was made.
template <typename W>
std::unique_ptr<Timer> SetUpChainWindow(W& window)
{
    window.SetBounds(0, 0, 1, 1);
    window.SetTitle(QStringLiteral("Untitled"));
    window.SetResizable(false);
    window.Widget()->setWindowOpacity(0.0);
    auto timer = MakeWindowTimer(25, [&window] { window.Close(); });
    timer->SetMode(Timer::ModeSingle);
    return timer;
}

} // namespace

dummy::dummy()
    : Window(Frame::PlainBox)
    , Timer1(SetUpChainWindow(*this))
{
}

dummy::~dummy() = default;

void dummy::Event_Open()
{
    SetTop(0);
    SetLeft(0);
    // The preferences window, hidden, not closed, for the presentation, is shown again. The
    // track mixer, hidden as well, stays out of sight: it comes back through its menu item or
    // a Ctrl double-click on a row.
    if (Globals::PrefsUp && ThePrefsWin.IsOpen())
        ThePrefsWin.Instance()->Show();
}

void dummy::Event_Close()
{
    TheDummy2.Get()->Show();
}

dummy2::dummy2()
    : Window(Frame::Document)
    , Timer1(SetUpChainWindow(*this))
{
}

dummy2::~dummy2() = default;

void dummy2::Event_Open()
{
    SetTop(0);
    SetLeft(0);
}
