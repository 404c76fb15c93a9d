#pragma once

#include "state/CheckedArray.h"

#include <QString>

// The per-song arrays of the playlist and the edits that keep them aligned. Entry i (from 1)
// is element i of all fifteen arrays, and row i - 1 of the main window's PlayListBox; element 0
// is never used. The arrays hold indices 0..9999, so the playlist holds at most 9999 entries.
//
// The edit functions below change all fifteen arrays together and update Globals::NrOfSongs
// (which must count the entries in use when they are called), and keep Globals::NextRandom,
// random play's drawn next row, on the entry it names; the caller changes the rows of
// PlayListBox alongside, so that afterwards NrOfSongs equals its row count. An edit that would
// make a 10000th entry is refused (false) and writes nothing. Rows and elements outside the
// entries in use throw OutOfBoundsException.
namespace Globals {

inline constexpr int MaxSongs = 9999;

template <typename T>
using SongArray = CheckedArray<T, MaxSongs + 1>;

// One entry's values across the fifteen arrays. A default entry holds the reset values:
// empty texts, 0, and 100 for the volume and the rate.
struct SongEntry {
    QString name;      // SongName
    QString path;      // SongPath
    QString type;      // SongType: "MP3", "FILM", "PICT", "MISC" or empty
    int duration { 0 }; // SongDuration, whole seconds
    double xfade { 0.0 };
    int fadeIn { 0 };
    int fadeOut { 0 };
    int vol { 100 };   // xVol, percent
    int pitch { 100 }; // xPitch, percent
    int bal { 0 };
    int bass { 0 };
    int treble { 0 };
    int trimStart { 0 };
    int trimEnd { 0 };
    int bitrate { 0 };

    bool operator==(const SongEntry&) const = default;
};

// The name stored for a file: a display name longer than 31 characters becomes its first 30
// characters followed by "…".
QString ShortSongName(const QString& displayName);

// The values of a new entry made from an inspected file: the shortened name, the path, the
// type ("MISC" when the inspection found none), duration and trim end the whole seconds of
// `lengthOfSong`, trim start 0, and `bits` as the bit-rate code of an "MP3" entry (0 for any
// other type); the settings take their defaults.
SongEntry NewSongEntry(const QString& displayName, const QString& path, const QString& type,
    double lengthOfSong, int bits);

// Element `element` (1..9999) of all fifteen arrays.
SongEntry SongAt(int element);
void SetSongAt(int element, const SongEntry& entry);

// Stores the entry behind the last one. False, writing nothing, when 9999 entries are in use.
bool AppendSongEntry(const SongEntry& entry);
// Inserts the entry at row `row` (0..NrOfSongs; NrOfSongs appends): elements row + 1 and up
// move one place up. False, writing nothing, when 9999 entries are in use.
bool InsertSongEntry(int row, const SongEntry& entry);
// Removes the entry at row `row` (0..NrOfSongs - 1): the elements behind it move one place
// down and the freed last element takes the reset values.
void RemoveSongEntry(int row);
// Takes the entry at row `from` out and puts it back at row `to` (both 0..NrOfSongs - 1).
void MoveSongEntry(int from, int to);
// Exchanges the entries at two rows (sorting and shuffling).
void SwapSongEntries(int rowA, int rowB);
// Gives every entry in use the reset values and sets NrOfSongs to 0. CurrentSong is the
// caller's to set.
void ClearSongEntries();

// A stored volume or rate below 25 is never applied: it becomes 100 in the arrays. True when
// something changed.
bool CorrectSongLevels(int element);

} // namespace Globals
