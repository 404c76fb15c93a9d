#pragma once

#include "state/SongArrays.h"

#include <QString>

#include <vector>

// Playlists of two test tones for the tests that run the real program.

// The entries "Low tone" playing `low` and "High tone" playing `high`, of type "MISC", each
// `seconds` long and played whole; their other settings take the defaults.
std::vector<Globals::SongEntry> TwoToneEntries(const QString& low, const QString& high, int seconds);

// Writes `entries` as the playlist file `name` in `folder`; its path, or empty when it could
// not be written.
QString WritePlaylistFile(const QString& folder, const QString& name, const std::vector<Globals::SongEntry>& entries);
