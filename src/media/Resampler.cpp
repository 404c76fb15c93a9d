#include "media/Resampler.h"

#include "media/SampleMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

#ifdef __x86_64__
#include <immintrin.h>
#endif
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr double kSampleRate = 44100.0;
// What is heard passes up to 19.5 kHz (at rates up to 1, all of the source's band up to
// 20 kHz: slowed down, it is all heard). Where the filter stops, in source frequencies:
// - what a rate moves past half the sample rate is gone by 23.5 kHz of what is heard, so that
//   what folds back before that lands above 20 kHz and a source's band moved to 23.5 kHz and
//   beyond folds nowhere; at rates up to 23.5 / 22.05 the source's whole band stays below it;
// - the images of what passes (mirrored at the source's sample rate) are gone, so the stop
//   band starts no higher than the sample rate less the pass band.
constexpr double kPassHz = 19500.0;
constexpr double kSlowPassHz = 20000.0;
constexpr double kFoldHz = 23500.0;
// Kaiser window: 100 dB stop band.
constexpr double kStopDb = 100.0;
// Phases of the filter per source frame at rates up to 1; between two phases the
// coefficients are interpolated linearly. Wider filters (higher rates) are smoother and need
// proportionally fewer.
constexpr int kPhases = 256;
// Cutoffs come in steps of 1/48 octave, rounded down, so that the wheel's and the slider's
// small steps seldom need a new filter.
constexpr int kStepsPerOctave = 48;
// Filters kept besides those in use.
constexpr size_t kKeptFilters = 24;

constexpr int kChunk = 1024;    // most source frames read at a time
constexpr int kContext = 512;   // frames either side a filter may reach, at most
constexpr int kCapacity = 2 * kChunk + 3 * kContext;

// Taps in whole vectors; the last ones past the filter's reach are 0.
constexpr int kTapBlock = 8;

double BesselI0(double x)
{
    double sum = 1.0, term = 1.0;
    const double quarter = x * x / 4.0;
    for (int k = 1; k < 200 && term > 1e-16 * sum; ++k) {
        term *= quarter / (static_cast<double>(k) * k);
        sum += term;
    }
    return sum;
}

int FilterKey(double rate)
{
    if (rate <= 1.0)
        return 0;
    return static_cast<int>(std::ceil(std::log2(rate) * kStepsPerOctave - 1e-9));
}

}

struct Resampler::Filter {
    double scale { 1.0 };  // cutoff relative to the source's band: min(1, 1 / rate), rounded down
    int half { 0 };        // taps each side of the position
    int taps { 0 };        // 2 * half, rounded up to whole vectors
    int phases { 0 };
    // For each phase p (the position p / phases past a source frame), the taps for source
    // frames from whole - half + 1 on, then their differences to phase p + 1.
    std::vector<float> rows;

    static std::shared_ptr<const Filter> Build(int key)
    {
        auto filter = std::make_shared<Filter>();
        const double scale = std::exp2(-static_cast<double>(key) / kStepsPerOctave);
        const double pass = scale < 1.0 ? kPassHz * scale : kSlowPassHz;
        double stop = kSampleRate - pass;
        if (kSampleRate / 2.0 > kFoldHz * scale)
            stop = std::min(stop, kFoldHz * scale);
        const double width = (stop - pass) / kSampleRate;
        const double cutoff = (pass + stop) / 2.0 / kSampleRate;
        // Kaiser's estimates for the window's shape and the length that gives the stop band.
        const double beta = 0.1102 * (kStopDb - 8.7);
        const double reach = (kStopDb - 7.95) / (2.285 * 2.0 * M_PI * width) / 2.0;
        filter->scale = scale;
        filter->half = std::min(kContext - 8, static_cast<int>(std::ceil(reach)));
        filter->taps = (2 * filter->half + kTapBlock - 1) / kTapBlock * kTapBlock;
        filter->phases = std::max(16, static_cast<int>(std::ceil(kPhases * scale)));
        const int taps = filter->taps, phases = filter->phases;
        const double i0Beta = BesselI0(beta);
        std::vector<double> kernel(static_cast<size_t>(phases + 1) * taps);
        for (int p = 0; p <= phases; ++p) {
            double* row = kernel.data() + static_cast<size_t>(p) * taps;
            double sum = 0.0;
            for (int j = 0; j < taps; ++j) {
                const double d = static_cast<double>(p) / phases + filter->half - 1 - j;
                const double x = d / reach;
                double value = 0.0;
                if (std::fabs(x) < 1.0) {
                    const double arg = 2.0 * M_PI * cutoff * d;
                    const double sinc = arg == 0.0 ? 1.0 : std::sin(arg) / arg;
                    value = 2.0 * cutoff * sinc * BesselI0(beta * std::sqrt(1.0 - x * x)) / i0Beta;
                }
                row[j] = value;
                sum += value;
            }
            // Every phase passes a constant unchanged.
            for (int j = 0; j < taps; ++j)
                row[j] /= sum;
        }
        filter->rows.resize(static_cast<size_t>(phases) * 2 * taps);
        for (int p = 0; p < phases; ++p) {
            const double* row = kernel.data() + static_cast<size_t>(p) * taps;
            float* to = filter->rows.data() + static_cast<size_t>(p) * 2 * taps;
            for (int j = 0; j < taps; ++j) {
                to[j] = static_cast<float>(row[j]);
                to[taps + j] = static_cast<float>(row[taps + j] - row[j]);
            }
        }
        return filter;
    }
};

namespace {

// Filters shared by every resampler. Only the threads that set rates ask for them; the sound
// output only plays the ones a resampler holds, and a filter is let go only when no resampler
// holds it, so the last reference never goes on the sound output's thread.
class FilterCache {
public:
    static FilterCache& Instance()
    {
        static FilterCache cache;
        return cache;
    }

    std::shared_ptr<const Resampler::Filter> Get(int key)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_filters.find(key);
        if (found != m_filters.end())
            return found->second;
        auto filter = Resampler::Filter::Build(key);
        for (auto it = m_filters.begin(); m_filters.size() >= kKeptFilters && it != m_filters.end();)
            it = it->second.use_count() == 1 ? m_filters.erase(it) : std::next(it);
        m_filters.emplace(key, filter);
        return filter;
    }

private:
    std::mutex m_mutex;
    std::map<int, std::shared_ptr<const Resampler::Filter>> m_filters;
};

// Output frames of one filter at the source positions `at` (buffer frame k of `left` and
// `right` is source frame `base` + k), four at a time so that their sums run side by side: for
// each, the row of its phase, interpolated towards the next, applied to both channels.
// Writes `count` interleaved frames; `at` holds positions up to a multiple of 4.
struct Run {
    const Resampler::Filter* filter;
    const float* left;
    const float* right;
    long long base;
};

struct Taps {
    const float* row;
    float weight;
    long long first; // buffer frame of the first tap
};

inline Taps TapsAt(const Resampler::Filter& f, long long base, double position)
{
    const long long whole = static_cast<long long>(position);
    const double at = (position - static_cast<double>(whole)) * f.phases;
    const int p = std::min(static_cast<int>(at), f.phases - 1);
    return { f.rows.data() + static_cast<size_t>(p) * 2 * f.taps, static_cast<float>(at - p),
        whole - base - f.half + 1 };
}

#ifdef __x86_64__
__attribute__((target("avx2,fma"))) void FilterAvx(const Run& run, const double* at, int count, float* out)
{
    const Resampler::Filter& filter = *run.filter;
    const int taps = filter.taps;
    const float* rows = filter.rows.data();
    const __m256d phases = _mm256_set1_pd(filter.phases);
    const __m256d lastPhase = _mm256_set1_pd(filter.phases - 1);
    const __m128i rowSize = _mm_set1_epi32(2 * taps);
    // Buffer frame of a position's first tap: its whole frame less this.
    const __m256d firstOffset = _mm256_set1_pd(static_cast<double>(run.base + filter.half - 1));
    for (int i = 0; i < count; i += 4) {
        // The four frames' rows, weights and first taps side by side.
        const __m256d position = _mm256_loadu_pd(at + i);
        const __m256d whole = _mm256_floor_pd(position);
        const __m256d phase = _mm256_mul_pd(_mm256_sub_pd(position, whole), phases);
        const __m256d row = _mm256_min_pd(_mm256_floor_pd(phase), lastPhase);
        const __m128 weight = _mm256_cvtpd_ps(_mm256_sub_pd(phase, row));
        alignas(16) int rowAt[4], firstAt[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(rowAt),
            _mm_mullo_epi32(_mm256_cvttpd_epi32(row), rowSize));
        _mm_store_si128(reinterpret_cast<__m128i*>(firstAt),
            _mm256_cvttpd_epi32(_mm256_sub_pd(whole, firstOffset)));
        const float *row0 = rows + rowAt[0], *row1 = rows + rowAt[1];
        const float *row2 = rows + rowAt[2], *row3 = rows + rowAt[3];
        const __m256 w0 = _mm256_broadcastss_ps(weight);
        const __m256 w1 = _mm256_broadcastss_ps(_mm_shuffle_ps(weight, weight, 1));
        const __m256 w2 = _mm256_broadcastss_ps(_mm_shuffle_ps(weight, weight, 2));
        const __m256 w3 = _mm256_broadcastss_ps(_mm_shuffle_ps(weight, weight, 3));
        const float *l0 = run.left + firstAt[0], *l1 = run.left + firstAt[1];
        const float *l2 = run.left + firstAt[2], *l3 = run.left + firstAt[3];
        const float *r0 = run.right + firstAt[0], *r1 = run.right + firstAt[1];
        const float *r2 = run.right + firstAt[2], *r3 = run.right + firstAt[3];
        __m256 sl0 = _mm256_setzero_ps(), sr0 = sl0, sl1 = sl0, sr1 = sl0;
        __m256 sl2 = sl0, sr2 = sl0, sl3 = sl0, sr3 = sl0;
        for (int k = 0; k < taps; k += 8) {
            const __m256 c0 = _mm256_fmadd_ps(w0, _mm256_loadu_ps(row0 + taps + k), _mm256_loadu_ps(row0 + k));
            const __m256 c1 = _mm256_fmadd_ps(w1, _mm256_loadu_ps(row1 + taps + k), _mm256_loadu_ps(row1 + k));
            const __m256 c2 = _mm256_fmadd_ps(w2, _mm256_loadu_ps(row2 + taps + k), _mm256_loadu_ps(row2 + k));
            const __m256 c3 = _mm256_fmadd_ps(w3, _mm256_loadu_ps(row3 + taps + k), _mm256_loadu_ps(row3 + k));
            sl0 = _mm256_fmadd_ps(c0, _mm256_loadu_ps(l0 + k), sl0);
            sr0 = _mm256_fmadd_ps(c0, _mm256_loadu_ps(r0 + k), sr0);
            sl1 = _mm256_fmadd_ps(c1, _mm256_loadu_ps(l1 + k), sl1);
            sr1 = _mm256_fmadd_ps(c1, _mm256_loadu_ps(r1 + k), sr1);
            sl2 = _mm256_fmadd_ps(c2, _mm256_loadu_ps(l2 + k), sl2);
            sr2 = _mm256_fmadd_ps(c2, _mm256_loadu_ps(r2 + k), sr2);
            sl3 = _mm256_fmadd_ps(c3, _mm256_loadu_ps(l3 + k), sl3);
            sr3 = _mm256_fmadd_ps(c3, _mm256_loadu_ps(r3 + k), sr3);
        }
        // Each sum's lanes added up, in the order of the sums: the frames interleaved.
        const __m256 h0 = _mm256_hadd_ps(_mm256_hadd_ps(sl0, sr0), _mm256_hadd_ps(sl1, sr1));
        const __m256 h1 = _mm256_hadd_ps(_mm256_hadd_ps(sl2, sr2), _mm256_hadd_ps(sl3, sr3));
        const __m256 frames = _mm256_add_ps(_mm256_permute2f128_ps(h0, h1, 0x20),
            _mm256_permute2f128_ps(h0, h1, 0x31));
        if (count - i >= 4) {
            _mm256_storeu_ps(out + 2 * i, frames);
        } else {
            float last[8];
            _mm256_storeu_ps(last, frames);
            std::memcpy(out + 2 * i, last, sizeof(float) * 2 * (count - i));
        }
    }
}
#endif

void FilterPlain(const Run& run, const double* at, int count, float* out)
{
    using Quad = SampleMath::Quad;
    auto load = [](const float* p) {
        Quad v;
        std::memcpy(&v, p, sizeof v);
        return v;
    };
    const int taps = run.filter->taps;
    for (int i = 0; i < count; ++i) {
        const Taps t = TapsAt(*run.filter, run.base, at[i]);
        const float* left = run.left + t.first;
        const float* right = run.right + t.first;
        Quad l0 {}, r0 {}, l1 {}, r1 {};
        for (int k = 0; k < taps; k += 8) {
            const Quad c0 = load(t.row + k) + t.weight * load(t.row + taps + k);
            const Quad c1 = load(t.row + k + 4) + t.weight * load(t.row + taps + k + 4);
            l0 += c0 * load(left + k);
            r0 += c0 * load(right + k);
            l1 += c1 * load(left + k + 4);
            r1 += c1 * load(right + k + 4);
        }
        const Quad l = l0 + l1, r = r0 + r1;
        out[2 * i] = (l[0] + l[1]) + (l[2] + l[3]);
        out[2 * i + 1] = (r[0] + r[1]) + (r[2] + r[3]);
    }
}

using FilterFrames = void (*)(const Run&, const double*, int, float*);

FilterFrames ChooseFilterFrames()
{
#ifdef __x86_64__
    if (SampleMath::HasAvx2Fma())
        return FilterAvx;
#endif
    return FilterPlain;
}

const FilterFrames kFilterFrames = ChooseFilterFrames();

void Deinterleave(const float* frames, int count, float* left, float* right)
{
    int i = 0;
#ifdef __SSE2__
    for (; i + 4 <= count; i += 4) {
        const __m128 a = _mm_loadu_ps(frames + 2 * i), b = _mm_loadu_ps(frames + 2 * i + 4);
        _mm_storeu_ps(left + i, _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
        _mm_storeu_ps(right + i, _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
    }
#endif
    for (; i < count; ++i) {
        left[i] = frames[2 * i];
        right[i] = frames[2 * i + 1];
    }
}

}

Resampler::Resampler()
    : m_left(kCapacity)
    , m_right(kCapacity)
    , m_read(2 * kChunk)
    , m_history(2 * kContext)
{
}

Resampler::~Resampler() = default;

void Resampler::Prepare(double rate)
{
    if (rate > 0.0) {
        FilterCache::Instance().Get(FilterKey(std::min(rate, MaxRate)));
        FilterCache::Instance().Get(0);
    }
}

void Resampler::SetRate(double rate)
{
    if (!(rate > 0.0))
        rate = 0.0;
    m_rate = std::min(rate, MaxRate);
    if (m_rate > 0.0 && (m_rate != 1.0 || m_resampling || m_wanted)) {
        m_wanted = FilterCache::Instance().Get(FilterKey(m_rate));
        // Fetched here, not on the sound output's thread when the filter starts.
        if (!m_widest)
            m_widest = FilterCache::Instance().Get(0);
    }
}

void Resampler::Reset()
{
    m_resampling = false;
    m_glideFrom = m_glideTo = 1.0;
    m_glideLength = m_glideDone = 0;
    m_filter.reset();
    m_fadeFrom.reset();
    m_base = 0;
    m_frames = 0;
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
    if (!m_resampling && (m_rate == 1.0 || !m_wanted))
        return Copy(out, frames, source);
    if (!m_resampling)
        StartResampling();
    return Resample(out, frames, source);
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
    const int keep = std::min(got, kContext);
    const int moved = std::min(m_historyFrames, kContext - keep);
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

void Resampler::StartResampling()
{
    m_resampling = true;
    m_glideLength = m_glideDone = 0;
    // The buffer starts with the frames just copied (silence before the start), so that the
    // filter reaches into the sound's own past.
    m_base = m_sourceFrames - kContext;
    m_frames = kContext;
    std::fill(m_left.begin(), m_left.begin() + kContext, 0.0f);
    std::fill(m_right.begin(), m_right.begin() + kContext, 0.0f);
    for (int i = 0; i < m_historyFrames; ++i) {
        m_left[kContext - m_historyFrames + i] = m_history[2 * i];
        m_right[kContext - m_historyFrames + i] = m_history[2 * i + 1];
    }
    if (m_sourceFrames == 0) {
        // Nothing played before: the rate applies from the first frame.
        m_glideFrom = m_glideTo = m_rate;
        m_filter = m_wanted;
    } else {
        // The rate glides in from 1, and the filter from the widest, whose phase 0 passes
        // all that is heard as the copy did.
        m_glideFrom = m_glideTo = 1.0;
        m_filter = m_widest;
    }
}

bool Resampler::Refill(long long needed, const Source& source)
{
    // Drop what no filter reaches any more.
    const long long keepFrom = static_cast<long long>(m_position) - kContext;
    if (keepFrom > m_base) {
        const int drop = static_cast<int>(std::min<long long>(keepFrom - m_base, m_frames));
        std::memmove(m_left.data(), m_left.data() + drop, sizeof(float) * (m_frames - drop));
        std::memmove(m_right.data(), m_right.data() + drop, sizeof(float) * (m_frames - drop));
        m_frames -= drop;
        m_base += drop;
    }
    while (m_base + m_frames <= needed) {
        if (m_sourceEnded) {
            // Silence after the end.
            const int count = static_cast<int>(std::min<long long>(needed + 1 - m_base, kCapacity) - m_frames);
            if (count <= 0)
                return false;
            std::fill(m_left.begin() + m_frames, m_left.begin() + m_frames + count, 0.0f);
            std::fill(m_right.begin() + m_frames, m_right.begin() + m_frames + count, 0.0f);
            m_frames += count;
            continue;
        }
        const int room = std::min(kChunk, kCapacity - m_frames);
        if (room <= 0)
            return false;
        int got = 0;
        while (got < room) {
            const int count = source(m_read.data() + 2 * got, room - got);
            if (count <= 0)
                break;
            got += count;
        }
        Deinterleave(m_read.data(), got, m_left.data() + m_frames, m_right.data() + m_frames);
        m_frames += got;
        m_sourceFrames += got;
        if (got < room)
            m_sourceEnded = true;
    }
    return true;
}

int Resampler::Resample(float* out, int frames, const Source& source)
{
    if (m_rate != m_glideTo) {
        // A new rate glides in over this block: no step in the pitch, no click.
        const int left = m_glideLength - m_glideDone;
        m_glideFrom = left > 0
            ? m_glideFrom + (m_glideTo - m_glideFrom) * m_glideDone / m_glideLength
            : m_glideTo;
        m_glideTo = m_rate;
        m_glideLength = frames;
        m_glideDone = 0;
    }
    if (m_wanted && m_wanted != m_filter) {
        // And its filter fades in over the same block.
        m_fadeFrom = m_filter;
        m_filter = m_wanted;
    }
    const Filter& filter = *m_filter;
    const Filter* fading = m_fadeFrom.get();
    // The last source frame a filter reaches, past the position's whole frame.
    const int reach = std::max(filter.taps - filter.half, fading ? fading->taps - fading->half : 0);
    const double step = m_glideLength > 0 ? (m_glideTo - m_glideFrom) / m_glideLength : 0.0;

    // Positions of a run of output frames, worked out first so that the source frames they
    // reach are read at once and the frames can be filtered side by side.
    constexpr int kRun = 64;
    double at[kRun + 3];
    float old[2 * kRun];
    int done = 0;
    while (done < frames && !m_ended) {
        int count = std::min(kRun, frames - done);
        // Output frame k of a glide plays at from + (to - from) * k / length.
        const int gliding = std::clamp(m_glideLength - m_glideDone, 0, count);
        const double start = m_position;
        const double glided = m_glideDone;
        for (int i = 0; i < gliding; ++i)
            at[i] = start + i * m_glideFrom + step * (i * glided + i * (i + 1) / 2.0);
        const double steady = gliding > 0
            ? start + gliding * m_glideFrom + step * (gliding * glided + gliding * (gliding + 1) / 2.0)
            : start;
        double offset = 0.0;
        for (int i = gliding; i < count; ++i, offset += m_glideTo)
            at[i] = steady + offset;
        const double next = steady + (count - gliding) * m_glideTo;
        m_glideDone += gliding;

        const long long last = static_cast<long long>(at[count - 1]) + reach;
        if (last >= m_base + m_frames && !Refill(last, source)) {
            count = 0;
            m_ended = true;
        }
        if (m_sourceEnded) {
            // Only frames before the source's end play.
            const double length = static_cast<double>(m_sourceFrames);
            int playing = 0;
            while (playing < count && at[playing] < length)
                ++playing;
            if (playing < count) {
                count = playing;
                m_ended = true;
            }
        }
        for (int i = count; i < count + 3; ++i)
            at[i] = count > 0 ? at[count - 1] : start;
        float* to = out + 2 * done;
        kFilterFrames({ &filter, m_left.data(), m_right.data(), m_base }, at, count, to);
        if (fading) {
            kFilterFrames({ fading, m_left.data(), m_right.data(), m_base }, at, count, old);
            for (int i = 0; i < 2 * count; ++i) {
                const float mix = static_cast<float>(done + i / 2 + 1) / static_cast<float>(frames);
                to[i] = old[i] + mix * (to[i] - old[i]);
            }
        }
        done += count;
        m_position = m_ended ? static_cast<double>(m_sourceFrames) : next;
    }
    m_fadeFrom.reset();
    return done;
}
