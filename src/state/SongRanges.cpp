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
    if (entry.duration > 0) {
        entry.trimEnd = std::clamp(entry.trimEnd, 0, entry.duration);
    } else if (!SensibleDuration(entry.trimEnd)) {
        entry.trimEnd = 0; // no length to hold it against: unset, the measured length follows
    }
    const int length = entry.duration > 0 ? entry.duration : MaxDuration;
    entry.trimStart = std::clamp(entry.trimStart, 0, entry.trimEnd > 0 ? entry.trimEnd : length);
    return entry;
}

} // namespace Globals::SongRanges
