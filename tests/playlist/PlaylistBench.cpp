// Saving and loading a full playlist against plain stream I/O of the same bytes, and adding a
// folder of 2000 songs (a few encoded songs of 3 to 5 minutes with ID3v2.3 tags and a cover,
// hard-linked under 2000 names) against their inspection alone.
//
//   save 9999/4999 ratio        <= 2.3   (time linear in the entries)
//   load 9999/4999 ratio        <= 2.3
//   save/stream write ratio     <= 4
//   load/stream read ratio      <= 4
//   inspect ms/file             <= 1     (CPU time: type, length, bit rate, tag texts)
//   add ms/file                 <= 1.5   (the walk, routing and new rows on top)
//   add folder/inspection ratio: about 1.5, the walk and the routing (which reads each file's
//                                type and creator) costing half as much as an inspection
#include "support/BenchFixtures.h"
#include "support/SongFixtures.h"

#include "framework/FolderItem.h"
#include "framework/ListBox.h"
#include "playlist/DropQueue.h"
#include "playlist/FileIntake.h"
#include "playlist/PlaylistFile.h"
#include "playlist/PlaylistLoad.h"
#include "playlist/PlaylistRows.h"
#include "state/Globals.h"
#include "state/MpegAudio.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kFull = 9999;
constexpr int kHalf = 4999;
constexpr int kFolderFiles = 2000;
constexpr int kFolderRounds = 5;
constexpr int kRuns = 31;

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
    const double start = ProcessCpuSeconds();
    work();
    return ProcessCpuSeconds() - start;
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

// The songs of the folder: constant and variable bit rates from 192 to 320 kbps.
QList<SongSpec> FolderSongs()
{
    const struct {
        double seconds;
        int kbps;
        int vbrQuality;
    } songs[] = { { 184, 192, 0 }, { 213, 256, 0 }, { 241, 320, 0 }, { 199, 0, 2 },
        { 262, 0, 0 }, { 297, 224, 0 } };
    QList<SongSpec> specs;
    for (const auto& song : songs) {
        SongSpec spec;
        spec.seconds = song.seconds;
        spec.kbps = song.kbps;
        spec.vbrQuality = song.vbrQuality;
        spec.title = QStringLiteral("Song of %1 seconds").arg(song.seconds);
        spec.artist = QStringLiteral("Some Artist");
        spec.album = QStringLiteral("Some Album");
        spec.picture = true;
        specs << spec;
    }
    return specs;
}

// The songs hard-linked under `count` names in `folder`, in name order.
QStringList LinkedFolder(const QStringList& songs, const QString& folder, int count)
{
    QDir().mkpath(folder);
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString path = folder + QStringLiteral("/%1 song.mp3").arg(i, 4, 10, QLatin1Char('0'));
        const QString& song = songs[i % songs.size()];
        if (::link(QFile::encodeName(song).constData(), QFile::encodeName(path).constData()) != 0)
            return {};
        paths << path;
    }
    return paths;
}

QStringList RowOf(const ListBox& box, int row)
{
    QStringList cells;
    for (int column = 0; column < PlaylistRows::ColumnCount; ++column)
        cells << box.Cell(row, column);
    return cells;
}

void BM_AddFolder(benchmark::State& state)
{
    if (!SongFixtures::Available()) {
        state.SkipWithError("the ffmpeg command-line tool is missing");
        return;
    }
    QTemporaryDir dir;
    SongFixtures fixtures;
    const QStringList songs = fixtures.Write(FolderSongs());
    if (songs.contains(QString())) {
        state.SkipWithError("the songs could not be encoded");
        return;
    }
    const QString folder = dir.path() + QStringLiteral("/Album");
    const QStringList paths = LinkedFolder(songs, folder, kFolderFiles);
    if (paths.size() != kFolderFiles) {
        state.SkipWithError("the folder could not be linked");
        return;
    }
    Globals::CreateBitsTable();
    PlaylistFile::RegisterSniffer();
    std::vector<std::shared_ptr<FolderItem>> files;
    for (const QString& path : paths)
        files.push_back(GetFolderItem(path));

    for (auto _ : state) {
        // The inspection alone: type, length, bit rate and tag texts of every file.
        int inspected = 0;
        const auto inspect = [&] {
            inspected = 0;
            for (const auto& file : files) {
                const auto result = FileIntake::Inspect(*file);
                inspected += result.outcome == FileIntake::Inspection::Outcome::Added;
            }
        };
        // The folder walk and the adding of every file: routing, inspection, the new entry.
        ListBox box;
        const auto add = [&] {
            Globals::ResetAll();
            Globals::CreateBitsTable();
            ListBox queue;
            box.DeleteAllRows();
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
        };
        // Measured in turn, so that whatever else the machine does falls on both alike.
        double inspection = 1e30;
        double added = 1e30;
        for (int round = 0; round < kFolderRounds; ++round) {
            inspection = std::min(inspection, Seconds(inspect));
            added = std::min(added, Seconds(add));
        }
        // Every name of one song must give that song's row (its name cell apart).
        int differing = 0;
        for (int row = 0; row < box.ListCount(); ++row) {
            QStringList cells = RowOf(box, row).mid(1);
            QStringList first = RowOf(box, row % songs.size()).mid(1);
            differing += cells != first;
        }
        if (inspected != kFolderFiles || box.ListCount() != kFolderFiles || differing != 0)
            std::printf("inspected %d, added %d files of %d; %d rows differ from their song's\n",
                inspected, box.ListCount(), kFolderFiles, differing);
        for (qsizetype i = 0; i < songs.size() && i < box.ListCount(); ++i)
            std::printf("  %s\n", qPrintable(RowOf(box, int(i)).join(QStringLiteral(" | "))));
        std::printf("inspect ms/file: %.3f\n", inspection * 1000.0 / kFolderFiles);
        std::printf("add ms/file: %.3f\n", added * 1000.0 / kFolderFiles);
        std::printf("add folder %d / inspection ratio: %.2f\n", kFolderFiles, added / inspection);
        state.counters["inspect_ms"] = inspection * 1000.0 / kFolderFiles;
        state.counters["add_ms"] = added * 1000.0 / kFolderFiles;
        state.counters["add_ratio"] = added / inspection;
    }
    Globals::ResetAll();
}

} // namespace

BENCHMARK(BM_PlaylistFigures)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AddFolder)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
