// The limiter on the mix: what it costs per frame, with nothing to limit and while it limits,
// and how clean the sound comes out (THD+N of a 1 kHz sine through the whole path into the
// offline output) just under full scale and driven 3.5 dB over it.
#include "support/Spectrum.h"
#include "support/ToneFixtures.h"

#include "framework/ManualClock.h"
#include "media/AudioEngine.h"
#include "media/Limiter.h"
#include "media/Movie.h"
#include "media/MoviePlayer.h"
#include "media/OfflineSink.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kBlock = 1024;

std::vector<float> Sine(double amplitude, int frames)
{
    std::vector<float> sound(static_cast<size_t>(2 * frames));
    for (int i = 0; i < frames; ++i)
        sound[2 * i] = sound[2 * i + 1] = static_cast<float>(amplitude * std::sin(2.0 * M_PI * 1000.0 * i / 44100.0));
    return sound;
}

void LimiterCost(benchmark::State& state, double amplitude)
{
    const std::vector<float> source = Sine(amplitude, 44100);
    std::vector<float> block(2 * kBlock);
    Limiter limiter;
    size_t offset = 0;
    for (auto _ : state) {
        const float* from = source.data() + offset;
        std::copy(from, from + 2 * kBlock, block.begin());
        limiter.Process(block.data(), kBlock);
        benchmark::DoNotOptimize(block.data());
        offset = (offset + 2 * kBlock) % (source.size() - 2 * kBlock);
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
    state.counters["ns/frame"] = benchmark::Counter(static_cast<double>(state.iterations() * kBlock),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_LimiterWithinFullScale(benchmark::State& state) { LimiterCost(state, 0.9); }
void BM_LimiterLimiting(benchmark::State& state) { LimiterCost(state, std::pow(10.0, 3.5 / 20.0)); }

// THD+N of a 1 kHz float WAV sine of peak `amplitude` played at `volume` (256 unity) by one
// player.
double MixThdN(double amplitude, int volume)
{
    ToneFixtures tones;
    ToneSpec spec;
    spec.frequency = 1000.0;
    spec.seconds = 1.0;
    spec.amplitude = amplitude;
    spec.floatWav = true;
    ManualClock clock;
    OfflineAudioScope scope(clock);
    MoviePlayer player;
    player.SetMovie(Movie::Open(tones.Write(ToneFormat::Wav, spec)));
    player.Movie()->SetVolume(volume);
    player.Play();
    clock.Advance(800);
    return SinkThdN(scope.Sink(), 0, 8820, 22050, 1000.0);
}

void BM_MixThdN(benchmark::State& state)
{
    struct Case {
        const char* name;
        double fileDb; // the file's peak
        int volume;    // the master volume at its top (255) with the song at 100 % or 200 %
    };
    const Case cases[] = {
        { "-0.01 dBFS at 100 %", -0.01, 255 },
        { "-0.1 dBFS at 100 %", -0.1, 255 },
        { "3.5 dB over full scale at 200 %", 3.5 + 20.0 * std::log10(256.0 / 510.0), 510 },
    };
    for (auto _ : state) {
        for (const Case& c : cases) {
            const double thdN = MixThdN(std::pow(10.0, c.fileDb / 20.0), c.volume);
            state.counters[c.name] = thdN;
            std::printf("THD+N of a 1 kHz sine, %s: %.1f dB\n", c.name, thdN);
        }
    }
}

BENCHMARK(BM_LimiterWithinFullScale);
BENCHMARK(BM_LimiterLimiting);
BENCHMARK(BM_MixThdN)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
