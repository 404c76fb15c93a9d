/*
 * Builds and animates the sheet that concrete notices derive from. The constructor places the
 * window and starts a repeating timer; its ticks draw nothing until a derived class has made the
 * sign canvas with MakeSign. Closing switches the timer off. The Add helpers create controls on
 * this window and return them, so the derived class can keep the pointers and attach its actions.
 */
#include "dialogs/WarningNotice.h"

#include "app/BuiltinResources.h"
#include "framework/Canvas.h"
#include "framework/Graphics.h"
#include "framework/Picture.h"
#include "framework/PushButton.h"
#include "framework/Screen.h"
#include "framework/StaticText.h"
#include "framework/Timer.h"
#include "media/Sound.h"
#include "state/Globals.h"

WarningNotice::WarningNotice(int width, int height, Frame frame, Window* parent)
    : Window(frame, parent)
{
    SetResizable(false);
    if (parent) {
        // Half the spare width goes on each side: a 289 wide sheet over a 500 wide parent at left
        // 100 lands at 100 + 211 / 2 = 205.
        SetBounds(parent->Left() + (parent->Width() - width) / 2,
            parent->Top() + (parent->Height() - height) / 2, width, height);
    } else {
        SetBounds(0, 0, width, height);
    }
    SetBackColor(kBackground);
    SetHasBackColor(true);
    m_timer = std::make_unique<Timer>();
    m_timer->SetPeriod(kBlinkPeriod);
    m_timer->Action = [this](Timer&) { WTimer_Action(); };
    m_timer->SetMode(Timer::ModeMultiple);
}

WarningNotice::~WarningNotice() = default;

void WarningNotice::Event_Close()
{
    if (m_timer)
        m_timer->SetMode(Timer::ModeOff);
}

int WarningNotice::MainScreenDepth()
{
    return Screen::Count() > 0 ? Screen::At(0).Depth() : 32;
}

void WarningNotice::PlayAlert()
{
    if (Globals::ClickSound && Globals::zAlert)
        Globals::zAlert->Play();
}

void WarningNotice::WTimer_Action()
{
    // The timer starts in the constructor, before a derived class can have called MakeSign, so a
    // tick may find no canvas.
    if (!Wsign)
        return;
    auto offscreen = NewPicture(Wsign->Width(), Wsign->Height(), MainScreenDepth());
    const auto sign = Wblink ? Builtin::Warning1() : Builtin::Warning2();
    // Wblink starts false, so the first tick shows Warning2 and the next Warning1. It flips even
    // when the picture is missing, which keeps the rhythm.
    Wblink = !Wblink;
    if (sign)
        offscreen->Graphics().DrawPicture(sign, 0, 0);
    Wsign->Graphics().DrawPicture(offscreen, 0, 0);
}

void WarningNotice::OpenCommon()
{
    // The move is relative to the current place, so a second call would shift the window another
    // 65 pixels.
    SetTop(Top() + 65);
    PlayAlert();
}

Canvas* WarningNotice::MakeSign()
{
    Wsign = new Canvas(this, 12, 16, 46, 71);
    Wsign->SetEraseBackground(true);
    return Wsign;
}

StaticText* WarningNotice::AddText(int left, int top, int width, int height, const QString& text,
    const QString& font, int size, const QColor& color, bool bold)
{
    auto* label = new StaticText(this, left, top, width, height, text);
    label->SetTextFont(font);
    label->SetTextSize(size);
    label->SetTextColor(color);
    label->SetBold(bold);
    label->SetTextAlign(StaticText::AlignLeft);
    return label;
}

PushButton* WarningNotice::AddButton(int left, int top, int width, int height, const QString& caption,
    const QString& font, int size, bool bold)
{
    auto* button = new PushButton(this, left, top, width, height, caption);
    button->SetTextFont(font);
    button->SetTextSize(size);
    button->SetBold(bold);
    return button;
}
