/*
 * Keeps the list box rows and the per-song arrays of Globals in step: an edit takes NrOfSongs from
 * the list box, changes the arrays, then the rows, and sets the count again. SetCurrent and
 * TraceCurrent go around an edit that moves rows, so the current entry is found by its marked name
 * and not by an outdated row number. Aligned checks that rows and arrays still agree.
 */
#include "playlist/PlaylistRows.h"

#include "framework/ListBox.h"
#include "framework/Strings.h"
#include "state/Globals.h"
#include "state/Id3Reader.h"

namespace PlaylistRows {

QString CurrentTag()
{
    return QStringLiteral("\u2022\u25CA");
}

void SetUp(ListBox& box)
{
    box.SetColumnCount(ColumnCount);
}

QStringList RowCells(const QString& name, const QString& lengthText)
{
    QStringList cells;
    cells.reserve(ColumnCount);
    cells << name << QString() << lengthText;
    return cells;
}

void SetTagCells(ListBox& box, int row)
{
    // Stripping the marker changes the shared text itself, so a second call without a fresh tag
    // reading no longer sees it.
    const QString marker = Id3Texts::V2Marker();
    if (Globals::IDsong.startsWith(marker)) {
        Globals::IDsong = Globals::IDsong.mid(marker.size());
        box.SetCell(row, V2Column, QStringLiteral("v2"));
    }
    box.SetCell(row, ArtistColumn, Globals::IDartist);
    box.SetCell(row, TitleColumn, Globals::IDsong);
    box.SetCell(row, AlbumColumn, Globals::IDAlbum);
}

bool InsertEntry(ListBox& box, int row, const Globals::SongEntry& entry, const QStringList& cells)
{
    Globals::NrOfSongs = box.ListCount();
    // The arrays go first because they can refuse the entry; the rows are then still untouched.
    if (!Globals::InsertSongEntry(row, entry))
        return false;
    box.InsertRow(row, cells);
    Globals::NrOfSongs = box.ListCount();
    return true;
}

void RemoveEntry(ListBox& box, int row)
{
    Globals::NrOfSongs = box.ListCount();
    Globals::RemoveSongEntry(row);
    box.RemoveRow(row);
    Globals::NrOfSongs = box.ListCount();
}

void Clear(ListBox& box)
{
    Globals::NrOfSongs = box.ListCount();
    Globals::ClearSongEntries();
    box.DeleteAllRows();
    Globals::NrOfSongs = 0;
    Globals::CurrentSong = 0;
}

void SetCurrent()
{
    // Only the array's name gets the mark, not the row's cell, so Aligned fails until TraceCurrent
    // has run.
    const int element = Globals::CurrentSong + 1;
    if (Globals::CurrentSong < 0 || element > Globals::NrOfSongs)
        return;
    Globals::SongName[element] = CurrentTag() + Globals::SongName[element];
}

void TraceCurrent()
{
    const QString tag = CurrentTag();
    const int last = std::min(Globals::NrOfSongs, Globals::MaxSongs);
    for (int element = 1; element <= last; ++element) {
        QString& name = Globals::SongName[element];
        // With CurrentSong 4 the mark sits on element 5; once two rows above are removed it turns
        // up at element 3 and CurrentSong becomes 2. If no name is marked, CurrentSong stays as it
        // was.
        if (name.startsWith(tag)) {
            name = name.mid(tag.size());
            Globals::CurrentSong = element - 1;
            break;
        }
    }
    Globals::Changed = true;
}

void KeepCurrentValid()
{
    if (Globals::NrOfSongs <= 0)
        Globals::CurrentSong = 0;
    else if (Globals::CurrentSong >= Globals::NrOfSongs)
        Globals::CurrentSong = Globals::NrOfSongs - 1;
    else if (Globals::CurrentSong < 0)
        Globals::CurrentSong = 0;
}

bool Aligned(const ListBox& box)
{
    if (box.ListCount() != Globals::NrOfSongs)
        return false;
    for (int row = 0; row < box.ListCount(); ++row) {
        if (box.Cell(row, NameColumn) != Globals::SongName[row + 1])
            return false;
    }
    const QString tag = CurrentTag();
    // Runs past NrOfSongs to catch a mark left in an element no longer in use.
    for (int element = 1; element <= Globals::MaxSongs; ++element) {
        if (Globals::SongName[element].startsWith(tag))
            return false;
    }
    return true;
}

} // namespace PlaylistRows
