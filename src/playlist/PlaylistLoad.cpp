#include "playlist/PlaylistLoad.h"

#include "framework/ListBox.h"
#include "framework/Strings.h"
#include "playlist/PlaylistRows.h"
#include "state/Globals.h"
#include "state/Id3Reader.h"
#include "state/TimeText.h"

#include <algorithm>

namespace PlaylistLoad {

Stored Store(ListBox& box, const PlaylistFile::Contents& contents, bool append, bool typeUpdate)
{
    const int n0 = box.ListCount();
    Globals::NrOfSongs = n0;
    int base = 0;
    bool inserting = false;
    if (!append) {
        Globals::ClearSongEntries();
    } else if (box.ListIndex() >= 0) {
        base = box.ListIndex() + 1;
        inserting = true;
    } else {
        base = n0;
    }
    const int room = std::max(Globals::MaxSongs - (inserting ? n0 : base), 0);
    const int wanted = std::max(inserting ? contents.pairs : contents.CountFromSections(), 0);
    const int count = std::min(wanted, room);

    const std::vector<Globals::SongEntry>& entries = contents.entries;
    for (int k = 0; k < count; ++k) {
        const Globals::SongEntry entry = k < int(entries.size()) ? entries[std::size_t(k)] : Globals::SongEntry {};
        if (inserting)
            Globals::InsertSongEntry(base + k, entry);
        else
            Globals::SetSongAt(base + k + 1, entry);
    }
    const int newCount = inserting ? Globals::NrOfSongs : base + count;
    // Entries inserted above the current song move it down: it stays on the entry that plays
    // (or that the next start plays), as every other edit that inserts rows keeps it.
    if (inserting && Globals::CurrentSong >= base)
        Globals::CurrentSong += newCount - n0;

    // The old rows keep their played marks through an append (the mark of the song that plays,
    // and random play's record of what has played); they move with their rows.
    QStringList marks;
    if (append) {
        for (int row = 0; row < n0; ++row)
            marks << box.Cell(row, PlaylistRows::PlayedColumn);
    }

    box.SetListIndex(-1);
    box.DeleteAllRows();
    Globals::NrOfSongs = newCount;
    const QString mp3 = QStringLiteral("MP3");
    for (int element = 1; element <= newCount; ++element) {
        if (Globals::TrimEnd[element] == 0)
            Globals::TrimEnd[element] = Globals::SongDuration[element];
        QStringList cells = PlaylistRows::RowCells(Globals::SongName[element],
            typeUpdate ? QString() : Globals::TimeCnv(Globals::SongDuration[element]));
        while (cells.size() < PlaylistRows::ColumnCount)
            cells << QString();
        box.AddRow(cells);
        if (typeUpdate || StrEqual(Globals::SongType[element], mp3)) {
            Globals::GetIDtags(Globals::SongPath[element]);
            PlaylistRows::SetTagCells(box, element - 1);
        }
    }
    for (int row = 0; row < marks.size(); ++row) {
        const int moved = inserting && row >= base ? row + newCount - n0 : row;
        if (!marks[row].isEmpty() && moved < newCount)
            box.SetCell(moved, PlaylistRows::PlayedColumn, marks[row]);
    }
    return { newCount, contents.leftOut || count < wanted };
}

} // namespace PlaylistLoad
