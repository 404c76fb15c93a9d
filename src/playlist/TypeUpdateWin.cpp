/*
 * Builds two sheets for the media-information update: a progress window whose bar is driven from
 * outside, and a notice that offers to save the playlist afterwards. Both show their message
 * twice, a white copy one pixel right of and below a black one, which gives the letters a light
 * edge. The notice raises Globals::AnyWinUp on opening and lowers it on closing, so the two events
 * must stay paired.
 */
#include "playlist/TypeUpdateWin.h"

#include "framework/ProgressBar.h"
#include "framework/PushButton.h"
#include "framework/StaticText.h"
#include "mainwindow/MainWin.h"
#include "media/Sound.h"
#include "state/Globals.h"

#include <QColor>

namespace {

const QColor kBack(221, 221, 221);

// Shared by both windows so that the two copies of a message get the same font, size and
// alignment; only place, size, colour and encloser differ. The text may run over several lines,
// which the long messages need.
StaticText* Text(Window* w, int left, int top, int width, int height, const QString& text,
    const QColor& color, Control* encloser = nullptr)
{
    auto* t = new StaticText(w, left, top, width, height, text, encloser);
    t->SetTextFont(QStringLiteral("Geneva"));
    t->SetTextSize(10);
    t->SetTextColor(color);
    t->SetTextAlign(StaticText::AlignLeft);
    t->SetMultiLine(true);
    return t;
}

PushButton* Button(Window* w, int left, int top, const QString& caption)
{
    auto* b = new PushButton(w, left, top, 60, 20, caption);
    b->SetTextFont(QStringLiteral("Geneva"));
    b->SetTextSize(10);
    b->SetBold(true);
    return b;
}

} // namespace

TypeUpdateWin::TypeUpdateWin()
    : Window(Frame::Sheet, MainWin::InstanceIfOpen())
{
    SetBounds(0, 0, 276, 95);
    PlaceOverParent();
    SetTitle(QStringLiteral("Untitled"));
    SetBackColor(kBack);
    SetHasBackColor(true);
    const QString text = QStringLiteral("Updating the playlist with media-information... This may take a "
                                        "while, but will make your playlist load instantly the next time!");
    StaticText1 = Text(this, 20, 18, 245, 45, text, QColor(255, 255, 255));
    StaticText2 = Text(this, 19, 17, 236, 37, text, QColor(0, 0, 0));
    ProgressBar1 = new ProgressBar(this, 20, 66, 235, 12);
    // A starting range only: whoever drives the bar sets its own maximum, the number of entries.
    ProgressBar1->SetMaximum(100);
    ProgressBar1->SetValue(0);
}

void TypeUpdateWin::Event_Open()
{
    SetTop(Top() + 75);
}

TypesUpdated::TypesUpdated()
    : Window(Frame::Sheet, MainWin::InstanceIfOpen())
{
    SetBounds(0, 0, 276, 95);
    PlaceOverParent();
    SetTitle(QStringLiteral("Untitled"));
    SetBackColor(kBack);
    SetHasBackColor(true);
    const QString text = QStringLiteral("Your playlist has been updated with additional media-information. "
                                        "You should now re-save \nthe playlist...");
    StaticText2 = Text(this, 19, 17, 236, 46, text, QColor(0, 0, 0));
    // The white copy names the black one as its encloser, so StaticText2 has to be created first.
    StaticText1 = Text(this, 20, 18, 235, 45, text, QColor(255, 255, 255), StaticText2);
    PushButton1 = Button(this, 106, 55, QStringLiteral("Later"));
    PushButton1->Action = [this] { PushButton1_Action(); };
    PushButton2 = Button(this, 183, 55, QStringLiteral("Save"));
    PushButton2->SetDefault(true);
    PushButton2->Action = [this] { PushButton2_Action(); };
}

void TypesUpdated::Event_Open()
{
    SetTop(Top() + 75);
    // The sound pointer is tested as well as the setting, so the notice opens silently when no
    // alert sound is there.
    if (Globals::ClickSound && Globals::zAlert)
        Globals::zAlert->Play();
    // A counter rather than a flag, so closing this window does not hide that another counted one
    // is still up.
    Globals::AnyWinUp += 1;
}

void TypesUpdated::Event_Close()
{
    Globals::AnyWinUp -= 1;
}

void TypesUpdated::PushButton1_Action()
{
    Close();
}

void TypesUpdated::PushButton2_Action()
{
    // A playlist without a name has no file to go to, so the save is told to ask for one; a named
    // one is saved without asking. With no main window, nothing is saved and the notice just
    // closes.
    if (MainWin* main = MainWin::InstanceIfOpen())
        main->SaveList(main->PlayListName.isEmpty() ? QStringLiteral("ASK") : QStringLiteral("DONTASK"));
    Close();
}
