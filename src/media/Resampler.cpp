#include "media/Resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef __SSE__
#include <xmmintrin.h>
#endif

namespace {

constexpr int kChunk = 2048; // source frames read at a time

}

void Resampler::SetRate(double rate)
{
    if (!(rate > 0.0))
        rate = 0.0;
    m_rate = std::min(rate, MaxRate);
}

void Resampler::Reset()
{
    m_buffer.clear();
    m_base = -1;
    m_frames = 0;
    m_pos = 1.0;
    m_sourceEnded = false;
    m_sourceLength = -1;
    m_ended = false;
    m_started = false;
}

bool Resampler::Refill(const Source& source)
{
    if (m_sourceEnded)
        return false;
    if (!m_started) {
        m_buffer.assign(static_cast<size_t>(2 * kChunk + 8) * 2, 0.0f);
        m_frames = 1; // the silent frame before the start
        m_started = true;
    }
    // Keep one frame left of the read position for the interpolation; at high rates the
    // position may lie past everything buffered, and the frames in between are dropped.
    const int keepFrom = std::clamp(static_cast<int>(m_pos) - 1, 0, m_frames);
    if (keepFrom > 0) {
        const int kept = m_frames - keepFrom;
        std::memmove(m_buffer.data(), m_buffer.data() + 2 * keepFrom, sizeof(float) * 2 * kept);
        m_frames = kept;
        m_base += keepFrom;
        m_pos -= keepFrom;
    }
    int got = 0;
    while (got < kChunk) {
        const int count = source(m_buffer.data() + 2 * (m_frames + got), kChunk - got);
        if (count <= 0)
            break;
        got += count;
    }
    m_frames += got;
    if (got < kChunk) {
        m_sourceEnded = true;
        m_sourceLength = m_base + m_frames;
        // Two silent frames past the end for the interpolation's right neighbours.
        std::fill(m_buffer.begin() + 2 * m_frames, m_buffer.begin() + 2 * (m_frames + 2), 0.0f);
    }
    return got > 0;
}

int Resampler::Render(float* out, int frames, const Source& source)
{
    if (m_ended)
        return 0;
    if (m_rate == 0.0) {
        std::fill(out, out + 2 * frames, 0.0f);
        return frames;
    }
    if (!m_started)
        Refill(source);
    int done = 0;
    while (done < frames) {
        const int index = static_cast<int>(m_pos);
        // The interpolation reads frames index-1 .. index+2; past the source's end the
        // buffer holds two silent frames.
        if (!m_sourceEnded && m_frames < index + 3) {
            Refill(source);
            continue;
        }
        if (m_sourceEnded && m_pos >= m_frames) {
            m_ended = true;
            break;
        }
        const int lastIndex = m_sourceEnded ? m_frames - 1 : m_frames - 3;
        if (m_rate == 1.0 && m_pos == static_cast<double>(index)) {
            const int count = std::min(frames - done, lastIndex - index + 1);
            std::memcpy(out + 2 * done, m_buffer.data() + 2 * index, sizeof(float) * 2 * count);
            done += count;
            m_pos += count;
            continue;
        }
        const float* b = m_buffer.data();
        const double limit = lastIndex + 1.0;
        const double rate = m_rate;
        double pos = m_pos;
#ifdef __SSE__
        // Catmull-Rom (cubic Hermite) interpolation; two output frames (left and right of
        // each) per step.
        auto neighbours = [b](int i0, int i1, int k) {
            const __m128 low = _mm_loadl_pi(_mm_setzero_ps(),
                reinterpret_cast<const __m64*>(b + 2 * (i0 + k)));
            return _mm_loadh_pi(low, reinterpret_cast<const __m64*>(b + 2 * (i1 + k)));
        };
        while (done + 2 <= frames && pos + rate < limit) {
            const int i0 = static_cast<int>(pos);
            const int i1 = static_cast<int>(pos + rate);
            const float t0 = static_cast<float>(pos - i0);
            const float t1 = static_cast<float>(pos + rate - i1);
            const __m128 t = _mm_set_ps(t1, t1, t0, t0);
            const __m128 y0 = neighbours(i0, i1, -1), y1 = neighbours(i0, i1, 0);
            const __m128 y2 = neighbours(i0, i1, 1), y3 = neighbours(i0, i1, 2);
            const __m128 c1 = 0.5f * (y2 - y0);
            const __m128 c2 = y0 - 2.5f * y1 + 2.0f * y2 - 0.5f * y3;
            const __m128 c3 = 0.5f * (y3 - y0) + 1.5f * (y1 - y2);
            _mm_storeu_ps(out + 2 * done, ((c3 * t + c2) * t + c1) * t + y1);
            done += 2;
            pos += 2 * rate;
        }
#endif
        while (done < frames && pos < limit) {
            const int i = static_cast<int>(pos);
            const float t = static_cast<float>(pos - i);
            const float* y = b + 2 * (i - 1);
            for (int c = 0; c < 2; ++c) {
                const float y0 = y[c], y1 = y[2 + c], y2 = y[4 + c], y3 = y[6 + c];
                const float c1 = 0.5f * (y2 - y0);
                const float c2 = y0 - 2.5f * y1 + 2.0f * y2 - 0.5f * y3;
                const float c3 = 0.5f * (y3 - y0) + 1.5f * (y1 - y2);
                out[2 * done + c] = ((c3 * t + c2) * t + c1) * t + y1;
            }
            ++done;
            pos += rate;
        }
        m_pos = pos;
    }
    return done;
}
