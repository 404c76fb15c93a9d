#pragma once

#include <QString>

#include <functional>
#include <vector>

class ListBox;

// The three playlist orders. An order is a list of old rows: order[k] is the row whose entry
// stands on row k afterwards. Names are compared with StrCompare (letter case ignored), and
// equal names keep their relative order in both name orders.
namespace SortOrders {

// The uniform random source of the scramble: a double from 0 up to, not including, 1. The
// program draws from the global generator; tests put a seeded or fixed source here.
std::function<double()>& RandomSource();

// Elements 1..count of Globals::SongName by name, A to Z or Z to A.
std::vector<int> ByName(int count, bool descending);

// One pass of `count` exchanges: for each position i in turn, a draw R gives the partner
// nearest to R * (count - 1), and the two positions are exchanged. Draws exactly `count`
// numbers (none for fewer than 2 entries).
std::vector<int> Scrambled(int count, const std::function<double()>& random);

// Puts the entries in `order`: the fifteen per-song arrays and the list rows with all their
// cells move together, and random play's drawn next row follows its entry. The selection is
// left on its row number; the caller finds it again.
void Apply(ListBox& box, const std::vector<int>& order);

// The first row whose column-0 text equals `name` (letter case ignored), -1 for none.
int FindRow(const ListBox& box, const QString& name);

} // namespace SortOrders
