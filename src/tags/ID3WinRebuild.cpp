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
    // An ".mp3" name and the MPEG type would pass another format off as MPEG audio.
    if (RefuseOtherFormat(Globals::SongPath[element]))
        return;
    const auto file = FolderItem::FromPath(Globals::SongPath[element]);
    const QString number = PopupMenu1->ListIndex() > 0 ? PopupMenu1->Text() : QString();
    const QString name = TitleFileName::Compose(number, Songtitle->Text(), extfield->Text());

    // The title is the user's text: Rename takes it as one name in the file's own folder and
    // refuses it otherwise, and never replaces another file. TitleFileName refuses the names a
    // file should not take (only an extension, control characters).
    if (!TitleFileName::Refused(number, Songtitle->Text(), name) && file->Exists() && file->Rename(name)) {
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
