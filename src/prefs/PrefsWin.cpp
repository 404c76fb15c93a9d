#include "prefs/PrefsWin.h"

#include "app/AppMenuBar.h"
#include "framework/MenuItem.h"
#include "state/Globals.h"

PrefsWin::PrefsWin()
    : Window(Frame::Floating)
{
    SetTitle(QStringLiteral("Preferences"));
    SetBounds(362, 39, 300, 254);
    SetResizable(false);
}

void PrefsWin::Event_Open()
{
    Globals::PrefsUp = true;
    if (AppMenuBarExists())
        FilePreferences().SetText(QStringLiteral("Close Preferences"));
}

void PrefsWin::Event_Close()
{
    Globals::PrefsUp = false;
    if (AppMenuBarExists())
        FilePreferences().SetText(QStringLiteral("Preferences"));
}
