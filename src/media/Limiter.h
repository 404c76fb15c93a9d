#pragma once

#include <array>

// The peak limiter on the engine's mix: no sample leaves it above full scale in magnitude, and
// a mix that stays within full scale passes unchanged. The sound is delayed by DelayFrames so
// that the gain has come down smoothly by the time a peak goes out (a brick-wall reduction on
// the peak itself would bend every waveform that reaches it). The reduction needed over the
// look-ahead is held for HoldFrames before it recovers over about 80 ms, so that it follows
// the loudness of the sound and not the swing of each cycle.
class Limiter {
public:
    static constexpr float Ceiling = 1.0f;
    static constexpr int DelayFrames = 64; // 1.45 ms at 44.1 kHz
    static constexpr int HoldFrames = 882; // 20 ms: the gap between the peaks of 25 Hz

    void Process(float* interleaved, int frames);
    // The gain applied to the last frame that went out (1: none).
    float GainReduction() const { return static_cast<float>(m_gain); }
    // Forgets the sound held back and any reduction (the output stopped).
    void Reset();

private:
    // The look-ahead window: the gain a frame needs is in force over the whole window before it.
    static constexpr int kWindow = DelayFrames + 1;

    // `frames` at most DelayFrames.
    void ProcessChunk(float* interleaved, int frames);
    bool Settled() const { return m_gain == 1.0 && m_framesSinceNeed >= 2 * kWindow; }

    std::array<float, 2 * DelayFrames> m_delay {}; // interleaved, oldest first
    // Sliding minimum of the gains the last kWindow frames need: a monotonic queue in a ring.
    std::array<float, kWindow> m_minGain {};
    std::array<long long, kWindow> m_minFrame {};
    int m_minFirst { 0 };
    int m_minCount { 0 };
    // The sliding minima of the last kWindow frames and their sum: their average is the
    // smoothed gain, never above the need of the frame leaving the delay.
    std::array<float, kWindow> m_held { filledWithOnes() };
    int m_heldNext { 0 };
    double m_heldSum { kWindow };
    double m_gain { 1.0 }; // double: a float stalls short of unity as the steps grow small
    int m_hold { 0 };
    long long m_frame { 0 };
    long long m_framesSinceNeed { 2 * kWindow };

    static constexpr std::array<float, kWindow> filledWithOnes()
    {
        std::array<float, kWindow> ones {};
        ones.fill(1.0f);
        return ones;
    }
};
