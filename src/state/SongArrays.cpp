/*
 * Keeps a playlist stored as parallel arrays aligned by applying each edit to all the arrays at
 * once. Callers pass rows counted from 0, while the arrays count from 1, so row r lives in element
 * r + 1. Inserting, removing and moving first check the count and the row, then shift elements in
 * an order that overwrites none still needed, store the entry in the gap, and finally map
 * NextRandom to its new row. Bounds are checked before anything is written, so a refused edit
 * leaves the arrays as they were.
 */
#include "state/SongArrays.h"

#include "framework/Strings.h"
#include "state/Globals.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

using namespace Globals;

// Calls `apply` on each of the fifteen per-song arrays.
template <typename Apply>
void ForEachSongArray(Apply&& apply)
{
    // SongAt, SetSongAt and SongEntry repeat this list. An array missing here would keep its
    // values in place while the others shift, and so attach them to the wrong song.
    apply(SongName);
    apply(SongPath);
    apply(SongType);
    apply(SongDuration);
    apply(Xfade);
    apply(FadeIn);
    apply(FadeOut);
    apply(xVol);
    apply(xPitch);
    apply(xBal);
    apply(xBass);
    apply(xTreble);
    apply(TrimStart);
    apply(TrimEnd);
    apply(bitrate);
}

// The number of entries in use, refused when it has left the arrays' bounds.
int EntriesInUse()
{
    if (NrOfSongs < 0 || NrOfSongs > MaxSongs)
        throw OutOfBoundsException(QStringLiteral("NrOfSongs %1 outside 0..%2").arg(NrOfSongs).arg(MaxSongs));
    return NrOfSongs;
}

void CheckRow(int row, int rowCount)
{
    // `rowCount` is exclusive; InsertSongEntry passes count + 1 so that the row just behind the
    // last entry is accepted too.
    if (row < 0 || row >= rowCount)
        throw OutOfBoundsException(QStringLiteral("playlist row %1 outside 0..%2").arg(row).arg(rowCount - 1));
}

void CheckElement(int element)
{
    // The limit is the capacity, not NrOfSongs: InsertSongEntry writes element count + 1 before it
    // raises the count.
    if (element < 1 || element > MaxSongs)
        throw OutOfBoundsException(QStringLiteral("song element %1 outside 1..%2").arg(element).arg(MaxSongs));
}

// Random play's drawn next entry is held as a row: edits that move rows carry it along, so that
// it names the same entry afterwards (else the song that plays could be drawn to follow itself).
// `newRow` maps a row before the edit to its row after it.
template <typename NewRow>
void FollowNextRandom(int rowCount, NewRow&& newRow)
{
    // `rowCount` is the count before the edit. A value outside the rows, such as a negative one,
    // names no entry and stays as it is.
    if (NextRandom >= 0 && NextRandom < rowCount)
        NextRandom = newRow(NextRandom);
}

// Moves element `from` of every array to element `to`.
void MoveElement(int from, int to)
{
    // The source's texts are unspecified after the move, so each caller must overwrite the last
    // source element, by a further move or with SetSongAt.
    ForEachSongArray([&](auto& array) { array[to] = std::move(array[from]); });
}

int WholeSeconds(double seconds)
{
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(seconds > 0.0))
        return 0;
    // Converting a double beyond int's range is undefined, hence the cap before the cast.
    if (seconds >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(std::trunc(seconds));
}

} // namespace

namespace Globals {

QString ShortSongName(const QString& displayName)
{
    // The result never exceeds 31 characters: a name of 31 is kept whole, and one of 32 becomes 30
    // plus the ellipsis.
    if (Len(displayName) <= 31)
        return displayName;
    return Left(displayName, 30) + QStringLiteral("\u2026");
}

SongEntry NewSongEntry(const QString& displayName, const QString& path, const QString& type,
    double lengthOfSong, int bits)
{
    SongEntry entry;
    entry.name = ShortSongName(displayName);
    entry.path = path;
    entry.type = type.isEmpty() ? QStringLiteral("MISC") : type;
    entry.duration = WholeSeconds(lengthOfSong);
    entry.trimEnd = entry.duration;
    // Looks at entry.type after the "MISC" default has been filled in, so an empty type gets 0
    // here as well.
    entry.bitrate = StrEqual(entry.type, QStringLiteral("MP3")) ? bits : 0;
    return entry;
}

SongEntry SongAt(int element)
{
    CheckElement(element);
    SongEntry entry;
    entry.name = SongName[element];
    entry.path = SongPath[element];
    entry.type = SongType[element];
    entry.duration = SongDuration[element];
    entry.xfade = Xfade[element];
    entry.fadeIn = FadeIn[element];
    entry.fadeOut = FadeOut[element];
    entry.vol = xVol[element];
    entry.pitch = xPitch[element];
    entry.bal = xBal[element];
    entry.bass = xBass[element];
    entry.treble = xTreble[element];
    entry.trimStart = TrimStart[element];
    entry.trimEnd = TrimEnd[element];
    entry.bitrate = bitrate[element];
    return entry;
}

void SetSongAt(int element, const SongEntry& entry)
{
    CheckElement(element);
    SongName[element] = entry.name;
    SongPath[element] = entry.path;
    SongType[element] = entry.type;
    SongDuration[element] = entry.duration;
    Xfade[element] = entry.xfade;
    FadeIn[element] = entry.fadeIn;
    FadeOut[element] = entry.fadeOut;
    xVol[element] = entry.vol;
    xPitch[element] = entry.pitch;
    xBal[element] = entry.bal;
    xBass[element] = entry.bass;
    xTreble[element] = entry.treble;
    TrimStart[element] = entry.trimStart;
    TrimEnd[element] = entry.trimEnd;
    bitrate[element] = entry.bitrate;
}

bool AppendSongEntry(const SongEntry& entry)
{
    return InsertSongEntry(EntriesInUse(), entry);
}

bool InsertSongEntry(int row, const SongEntry& entry)
{
    const int count = EntriesInUse();
    CheckRow(row, count + 1);
    if (count >= MaxSongs)
        return false;
    // Runs from the top down. With 3 entries and row 1, element 3 goes to 4 and 2 to 3, which
    // frees element 2; going upwards would overwrite element 3 before it was moved.
    for (int element = count; element >= row + 1; --element)
        MoveElement(element, element + 1);
    SetSongAt(row + 1, entry);
    NrOfSongs = count + 1;
    // An entry drawn at the insertion row itself is pushed up as well, hence >= and not >.
    FollowNextRandom(count, [row](int r) { return r >= row ? r + 1 : r; });
    return true;
}

void RemoveSongEntry(int row)
{
    const int count = EntriesInUse();
    CheckRow(row, count);
    // Runs upwards, closing the gap from its lower end. With 4 entries and row 1, element 3 goes
    // to 2 and 4 to 3, then element 4 is reset. For the last row the loop does nothing.
    for (int element = row + 1; element < count; ++element)
        MoveElement(element + 1, element);
    SetSongAt(count, SongEntry {});
    NrOfSongs = count - 1;
    // A removed drawn entry leaves the row to the one that followed it; the caller draws again.
    FollowNextRandom(count, [row](int r) { return r > row ? r - 1 : r; });
}

void MoveSongEntry(int from, int to)
{
    const int count = EntriesInUse();
    CheckRow(from, count);
    CheckRow(to, count);
    if (from == to)
        return;
    // Copied out first, because the first shift below overwrites this element.
    const SongEntry moving = SongAt(from + 1);
    if (from < to) {
        for (int element = from + 1; element < to + 1; ++element)
            MoveElement(element + 1, element);
    } else {
        for (int element = from + 1; element > to + 1; --element)
            MoveElement(element - 1, element);
    }
    SetSongAt(to + 1, moving);
    // Mirrors the shifts above. Moving row 0 to row 2 maps 0 to 2, 1 to 0 and 2 to 1, and leaves
    // row 3 alone.
    FollowNextRandom(count, [from, to](int r) {
        if (r == from)
            return to;
        if (from < to && r > from && r <= to)
            return r - 1;
        if (to < from && r >= to && r < from)
            return r + 1;
        return r;
    });
}

void SwapSongEntries(int rowA, int rowB)
{
    const int count = EntriesInUse();
    CheckRow(rowA, count);
    CheckRow(rowB, count);
    if (rowA == rowB)
        return;
    ForEachSongArray([&](auto& array) { std::swap(array[rowA + 1], array[rowB + 1]); });
    // Only the two swapped rows trade places; a drawn entry at another row stays put.
    FollowNextRandom(count, [rowA, rowB](int r) { return r == rowA ? rowB : r == rowB ? rowA : r; });
}

void ClearSongEntries()
{
    const int count = EntriesInUse();
    const SongEntry reset;
    // Visits only the entries in use, which is why the count is set to 0 after the loop.
    for (int element = 1; element <= count; ++element)
        SetSongAt(element, reset);
    NrOfSongs = 0;
}

bool CorrectSongLevels(int element)
{
    CheckElement(element);
    bool changed = false;
    // 24 and below, negative values included, become 100, while 25 is kept. Volume and rate are
    // corrected independently.
    if (xVol[element] < 25) {
        xVol[element] = 100;
        changed = true;
    }
    if (xPitch[element] < 25) {
        xPitch[element] = 100;
        changed = true;
    }
    return changed;
}

} // namespace Globals
