#pragma once

// The volume of the program's own sound output (not the whole system's): 0 silent .. 1 full.
// It is the audio engine's output volume, so it applies to every player and sound at once and
// changes smoothly.
class SystemVolume {
public:
    static double Volume();
    // Values outside 0..1 are held to the range.
    static void SetVolume(double volume);
};
