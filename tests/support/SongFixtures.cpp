/*
 * Makes MP3 files by running ffmpeg on signals it generates itself, so no input media is needed. A
 * batch starts one process per song without waiting, then collects the results in the same order.
 * Songs with a picture share one cover image, which is made on first use and kept in the same
 * temporary folder as the songs.
 */
#include "support/SongFixtures.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <memory>
#include <vector>

namespace {

constexpr int kTimeoutMs = 120000;

QString FfmpegProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

// With -nostdin ffmpeg cannot ask anything, so -y has to settle beforehand that an existing file
// is overwritten.
QStringList Quiet()
{
    return { QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"),
        QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y") };
}

// True only for a normal exit with code 0 in time; a program that never started fails the wait and
// so gives false too. The timeout applies to each process, not to a whole batch.
bool Finished(QProcess& process)
{
    return process.waitForFinished(kTimeoutMs) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

} // namespace

SongFixtures::SongFixtures() = default;

bool SongFixtures::Available()
{
    return !FfmpegProgram().isEmpty();
}

QString SongFixtures::Cover()
{
    // m_cover is set only after ffmpeg succeeded, so a failed attempt returns an empty path and
    // the next call tries again.
    if (!m_cover.isEmpty())
        return m_cover;
    const QString path = m_dir.filePath(QStringLiteral("cover.jpg"));
    QProcess process;
    process.start(FfmpegProgram(), Quiet() + QStringList {
        QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
        QStringLiteral("testsrc2=s=200x200:d=1"), QStringLiteral("-frames:v"), QStringLiteral("1"),
        QStringLiteral("-q:v"), QStringLiteral("5"), path });
    if (Finished(process))
        m_cover = path;
    return m_cover;
}

QStringList SongFixtures::Write(const QList<SongSpec>& specs)
{
    QStringList paths;
    std::vector<std::unique_ptr<QProcess>> processes;
    const QString program = FfmpegProgram();
    for (const SongSpec& spec : specs) {
        // The counter belongs to the object and not to the call, so generated names go on across
        // calls: song1 and song2 in one batch, song3 in the next.
        const QString name = spec.name.isEmpty() ? QStringLiteral("song%1").arg(++m_counter) : spec.name;
        const QString path = m_dir.filePath(name + QStringLiteral(".mp3"));
        // Two tones that drift against each other and some noise: frames of every size.
        const QString source = QStringLiteral(
            "aevalsrc=0.3*sin(2*PI*220*t)+0.2*sin(2*PI*331*t*(1+0.01*sin(t)))+0.1*(random(0)-0.5)"
            ":s=44100:c=stereo:d=%1").arg(spec.seconds);
        QStringList args = Quiet() + QStringList { QStringLiteral("-f"), QStringLiteral("lavfi"),
            QStringLiteral("-i"), source };
        // Cover() runs to its end here, before this song's own process starts, because ffmpeg
        // reads the image as its second input. When no cover can be made, the song is still
        // written, without a picture.
        const bool picture = spec.picture && !Cover().isEmpty();
        // With two inputs the streams are mapped by hand: audio from input 0, the image from input
        // 1, copied as it is and marked as an attached picture.
        if (picture)
            args << QStringLiteral("-i") << Cover() << QStringLiteral("-map") << QStringLiteral("0:a")
                 << QStringLiteral("-map") << QStringLiteral("1:v") << QStringLiteral("-c:v")
                 << QStringLiteral("copy") << QStringLiteral("-disposition:v")
                 << QStringLiteral("attached_pic");
        args << QStringLiteral("-c:a") << QStringLiteral("libmp3lame");
        if (spec.kbps > 0)
            args << QStringLiteral("-b:a") << QStringLiteral("%1k").arg(spec.kbps);
        else
            args << QStringLiteral("-q:a") << QString::number(spec.vbrQuality);
        // Uses `picture` and not spec.picture, so a song without texts whose cover failed counts
        // as untagged.
        const bool tagged = picture || !spec.title.isEmpty() || !spec.artist.isEmpty() || !spec.album.isEmpty();
        if (tagged) {
            args << QStringLiteral("-id3v2_version") << QStringLiteral("3");
            // Only the texts asked for: no encoder frame.
            args << QStringLiteral("-map_metadata") << QStringLiteral("-1")
                 << QStringLiteral("-fflags") << QStringLiteral("+bitexact");
            const auto text = [&args](const char* key, const QString& value) {
                if (!value.isEmpty())
                    args << QStringLiteral("-metadata") << QStringLiteral("%1=%2").arg(QLatin1String(key), value);
            };
            text("title", spec.title);
            text("artist", spec.artist);
            text("album", spec.album);
        } else {
            // Version 0 makes ffmpeg leave out the ID3v2 header, so the file begins directly with
            // MPEG frames.
            args << QStringLiteral("-id3v2_version") << QStringLiteral("0");
        }
        args << path;
        auto process = std::make_unique<QProcess>();
        process->start(program, args);
        processes.push_back(std::move(process));
        paths << path;
    }
    // A failed song keeps its place as an empty string, so paths[i] still belongs to specs[i]. A
    // process that timed out is killed when its QProcess is destroyed on return.
    for (size_t i = 0; i < processes.size(); ++i) {
        if (!Finished(*processes[i]) || !QFileInfo(paths[qsizetype(i)]).isFile())
            paths[qsizetype(i)].clear();
    }
    return paths;
}

QString SongFixtures::Write(const SongSpec& spec)
{
    return Write(QList<SongSpec> { spec }).value(0);
}
