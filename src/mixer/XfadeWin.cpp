#include "mixer/XfadeWin.h"

#include "app/AppMenuBar.h"
#include "framework/MenuItem.h"
#include "media/Sound.h"
#include "state/Globals.h"

XfadeWin::XfadeWin()
    : Window(Frame::Floating)
{
    SetTitle(QStringLiteral("Trackmixer"));
    SetBounds(1, 335, 359, 160);
    SetResizable(false);
}

void XfadeWin::UpdateXWin()
{
}

void XfadeWin::Event_Open()
{
    Globals::xWinUp = true;
    Globals::HelpText = QStringLiteral("Trackmixer opened...");
    if (Globals::ClickSound && Globals::zClick2)
        Globals::zClick2->Play();
    if (AppMenuBarExists())
        WindowsMix().SetText(QStringLiteral("Close Trackmixer"));
}

void XfadeWin::Event_Close()
{
    Globals::xWinUp = false;
    Globals::HelpText = QStringLiteral("Trackmixer closed...");
    if (Globals::ClickSound && Globals::zClick1)
        Globals::zClick1->Play();
    if (AppMenuBarExists())
        WindowsMix().SetText(QStringLiteral("Open Trackmixer"));
}
