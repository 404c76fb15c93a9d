#include "media/Resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "media/SampleMath.h"

#ifdef __SSE__
#include <xmmintrin.h>
#endif
#ifdef __x86_64__
#include <immintrin.h>
#endif

namespace {

constexpr int kChunk = 2048; // source frames read at a time

#ifdef __x86_64__
// Catmull-Rom interpolation of four output frames per step while the last of them lies
// before `limit`; returns the frames written and moves `pos` on. `b` holds the buffered
// source frames (interleaved stereo), readable from frame pos - 1 to frame limit + 1.
__attribute__((target("avx2,fma"))) int InterpolateAvx(const float* b, float* out, int frames,
    double& pos, double rate, double limit)
{
    const __m256d steps = _mm256_set_pd(3 * rate, 2 * rate, rate, 0.0);
    const __m256 half = _mm256_set1_ps(0.5f), oneHalf = _mm256_set1_ps(1.5f);
    const __m256 two = _mm256_set1_ps(2.0f), twoHalf = _mm256_set1_ps(2.5f);
    int done = 0;
    double p = pos;
    while (done + 4 <= frames && p + 3 * rate < limit) {
        const __m256d at = _mm256_add_pd(_mm256_set1_pd(p), steps);
        const __m128i whole = _mm256_cvttpd_epi32(at);
        const __m128 t = _mm256_cvtpd_ps(_mm256_sub_pd(at, _mm256_cvtepi32_pd(whole)));
        // Each frame's fraction for its left and right sample.
        const __m256 t8 = _mm256_set_m128(_mm_unpackhi_ps(t, t), _mm_unpacklo_ps(t, t));
        // Source frames i-1 .. i+2 of each output frame, one load each (as four pairs).
        const __m256d f0 = _mm256_loadu_pd(reinterpret_cast<const double*>(
            b + 2 * (_mm_cvtsi128_si32(whole) - 1)));
        const __m256d f1 = _mm256_loadu_pd(reinterpret_cast<const double*>(
            b + 2 * (_mm_extract_epi32(whole, 1) - 1)));
        const __m256d f2 = _mm256_loadu_pd(reinterpret_cast<const double*>(
            b + 2 * (_mm_extract_epi32(whole, 2) - 1)));
        const __m256d f3 = _mm256_loadu_pd(reinterpret_cast<const double*>(
            b + 2 * (_mm_extract_epi32(whole, 3) - 1)));
        // Transposed: neighbour k of the four output frames.
        const __m256d lo01 = _mm256_unpacklo_pd(f0, f1), hi01 = _mm256_unpackhi_pd(f0, f1);
        const __m256d lo23 = _mm256_unpacklo_pd(f2, f3), hi23 = _mm256_unpackhi_pd(f2, f3);
        const __m256 y0 = _mm256_castpd_ps(_mm256_permute2f128_pd(lo01, lo23, 0x20));
        const __m256 y1 = _mm256_castpd_ps(_mm256_permute2f128_pd(hi01, hi23, 0x20));
        const __m256 y2 = _mm256_castpd_ps(_mm256_permute2f128_pd(lo01, lo23, 0x31));
        const __m256 y3 = _mm256_castpd_ps(_mm256_permute2f128_pd(hi01, hi23, 0x31));
        const __m256 c1 = _mm256_mul_ps(half, _mm256_sub_ps(y2, y0));
        const __m256 c2 = _mm256_fnmadd_ps(half, y3,
            _mm256_fnmadd_ps(twoHalf, y1, _mm256_fmadd_ps(two, y2, y0)));
        const __m256 c3 = _mm256_fmadd_ps(half, _mm256_sub_ps(y3, y0),
            _mm256_mul_ps(oneHalf, _mm256_sub_ps(y1, y2)));
        const __m256 y = _mm256_fmadd_ps(
            _mm256_fmadd_ps(_mm256_fmadd_ps(c3, t8, c2), t8, c1), t8, y1);
        _mm256_storeu_ps(out + 2 * done, y);
        done += 4;
        p += 4 * rate;
    }
    pos = p;
    return done;
}
#endif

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
    if (!m_started) {
        if (m_rate == 1.0) {
            // Nothing to read ahead at normal speed.
            m_buffer.assign(static_cast<size_t>(2 * kChunk + 8) * 2, 0.0f);
            m_frames = 1; // the silent frame before the start
            m_started = true;
        } else {
            Refill(source);
        }
    }
    int done = 0;
    while (done < frames) {
        const int index = static_cast<int>(m_pos);
        if (m_rate == 1.0 && m_pos == static_cast<double>(index)) {
            // Normal speed on a whole frame: what is buffered, then the source straight into
            // `out`, untouched.
            const int buffered = std::min(frames - done, m_frames - index);
            if (buffered > 0) {
                std::memcpy(out + 2 * done, m_buffer.data() + 2 * index,
                    sizeof(float) * 2 * buffered);
                done += buffered;
                m_pos += buffered;
                continue;
            }
            if (index == m_frames && !m_sourceEnded) {
                const int wanted = frames - done;
                int got = 0;
                while (got < wanted) {
                    const int count = source(out + 2 * (done + got), wanted - got);
                    if (count <= 0)
                        break;
                    got += count;
                }
                if (got > 0) {
                    // The last frame played stays buffered: the left neighbour of the
                    // interpolation should the rate change.
                    m_base += m_frames + got - 1;
                    m_frames = 1;
                    m_pos = 1.0;
                    std::memcpy(m_buffer.data(), out + 2 * (done + got - 1), sizeof(float) * 2);
                    done += got;
                }
                if (got < wanted) {
                    m_sourceEnded = true;
                    m_sourceLength = m_base + m_frames;
                    std::fill(m_buffer.begin() + 2 * m_frames,
                        m_buffer.begin() + 2 * (m_frames + 2), 0.0f);
                }
                continue;
            }
        }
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
        const float* b = m_buffer.data();
        const double limit = lastIndex + 1.0;
        const double rate = m_rate;
        double pos = m_pos;
#ifdef __x86_64__
        if (SampleMath::HasAvx2Fma())
            done += InterpolateAvx(b, out + 2 * done, frames - done, pos, rate, limit);
#endif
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
