// "Rebuild": renames the shown entry's file after the title in the editor.
#include "tags/ID3Win.h"

#include "framework/Dialogs.h"
#include "framework/EditField.h"
#include "framework/FolderItem.h"
#include "framework/ListBox.h"
#include "framework/MacCodes.h"
#include "framework/PopupMenu.h"
#include "framework/StaticText.h"
#include "mainwindow/MainWin.h"
#include "playlist/PlaylistRows.h"
#include "state/Globals.h"
#include "tags/TitleFileName.h"

void ID3Win::BevelButton1_Action()
{
    MainWin* main = MainWin::InstanceIfOpen();
    const int row = EntryToChange();
    if (!main || row < 0)
        return;
    const int element = row + 1;
    const auto file = FolderItem::FromPath(Globals::SongPath[element]);
    const QString number = PopupMenu1->ListIndex() > 0 ? PopupMenu1->Text() : QString();
    const QString name = TitleFileName::Compose(number, Songtitle->Text(), extfield->Text());

    // The title is the user's text: Rename takes it as one name in the file's own folder and
    // refuses it otherwise, and never replaces another file. An empty title without a number
    // would leave only the extension, a hidden dot-file here: that is refused too.
    const bool nameless = number.isEmpty() && Songtitle->Text().isEmpty();
    if (!nameless && file->Exists() && file->Rename(name)) {
        Globals::SongPath[element] = file->AbsolutePath();
        Globals::SongName[element] = name;
        main->PlayListBox->SetCell(row, PlaylistRows::NameColumn, name);
        Filnamn1->SetText(name);
        Filnamn2->SetText(name);
        Globals::Changed = true;
        m_path = file->AbsolutePath();
    } else {
        Dialogs::Beep();
    }
    if (file->Exists())
        MacCodes::Set(file->AbsolutePath(), QStringLiteral("MPEG"), QStringLiteral("Qzvt"));
}
