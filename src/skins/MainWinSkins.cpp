// The main window's Skins menu and skin loading. The menu is filled from the Skins folder;
// loading is the least the program needs until the skins part is built (see LoadSkin.h).
#include "mainwindow/MainWin.h"

#include "app/AppMenuBar.h"
#include "display/VUCanvas.h"
#include "skins/LoadSkin.h"
#include "skins/SkinsMenu.h"
#include "state/Globals.h"

void MainWin::getAllSkins()
{
    std::array<int, 27> counters {};
    SkinsMenu::Fill(AppMenuBar(), SkinsMenu::SkinsFolder(), counters);
    for (int letter = 0; letter < 27; ++letter)
        MenuCount(letter) = counters[size_t(letter)];
}

void MainWin::SkinLoader()
{
    Globals::CurrentSkin.replace(QStringLiteral("&&"), QStringLiteral("&"));
    Globals::LoadSkin();
    UpdateAll();
    UpdatePlaylist();
    // The skinned meters show empty over the new skin until the first meter tick.
    for (VUCanvas* meter : { VULft, VURgt }) {
        if (!meter)
            continue;
        meter->SetVisible(!Globals::NoVU);
        if (!Globals::NoVU)
            meter->VUScale2(0);
    }
}
