/*
 * Measures how strong one frequency is in rendered audio with a two-value recurrence over the
 * frames, so it needs neither a sample buffer nor a full transform.
 */
#include "support/SinkTone.h"

#include "media/AudioEngine.h"
#include "media/OfflineSink.h"

#include <algorithm>
#include <cmath>

double SinkToneAmplitude(const OfflineSink& sink, double frequency, long long from, long long to, int channel)
{
    const double w = 2.0 * M_PI * frequency / AudioEngine::SampleRate;
    const double coefficient = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (long long i = from; i < to; ++i) {
        const double s0 = sink.Sample(i, channel) + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    // An empty range divides by 1 and gives 0; the clamp keeps a rounding error just below zero
    // out of the square root.
    return 2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(std::max(1LL, to - from));
}
