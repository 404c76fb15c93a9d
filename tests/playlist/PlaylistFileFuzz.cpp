#include "playlist/PlaylistFile.h"
#include "state/SongRanges.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// Feeds arbitrary bytes to the playlist reader and the content test: nothing may be stored
// past the playlist's capacity, every entry's trim points can be played, and a file written
// from what was read reads back the same, every name and path whole, nothing lost.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const PlaylistFile::Contents contents = PlaylistFile::Parse(bytes);
    if (contents.pairs > Globals::MaxSongs || int(contents.entries.size()) > Globals::MaxSongs)
        __builtin_trap();
    for (int section = 0; section < PlaylistFile::SectionCount; ++section) {
        if (contents.groups[section] > Globals::MaxSongs)
            __builtin_trap();
    }
    // Every entry read can play: a set trim start lies before its end.
    for (const Globals::SongEntry& entry : contents.entries) {
        const int end = entry.trimEnd > 0 ? entry.trimEnd
            : entry.duration > 0          ? entry.duration
                                          : Globals::SongRanges::MaxDuration;
        if (entry.trimStart < 0 || (entry.trimStart > 0 && entry.trimStart >= end)
            || (entry.duration > 0 && entry.trimEnd > entry.duration))
            __builtin_trap();
    }
    PlaylistFile::LooksLikePlaylist(bytes.left(4096), bytes.right(4096));
    if (contents.refusedAsPreferences)
        return 0;
    // Entries without line breaks survive a write and a read unchanged.
    for (const Globals::SongEntry& entry : contents.entries) {
        if (PlaylistFile::HasLineBreak(entry.name) || PlaylistFile::HasLineBreak(entry.path)
            || PlaylistFile::HasLineBreak(entry.type) || PlaylistFile::HasLineBreak(contents.imagePath))
            return 0;
    }
    // Whatever the names read like, the written file is a playlist that holds them all.
    const PlaylistFile::Contents again
        = PlaylistFile::Parse(PlaylistFile::Format(contents.entries, contents.imagePath));
    if (again.refusedAsPreferences || again.pairs != int(contents.entries.size())
        || again.entries != contents.entries || again.imagePath != contents.imagePath)
        __builtin_trap();
    // What the writer puts out reads whole: a re-save never loses or garbles what was read.
    if (again.Lossy())
        __builtin_trap();
    return 0;
}
