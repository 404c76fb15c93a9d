#include "media/Limiter.h"

#include "media/SampleMath.h"

#include <algorithm>
#include <cmath>

namespace {

// Recovery towards unity, applied every kReleaseFrames frames: about 50 ms to get most of the
// way back. Reduction itself comes in on the sample that needs it.
constexpr int kReleaseFrames = 16;
constexpr float kRelease = 0.0072f;

}

void Limiter::Process(float* interleaved, int frames)
{
    // Fast path: nothing to limit and no reduction to recover from.
    if (m_gain >= 1.0f) {
        float left = 0.0f, right = 0.0f;
        SampleMath::StereoPeak(interleaved, frames, left, right);
        if (std::max(left, right) <= Ceiling)
            return;
    }
    float gain = m_gain;
    for (int start = 0; start < frames; start += kReleaseFrames) {
        gain = std::min(1.0f, gain + (1.0f - gain) * kRelease);
        const int end = std::min(frames, start + kReleaseFrames);
        for (int i = start; i < end; ++i) {
            float* frame = interleaved + 2 * i;
            const float peak = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
            if (peak * gain > Ceiling)
                gain = Ceiling / peak;
            frame[0] *= gain;
            frame[1] *= gain;
        }
    }
    m_gain = gain > 0.9999f ? 1.0f : gain;
}
