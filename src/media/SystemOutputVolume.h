#pragma once

#include <optional>

// Where the system's output volume is read and set: the sound server in the program, a stand-in
// in tests. A level runs from 0 (silent) to 1 (full, 100 % on the desktop's volume control);
// a server may report more than 1 for an output raised beyond full.
class SystemOutputVolume {
public:
    virtual ~SystemOutputVolume() = default;

    // The level now; nothing when no server answers.
    virtual std::optional<double> Read() = 0;
    // Sets the level (0 to 1); false when no server answers or it refuses.
    virtual bool Write(double level) = 0;
};
