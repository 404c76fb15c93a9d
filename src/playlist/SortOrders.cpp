/*
 * Works out new playlist orders as permutations of the rows 0 to count - 1, and carries one out on
 * the global song arrays and the list box together. ByName and Scrambled return an order and leave
 * the playlist alone; Apply is the step that changes it, so an order must be computed from the
 * playlist as it stands when Apply runs. Rows count from 0 and song elements from 1, hence the + 1
 * wherever a row number reaches the song arrays.
 */
#include "playlist/SortOrders.h"

#include "framework/ListBox.h"
#include "framework/Strings.h"
#include "state/Globals.h"
#include "state/SongArrays.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace SortOrders {

std::function<double()>& RandomSource()
{
    // One source lives for the whole run and is handed out by reference, so assigning to the
    // result replaces it for later draws.
    static std::function<double()> source = [] { return QRandomGenerator::global()->generateDouble(); };
    return source;
}

std::vector<int> ByName(int count, bool descending)
{
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
    std::vector<int> order(std::size_t(std::max(count, 0)));
    std::iota(order.begin(), order.end(), 0);
    // A stable sort gives the order of an exchange sort that never exchanges equal names.
    std::stable_sort(order.begin(), order.end(), [descending](int a, int b) {
        const int c = StrCompare(Globals::SongName[a + 1], Globals::SongName[b + 1]);
        return descending ? c > 0 : c < 0;
    });
    return order;
}

std::vector<int> Scrambled(int count, const std::function<double()>& random)
{
    std::vector<int> order(std::size_t(std::max(count, 0)));
    std::iota(order.begin(), order.end(), 0);
    if (count < 2)
        return order;
    for (int i = 0; i < count; ++i) {
        // Calling an empty std::function throws, so a missing source counts as a draw of 0.
        const double r = random ? random() : 0.0;
        // With count 5, a draw of 0.6 gives 2.4 and so position 2. Rounding gives the first and
        // last positions half the share of an inner one: draws below 0.125 give 0, those from
        // there to 0.375 give 1. A draw that is not finite is replaced first, as lround has no
        // defined result for it.
        long p = std::lround((std::isfinite(r) ? r : 0.0) * (count - 1));
        p = std::clamp(p, 0L, long(count - 1)); // a source outside [0, 1) never indexes past the list
        std::swap(order[std::size_t(i)], order[std::size_t(p)]);
    }
    return order;
}

void Apply(ListBox& box, const std::vector<int>& order)
{
    const int count = int(order.size());
    const int columns = box.ColumnCount();
    // Everything is copied before the first write, because a row overwritten early can be the
    // source of a later one: with the order 1, 0, row 0 is replaced before row 1 takes its old
    // entry.
    std::vector<Globals::SongEntry> entries;
    std::vector<QStringList> rows;
    entries.reserve(order.size());
    rows.reserve(order.size());
    for (int old : order) {
        entries.push_back(Globals::SongAt(old + 1));
        QStringList cells;
        for (int column = 0; column < columns; ++column)
            cells << box.Cell(old, column);
        rows.push_back(std::move(cells));
    }
    // Random play's drawn next entry stays drawn wherever it goes.
    if (Globals::NextRandom >= 0 && Globals::NextRandom < count) {
        // The new row is the index at which the old row number stands: in the order 2, 0, 1 a
        // drawn row 2 becomes row 0.
        const auto found = std::find(order.begin(), order.end(), Globals::NextRandom);
        if (found != order.end())
            Globals::NextRandom = int(found - order.begin());
    }
    for (int row = 0; row < count; ++row) {
        if (order[std::size_t(row)] == row)
            continue;
        Globals::SetSongAt(row + 1, entries[std::size_t(row)]);
        const QStringList& cells = rows[std::size_t(row)];
        for (int column = 0; column < columns; ++column) {
            if (box.Cell(row, column) != cells[column])
                box.SetCell(row, column, cells[column]);
        }
    }
}

int FindRow(const ListBox& box, const QString& name)
{
    for (int row = 0; row < box.ListCount(); ++row) {
        if (StrCompare(box.Cell(row, 0), name) == 0)
            return row;
    }
    return -1;
}

} // namespace SortOrders
