#pragma once

#include <QString>

// The channel mode of an MPEG audio file, for the texts that describe a song's format (the
// bit-rate code a playlist entry keeps tells only joint stereo from the rest).
namespace Globals {

// "Stereo", "Joint stereo", "Dual channel" or "Mono": the mode of the frames that the MPEG audio
// detection accepts in the file at `path`; empty when it finds none there (no such file, not
// MPEG audio). The last answers are kept with the file's length and time of change, so that
// asking again about the playing song reads nothing of it.
QString ChannelMode(const QString& path);

} // namespace Globals
