/*
 * Keeps the peaks of recent sound in a ring of slices, and reports the largest as the level.
 * Process and ScaleAndMix both go through ForEachSlice, which splits blocks at slice boundaries,
 * so block size does not affect the window.
 */
#include "media/LevelMeter.h"

#include "media/SampleMath.h"

#include <algorithm>
#include <cmath>

void LevelMeter::Reset()
{
    for (auto& peak : m_peaks)
        peak = { 0.0f, 0.0f };
    m_slice = 0;
    m_filled = 0;
}

template<typename Scan> void LevelMeter::ForEachSlice(int frames, Scan scan)
{
    int i = 0;
    while (i < frames) {
        // With 100 frames already in the slice, a block of 300 is scanned as 28, 128, 128 and 16.
        const int count = std::min(frames - i, SliceFrames - m_filled);
        float left = m_peaks[m_slice][0];
        float right = m_peaks[m_slice][1];
        scan(i, count, left, right);
        m_peaks[m_slice] = { left, right };
        m_filled += count;
        i += count;
        if (m_filled == SliceFrames) {
            m_slice = (m_slice + 1) % Slices;
            // The slot entered holds the oldest slice; clearing it is what lets old peaks expire.
            m_peaks[m_slice] = { 0.0f, 0.0f };
            m_filled = 0;
        }
    }
}

void LevelMeter::Process(const float* interleaved, int frames)
{
    ForEachSlice(frames, [&](int first, int count, float& left, float& right) {
        SampleMath::StereoPeak(interleaved + 2 * first, count, left, right);
    });
}

void LevelMeter::ScaleAndMix(const float* interleaved, float* mix, int frames, float gainLeft,
    float gainRight)
{
    ForEachSlice(frames, [&](int first, int count, float& left, float& right) {
        SampleMath::ScaleAddPeak(interleaved + 2 * first, mix + 2 * first, count, gainLeft,
            gainRight, left, right);
    });
}

int LevelMeter::Level(int channel) const
{
    float peak = 0.0f;
    for (const auto& slice : m_peaks)
        peak = std::max(peak, slice[channel]);
    // A peak of 0.5 gives 128; peaks above 1.0 stay at 255.
    return std::clamp(static_cast<int>(std::lround(peak * 255.0f)), 0, 255);
}
