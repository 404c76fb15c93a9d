#pragma once

#include <memory>
#include <optional>

class SystemOutputVolume;

// The system's output volume as the desktop's volume control shows it: the level of the sound
// server's default output, 0 silent .. 1 full. It is not the program's own output: the master
// volume stays the program's stream's. A sound server that is missing, refuses or does not
// answer at once leaves every call without effect, and the program goes on playing.
class SystemVolume {
public:
    // The level now; nothing when no sound server answers.
    static std::optional<double> Volume();
    // The level now in tenths to the nearest, 0 to 10 (a level beyond full counts as 10); -1
    // when no sound server answers.
    static int Tenths();
    // Sets the level; values outside 0..1 are held to the range, NaN is ignored. False when
    // no sound server answers or it refuses.
    static bool SetVolume(double volume);

    // Puts `control` in the place of the one in use (the sound server's at first) and returns
    // that one; tests put a stand-in there.
    static std::unique_ptr<SystemOutputVolume> Use(std::unique_ptr<SystemOutputVolume> control);
};
