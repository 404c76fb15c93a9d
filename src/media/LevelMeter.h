#pragma once

#include <array>

// Peak level per channel over the last ~25 ms of the sound that passed through it, on the
// meters' scale 0 (silence) .. 255 (full scale). The window moves in slices of 128 frames.
class LevelMeter {
public:
    static constexpr int SliceFrames = 128;
    static constexpr int Slices = 9; // 8 whole slices and the one being filled: ~26 ms

    void Process(const float* interleaved, int frames);
    // mix += interleaved * gains, metering what is added: the last stage of a voice.
    void ScaleAndMix(const float* interleaved, float* mix, int frames, float gainLeft,
        float gainRight);
    void Reset();
    int Left() const { return Level(0); }
    int Right() const { return Level(1); }

private:
    int Level(int channel) const;
    template<typename Scan> void ForEachSlice(int frames, Scan scan);

    std::array<std::array<float, 2>, Slices> m_peaks {};
    int m_slice { 0 };
    int m_filled { 0 };
};
