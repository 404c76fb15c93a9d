/*
 * Covers screen 0 with a black window and mirrors its open state in Globals::BlankUp, which
 * ClosePresentationWindows tests before closing it.
 */
#include "video/Blanker.h"

#include "framework/Dialogs.h"
#include "framework/Screen.h"
#include "state/Globals.h"

Blanker::Blanker()
    : Window(Frame::PlainBox)
{
    const Screen screen = Screen::At(0);
    SetBounds(0, 0, screen.Width(), screen.Height());
    SetTitle(QStringLiteral("Untitled"));
    SetBackColor(QColor(0, 0, 0));
    SetHasBackColor(true);
    SetResizable(false);
    SetFullScreen(true);
}

void Blanker::Event_Open()
{
    Globals::BlankUp = true;
    SetTop(0);
    SetLeft(0);
}

void Blanker::Event_Close()
{
    // ClosePresentationWindows clears this too, for when no instance is left to close.
    Globals::BlankUp = false;
}

bool Blanker::Event_KeyDown(const QString&)
{
    Dialogs::Beep();
    return false;
}
