// What playing at another rate than 100 % costs: the song of the playback benchmark (chords
// over pink noise, 320 kbps MP3) is decoded once, then played through the varispeed at 125 %
// in the engine's blocks, and converted by FFmpeg's own resampler (libswresample, its default
// filter) by the same ratio, 44100 to 35280 Hz, in the same blocks. Both are measured in
// processor time of the process; the median of the iterations is printed as
// "rate 125 % CPU per 90 s of sound: varispeed X ms, libswresample Y ms".
#include "media/AudioDecoder.h"
#include "media/Resampler.h"
#include "support/BenchFixtures.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSongSeconds = 90;
// Counted in frames; the stereo buffers hold two floats for each.
constexpr int kBlock = 512;
// Song frames used up per frame put out: 90 s at 44100 Hz, 3,969,000 frames, become about
// 3,175,200, which last 72 s.
constexpr double kRate = 1.25;

// Returns interleaved stereo samples, or an empty vector if the song could not be written or
// opened. The decoder is declared after the temporary folder, so it lets go of the file before the
// folder is removed.
std::vector<float> DecodedSong()
{
    std::vector<float> pcm;
    QTemporaryDir work;
    const QString path = work.filePath(QStringLiteral("Song.mp3"));
    if (!WriteBenchSong(path, kSongSeconds))
        return pcm;
    auto decoder = AudioDecoder::OpenFile(path);
    if (!decoder)
        return pcm;
    std::vector<float> block(2 * 4096);
    for (int got; (got = decoder->Read(block.data(), 4096)) > 0;)
        pcm.insert(pcm.end(), block.begin(), block.begin() + 2 * got);
    return pcm;
}

const std::vector<float>& Song()
{
    // Decoded on the first call only, so that call has to come before any timing starts.
    static const std::vector<float> song = DecodedSong();
    return song;
}

long long Varispeed(const std::vector<float>& song)
{
    Resampler resampler;
    resampler.SetRate(kRate);
    size_t next = 0;
    auto read = [&](float* out, int frames) {
        // `next` counts frames and never passes the song's end, so the subtraction cannot wrap.
        // The last piece may be short, and after it the count is 0, which tells the resampler that
        // the input is over.
        const size_t count = std::min<size_t>(static_cast<size_t>(frames), song.size() / 2 - next);
        std::copy_n(song.data() + 2 * next, 2 * count, out);
        next += count;
        return static_cast<int>(count);
    };
    std::vector<float> out(2 * kBlock);
    long long frames = 0;
    for (int got; (got = resampler.Render(out.data(), kBlock, read)) > 0;)
        frames += got;
    benchmark::DoNotOptimize(out.data());
    return frames;
}

long long Swresample(const std::vector<float>& song)
{
    SwrContext* swr = nullptr;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    const int outRate = static_cast<int>(44100 / kRate);
    if (swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_FLT, outRate, &stereo, AV_SAMPLE_FMT_FLT,
            44100, 0, nullptr) < 0 || swr_init(swr) < 0) {
        // swr_free accepts a null context, so this one exit serves a failed allocation as well as
        // a failed init.
        swr_free(&swr);
        return 0;
    }
    // 640 frames in make 512 out on average, which matches the varispeed's block.
    const int inBlock = static_cast<int>(kBlock * kRate);
    // The filter holds some input back, so a single call may give more or fewer than 512 frames;
    // the extra 256 make room for that.
    std::vector<float> out(2 * (kBlock + 256));
    long long frames = 0;
    for (size_t at = 0; at < song.size() / 2; at += static_cast<size_t>(inBlock)) {
        const int count = static_cast<int>(std::min<size_t>(static_cast<size_t>(inBlock), song.size() / 2 - at));
        // The samples are packed, not planar, so one pointer covers both channels.
        const uint8_t* in[] = { reinterpret_cast<const uint8_t*>(song.data() + 2 * at) };
        uint8_t* to[] = { reinterpret_cast<uint8_t*>(out.data()) };
        // A negative result is an error code and must not be taken off the total.
        frames += std::max(0, swr_convert(swr, to, kBlock + 256, in, count));
    }
    swr_free(&swr);
    benchmark::DoNotOptimize(out.data());
    return frames;
}

struct Medians {
    std::vector<double> varispeed, swresample;
    // Takes a copy, since sorting would otherwise reorder the recorded times. Five values give
    // v[2]; four would give the mean of v[1] and v[2].
    static double Median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
    }
    ~Medians()
    {
        // Nothing was recorded if the benchmark was skipped or filtered out, and Median needs at
        // least one value.
        if (varispeed.empty())
            return;
        std::printf("rate 125 %% CPU per %d s of sound: varispeed %.1f ms, libswresample %.1f ms\n",
            kSongSeconds, 1000 * Median(varispeed), 1000 * Median(swresample));
    }
};

// Destroyed after main returns, so the line with the medians is printed below the benchmark's own
// report.
Medians medians;

void BM_RateAgainstSwresample(benchmark::State& state)
{
    const auto& song = Song();
    if (song.empty()) {
        state.SkipWithError("the song could not be encoded");
        return;
    }
    // One unmeasured run of each, so that first-use costs such as cold caches do not fall into the
    // first iteration.
    benchmark::DoNotOptimize(Varispeed(song) + Swresample(song));
    for (auto _ : state) {
        // Each converter is timed on its own, because the time the library reports for an
        // iteration covers both together.
        double start = ProcessCpuSeconds();
        benchmark::DoNotOptimize(Varispeed(song));
        medians.varispeed.push_back(ProcessCpuSeconds() - start);
        start = ProcessCpuSeconds();
        benchmark::DoNotOptimize(Swresample(song));
        medians.swresample.push_back(ProcessCpuSeconds() - start);
    }
}

// The fixed count keeps the library from choosing its own number of iterations; the median is then
// the third of five sorted times.
BENCHMARK(BM_RateAgainstSwresample)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
