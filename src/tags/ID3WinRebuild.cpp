// "Rebuild": renames the shown entry's file after the title in the editor.
#include "tags/ID3Win.h"

#include "framework/Dialogs.h"
#include "framework/EditField.h"
#include "framework/FolderItem.h"
#include "framework/ListBox.h"
#include "framework/MacCodes.h"
#include "framework/PopupMenu.h"
#include "framework/StaticText.h"
#include "framework/Strings.h"
#include "mainwindow/MainWin.h"
#include "mainwindow/MainWinCalls.h"
#include "playlist/PlaylistRows.h"
#include "state/Globals.h"
#include "tags/TitleFileName.h"

#include <cerrno>
#include <cstring>

namespace {

// Why the rename to `name` failed, as the end of a sentence.
QString RenameFailure(int error, const QString& name)
{
    switch (error) {
    case EEXIST:
    case ENOTEMPTY:
        return QStringLiteral("a file named \"") + name + QStringLiteral("\" is already in its folder.");
    case ENOENT:
        return QStringLiteral("the file cannot be found.");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("the file or its folder is locked.");
    default:
        return QString::fromLocal8Bit(std::strerror(error)) + QLatin1Char('.');
    }
}

} // namespace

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

    // The title is the user's text: a name the file should not take is refused before the
    // rename, which takes it as one name in the file's own folder and never replaces another
    // file. Either way the user is told which file kept its name, and why.
    QString reason = TitleFileName::Refusal(number, Songtitle->Text(), name);
    // A name with a line break is not shown in the message.
    const QString shownName = HoldsControlCharacter(name) ? QString() : name;
    if (reason.isEmpty() && !file->Exists())
        reason = QStringLiteral("the file cannot be found.");
    if (reason.isEmpty() && !file->Rename(name))
        reason = RenameFailure(file->LastErrorCode(), name);
    if (reason.isEmpty()) {
        Globals::SongPath[element] = file->AbsolutePath();
        Globals::SongName[element] = name;
        main->PlayListBox->SetCell(row, PlaylistRows::NameColumn, name);
        main->Calls().UpdatePlaylist(); // the row shows the new name now, not at the next redraw
        Filnamn1->SetText(name);
        Filnamn2->SetText(name);
        Globals::Changed = true;
        m_path = file->AbsolutePath();
    } else {
        Dialogs::Beep();
        Dialogs::MsgBox(NotRenamedMessage(file->DisplayName(), shownName, reason));
    }
    if (file->Exists())
        MacCodes::Set(file->AbsolutePath(), QStringLiteral("MPEG"), QStringLiteral("Qzvt"));
}
