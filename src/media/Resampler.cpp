#include "media/Resampler.h"

#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kChunk = 1024;  // most source frames read at a time
constexpr int kHistory = 32;  // frames of left context replayed when a rate starts
// The variable-rate resampler's output runs this many frames behind its input (measured:
// 1.6 at ratio 1); dropped with the replayed history, so the first frame heard is the next
// source frame.
constexpr int kLag = 2;

}

Resampler::Resampler()
    : m_input(2 * kChunk)
    , m_history(2 * kHistory)
{
    // The variable-rate mode follows a changing ratio smoothly; its filter passes 0.91 of the
    // output's band and rejects the rest by more than 110 dB. The ratio input/output never
    // exceeds the one it is made with.
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, SOXR_VR);
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    soxr_error_t error = nullptr;
    m_soxr = soxr_create(MaxRate, 1.0, 2, &error, nullptr, &quality, &runtime);
    if (error)
        m_soxr = nullptr;
}

Resampler::~Resampler()
{
    if (m_soxr)
        soxr_delete(m_soxr);
}

void Resampler::SetRate(double rate)
{
    if (!(rate > 0.0))
        rate = 0.0;
    m_rate = std::min(rate, MaxRate);
}

void Resampler::Reset()
{
    if (m_soxr && m_filtering)
        soxr_clear(m_soxr);
    m_filtering = false;
    m_glideFrom = m_glideTo = 1.0;
    m_glideLength = m_glideDone = 0;
    m_discard = 0;
    m_inputFrames = m_inputTaken = 0;
    m_historyFrames = 0;
    m_position = 0.0;
    m_sourceFrames = 0;
    m_sourceEnded = false;
    m_ended = false;
}

int Resampler::Render(float* out, int frames, const Source& source)
{
    if (m_ended || frames <= 0)
        return 0;
    if (m_rate == 0.0) {
        std::fill(out, out + 2 * frames, 0.0f);
        return frames;
    }
    if (!m_filtering && (m_rate == 1.0 || !m_soxr))
        return Copy(out, frames, source);
    if (!m_filtering)
        StartFiltering();
    return Filter(out, frames, source);
}

int Resampler::Copy(float* out, int frames, const Source& source)
{
    int got = 0;
    while (got < frames) {
        const int count = source(out + 2 * got, frames - got);
        if (count <= 0)
            break;
        got += count;
    }
    m_sourceFrames += got;
    m_position += got;
    // Keep the last frames for the filter's left context, should the rate change.
    const int keep = std::min(got, kHistory);
    const int moved = std::min(m_historyFrames, kHistory - keep);
    std::memmove(m_history.data(), m_history.data() + 2 * (m_historyFrames - moved),
        sizeof(float) * 2 * moved);
    std::memcpy(m_history.data() + 2 * moved, out + 2 * (got - keep), sizeof(float) * 2 * keep);
    m_historyFrames = moved + keep;
    if (got < frames) {
        m_sourceEnded = true;
        m_ended = true;
    }
    return got;
}

void Resampler::StartFiltering()
{
    m_filtering = true;
    m_glideLength = m_glideDone = 0;
    if (m_historyFrames == 0) {
        // Nothing played before: the rate applies from the first frame.
        soxr_set_io_ratio(m_soxr, m_rate, 0);
        m_glideFrom = m_glideTo = m_rate;
        m_discard = kLag;
        return;
    }
    // The frames just copied are replayed at ratio 1 and dropped, so that the filter starts
    // with the sound's own past; the new rate then glides in from 1.
    soxr_set_io_ratio(m_soxr, 1.0, 0);
    m_glideFrom = m_glideTo = 1.0;
    std::memcpy(m_input.data(), m_history.data(), sizeof(float) * 2 * m_historyFrames);
    m_inputFrames = m_historyFrames;
    m_inputTaken = 0;
    m_discard = m_historyFrames + kLag;
}

int Resampler::Filter(float* out, int frames, const Source& source)
{
    // Fills `count` frames of `to` from the resampler, feeding it source frames as it asks.
    auto pull = [&](float* to, int count) {
        int done = 0;
        int stalls = 0;
        while (done < count) {
            if (m_inputTaken == m_inputFrames && !m_sourceEnded) {
                // Read about what the frames still wanted take, so that the resampler's own
                // buffers stay small at low rates.
                const double ratio = std::max(m_glideFrom, m_glideTo);
                const int wanted = std::clamp(
                    static_cast<int>(std::ceil((count - done) * ratio)) + 16, 64, kChunk);
                int got = 0;
                while (got < wanted) {
                    const int n = source(m_input.data() + 2 * got, wanted - got);
                    if (n <= 0)
                        break;
                    got += n;
                }
                m_inputFrames = got;
                m_inputTaken = 0;
                m_sourceFrames += got;
                if (got < wanted)
                    m_sourceEnded = true;
            }
            const bool haveInput = m_inputTaken < m_inputFrames;
            // No input past the source's end: the resampler plays out what it holds.
            const float* in = haveInput ? m_input.data() + 2 * m_inputTaken : nullptr;
            const size_t length = haveInput ? static_cast<size_t>(m_inputFrames - m_inputTaken) : 0;
            size_t taken = 0, made = 0;
            soxr_process(m_soxr, in, length, &taken, to + 2 * done,
                static_cast<size_t>(count - done), &made);
            m_inputTaken += static_cast<int>(taken);
            done += static_cast<int>(made);
            if (made == 0 && (!haveInput || (taken == 0 && ++stalls > 2))) {
                m_ended = true;
                break;
            }
        }
        return done;
    };

    while (m_discard > 0 && !m_ended)
        m_discard -= pull(out, std::min(m_discard, frames));
    if (m_ended)
        return 0;
    if (m_rate != m_glideTo) {
        // A new rate glides in over this block: no step in the pitch, no click.
        const int left = m_glideLength - m_glideDone;
        m_glideFrom = left > 0
            ? m_glideFrom + (m_glideTo - m_glideFrom) * m_glideDone / m_glideLength
            : m_glideTo;
        m_glideTo = m_rate;
        m_glideLength = frames;
        m_glideDone = 0;
        soxr_set_io_ratio(m_soxr, m_rate, static_cast<size_t>(frames));
    }
    const int done = pull(out, frames);
    Advance(done);
    if (m_ended)
        m_position = static_cast<double>(m_sourceFrames);
    return done;
}

void Resampler::Advance(int frames)
{
    // The ratio of output frame k of a glide is from + (to - from) * k / length.
    const int gliding = std::clamp(m_glideLength - m_glideDone, 0, frames);
    if (gliding > 0) {
        const double step = (m_glideTo - m_glideFrom) / m_glideLength;
        const double first = m_glideDone + 1.0, last = m_glideDone + static_cast<double>(gliding);
        m_position += gliding * m_glideFrom + step * (first + last) * gliding / 2.0;
        m_glideDone += gliding;
    }
    m_position += (frames - gliding) * m_glideTo;
}
