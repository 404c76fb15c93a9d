#include "playlist/SearchWin.h"

#include "framework/Dialogs.h"
#include "framework/FolderItem.h"
#include "framework/ListBox.h"
#include "framework/PushButton.h"
#include "framework/StaticText.h"
#include "mainwindow/MainWin.h"
#include "playlist/FileIntake.h"
#include "playlist/PlaylistRows.h"
#include "state/Globals.h"

SearchWin::SearchWin()
    : Window(Frame::Floating, MainWin::InstanceIfOpen())
{
    SetBounds(0, 0, 360, 110);
    SetResizable(false);
    SetTitle(QStringLiteral("Where is this file?"));
    PathText = new StaticText(this, 14, 10, 332, 50);
    PathText->SetMultiLine(true);
    RemoveButton = new PushButton(this, 14, 74, 90, 24, QStringLiteral("Remove"));
    RemoveButton->Action = [this] { RemoveButton_Action(); };
    CancelButton = new PushButton(this, 166, 74, 80, 24, QStringLiteral("Cancel"));
    CancelButton->SetCancel(true);
    CancelButton->Action = [this] { Close(); };
    LocateButton = new PushButton(this, 256, 74, 90, 24, QStringLiteral("Locate\u2026"));
    LocateButton->SetDefault(true);
    LocateButton->Action = [this] { LocateButton_Action(); };
}

void SearchWin::Event_Open()
{
    m_row = Globals::CurrentSong;
    MainWin* main = MainWin::InstanceIfOpen();
    if (m_row < 0 || m_row >= Globals::NrOfSongs || !main)
        return;
    PathText->SetText(Globals::SongPath[m_row + 1]);
    main->PlayListBox->SetCell(m_row, PlaylistRows::LengthColumn, QStringLiteral("where?"));
}

void SearchWin::LocateButton_Action()
{
    MainWin* main = MainWin::InstanceIfOpen();
    const auto file = Dialogs::GetOpenFolderItem(QString());
    if (!file || !main || m_row < 0 || m_row >= Globals::NrOfSongs)
        return;
    const auto inspection = FileIntake::Inspect(*file);
    if (inspection.outcome != FileIntake::Inspection::Outcome::Added
        || FileIntake::RouteOf(*file) != FileIntake::Route::Media)
        return;
    const int element = m_row + 1;
    Globals::SongPath[element] = inspection.entry.path;
    Globals::SongName[element] = inspection.entry.name;
    Globals::SongType[element] = inspection.entry.type;
    Globals::SongDuration[element] = inspection.entry.duration;
    if (Globals::TrimEnd[element] == 0 || Globals::TrimEnd[element] > inspection.entry.duration)
        Globals::TrimEnd[element] = inspection.entry.duration;
    Globals::bitrate[element] = inspection.entry.bitrate;
    for (int column = 0; column < PlaylistRows::ColumnCount; ++column) {
        if (column != PlaylistRows::PlayedColumn)
            main->PlayListBox->SetCell(m_row, column, inspection.cells.value(column));
    }
    main->PlayListBox->SetCell(m_row, PlaylistRows::LengthColumn,
        main->TimeCnv(Globals::TrimEnd[element] - Globals::TrimStart[element]));
    Globals::Changed = true;
    main->UpdatePlaylist();
    main->UpdateSaveButt();
    Close();
}

void SearchWin::RemoveButton_Action()
{
    MainWin* main = MainWin::InstanceIfOpen();
    if (main && m_row >= 0 && m_row < Globals::NrOfSongs) {
        main->PlayListBox->SetListIndex(m_row);
        main->NoUpdate = true;
        main->RemoveSong();
    }
    Close();
}
