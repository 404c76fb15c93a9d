#include "support/OtherFormatFixtures.h"

#include "state/Globals.h"
#include "state/MpegAudio.h"
#include "support/FfmpegTool.h"
#include "support/Mp3Fixtures.h"
#include "support/TempFiles.h"

#include <QTemporaryDir>

namespace {

bool ReadsAsFrames(const QString& path)
{
    Globals::CreateBitsTable();
    return Globals::DetectMpegAudio(ReadBytes(path)).verdict == MpegDetection::Verdict::Mpeg;
}

std::vector<OtherFormatFixture> Make(const QString& folder)
{
    std::vector<OtherFormatFixture> made;
    const auto keep = [&](const QString& name) {
        const QString path = folder + QLatin1Char('/') + name;
        if (ReadsAsFrames(path))
            made.push_back({ name, path });
    };
    // Noise under a tone at 160 kbps: most such files hold a stretch that reads as frames;
    // the seeds are fixed, so the same ones do on every run.
    for (int seed = 1; seed <= 8; ++seed) {
        const QString name = QStringLiteral("noise %1.m4a").arg(seed);
        if (RunFfmpeg({ "-f", "lavfi", "-i", QStringLiteral("anoisesrc=color=pink:amplitude=0.3:duration=6:seed=%1").arg(seed),
                "-f", "lavfi", "-i", "sine=frequency=440:duration=6", "-filter_complex", "amix=inputs=2",
                "-ar", "44100", "-ac", "2", "-c:a", "aac", "-b:a", "160k", folder + QLatin1Char('/') + name }))
            keep(name);
    }
    // An MP3 file's bytes as the unsigned 8-bit samples of other containers.
    const QString mp3 = Mp3Fixtures::Path(Mp3Kind::Untagged);
    for (const char* name : { "samples.wav", "samples.mka", "samples.mov" }) {
        if (RunFfmpeg({ "-f", "u8", "-ar", "44100", "-ac", "1", "-i", mp3, "-c:a", "pcm_u8",
                folder + QLatin1Char('/') + QLatin1String(name) }))
            keep(QLatin1String(name));
    }
    return made;
}

} // namespace

const std::vector<OtherFormatFixture>& OtherFormatFixtures::All()
{
    static QTemporaryDir folder;
    static const std::vector<OtherFormatFixture> all = Make(folder.path());
    return all;
}
