/*
 * Fades a short stretch of sound once, on construction, then adds it to the mix block by block
 * until it is used up; the owner is asked only for its serial.
 */
#include "media/RampOutVoice.h"

#include "media/AudioEngine.h"

#include <algorithm>

RampOutVoice::RampOutVoice(const AudioVoice* owner, std::vector<float> sound)
    : m_ownerSerial(owner ? owner->Serial() : 0)
    , m_sound(std::move(sound))
{
    const size_t frames = m_sound.size() / 2;
    for (size_t i = 0; i < frames; ++i) {
        // Full level just before the first frame, silence at the last frame of a full ramp.
        const float gain = std::max(0.0f,
            1.0f - static_cast<float>(i + 1) / static_cast<float>(AudioEngine::RampOutFrames));
        m_sound[2 * i] *= gain;
        m_sound[2 * i + 1] *= gain;
    }
}

bool RampOutVoice::Mix(float* mix, float*, int frames)
{
    const size_t total = m_sound.size() / 2;
    // m_cursor never passes `total`, so the difference cannot wrap. Of 300 frames, blocks of 256
    // mix 256, then 44 and return false.
    const size_t count = std::min<size_t>(static_cast<size_t>(frames), total - m_cursor);
    const float* from = m_sound.data() + 2 * m_cursor;
    for (size_t i = 0; i < 2 * count; ++i)
        mix[i] += from[i];
    m_cursor += count;
    return m_cursor < total;
}
