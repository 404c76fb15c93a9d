// What playing a song costs the whole program, window shown, against a bare command-line
// player: the real program and `ffplay -nodisp` play the same 90 s, 320 kbps MP3 side by side
// into the PulseAudio null sink of the test services (run through tools/test-services.sh), and
// the CPU seconds each process spends over 30 s of that playback are compared. Start-up is
// left out: the measurement begins once both have had their playback streams for two seconds.
// Prints "playback CPU ratio: X" (program / ffplay) and the peak resident memory of both.
#include "support/BenchFixtures.h"
#include "support/ProgramRunner.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

#include <cstdio>

namespace {

constexpr int kSongSeconds = 90;
constexpr int kWarmUpMs = 2000;
constexpr int kMeasuredSeconds = 30;

// User plus system CPU seconds of every thread of process `pid` so far; -1 when it is gone.
double CpuSeconds(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1.0;
    const QByteArray stat = file.readAll();
    // The fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1.0;
    // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
    const double ticks = fields[11].toDouble() + fields[12].toDouble();
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The process's peak resident memory (VmHWM) in megabytes; -1 when unknown.
double PeakRssMegabytes(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1.0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1.0;
}

void Skip(benchmark::State& state, const QString& why)
{
    std::printf("playback CPU ratio: not measured (%s)\n", qPrintable(why));
    state.SkipWithError(qPrintable(why));
}

void BM_PlaybackCpu(benchmark::State& state)
{
    for (auto _ : state) {
        QString missing = ProgramRunner::MissingServices(true);
        if (missing.isEmpty() && QStandardPaths::findExecutable(QStringLiteral("ffplay")).isEmpty())
            missing = QStringLiteral("ffplay is not installed");
        if (!missing.isEmpty()) {
            Skip(state, missing);
            return;
        }
        QTemporaryDir work;
        const QString song = work.filePath(QStringLiteral("Song.mp3"));
        if (!work.isValid() || !WriteBenchSong(song, kSongSeconds)) {
            Skip(state, QStringLiteral("the song could not be encoded"));
            return;
        }

        // The program plays what it is handed at start by itself.
        ProgramRunner program;
        if (!program.WritePreferences(100, 100, { { 3, QStringLiteral("[AUTOPLAY: YES]") } })
            || !program.Start({ song })) {
            Skip(state, QStringLiteral("the program did not start"));
            return;
        }
        QProcess ffplay;
        ffplay.setProcessEnvironment(program.Environment(false));
        ffplay.setStandardOutputFile(QProcess::nullDevice());
        ffplay.setStandardErrorFile(QProcess::nullDevice());
        ffplay.start(QStringLiteral("ffplay"),
            { QStringLiteral("-nodisp"), QStringLiteral("-autoexit"), QStringLiteral("-loglevel"),
                QStringLiteral("quiet"), song });
        if (!ffplay.waitForStarted(20000)) {
            Skip(state, QStringLiteral("ffplay did not start"));
            return;
        }
        const qint64 programPid = program.Pid();
        const qint64 ffplayPid = ffplay.processId();
        const bool streams = ProgramRunner::WaitUntil([&] {
            return SinkInputOf(programPid) >= 0 && SinkInputOf(ffplayPid) >= 0;
        }, 30000, 100);
        if (!streams) {
            Skip(state, QStringLiteral("no playback stream of both players on the test sink"));
            ffplay.kill();
            ffplay.waitForFinished(5000);
            return;
        }
        ProgramRunner::WaitUntil([] { return false; }, kWarmUpMs, 100);

        const double programStart = CpuSeconds(programPid);
        const double ffplayStart = CpuSeconds(ffplayPid);
        ProgramRunner::WaitUntil([] { return false; }, kMeasuredSeconds * 1000, 200);
        const double programCpu = CpuSeconds(programPid) - programStart;
        const double ffplayCpu = CpuSeconds(ffplayPid) - ffplayStart;
        const double programRss = PeakRssMegabytes(programPid);
        const double ffplayRss = PeakRssMegabytes(ffplayPid);
        const bool bothPlay = SinkInputOf(programPid) >= 0 && SinkInputOf(ffplayPid) >= 0;

        ffplay.kill();
        ffplay.waitForFinished(5000);
        program.Kill();

        if (!bothPlay || programStart < 0 || ffplayStart < 0 || programCpu < 0 || ffplayCpu <= 0) {
            Skip(state, QStringLiteral("a player stopped during the measurement"));
            return;
        }
        const double ratio = programCpu / ffplayCpu;
        std::printf("playback CPU over %d s: program %.2f s, ffplay -nodisp %.2f s\n",
            kMeasuredSeconds, programCpu, ffplayCpu);
        std::printf("playback CPU ratio: %.2f\n", ratio);
        std::printf("peak RSS: program %.1f MB, ffplay -nodisp %.1f MB\n", programRss, ffplayRss);
        std::fflush(stdout);
        state.SetIterationTime(kMeasuredSeconds);
        state.counters["cpu_ratio"] = ratio;
        state.counters["program_cpu_s"] = programCpu;
        state.counters["ffplay_cpu_s"] = ffplayCpu;
        state.counters["program_rss_mb"] = programRss;
        state.counters["ffplay_rss_mb"] = ffplayRss;
    }
}

} // namespace

BENCHMARK(BM_PlaybackCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
