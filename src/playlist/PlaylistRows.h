#pragma once

#include "state/SongArrays.h"

#include <QString>
#include <QStringList>

class ListBox;

// The playlist as rows of PlayListBox plus the per-song arrays of Globals: row r and element
// r + 1 describe one entry, and NrOfSongs is the row count after every edit. The seven columns
// of a row: name, played mark "◊", length text, ID3 artist, title and album, and "v2" for a
// title that came from an ID3v2 tag.
namespace PlaylistRows {

inline constexpr int ColumnCount = 7;
enum Column { NameColumn = 0, PlayedColumn, LengthColumn, ArtistColumn, TitleColumn, AlbumColumn, V2Column };

// "•◊": put before the current entry's name while an edit moves rows.
QString CurrentTag();

// Gives the list box its seven columns.
void SetUp(ListBox& box);

// Cells of a new row: the name, no played mark, and the length text.
QStringList RowCells(const QString& name, const QString& lengthText);
// The ID3 texts last read (Globals IDartist, IDsong, IDAlbum) into columns 3 to 5 of a row;
// a title beginning "∑∑" loses the mark in Globals::IDsong and sets column 6 to "v2" (which
// nothing empties).
void SetTagCells(ListBox& box, int row);

// Inserts an entry at `row` (0..NrOfSongs; NrOfSongs appends) in the arrays and the list box.
// False, changing nothing, when the playlist already holds 9999 entries.
bool InsertEntry(ListBox& box, int row, const Globals::SongEntry& entry, const QStringList& cells);
// Removes the entry at `row` from the arrays and the list box.
void RemoveEntry(ListBox& box, int row);
// Every row removed, every entry in use reset, NrOfSongs and CurrentSong 0.
void Clear(ListBox& box);

// Tags the current entry's name (SetCurrent) and finds it again after rows moved
// (TraceCurrent: CurrentSong := its row, the tag removed, Changed set).
void SetCurrent();
void TraceCurrent();
// CurrentSong names a row that exists, or is 0 for an empty list.
void KeepCurrentValid();

// For checks: every row's name equals its element's SongName, the row count is NrOfSongs and
// no element 1..9999 carries the current-song tag.
bool Aligned(const ListBox& box);

} // namespace PlaylistRows
