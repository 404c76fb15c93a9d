/*
 * Reads and sets the level through one replaceable control, created on first use and handed out by
 * reference so that Use can swap it.
 */
#include "media/SystemVolume.h"

#include "media/PulseOutputVolume.h"

#include <algorithm>
#include <cmath>

namespace {

std::unique_ptr<SystemOutputVolume>& Control()
{
    static std::unique_ptr<SystemOutputVolume> control = std::make_unique<PulseOutputVolume>();
    return control;
}

} // namespace

std::optional<double> SystemVolume::Volume()
{
    // Use may have left a null control, which counts as no server.
    if (!Control())
        return std::nullopt;
    const std::optional<double> level = Control()->Read();
    if (!level || std::isnan(*level))
        return std::nullopt;
    return std::max(*level, 0.0);
}

int SystemVolume::Tenths()
{
    const std::optional<double> level = Volume();
    // 0.25 gives 2.5 and rounds to 3; 1.3 is held to 1.0 and gives 10.
    return level ? int(std::lround(std::min(*level, 1.0) * 10)) : -1;
}

bool SystemVolume::SetVolume(double volume)
{
    if (std::isnan(volume) || !Control())
        return false;
    return Control()->Write(std::clamp(volume, 0.0, 1.0));
}

std::unique_ptr<SystemOutputVolume> SystemVolume::Use(std::unique_ptr<SystemOutputVolume> control)
{
    std::swap(Control(), control);
    return control;
}
