#include "media/ShelfFilter.h"

#include "media/AudioEngine.h"
#include "media/SampleMath.h"

#include <algorithm>
#include <cmath>
#include <utility>

#ifdef __x86_64__
#include <immintrin.h>
#endif

namespace {

// Normalised biquad coefficients (a0 = 1).
struct Biquad {
    double b0 { 1.0 }, b1 { 0.0 }, b2 { 0.0 }, a1 { 0.0 }, a2 { 0.0 };
};

// The shelf of `kind` at `gainDb`; at 0 dB its zeros sit on its poles (the response is flat).
Biquad ShelfCoefficients(ShelfFilter::Kind kind, double gainDb)
{
    const double a = std::pow(10.0, gainDb / 40.0);
    const bool low = kind == ShelfFilter::Kind::Low;
    const double corner = low ? ShelfFilter::LowCorner : ShelfFilter::HighCorner;
    const double w0 = 2.0 * M_PI * corner / AudioEngine::SampleRate;
    const double cosw = std::cos(w0);
    const double alpha = std::sin(w0) / 2.0 * std::sqrt(2.0); // shelf slope S = 1
    const double root = 2.0 * std::sqrt(a) * alpha;
    double b0, b1, b2, a0, a1, a2;
    if (low) {
        b0 = a * ((a + 1) - (a - 1) * cosw + root);
        b1 = 2 * a * ((a - 1) - (a + 1) * cosw);
        b2 = a * ((a + 1) - (a - 1) * cosw - root);
        a0 = (a + 1) + (a - 1) * cosw + root;
        a1 = -2 * ((a - 1) + (a + 1) * cosw);
        a2 = (a + 1) + (a - 1) * cosw - root;
    } else {
        b0 = a * ((a + 1) + (a - 1) * cosw + root);
        b1 = -2 * a * ((a - 1) + (a + 1) * cosw);
        b2 = a * ((a + 1) + (a - 1) * cosw - root);
        a0 = (a + 1) - (a - 1) * cosw + root;
        a1 = 2 * ((a - 1) - (a + 1) * cosw);
        a2 = (a + 1) - (a - 1) * cosw - root;
    }
    return { b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0 };
}

double GainDb(int value)
{
    return ShelfFilter::MaxGainDb * value / 256.0;
}

// Solves m * u = p for five unknowns (Gaussian elimination with partial pivoting).
void Solve5(double m[5][5], double p[5], double u[5])
{
    for (int col = 0; col < 5; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 5; ++row) {
            if (std::fabs(m[row][col]) > std::fabs(m[pivot][col]))
                pivot = row;
        }
        if (pivot != col) {
            std::swap(m[pivot], m[col]);
            std::swap(p[pivot], p[col]);
        }
        for (int row = col + 1; row < 5; ++row) {
            const double f = m[row][col] / m[col][col];
            for (int k = col; k < 5; ++k)
                m[row][k] -= f * m[col][k];
            p[row] -= f * p[col];
        }
    }
    for (int row = 4; row >= 0; --row) {
        double sum = p[row];
        for (int k = row + 1; k < 5; ++k)
            sum -= m[row][k] * u[k];
        u[row] = sum / m[row][row];
    }
}

// Keeps denormals out of a filter's history once the input has gone quiet.
double Flush(double v)
{
    return std::fabs(v) < 1e-20 ? 0.0 : v;
}

}

ShelfFilter::ShelfFilter(Kind kind)
    : m_kind(kind)
{
}

void ShelfFilter::SetValue(int value)
{
    value = std::clamp(value, -256, 256);
    if (value == m_value)
        return;
    if (m_value == 0)
        Reset(); // coming out of bypass: start from rest
    m_value = value;
    if (value != 0)
        Design(GainDb(value));
}

void ShelfFilter::Reset()
{
    for (int c = 0; c < 2; ++c)
        m_x1[c] = m_x2[c] = m_y1[c] = m_y2[c] = 0.0;
}

void ShelfFilter::Design(double gainDb)
{
    const Biquad c = ShelfCoefficients(m_kind, gainDb);
    m_b0 = c.b0;
    m_b1 = c.b1;
    m_b2 = c.b2;
    m_a1 = c.a1;
    m_a2 = c.a2;
}

// One biquad working on the left and right sample at once (a pair of doubles), in direct
// form I: the feedback path is one multiply and one add long, which keeps the loop fast.
struct ShelfFilter::Stage {
    using Pair = double __attribute__((vector_size(16)));

    explicit Stage(const ShelfFilter& filter)
        : b0 { filter.m_b0, filter.m_b0 }
        , b1 { filter.m_b1, filter.m_b1 }
        , b2 { filter.m_b2, filter.m_b2 }
        , a1 { filter.m_a1, filter.m_a1 }
        , a2 { filter.m_a2, filter.m_a2 }
        , x1 { filter.m_x1[0], filter.m_x1[1] }
        , x2 { filter.m_x2[0], filter.m_x2[1] }
        , y1 { filter.m_y1[0], filter.m_y1[1] }
        , y2 { filter.m_y2[0], filter.m_y2[1] }
    {
    }

    Pair Run(Pair x)
    {
        const Pair y = (b0 * x + b1 * x1 + b2 * x2 - a2 * y2) - a1 * y1;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

    void Store(ShelfFilter& filter) const
    {
        // Keep denormals out of the history once the input has gone quiet.
        for (int c = 0; c < 2; ++c) {
            filter.m_x1[c] = Flush(x1[c]);
            filter.m_x2[c] = Flush(x2[c]);
            filter.m_y1[c] = Flush(y1[c]);
            filter.m_y2[c] = Flush(y2[c]);
        }
    }

    Pair b0, b1, b2, a1, a2;
    Pair x1, x2, y1, y2;
};

void ShelfFilter::Process(float* interleaved, int frames)
{
    if (m_value == 0)
        return;
    Stage stage(*this);
    for (int i = 0; i < frames; ++i) {
        const Stage::Pair y = stage.Run(Stage::Pair { interleaved[2 * i], interleaved[2 * i + 1] });
        interleaved[2 * i] = static_cast<float>(y[0]);
        interleaved[2 * i + 1] = static_cast<float>(y[1]);
    }
    stage.Store(*this);
}

// Built twice: with fused multiply-add where the processor has it (the feedback path is then a
// single instruction long), and for the plain x86-64 baseline.
__attribute__((target_clones("fma", "default"))) void ShelfFilter::ProcessCascade(
    ShelfFilter& first, ShelfFilter& second, float* interleaved, int frames)
{
    if (first.m_value == 0 || second.m_value == 0) {
        first.Process(interleaved, frames);
        second.Process(interleaved, frames);
        return;
    }
    Stage one(first);
    Stage two(second);
    for (int i = 0; i < frames; ++i) {
        const Stage::Pair y
            = two.Run(one.Run(Stage::Pair { interleaved[2 * i], interleaved[2 * i + 1] }));
        interleaved[2 * i] = static_cast<float>(y[0]);
        interleaved[2 * i + 1] = static_cast<float>(y[1]);
    }
    one.Store(first);
    two.Store(second);
}

void ShelfPair::SetValues(int bass, int treble)
{
    bass = std::clamp(bass, -256, 256);
    treble = std::clamp(treble, -256, 256);
    if (bass == m_bass && treble == m_treble)
        return;
    if (m_bass == 0 && m_treble == 0)
        Reset(); // coming out of bypass: start from rest
    m_bass = bass;
    m_treble = treble;
    if (bass != 0 || treble != 0)
        Design();
}

void ShelfPair::Reset()
{
    for (int lane = 0; lane < 4; ++lane)
        m_x1[lane] = m_x2[lane] = m_y1[lane] = m_y2[lane] = 0.0;
}

// Low shelf L = BL / AL and high shelf H = BH / AH in a row are BL BH / (AL AH), which splits
// into NL / AL + NH / AH with NL of second and NH of first degree: five unknowns against the
// five coefficients of BL BH = NL AH + NH AL. The two shelves' poles lie far apart (200 Hz and
// 4 kHz corners), so the split is well conditioned for every setting; a shelf at 0 keeps its
// poles, with zeros on them, so that the split changes smoothly through 0.
void ShelfPair::Design()
{
    const Biquad low = ShelfCoefficients(ShelfFilter::Kind::Low, GainDb(m_bass));
    const Biquad high = ShelfCoefficients(ShelfFilter::Kind::High, GainDb(m_treble));
    const double bl[3] { low.b0, low.b1, low.b2 };
    const double bh[3] { high.b0, high.b1, high.b2 };
    double p[5] {};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            p[i + j] += bl[i] * bh[j];
    }
    // Unknowns: NL = n0 + n1 z^-1 + n2 z^-2, NH = m0 + m1 z^-1.
    double m[5][5] {
        { 1.0, 0.0, 0.0, 1.0, 0.0 },
        { high.a1, 1.0, 0.0, low.a1, 1.0 },
        { high.a2, high.a1, 1.0, low.a2, low.a1 },
        { 0.0, high.a2, high.a1, 0.0, low.a2 },
        { 0.0, 0.0, high.a2, 0.0, 0.0 },
    };
    double u[5] {};
    Solve5(m, p, u);
    const double b0[4] { u[0], u[0], u[3], u[3] };
    const double b1[4] { u[1], u[1], u[4], u[4] };
    const double b2[4] { u[2], u[2], 0.0, 0.0 };
    const double a1[4] { low.a1, low.a1, high.a1, high.a1 };
    const double a2[4] { low.a2, low.a2, high.a2, high.a2 };
    std::copy(b0, b0 + 4, m_b0);
    std::copy(b1, b1 + 4, m_b1);
    std::copy(b2, b2 + 4, m_b2);
    std::copy(a1, a1 + 4, m_a1);
    std::copy(a2, a2 + 4, m_a2);
}

namespace {

// The state of a ShelfPair as the loops below use it, lane by lane: left and right of the
// first section, left and right of the second.
struct PairState {
    const double* b0;
    const double* b1;
    const double* b2;
    const double* a1;
    const double* a2;
    double* x1;
    double* x2;
    double* y1;
    double* y2;
};

// Direct form I per section: the older output first, so that only the newest one is on the
// feedback path (one multiply-add long).
void RunPairPlain(const PairState& s, float* interleaved, int frames)
{
    double x1[4], x2[4], y1[4], y2[4];
    std::copy(s.x1, s.x1 + 4, x1);
    std::copy(s.x2, s.x2 + 4, x2);
    std::copy(s.y1, s.y1 + 4, y1);
    std::copy(s.y2, s.y2 + 4, y2);
    for (int i = 0; i < frames; ++i) {
        const double x[4] { interleaved[2 * i], interleaved[2 * i + 1], interleaved[2 * i],
            interleaved[2 * i + 1] };
        double y[4];
        for (int lane = 0; lane < 4; ++lane) {
            const double v = s.b0[lane] * x[lane] + s.b1[lane] * x1[lane] + s.b2[lane] * x2[lane];
            y[lane] = (v - s.a2[lane] * y2[lane]) - s.a1[lane] * y1[lane];
            x2[lane] = x1[lane];
            x1[lane] = x[lane];
            y2[lane] = y1[lane];
            y1[lane] = y[lane];
        }
        interleaved[2 * i] = static_cast<float>(y[0] + y[2]);
        interleaved[2 * i + 1] = static_cast<float>(y[1] + y[3]);
    }
    for (int lane = 0; lane < 4; ++lane) {
        s.x1[lane] = Flush(x1[lane]);
        s.x2[lane] = Flush(x2[lane]);
        s.y1[lane] = Flush(y1[lane]);
        s.y2[lane] = Flush(y2[lane]);
    }
}

#ifdef __x86_64__
// The same with both sections and both channels in one 256-bit vector.
__attribute__((target("avx2,fma"))) void RunPairAvx(const PairState& s, float* interleaved,
    int frames)
{
    const __m256d b0 = _mm256_loadu_pd(s.b0), b1 = _mm256_loadu_pd(s.b1);
    const __m256d b2 = _mm256_loadu_pd(s.b2), a1 = _mm256_loadu_pd(s.a1);
    const __m256d a2 = _mm256_loadu_pd(s.a2);
    __m256d x1 = _mm256_loadu_pd(s.x1), x2 = _mm256_loadu_pd(s.x2);
    __m256d y1 = _mm256_loadu_pd(s.y1), y2 = _mm256_loadu_pd(s.y2);
    auto step = [&](__m256d x) __attribute__((target("avx2,fma"))) {
        __m256d v = _mm256_fmadd_pd(b0, x, _mm256_fmadd_pd(b1, x1, _mm256_mul_pd(b2, x2)));
        v = _mm256_fnmadd_pd(a2, y2, v);
        const __m256d y = _mm256_fnmadd_pd(a1, y1, v);
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    };
    // Four frames per step. Within a step each output is the response of the step's own
    // input from rest (z) plus the response to the two outputs before the step:
    // y[k] = z[k] + alpha[k] * y[-1] + beta[k] * y[-2]. Only that last part feeds back, so
    // the feedback path is two multiply-adds long per four frames instead of one per frame.
    __m256d alpha[4], beta[4];
    {
        __m256d alphaBefore = _mm256_set1_pd(1.0), alphaOlder = _mm256_setzero_pd();
        __m256d betaBefore = _mm256_setzero_pd(), betaOlder = _mm256_set1_pd(1.0);
        for (int k = 0; k < 4; ++k) {
            const __m256d zero = _mm256_setzero_pd();
            alpha[k] = _mm256_fnmadd_pd(a1, alphaBefore, _mm256_fnmadd_pd(a2, alphaOlder, zero));
            beta[k] = _mm256_fnmadd_pd(a1, betaBefore, _mm256_fnmadd_pd(a2, betaOlder, zero));
            alphaOlder = alphaBefore;
            alphaBefore = alpha[k];
            betaOlder = betaBefore;
            betaBefore = beta[k];
        }
    }
    auto sumSections = [](__m256d first, __m256d second) __attribute__((target("avx2,fma"))) {
        // Left and right of two frames: each the sum of its two sections.
        return _mm256_cvtpd_ps(_mm256_add_pd(_mm256_permute2f128_pd(first, second, 0x20),
            _mm256_permute2f128_pd(first, second, 0x31)));
    };
    int i = 0;
    for (; i + 4 <= frames; i += 4) {
        float* frame = interleaved + 2 * i;
        // Left, right, left, right of each frame: the input of both sections.
        const __m256d in01 = _mm256_cvtps_pd(_mm_loadu_ps(frame));
        const __m256d in23 = _mm256_cvtps_pd(_mm_loadu_ps(frame + 4));
        const __m256d xa = _mm256_permute4x64_pd(in01, 0x44);
        const __m256d xb = _mm256_permute4x64_pd(in01, 0xee);
        const __m256d xc = _mm256_permute4x64_pd(in23, 0x44);
        const __m256d xd = _mm256_permute4x64_pd(in23, 0xee);
        const __m256d va = _mm256_fmadd_pd(b0, xa, _mm256_fmadd_pd(b1, x1, _mm256_mul_pd(b2, x2)));
        const __m256d vb = _mm256_fmadd_pd(b0, xb, _mm256_fmadd_pd(b1, xa, _mm256_mul_pd(b2, x1)));
        const __m256d vc = _mm256_fmadd_pd(b0, xc, _mm256_fmadd_pd(b1, xb, _mm256_mul_pd(b2, xa)));
        const __m256d vd = _mm256_fmadd_pd(b0, xd, _mm256_fmadd_pd(b1, xc, _mm256_mul_pd(b2, xb)));
        const __m256d za = va;
        const __m256d zb = _mm256_fnmadd_pd(a1, za, vb);
        const __m256d zc = _mm256_fnmadd_pd(a1, zb, _mm256_fnmadd_pd(a2, za, vc));
        const __m256d zd = _mm256_fnmadd_pd(a1, zc, _mm256_fnmadd_pd(a2, zb, vd));
        const __m256d ya = _mm256_fmadd_pd(alpha[0], y1, _mm256_fmadd_pd(beta[0], y2, za));
        const __m256d yb = _mm256_fmadd_pd(alpha[1], y1, _mm256_fmadd_pd(beta[1], y2, zb));
        const __m256d yc = _mm256_fmadd_pd(alpha[2], y1, _mm256_fmadd_pd(beta[2], y2, zc));
        const __m256d yd = _mm256_fmadd_pd(alpha[3], y1, _mm256_fmadd_pd(beta[3], y2, zd));
        x2 = xc;
        x1 = xd;
        y2 = yc;
        y1 = yd;
        _mm_storeu_ps(frame, sumSections(ya, yb));
        _mm_storeu_ps(frame + 4, sumSections(yc, yd));
    }
    for (; i < frames; ++i) {
        float* frame = interleaved + 2 * i;
        const __m256d y = step(_mm256_cvtps_pd(
            _mm_castpd_ps(_mm_loaddup_pd(reinterpret_cast<const double*>(frame)))));
        const __m128d sum = _mm_add_pd(_mm256_castpd256_pd128(y), _mm256_extractf128_pd(y, 1));
        _mm_storel_pi(reinterpret_cast<__m64*>(frame), _mm_cvtpd_ps(sum));
    }
    const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffffLL));
    const __m256d tiny = _mm256_set1_pd(1e-20);
    auto flush = [&](__m256d v) __attribute__((target("avx2,fma"))) {
        return _mm256_andnot_pd(_mm256_cmp_pd(_mm256_and_pd(v, magnitude), tiny, _CMP_LT_OQ), v);
    };
    _mm256_storeu_pd(s.x1, flush(x1));
    _mm256_storeu_pd(s.x2, flush(x2));
    _mm256_storeu_pd(s.y1, flush(y1));
    _mm256_storeu_pd(s.y2, flush(y2));
}

#endif

}

void ShelfPair::Process(float* interleaved, int frames)
{
    if (m_bass == 0 && m_treble == 0)
        return;
    const PairState state { m_b0, m_b1, m_b2, m_a1, m_a2, m_x1, m_x2, m_y1, m_y2 };
#ifdef __x86_64__
    if (SampleMath::HasAvx2Fma()) {
        RunPairAvx(state, interleaved, frames);
        return;
    }
#endif
    RunPairPlain(state, interleaved, frames);
}
