#include "dialogs/WarningWin.h"

#include "framework/ListBox.h"
#include "framework/PushButton.h"
#include "framework/ScrollBar.h"
#include "framework/StaticText.h"
#include "mainwindow/MainWin.h"
#include "mainwindow/MainWinCalls.h"
#include "playlist/PlaylistRows.h"
#include "state/Globals.h"

namespace {
const QString kFont = QStringLiteral("Verdana");
const QColor kWhite { 255, 255, 255 };
const QColor kBlack { 0, 0, 0 };
} // namespace

WarningWin::WarningWin()
    : WarningNotice(289, 111, Frame::Sheet, MainWin::InstanceIfOpen())
{
    AddText(130, 23, 146, 17, QStringLiteral("Creating a new playlist will"), kFont, 10, kWhite);
    AddText(66, 37, 204, 17, QStringLiteral("erase all current items in the playlist..."), kFont, 10, kWhite);
    AddText(65, 23, 74, 17, QStringLiteral("WARNING!"), kFont, 10, kWhite, true);
    StaticText1 = AddText(65, 22, 69, 17, QStringLiteral("WARNING!"), kFont, 10, kHeading, true);
    MakeSign();
    StaticText2 = AddText(131, 22, 139, 17, QStringLiteral("Creating a new playlist will"), kFont, 10, kBlack);
    StaticText3 = AddText(65, 36, 204, 17, QStringLiteral("erase all current items in the playlist..."), kFont, 10, kBlack);
    OKButton = AddButton(147, 66, 47, 20, QStringLiteral("OK"), kFont, 10);
    OKButton->Action = [this] { OKButton_Action(); };
    NoButton = AddButton(208, 66, 55, 20, QStringLiteral("Cancel"), kFont, 10);
    NoButton->SetDefault(true);
    NoButton->Action = [this] { NoButton_Action(); };
    SaveButton = AddButton(64, 66, 74, 20, QStringLiteral("Save first"), kFont, 10);
    SaveButton->Action = [this] { SaveButton_Action(); };
}

void WarningWin::Event_Open()
{
    OpenCommon();
}

void WarningWin::OKButton_Action()
{
    EraseAll();
    Close();
}

void WarningWin::NoButton_Action()
{
    Close();
}

void WarningWin::SaveButton_Action()
{
    MainWin* main = MainWin::InstanceIfOpen();
    // Only a list that reached its file is emptied: after a cancelled save dialog or a failed
    // save (reported by the save) the list stays as it is.
    if (main && main->SaveList(main->PlayListName.isEmpty() ? QStringLiteral("ASK") : QStringLiteral("DONTASK")))
        EraseAll();
    Close();
}

void WarningWin::EraseAll()
{
    MainWin* main = MainWin::InstanceIfOpen();
    if (!main)
        return;
    // The song that plays fades out as at the user's stop (when the preferences ask for it),
    // as when Remove empties the list; nothing plays after it.
    main->StopSongOfOldList();
    main->PlayListBox->SetListIndex(-1);
    PlaylistRows::Clear(*main->PlayListBox);
    Globals::CurrentSong = 0;
    Globals::NrOfSongs = 0;
    main->PlayListName.clear();
    main->PlayListPath.reset();
    main->LoadedListLossy = false;
    main->NameFieldUpdate(QStringLiteral("Playlist: <no name>"));
    main->SetRemoveKey(0);
    main->SetDownKey(0);
    main->SetUpKey(0);
    main->SetSaveKey(0);
    Globals::Changed = false;
    if (main->Scroller)
        main->Scroller->SetEnabled(false);
    main->UpdatePlaylist();
}
