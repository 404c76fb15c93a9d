#include "media/Limiter.h"

#include "media/SampleMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Recovery per frame once the hold has run out: a time constant of 80 ms.
const double kRelease = 1.0 - std::exp(-1.0 / (0.080 * 44100.0));
// Closer to unity than this the recovery is complete (-0.0001 dB).
constexpr double kUnityEnough = 0.99999;

}

void Limiter::Reset()
{
    m_delay.fill(0.0f);
    m_minCount = 0;
    m_held.fill(1.0f);
    m_heldSum = kWindow;
    m_gain = 1.0;
    m_hold = 0;
    m_framesSinceNeed = 2 * kWindow;
}

void Limiter::Process(float* interleaved, int frames)
{
    for (int done = 0; done < frames;) {
        const int count = std::min(DelayFrames, frames - done);
        ProcessChunk(interleaved + 2 * done, count);
        done += count;
    }
}

void Limiter::ProcessChunk(float* interleaved, int frames)
{
    float input[2 * DelayFrames];
    std::memcpy(input, interleaved, sizeof(float) * 2 * frames);

    float gains[DelayFrames];
    bool reducing = !Settled();
    if (!reducing) {
        float left = 0.0f, right = 0.0f;
        SampleMath::StereoPeak(input, frames, left, right);
        reducing = std::max(left, right) > Ceiling;
        if (!reducing)
            m_frame += frames;
    }
    if (reducing) {
        for (int i = 0; i < frames; ++i, ++m_frame) {
            const float peak = std::max(std::fabs(input[2 * i]), std::fabs(input[2 * i + 1]));
            const float need = peak > Ceiling ? Ceiling / peak : 1.0f;
            m_framesSinceNeed = need < 1.0f ? 0 : m_framesSinceNeed + 1;

            // The smallest need within the window, kept as a queue of rising needs.
            while (m_minCount > 0 && m_minGain[(m_minFirst + m_minCount - 1) % kWindow] >= need)
                --m_minCount;
            const int slot = (m_minFirst + m_minCount) % kWindow;
            m_minGain[slot] = need;
            m_minFrame[slot] = m_frame;
            ++m_minCount;
            if (m_minFrame[m_minFirst] <= m_frame - kWindow) {
                m_minFirst = (m_minFirst + 1) % kWindow;
                --m_minCount;
            }
            const float held = m_minGain[m_minFirst];

            m_heldSum += static_cast<double>(held) - m_held[m_heldNext];
            m_held[m_heldNext] = held;
            m_heldNext = (m_heldNext + 1) % kWindow;
            const double smoothed = m_heldSum / kWindow;

            if (smoothed <= m_gain) {
                m_gain = smoothed;
                m_hold = HoldFrames;
            } else if (m_hold > 0) {
                --m_hold;
            } else {
                m_gain += (smoothed - m_gain) * kRelease;
                // Every frame in the window needs none (their sum may be off by rounding).
                if (m_gain >= kUnityEnough && m_framesSinceNeed >= 2 * kWindow)
                    m_gain = 1.0;
            }
            gains[i] = static_cast<float>(m_gain);
        }
        if (Settled()) {
            // Every need in the window is 1 again: start the next reduction from exact sums.
            m_held.fill(1.0f);
            m_heldSum = kWindow;
        }
    }

    // Out go the oldest frames of the delay, each with the gain its own frame's look-ahead
    // arrived at; in go this chunk's frames.
    const int kept = DelayFrames - frames;
    if (reducing) {
        for (int i = 0; i < frames; ++i) {
            const float gain = gains[i];
            interleaved[2 * i] = std::clamp(m_delay[2 * i] * gain, -Ceiling, Ceiling);
            interleaved[2 * i + 1] = std::clamp(m_delay[2 * i + 1] * gain, -Ceiling, Ceiling);
        }
    } else {
        std::memcpy(interleaved, m_delay.data(), sizeof(float) * 2 * frames);
    }
    std::memmove(m_delay.data(), m_delay.data() + 2 * frames, sizeof(float) * 2 * kept);
    std::memcpy(m_delay.data() + 2 * kept, input, sizeof(float) * 2 * frames);
}
