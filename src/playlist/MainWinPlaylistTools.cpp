// The main window's playlist tools: the move-up and move-down buttons and sorting.
// The least the program needs until the playlist tools are built: moving the selected entry
// one row (with the hold-to-repeat gate on DCTimer) and sorting by name.
#include "mainwindow/MainWin.h"

#include "framework/ListBox.h"
#include "framework/Strings.h"
#include "framework/Timer.h"
#include "playlist/PlaylistRows.h"
#include "state/Globals.h"

#include <QRandomGenerator>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Moves the selected entry by `step` rows (-1 up, +1 down); false when it cannot move.
bool MoveSelected(MainWin& w, int step)
{
    ListBox& box = *w.PlayListBox;
    const int from = box.ListIndex();
    const int to = from + step;
    if (from < 0 || to < 0 || to >= box.ListCount())
        return false;
    w.SetCurrent();
    Globals::NrOfSongs = box.ListCount();
    Globals::MoveSongEntry(from, to);
    QStringList cells;
    for (int column = 0; column < box.ColumnCount(); ++column)
        cells << box.Cell(from, column);
    w.NoUpdate = true;
    box.RemoveRow(from);
    box.InsertRow(to, cells);
    w.NoUpdate = true;
    box.SetListIndex(to);
    w.TraceCurrent();
    w.UpdatePlaylist();
    w.UpdateSaveButt();
    return true;
}

// Puts the entries in the order `order` (old rows), rows and arrays alike.
void Reorder(MainWin& w, const std::vector<int>& order)
{
    ListBox& box = *w.PlayListBox;
    const int count = box.ListCount();
    w.SetCurrent();
    std::vector<Globals::SongEntry> entries;
    std::vector<QStringList> rows;
    entries.reserve(std::size_t(count));
    rows.reserve(std::size_t(count));
    for (int row : order) {
        entries.push_back(Globals::SongAt(row + 1));
        QStringList cells;
        for (int column = 0; column < box.ColumnCount(); ++column)
            cells << box.Cell(row, column);
        rows.push_back(cells);
    }
    w.NoUpdate = true;
    box.SetListIndex(-1);
    box.DeleteAllRows();
    for (int row = 0; row < count; ++row) {
        Globals::SetSongAt(row + 1, entries[std::size_t(row)]);
        box.AddRow(rows[std::size_t(row)]);
    }
    Globals::NrOfSongs = count;
    w.TraceCurrent();
    w.UpdatePlaylist();
    w.UpdateSaveButt();
}

std::vector<int> ByName(int count, bool descending)
{
    std::vector<int> order(std::size_t(std::max(count, 0)));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [descending](int a, int b) {
        const int c = StrCompare(Globals::SongName[a + 1], Globals::SongName[b + 1]);
        return descending ? c > 0 : c < 0;
    });
    return order;
}

} // namespace

bool MainWin::KnappNer_MouseDown(int x, int y)
{
    (void)x;
    (void)y;
    if (!MoveSelected(*this, 1))
        return false;
    buttdwn = 3;
    DCTimer->SetMode(1);
    return true;
}

void MainWin::KnappNer_MouseDrag(int x, int y)
{
    (void)x;
    (void)y;
    if (DCTimer->Mode() != 0)
        return;
    buttdwn = 3;
    MoveSelected(*this, 1);
    DCTimer->SetMode(1);
}

void MainWin::KnappNer_MouseUp(int x, int y)
{
    (void)x;
    (void)y;
    buttdwn = 0;
}

void MainWin::KnappNer_MouseExit()
{
}

void MainWin::KnappNer_MouseEnter()
{
}

bool MainWin::KnappUpp_MouseDown(int x, int y)
{
    (void)x;
    (void)y;
    if (!MoveSelected(*this, -1))
        return false;
    buttdwn = 3;
    DCTimer->SetMode(1);
    return true;
}

void MainWin::KnappUpp_MouseDrag(int x, int y)
{
    (void)x;
    (void)y;
    if (DCTimer->Mode() != 0)
        return;
    buttdwn = 3;
    MoveSelected(*this, -1);
    DCTimer->SetMode(1);
}

void MainWin::KnappUpp_MouseUp(int x, int y)
{
    (void)x;
    (void)y;
    buttdwn = 0;
}

void MainWin::KnappUpp_MouseExit()
{
}

void MainWin::KnappUpp_MouseEnter()
{
}

void MainWin::SortAscending()
{
    Reorder(*this, ByName(PlayListBox->ListCount(), false));
}

void MainWin::SortDescending()
{
    Reorder(*this, ByName(PlayListBox->ListCount(), true));
}

void MainWin::SortScrambled()
{
    std::vector<int> order(std::size_t(PlayListBox->ListCount()));
    std::iota(order.begin(), order.end(), 0);
    for (std::size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[QRandomGenerator::global()->bounded(quint32(i))]);
    Reorder(*this, order);
}
