#pragma once

#include "state/SongArrays.h"

// The ranges of the per-song settings. Everything that stores a value from outside (a playlist
// file, the track mixer) keeps it within these, so that a stored entry always plays.
namespace Globals::SongRanges {

inline constexpr double MinXfade = -4.0; // seconds of pause before the next song
inline constexpr double MaxXfade = 19.0; // seconds of overlap with the next song
inline constexpr int MaxVol = 200;       // percent of the master volume
inline constexpr int MaxPitch = 800;     // percent of normal speed
inline constexpr int MaxBal = 128;       // -128 .. 128
inline constexpr int MaxTone = 256;      // bass and treble, -256 .. 256
inline constexpr int MaxFade = 19;       // fade-in and fade-out, whole seconds
inline constexpr int MaxBitrate = 448;   // the highest MPEG audio rate, kbit/s (negative: joint stereo)
// The longest length the playlist can show (99:59:59); a longer one is no measurement.
inline constexpr int MaxDuration = 359999;

// `entry` with every number brought into its range. A duration outside 0 .. MaxDuration counts
// as not measured (0). The trim points are made sound as FitTrim says.
SongEntry Clamped(SongEntry entry);

// Trim points (seconds, 0 unset) of an entry of `duration` seconds (0 when not measured) that
// the entry can play: the end lies within the duration when it is measured; when it is not,
// an end beyond any length is unset. A start that does not lie before the end (the set end,
// else the duration, else the longest length) is unset, so that the entry plays whole rather
// than not at all: a start point past the end is no point within the song.
void FitTrim(int duration, int& trimStart, int& trimEnd);

// True when `duration` is a length the entry can hold as measured (0 is "not measured").
bool SensibleDuration(int duration);

} // namespace Globals::SongRanges
