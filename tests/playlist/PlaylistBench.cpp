// Saving and loading a full playlist against plain stream I/O of the same bytes, and adding a
// folder of tagged MP3 files against the inspection calls alone.
//
//   save 9999/4999 ratio        <= 2.3   (time linear in the entries)
//   load 9999/4999 ratio        <= 2.3
//   save/stream write ratio     <= 4
//   load/stream read ratio      <= 4
//   add folder/inspection ratio <= 1.5
#include "support/TagFixtures.h"
#include "support/ToneFixtures.h"

#include "framework/AtomicFile.h"
#include "framework/FolderItem.h"
#include "framework/ListBox.h"
#include "media/Movie.h"
#include "playlist/DropQueue.h"
#include "playlist/FileIntake.h"
#include "playlist/PlaylistFile.h"
#include "playlist/PlaylistLoad.h"
#include "playlist/PlaylistRows.h"
#include "state/Globals.h"
#include "state/MpegAudio.h"
#include "state/SongInspection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kFull = 9999;
constexpr int kHalf = 4999;
constexpr int kFolderFiles = 2000;
constexpr int kRuns = 31;

double CpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The best of `runs` timings of `work` in CPU seconds of the process, so that other work on
// the machine and waiting for the disk count least.
template <typename Work>
double Best(int runs, Work&& work)
{
    double best = 1e30;
    for (int run = 0; run < runs; ++run) {
        const double start = CpuSeconds();
        work();
        best = std::min(best, CpuSeconds() - start);
    }
    return best;
}

void FillPlaylist(int count)
{
    Globals::ResetAll();
    for (int i = 1; i <= count; ++i) {
        Globals::SongEntry e;
        e.name = QStringLiteral("Track %1 - Some Artist").arg(i);
        e.path = QStringLiteral("/home/listener/Music/Some Artist/Some Album/Track %1 - Some Artist.wav").arg(i);
        e.type = (i % 3 == 0) ? QStringLiteral("FILM") : QStringLiteral("MISC");
        e.duration = 180 + i % 240;
        e.xfade = (i % 5 == 0) ? -1.5 : 2.25;
        e.vol = 90 + i % 20;
        e.fadeIn = i % 5;
        e.fadeOut = i % 7;
        e.bal = i % 64 - 32;
        e.bass = i % 100;
        e.treble = -(i % 100);
        e.trimStart = i % 10;
        e.trimEnd = e.duration - i % 10;
        Globals::AppendSongEntry(e);
    }
}

struct SaveLoad {
    double save { 1e30 };
    double load { 1e30 };
    double streamWrite { 1e30 };
    double streamRead { 1e30 };
};

double Seconds(const std::function<void()>& work)
{
    const double start = CpuSeconds();
    work();
    return CpuSeconds() - start;
}

// Saving and loading `count` entries (the first of the filled playlist), and the same bytes
// through the standard streams, line by line.
class SaveLoadRun {
public:
    SaveLoadRun(const QString& folder, int count)
        : m_count(count)
        , m_path(folder + QStringLiteral("/list %1").arg(count))
        , m_plain((folder + QStringLiteral("/plain %1").arg(count)).toStdString())
    {
        PlaylistRows::SetUp(m_box);
        Save();
        QFile file(m_path);
        file.open(QIODevice::ReadOnly);
        for (const QByteArray& line : file.readAll().split('\n'))
            m_text.emplace_back(line.constData(), std::size_t(line.size()));
        m_text.pop_back();   // after the last line end
    }

    void Save()
    {
        const int all = Globals::NrOfSongs;
        Globals::NrOfSongs = m_count;
        PlaylistFile::Write(m_path);
        Globals::NrOfSongs = all;
    }
    void Load()
    {
        const auto contents = PlaylistFile::Read(m_path);
        PlaylistLoad::Store(m_box, contents, false, contents.typeUpdate);
        if (m_box.ListCount() != m_count)
            std::printf("load read %d entries of %d\n", m_box.ListCount(), m_count);
    }
    void StreamWrite()
    {
        std::ofstream out(m_plain, std::ios::trunc);
        for (const std::string& line : m_text)
            out << line << '\n';
    }
    void StreamRead()
    {
        std::ifstream in(m_plain);
        std::vector<std::string> read;
        std::string line;
        while (std::getline(in, line))
            read.push_back(line);
        benchmark::DoNotOptimize(read.data());
    }

    SaveLoad figures;

private:
    int m_count;
    QString m_path;
    std::string m_plain;
    ListBox m_box;
    std::vector<std::string> m_text;
};

// Both sizes measured in turn, so that whatever else the machine does falls on both alike.
void MeasureSaveLoad(const QString& folder, SaveLoad& full, SaveLoad& half)
{
    FillPlaylist(kFull);
    SaveLoadRun runs[] = { SaveLoadRun(folder, kFull), SaveLoadRun(folder, kHalf) };
    for (int round = 0; round < kRuns; ++round) {
        for (SaveLoadRun& run : runs) {
            SaveLoad& f = run.figures;
            f.save = std::min(f.save, Seconds([&] { run.Save(); }));
            f.streamWrite = std::min(f.streamWrite, Seconds([&] { run.StreamWrite(); }));
        }
    }
    for (int round = 0; round < kRuns; ++round) {
        for (SaveLoadRun& run : runs) {
            SaveLoad& f = run.figures;
            f.load = std::min(f.load, Seconds([&] { run.Load(); }));
            f.streamRead = std::min(f.streamRead, Seconds([&] { run.StreamRead(); }));
        }
    }
    full = runs[0].figures;
    half = runs[1].figures;
}

// A tagged MP3 of 10 s with the title `title`, from an encoded tone.
QByteArray Tagged(const QByteArray& mp3, const QByteArray& title)
{
    return Id3v2TitleTag(title) + mp3;
}

void BM_PlaylistFigures(benchmark::State& state)
{
    QTemporaryDir dir;
    Globals::CreateBitsTable();
    for (auto _ : state) {
        SaveLoad full;
        SaveLoad half;
        MeasureSaveLoad(dir.path(), full, half);
        std::printf("save 9999/4999 ratio: %.2f\n", full.save / half.save);
        std::printf("load 9999/4999 ratio: %.2f\n", full.load / half.load);
        std::printf("save 9999 / stream write ratio: %.2f\n", full.save / full.streamWrite);
        std::printf("load 9999 / stream read ratio: %.2f\n", full.load / full.streamRead);
        state.counters["save_ratio"] = full.save / half.save;
        state.counters["load_ratio"] = full.load / half.load;
    }
    Globals::ResetAll();
}

void BM_AddFolder(benchmark::State& state)
{
    QTemporaryDir dir;
    ToneFixtures tones;
    Globals::CreateBitsTable();
    QFile source(tones.Write(ToneFormat::Mp3, 440.0, 10.0));
    source.open(QIODevice::ReadOnly);
    const QByteArray mp3 = source.readAll();
    const QString folder = dir.path() + QStringLiteral("/Album");
    QDir().mkpath(folder);
    QStringList paths;
    for (int i = 0; i < kFolderFiles; ++i) {
        const QString path = folder + QStringLiteral("/%1 song.mp3").arg(i, 4, 10, QLatin1Char('0'));
        AtomicFile::WriteAll(path, Tagged(mp3, QByteArray("Song ") + QByteArray::number(i)));
        paths << path;
    }
    PlaylistFile::RegisterSniffer();

    for (auto _ : state) {
        // The inspection calls alone, as adding a file makes them.
        const double direct = Best(1, [&] {
            for (const QString& path : paths) {
                Globals::SongLength.clear();
                const auto movie = Movie::Open(path);
                benchmark::DoNotOptimize(movie->Duration());
                Globals::CheckifMP3(path);
            }
        });
        // The folder walk and the adding of every file: routing, inspection, the new entry.
        const double added = Best(1, [&] {
            Globals::ResetAll();
            Globals::CreateBitsTable();
            ListBox queue;
            ListBox box;
            PlaylistRows::SetUp(box);
            int depth = 0;
            DropQueue::Queue(queue, FolderItem(folder), 1, depth);
            for (int row = 0; row < queue.ListCount(); ++row) {
                const auto file = GetFolderItem(queue.Cell(row, 0));
                if (FileIntake::RouteOf(*file) != FileIntake::Route::Media)
                    continue;
                const auto inspection = FileIntake::Inspect(*file);
                if (inspection.outcome == FileIntake::Inspection::Outcome::Added)
                    PlaylistRows::InsertEntry(box, box.ListCount(), inspection.entry, inspection.cells);
            }
            if (box.ListCount() != kFolderFiles)
                std::printf("added %d files of %d\n", box.ListCount(), kFolderFiles);
        });
        std::printf("add folder %d / inspection ratio: %.2f\n", kFolderFiles, added / direct);
        state.counters["add_ratio"] = added / direct;
    }
    Globals::ResetAll();
}

} // namespace

BENCHMARK(BM_PlaylistFigures)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AddFolder)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
