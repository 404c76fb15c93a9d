/*
 * Mix adds the next stretch of the stored samples to the engine's block and reports whether frames
 * remain.
 */
#include "media/SoundVoice.h"

#include <algorithm>

SoundVoice::SoundVoice(std::vector<float> samples)
    : m_samples(std::move(samples))
{
}

void SoundVoice::Restart()
{
    m_cursor = 0;
    m_gain.SetTarget(m_volume, m_volume);
    m_gain.Settle();
}

void SoundVoice::SetVolume(float gain)
{
    m_volume = gain;
    m_gain.SetTarget(gain, gain);
}

bool SoundVoice::Mix(float* mix, float* scratch, int frames)
{
    const size_t total = m_samples.size() / 2;
    // The inner min keeps the unsigned subtraction from wrapping. With 1000 frames, the cursor at
    // 900 and 256 asked for, 100 are mixed and Mix returns false.
    const int count = static_cast<int>(std::min<size_t>(frames, total - std::min(total, m_cursor)));
    if (count > 0) {
        std::copy(m_samples.begin() + 2 * m_cursor, m_samples.begin() + 2 * (m_cursor + count),
            scratch);
        m_gain.Process(scratch, count);
        for (int i = 0; i < 2 * count; ++i)
            mix[i] += scratch[i];
        m_cursor += static_cast<size_t>(count);
    }
    return m_cursor < total;
}
