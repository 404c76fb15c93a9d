// Offline decode and mix of two overlapping players against plain decoding of the same files:
// the engine's own work (resampling, varispeed, shelves, balance, gain, meters, limiter)
// should cost at most half again the decoding itself. Both sides are measured the same way,
// in processor time of the whole process, back to back in each iteration, after a warm-up.
#include "support/ToneFixtures.h"

#include "framework/ManualClock.h"
#include "media/AudioEngine.h"
#include "media/FFmpegPtr.h"
#include "media/Movie.h"
#include "media/MoviePlayer.h"
#include "media/MovieTrack.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <QFile>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr double kSeconds = 30.0;

double CpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct Files {
    Files()
    {
        first = tones.Write(ToneFormat::Mp3, 440.0, kSeconds);
        second = tones.Write(ToneFormat::Mp3, 660.0, kSeconds);
    }
    ToneFixtures tones;
    QString first;
    QString second;
};

Files& TestFiles()
{
    static Files files;
    return files;
}

// Plain libavcodec decoding of a whole file: the yardstick.
long long DecodeOnly(const QString& path)
{
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return 0;
    FormatInputPtr format(raw);
    avformat_find_stream_info(format.get(), nullptr);
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    CodecContextPtr context(avcodec_alloc_context3(codec));
    avcodec_parameters_to_context(context.get(), format->streams[stream]->codecpar);
    avcodec_open2(context.get(), codec, nullptr);
    PacketPtr packet(av_packet_alloc());
    FramePtr frame(av_frame_alloc());
    long long samples = 0;
    while (av_read_frame(format.get(), packet.get()) >= 0) {
        if (packet->stream_index == stream && avcodec_send_packet(context.get(), packet.get()) >= 0) {
            while (avcodec_receive_frame(context.get(), frame.get()) >= 0)
                samples += frame->nb_samples;
        }
        av_packet_unref(packet.get());
    }
    avcodec_send_packet(context.get(), nullptr);
    while (avcodec_receive_frame(context.get(), frame.get()) >= 0)
        samples += frame->nb_samples;
    return samples;
}

// Two players overlapping by half their length, every effect and the meters on.
long long DecodeAndMix(const QString& first, const QString& second)
{
    ManualClock clock;
    OfflineAudioScope scope(clock);
    MoviePlayer one;
    MoviePlayer two;
    auto a = Movie::Open(first);
    auto b = Movie::Open(second);
    for (const auto& movie : { a, b }) {
        auto track = movie->Track(1);
        track->SetSoundBass(128);
        track->SetSoundTreble(-96);
        track->SetSoundBalance(-40);
        track->SetSoundLevelMeteringEnabled(true);
        movie->SetVolume(200); // the program's default master volume at 100 %
    }
    one.SetMovie(a);
    two.SetMovie(b);
    two.SetRate(1.05);
    one.Play();
    int left = 0, right = 0, channels = 0;
    const int steps = static_cast<int>(kSeconds * 1000 / 25) * 2;
    for (int step = 0; step < steps && (one.IsPlaying() || two.IsPlaying()); ++step) {
        if (step == steps / 4)
            two.Play();
        clock.Advance(25);
        a->Track(1)->SoundLevelMeterInfo(channels, left, right);
        b->Track(1)->SoundLevelMeterInfo(channels, left, right);
        scope.Sink().Clear(); // keep memory flat; the samples are not looked at
    }
    benchmark::DoNotOptimize(left + right);
    return AudioEngine::Instance().RenderedFrames();
}

// The ratio of each iteration (decoding and mixing measured back to back, so that both see
// the same load on the machine); the median is reported, which one busy moment of a shared
// machine does not move.
struct Ratios {
    std::vector<double> each;
    ~Ratios()
    {
        if (each.empty())
            return;
        std::sort(each.begin(), each.end());
        const size_t n = each.size();
        const double median = n % 2 ? each[n / 2] : (each[n / 2 - 1] + each[n / 2]) / 2.0;
        std::printf("mix/decode CPU ratio: %.2f (iterations %.2f .. %.2f)\n", median, each.front(),
            each.back());
    }
};

Ratios ratios;

void BM_MixVersusDecode(benchmark::State& state)
{
    Files& files = TestFiles();
    // One untimed round of each side first: one-time set-up (codec tables, the engine, lazy
    // symbol binding) and cold caches count on neither side.
    benchmark::DoNotOptimize(DecodeOnly(files.first) + DecodeOnly(files.second));
    benchmark::DoNotOptimize(DecodeAndMix(files.first, files.second));
    double decode = 0.0, mix = 0.0;
    for (auto _ : state) {
        double start = CpuSeconds();
        benchmark::DoNotOptimize(DecodeOnly(files.first) + DecodeOnly(files.second));
        const double decoded = CpuSeconds() - start;
        start = CpuSeconds();
        benchmark::DoNotOptimize(DecodeAndMix(files.first, files.second));
        const double mixed = CpuSeconds() - start;
        decode += decoded;
        mix += mixed;
        if (decoded > 0.0)
            ratios.each.push_back(mixed / decoded);
    }
    state.counters["mix/decode"] = mix / decode;
}

BENCHMARK(BM_MixVersusDecode)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
