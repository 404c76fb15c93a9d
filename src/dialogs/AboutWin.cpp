/*
 * Builds a fixed-size modal window centred on the screen, fills in its texts on opening and
 * animates a logo by timer. Each tick flips blink and has DrawLogo compose a picture off screen,
 * which is then copied to the canvas in one step. Opening and closing raise and lower the shared
 * Globals::AnyWinUp count, so the two events must stay paired. The link handles its own presses,
 * apart from those that close the window.
 */
#include "dialogs/AboutWin.h"

#include "app/BuiltinResources.h"
#include "dialogs/WarningNotice.h"
#include "framework/Canvas.h"
#include "framework/Dialogs.h"
#include "framework/Graphics.h"
#include "framework/LineControl.h"
#include "framework/Picture.h"
#include "framework/RectangleControl.h"
#include "framework/Screen.h"
#include "framework/StaticText.h"
#include "framework/Timer.h"
#include "state/Globals.h"

namespace {
const QColor kBackground { 242, 242, 242 };
} // namespace

AboutWin::AboutWin()
    : Window(Frame::Modal)
{
    constexpr int width = 323;
    constexpr int height = 270;
    SetResizable(false);
    // With no screen reported, a 1024 by 768 one stands in so that the centring has numbers to
    // work with: left is (1024 - 323) / 2 = 350 and top is (768 - 270) / 2 = 249.
    const Screen screen = Screen::Count() > 0 ? Screen::At(0) : Screen(QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768), 32);
    SetBounds(screen.Left() + (screen.Width() - width) / 2, screen.Top() + (screen.Height() - height) / 2,
        width, height);
    SetBackColor(kBackground);
    SetHasBackColor(true);

    // The band runs from -1 to 324 across and down to 273, past the 323 by 270 window, so no gap
    // shows at the edges.
    auto* band = new RectangleControl(this, -1, 203, 325, 70);
    band->SetFillColor(QColor(225, 225, 235));
    band->SetFilled(true);
    band->SetBorderWidth(0);
    StaticText1 = new StaticText(this, 12, 212, 302, 55);
    StaticText1->SetMultiLine(true);
    StaticText1->SetTextAlign(StaticText::AlignCenter);
    StaticText1->SetTextColor(QColor(0, 0, 0));

    m_timer = std::make_unique<Timer>();
    m_timer->SetPeriod(250);
    m_timer->Action = [this](Timer&) { Timer1_Action(); };
    m_timer->SetMode(Timer::ModeMultiple);

    Orvel = new Canvas(this, 29, 20, 265, 100);
    Orvel->SetEraseBackground(true);

    StaticText2 = new StaticText(this, 29, 128, 265, 39);
    StaticText2->SetMultiLine(true);
    StaticText2->SetTextSize(12);
    StaticText2->SetTextAlign(StaticText::AlignCenter);
    StaticText2->SetTextColor(QColor(0, 0, 0));

    StaticText3 = new StaticText(this, 29, 169, 265, 16, kWebAddress);
    StaticText3->SetTextSize(12);
    StaticText3->SetUnderline(true);
    StaticText3->SetTextAlign(StaticText::AlignCenter);
    StaticText3->SetTextColor(QColor(0, 0, 191));
    // The press is the link's: passed on to the window, it would close the window as well.
    StaticText3->MouseDown = [this](int x, int y) {
        StaticText3_MouseDown(x, y);
        return true;
    };

    auto* edge = new LineControl(this, -2, 204, 326, 204);
    edge->SetBorderWidth(2);
    edge->SetBorderColor(QColor(91, 108, 146));
}

// Defined here, where Timer is a complete type: the header only forward-declares it, and the
// unique_ptr needs the full type to delete it.
AboutWin::~AboutWin() = default;

void AboutWin::Event_Open()
{
    StaticText2->SetTextSize(12);
    StaticText2->SetText(QStringLiteral("Version: ") + Globals::VersionNr + QStringLiteral(" \r")
        + QStringLiteral("A skinnable media player"));
    StaticText1->SetTextSize(9);
    StaticText1->SetText(QStringLiteral("ORVEL plays music, movies and pictures from one playlist.")
        + QStringLiteral("\r") + QStringLiteral("Built with Qt and FFmpeg."));
    Globals::AnyWinUp += 1;
}

void AboutWin::Event_Close()
{
    m_timer->SetMode(Timer::ModeOff);
    Globals::AnyWinUp -= 1;
}

void AboutWin::Event_Paint(Graphics& g)
{
    // A paint of the logo's area alone shows what the timer just drew there (the canvas keeps
    // its picture): only a repaint of the window starts the logo over from ORVEL1.
    if (Orvel->Bounds().contains(g.Clip()))
        return;
    // blink is left alone, so if it is 1 the next tick draws ORVEL1 once more.
    DrawLogo(0);
}

bool AboutWin::Event_MouseDown(int x, int y)
{
    (void)x;
    (void)y;
    Close();
    return false;
}

void AboutWin::Timer1_Action()
{
    // The flip comes before the drawing: blink starts at 0, so the first tick makes it 1 and draws
    // ORVEL2.
    blink = blink == 0 ? 1 : 0;
    DrawLogo(blink);
}

bool AboutWin::StaticText3_MouseDown(int x, int y)
{
    (void)x;
    (void)y;
    Dialogs::ShowURL(kWebAddress);
    return false;
}

void AboutWin::DrawLogo(int kind)
{
    auto offscreen = NewPicture(Orvel->Width(), Orvel->Height(), WarningNotice::MainScreenDepth());
    Graphics& g = offscreen->Graphics();
    g.SetForeColor(kBackground);
    // The window's size is larger than the 265 by 100 picture, so the fill covers all of it.
    g.FillRect(0, 0, Width(), Height());
    const auto logo = kind == 0 ? Builtin::ORVEL1() : kind == 1 ? Builtin::ORVEL2() : nullptr;
    if (logo)
        g.DrawPicture(logo, 0, 0);
    Orvel->Graphics().DrawPicture(offscreen, 0, 0);
}
