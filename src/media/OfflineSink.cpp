/*
 * Renders on demand into one growing stereo buffer: Start stores the render function, Pull appends
 * what it renders, and the measuring methods read the result. Frame f lies at indexes 2f and 2f +
 * 1. Frames are numbered from the buffer's present start, so their numbers shift when KeepLast
 * drops older sound.
 */
#include "media/OfflineSink.h"

#include "media/AudioEngine.h"

#include <algorithm>
#include <cmath>

bool OfflineSink::Start(RenderFunction render)
{
    m_render = std::move(render);
    return true;
}

void OfflineSink::Stop()
{
    // Later pulls do nothing, while the samples rendered so far stay readable.
    m_render = nullptr;
}

void OfflineSink::Pull(int frames)
{
    if (frames <= 0 || !m_render)
        return;
    const size_t base = m_samples.size();
    m_samples.resize(base + static_cast<size_t>(frames) * 2);
    // The address is taken after the resize, which may have moved the buffer.
    m_render(m_samples.data() + base, frames);
}

void OfflineSink::KeepLast(long long frames)
{
    // With 1000 frames held and 300 to keep, drop is 700 and 1400 floats go. A negative request
    // counts as 0 and empties the buffer.
    const long long drop = FrameCount() - std::max(0LL, frames);
    if (drop > 0)
        m_samples.erase(m_samples.begin(), m_samples.begin() + static_cast<std::ptrdiff_t>(2 * drop));
}

float OfflineSink::Sample(long long frame, int channel) const
{
    if (frame < 0 || frame >= FrameCount() || channel < 0 || channel > 1)
        return 0.0f;
    return m_samples[static_cast<size_t>(2 * frame + channel)];
}

float OfflineSink::Peak(int channel, long long from, long long to) const
{
    if (to < 0 || to > FrameCount())
        to = FrameCount();
    from = std::max(0LL, from);
    float peak = 0.0f;
    for (long long i = from; i < to; ++i)
        peak = std::max(peak, std::fabs(m_samples[static_cast<size_t>(2 * i + channel)]));
    return peak;
}

float OfflineSink::Rms(int channel, long long from, long long to) const
{
    if (to < 0 || to > FrameCount())
        to = FrameCount();
    from = std::max(0LL, from);
    // An empty range would divide by zero below.
    if (to <= from)
        return 0.0f;
    double sum = 0.0;
    for (long long i = from; i < to; ++i) {
        const double v = m_samples[static_cast<size_t>(2 * i + channel)];
        sum += v * v;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

long long OfflineSink::FrameAt(double seconds)
{
    return std::llround(seconds * AudioEngine::SampleRate);
}
