// The main window's Skins menu and skin switching.
#include "mainwindow/MainWin.h"

#include "app/AppMenuBar.h"
#include "display/VUCanvas.h"
#include "framework/Dialogs.h"
#include "framework/FolderItem.h"
#include "framework/Strings.h"
#include "playlist/FileIntake.h"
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
    // The chosen item's text, with "&&" for each "&", gives back the file's name.
    Globals::CurrentSkin.replace(QStringLiteral("&&"), QStringLiteral("&"));
    const QString chosen = Globals::CurrentSkin;
    const QString builtin = QString::fromLatin1(Globals::kBuiltinSkinName);
    Globals::LoadSkin();
    ShowSkin();
    // A skin file that is there but could not be used (overwritten since the menu was made,
    // say) fell back to the built-in skin: told as a dropped one is. The built-in skin's own
    // item names no file.
    if (StrEqual(chosen, builtin) || !StrEqual(Globals::CurrentSkin, builtin))
        return;
    const QString path = Globals::SkinPath(chosen);
    const FolderItem file(path);
    if (path.isEmpty() || !file.Exists())
        return;
    Dialogs::Beep();
    Dialogs::MsgBox(QStringLiteral("The built-in skin is shown in place of this skin:\n\n") + FileIntake::SkinRefusal(file));
}

void MainWin::ShowSkin()
{
    UpdateAll();
    UpdatePlaylist();
    // The meters follow the preference and show empty over the new skin until the next tick;
    // the left meter's visibility stands for both.
    if (!VULft || !VURgt)
        return;
    if (Globals::NoVU) {
        if (VULft->Visible()) {
            VULft->SetVisible(false);
            VURgt->SetVisible(false);
        }
        return;
    }
    if (!VULft->Visible()) {
        VULft->SetVisible(true);
        VURgt->SetVisible(true);
    }
    VULft->VUScale2(0);
    VURgt->VUScale2(0);
}
