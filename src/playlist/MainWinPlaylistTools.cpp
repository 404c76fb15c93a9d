// The main window's playlist tools: the move-up and move-down buttons (KnappUpp, KnappNer) and
// the three sort orders.
#include "mainwindow/MainWin.h"

#include "framework/ListBox.h"
#include "framework/Strings.h"
#include "framework/Timer.h"
#include "mainwindow/MainWinCalls.h"
#include "playlist/PlaylistRows.h"
#include "playlist/SortOrders.h"
#include "state/Globals.h"

namespace {

enum class Way { Up, Down };

// Whether the button can act: two entries or more, and a selected row that can go that way.
bool CanMove(const MainWin& w, Way way)
{
    const int r = w.PlayListBox->ListIndex();
    if (Globals::NrOfSongs < 2)
        return false;
    if (way == Way::Up)
        return r >= 1 && r < w.PlayListBox->ListCount();
    return r >= 0 && r < w.PlayListBox->ListCount() - 1;
}

void DrawKey(MainWin& w, Way way, int state)
{
    if (way == Way::Up)
        w.SetUpKey(state);
    else
        w.SetDownKey(state);
}

// Moves the selected entry one row, with its seven cells and its fifteen array elements, and
// keeps the selection on it and the current song on the same entry.
void MoveEntry(MainWin& w, Way way)
{
    ListBox& box = *w.PlayListBox;
    const int r = box.ListIndex();
    const int t = way == Way::Up ? r - 1 : r + 1;
    const bool wasCurrent = r == Globals::CurrentSong;
    // The moved entry itself needs no tag: it is followed by its own row number below.
    if (!wasCurrent)
        w.SetCurrent();
    QStringList cells;
    for (int column = 0; column < box.ColumnCount(); ++column)
        cells << box.Cell(r, column);
    w.NoUpdate = true; // the event of the removal skips the mixer, the scrolling and the redraw
    box.RemoveRow(r);
    Globals::MoveSongEntry(r, t);
    cells[PlaylistRows::NameColumn] = Globals::SongName[t + 1];
    box.InsertRow(t, cells);
    box.SetListIndex(t);
    if (wasCurrent)
        Globals::CurrentSong = t;
    else
        w.TraceCurrent();
}

bool Press(MainWin& w, Way way)
{
    const OwnSelectionEdit edit(w);
    if (!CanMove(w, way))
        return false;
    DrawKey(w, way, 2);
    w.buttdwn = way == Way::Up ? 2 : 3;
    if (Globals::ClickSound)
        w.Calls().PlayClick(2);
    MoveEntry(w, way);
    if (StrCompare(w.CurName.left(10), QStringLiteral("Next song:")) == 0)
        w.Calls().NameFieldUpdate(QStringLiteral("Next song: ") + w.Calls().CheckNextSong());
    Globals::Changed = true;
    w.UpdateSaveButt();
    w.Calls().UpdatePlaylist();
    w.DCTimer->SetMode(1); // the repeat gate: the first repeat waits one period
    return true;
}

void Repeat(MainWin& w, Way way)
{
    const OwnSelectionEdit edit(w);
    if (Globals::NrOfSongs < 2 || w.DCTimer->Mode() != 0)
        return;
    DrawKey(w, way, 2);
    w.buttdwn = way == Way::Up ? 2 : 3;
    if (Globals::ClickSound)
        w.Calls().PlayClick(2);
    if (CanMove(w, way))
        MoveEntry(w, way);
    w.Calls().UpdatePlaylist();
}

void Release(MainWin& w, Way way)
{
    w.buttdwn = 0;
    DrawKey(w, way, 3);
}

void Enter(MainWin& w, Way way)
{
    const bool can = CanMove(w, way);
    if (can)
        DrawKey(w, way, 3);
    if (!Globals::Helptexts || (way == Way::Down && !can))
        return;
    Globals::HelpText = way == Way::Up
        ? QStringLiteral("Click this button to move a selected item upwards in the playlist")
        : QStringLiteral("Click this button to move a selected item downwards in the playlist");
    w.Calls().HelpAreaUpdate();
}

void Exit(MainWin& w, Way way)
{
    if (CanMove(w, way))
        DrawKey(w, way, 1);
    Globals::HelpText.clear();
    w.Calls().HelpAreaUpdate();
}


// The frame shared by the three sorts: the reorder, then the selection and the current song
// found again by name.
template <typename MakeOrder>
void Sort(MainWin& w, MakeOrder makeOrder)
{
    ListBox& box = *w.PlayListBox;
    const int n = std::min(Globals::NrOfSongs, box.ListCount());
    if (n < 2) {
        w.Calls().UpdatePlaylist();
        return;
    }
    Globals::Changed = true;
    const int selected = box.ListIndex();
    const QString selectedName = selected >= 0 && selected < box.ListCount()
        ? box.Cell(selected, PlaylistRows::NameColumn) : QString();
    const QString currentName = Globals::CurrentSong >= 0 && Globals::CurrentSong < n
        ? Globals::SongName[Globals::CurrentSong + 1] : QString();
    SortOrders::Apply(box, makeOrder(n));
    if (!selectedName.isEmpty()) {
        const int row = SortOrders::FindRow(box, selectedName);
        if (row >= 0) {
            if (row == box.ListIndex())
                w.PlayListBox_Change(); // the entry on that row changed: show it as selected anew
            else
                box.SetListIndex(row);
        }
    }
    if (!currentName.isEmpty()) {
        const int row = SortOrders::FindRow(box, currentName);
        if (row >= 0)
            Globals::CurrentSong = row;
    }
    w.Calls().UpdatePlaylist();
}

} // namespace

bool MainWin::KnappNer_MouseDown(int x, int y)
{
    (void)x;
    (void)y;
    return Press(*this, Way::Down);
}

void MainWin::KnappNer_MouseDrag(int x, int y)
{
    (void)x;
    (void)y;
    Repeat(*this, Way::Down);
}

void MainWin::KnappNer_MouseUp(int x, int y)
{
    (void)x;
    (void)y;
    Release(*this, Way::Down);
}

void MainWin::KnappNer_MouseExit()
{
    Exit(*this, Way::Down);
}

void MainWin::KnappNer_MouseEnter()
{
    Enter(*this, Way::Down);
}

bool MainWin::KnappUpp_MouseDown(int x, int y)
{
    (void)x;
    (void)y;
    return Press(*this, Way::Up);
}

void MainWin::KnappUpp_MouseDrag(int x, int y)
{
    (void)x;
    (void)y;
    Repeat(*this, Way::Up);
}

void MainWin::KnappUpp_MouseUp(int x, int y)
{
    (void)x;
    (void)y;
    Release(*this, Way::Up);
}

void MainWin::KnappUpp_MouseExit()
{
    Exit(*this, Way::Up);
}

void MainWin::KnappUpp_MouseEnter()
{
    Enter(*this, Way::Up);
}

void MainWin::SortAscending()
{
    Sort(*this, [](int n) { return SortOrders::ByName(n, false); });
}

void MainWin::SortDescending()
{
    Sort(*this, [](int n) { return SortOrders::ByName(n, true); });
}

void MainWin::SortScrambled()
{
    Sort(*this, [](int n) { return SortOrders::Scrambled(n, SortOrders::RandomSource()); });
}
