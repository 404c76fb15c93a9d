/*
 * Builds a two-song playlist in memory and writes entries to disk as the text PlaylistFile::Format
 * makes of them, so the tests need no file layout of their own.
 */
#include "support/TwoTonePlaylist.h"

#include "playlist/PlaylistFile.h"
#include "support/TempFiles.h"

std::vector<Globals::SongEntry> TwoToneEntries(const QString& low, const QString& high, int seconds)
{
    std::vector<Globals::SongEntry> entries(2);
    entries[0].name = QStringLiteral("Low tone");
    entries[0].path = low;
    entries[1].name = QStringLiteral("High tone");
    entries[1].path = high;
    for (auto& entry : entries) {
        entry.type = QStringLiteral("MISC");
        entry.duration = seconds;
        // The trim ends where the song does, so nothing is cut off.
        entry.trimEnd = seconds;
    }
    return entries;
}

QString WritePlaylistFile(const QString& folder, const QString& name, const std::vector<Globals::SongEntry>& entries)
{
    const QString path = folder + QLatin1Char('/') + name;
    return WriteBytes(path, PlaylistFile::Format(entries, QString())) ? path : QString();
}
