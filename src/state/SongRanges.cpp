/*
 * Brings the numbers of a song entry into their ranges, replacing bad values silently rather than
 * rejecting the entry. The duration is settled before the trim points, because those are judged
 * against it.
 */
#include "state/SongRanges.h"

#include <algorithm>
#include <cmath>

namespace Globals::SongRanges {

bool SensibleDuration(int duration)
{
    return duration >= 0 && duration <= MaxDuration;
}

SongEntry Clamped(SongEntry entry)
{
    // std::clamp would hand a NaN back unchanged, so a value that is not finite becomes 0 first.
    entry.xfade = std::isfinite(entry.xfade) ? std::clamp(entry.xfade, MinXfade, MaxXfade) : 0.0;
    entry.vol = std::clamp(entry.vol, 0, MaxVol);
    entry.pitch = std::clamp(entry.pitch, 0, MaxPitch);
    entry.bal = std::clamp(entry.bal, -MaxBal, MaxBal);
    entry.bass = std::clamp(entry.bass, -MaxTone, MaxTone);
    entry.treble = std::clamp(entry.treble, -MaxTone, MaxTone);
    entry.fadeIn = std::clamp(entry.fadeIn, 0, MaxFade);
    entry.fadeOut = std::clamp(entry.fadeOut, 0, MaxFade);
    entry.bitrate = std::clamp(entry.bitrate, -MaxBitrate, MaxBitrate);
    if (!SensibleDuration(entry.duration))
        entry.duration = 0;
    FitTrim(entry.duration, entry.trimStart, entry.trimEnd);
    return entry;
}

void FitTrim(int duration, int& trimStart, int& trimEnd)
{
    if (duration > 0) {
        trimEnd = std::clamp(trimEnd, 0, duration);
    } else if (!SensibleDuration(trimEnd)) {
        trimEnd = 0; // no length to hold it against: unset, the measured length follows
    }
    // With duration 200 and trimEnd 250, the end is already cut to 200 here; a trimStart of 200 is
    // then not before it and becomes 0.
    const int end = trimEnd > 0 ? trimEnd : duration > 0 ? duration : MaxDuration;
    if (trimStart < 0 || trimStart >= end)
        trimStart = 0;
}

} // namespace Globals::SongRanges
