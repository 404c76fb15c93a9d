// One playback tick with a 9,999-entry playlist against one with 10 entries: the tick's work
// does not grow with the playlist (under 0.5 ms, and at most 1.5 times the short list's).
#include "support/PlaybackRig.h"

#include "state/Globals.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

// Milliseconds per tick, by playlist length (plain values: they outlive the report).
double g_shortList = 0.0;
double g_longList = 0.0;

struct Report {
    ~Report()
    {
        if (g_shortList > 0.0 && g_longList > 0.0) {
            std::printf("TickBench: one tick, 10 entries %.4f ms, 9999 entries %.4f ms (ratio %.2f)\n",
                g_shortList, g_longList, g_longList / g_shortList);
        }
    }
} g_report;

void BM_Tick(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    PlaybackRig rig;
    Globals::FadeAcc = 0;
    Globals::RandomPlay = true;
    Globals::AutoID3 = true;
    PlaybackRig::Entry e;
    e.xfade = 4.0;
    e.fadeOut = 5;
    rig.AddTone(440.0, 600, e);
    for (int i = 1; i < entries; ++i)
        rig.AddPath(QStringLiteral("/music/%1.mp3").arg(i), QStringLiteral("Song %1").arg(i), 200,
            QStringLiteral("MP3"));
    rig.BypassRandom = true;
    rig.Play(0);
    rig.counter.SetMode(Timer::ModeOff); // the benchmark runs the ticks itself
    long long ticks = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        rig.engine->CounterTimer_Action();
        ++ticks;
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (ticks > 0)
        (entries >= 9999 ? g_longList : g_shortList) = std::chrono::duration<double, std::milli>(elapsed).count() / ticks;
}

BENCHMARK(BM_Tick)->Arg(10)->Arg(9999)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
