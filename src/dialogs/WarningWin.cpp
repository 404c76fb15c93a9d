#include "dialogs/WarningWin.h"

#include "framework/ListBox.h"
#include "framework/PushButton.h"
#include "framework/StaticText.h"
#include "mainwindow/MainWin.h"
#include "mainwindow/MainWinCalls.h"
#include "playlist/PlaylistRows.h"
#include "state/Globals.h"

WarningWin::WarningWin()
    : Window(Frame::MovableModal, MainWin::InstanceIfOpen())
{
    SetBounds(0, 0, 320, 110);
    SetResizable(false);
    auto* text = new StaticText(this, 14, 12, 292, 40,
        QStringLiteral("The playlist has been changed. Erase it and start a new playlist?"));
    text->SetMultiLine(true);
    SaveFirstButton = new PushButton(this, 14, 74, 90, 24, QStringLiteral("Save first"));
    SaveFirstButton->Action = [this] { SaveFirstButton_Action(); };
    CancelButton = new PushButton(this, 136, 74, 80, 24, QStringLiteral("Cancel"));
    CancelButton->SetCancel(true);
    CancelButton->Action = [this] { Close(); };
    EraseButton = new PushButton(this, 226, 74, 80, 24, QStringLiteral("Erase"));
    EraseButton->SetDefault(true);
    EraseButton->Action = [this] { EraseButton_Action(); };
}

void WarningWin::EraseAll()
{
    MainWin* main = MainWin::InstanceIfOpen();
    if (!main)
        return;
    if (main->Playing) {
        main->UserStop = true;
        main->Fading = -1;
        main->Calls().StopPlaying();
    }
    main->PlayListBox->SetListIndex(-1);
    PlaylistRows::Clear(*main->PlayListBox);
    main->PlayListName.clear();
    main->NameFieldUpdate(QStringLiteral("Playlist: <no name>"));
    Globals::Changed = false;
    main->UpdatePlaylist();
    main->UpdateSaveButt();
}

void WarningWin::SaveFirstButton_Action()
{
    if (MainWin* main = MainWin::InstanceIfOpen())
        main->SaveList(main->PlayListName.isEmpty() ? QStringLiteral("ASK") : QStringLiteral("DONTASK"));
    if (!Globals::Changed)
        EraseAll();
    Close();
}

void WarningWin::EraseButton_Action()
{
    EraseAll();
    Close();
}
