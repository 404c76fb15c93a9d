// What libavformat is given to read of a file, and the lengths of MPEG audio files that the
// frames tell rather than the header.
#include "media/AudioDecoder.h"
#include "media/MediaInput.h"
#include "media/Movie.h"
#include "media/PictureLimit.h"
#include "support/FfmpegTool.h"
#include "support/Mp3Fixtures.h"
#include "support/PeakMemory.h"
#include "support/TagFixtures.h"
#include "support/TempFiles.h"
#include "support/ToneFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

class MediaInputTest : public ::testing::Test {
protected:
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(WriteBytes(path, bytes));
        return path;
    }

    // Three seconds of 128 kbps MP3 frames with no tag of their own.
    static QByteArray Frames()
    {
        return ReadBytes(Mp3Fixtures::Path(Mp3Kind::Untagged));
    }

    QTemporaryDir dir;
    ToneFixtures tones;
};

QByteArray WithFooter(QByteArray tag)
{
    tag[5] = char(tag[5] | 0x10);
    QByteArray footer = tag.left(10);
    footer.replace(0, 3, "3DI");
    return tag + footer;
}

// Each tag at the start is left out of what libavformat reads, up to the sound after them.
TEST_F(MediaInputTest, LibavformatReadsFromTheEndOfTheLeadingTags)
{
    const QByteArray title = Id3v2TitleTag("Title");
    const QByteArray v24 = Id3v2Tag(4, QByteArray("TIT2\0\0\0\x06\0\0\0Title", 16));
    QByteArray pastTheEnd = Id3v2TitleTag("Title");
    pastTheEnd[6] = 0x7F; // a body of 254 MB
    QByteArray noVersion = title;
    noVersion[3] = char(0xFF);
    const struct {
        const char* name;
        QByteArray tags;
        qint64 hidden;
    } cases[] = {
        { "no tag", {}, 0 },
        { "one tag", title, title.size() },
        { "a 2.4 tag with its footer", WithFooter(v24), v24.size() + 10 },
        { "two tags one after the other", title + v24, title.size() + v24.size() },
        { "a tag running past the end of the file: its header", pastTheEnd, 10 },
        { "no tag where the version reads 0xFF", noVersion, 0 },
    };
    ASSERT_FALSE(Frames().isEmpty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(QStringLiteral("song.mp3"), c.tags + Frames());
        const auto input = MediaInput::AttachFile(path);
        ASSERT_TRUE(input);
        EXPECT_EQ(input->HiddenTagLength(), c.hidden);
        const auto movie = Movie::Open(path);
        ASSERT_TRUE(movie);
        EXPECT_TRUE(movie->HasSound());
        EXPECT_NEAR(movie->Duration(), 3.0, 0.1);
    }
}

// A WAV (RIFF, sizes little-endian) or AIFF (FORM, sizes big-endian) file with `tag` in an
// "ID3 " chunk after its sound, as taggers add it.
QByteArray WithTagChunk(QByteArray file, const QByteArray& tag, bool wave)
{
    const auto size = [wave](quint32 value) {
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[wave ? i : 3 - i] = char(value >> (8 * i));
        return bytes;
    };
    file += (wave ? QByteArray("id3 ") : QByteArray("ID3 ")) + size(quint32(tag.size())) + tag;
    if (tag.size() % 2)
        file += '\0';
    file.replace(4, 4, size(quint32(file.size() - 8)));
    return file;
}

// A title frame compressed to 200 KB that unpacks to 200 MB, in an ID3v2.3 tag and in a 2.4 tag
// (with a data length indicator), in front of MP3 frames and of a FLAC stream, and in the tag
// chunk of a WAV and an AIFF file: opening, playing and seeking them, and the picture-size
// check (libavformat on its own file protocol), cost next to nothing.
TEST_F(MediaInputTest, CompressedTagFramesAreNotUnpackedByLibavformat)
{
    constexpr quint32 kHuge = 200 * 1024 * 1024;
    const QByteArray zlib = ZlibRun(QByteArray("\0Bomb", 5), 'A', kHuge);
    const QByteArray flac = ReadBytes(tones.Write(ToneFormat::Flac, 440.0, 3.0));
    const QByteArray wav = ReadBytes(tones.Write(ToneFormat::Wav, 440.0, 3.0));
    const QString aiffPath = dir.filePath(QStringLiteral("tone.aiff"));
    ASSERT_TRUE(RunFfmpeg({ "-f", "lavfi", "-i", "sine=frequency=440:duration=3", aiffPath }));
    const QByteArray aiff = ReadBytes(aiffPath);
    ASSERT_FALSE(Frames().isEmpty());
    ASSERT_FALSE(flac.isEmpty());
    const long before = PeakMegabytes();
    for (int version : { 3, 4 }) {
        const QByteArray tag = Id3v2Tag(version, Id3v2CompressedFrame(version, "TIT2", kHuge + 5, zlib));
        const struct {
            const char* name;
            QByteArray bytes;
        } files[] = {
            { "bomb.mp3", tag + Frames() },
            { "bomb.flac", tag + flac },
            { "bomb.wav", WithTagChunk(wav, tag, true) },
            { "bomb.aiff", WithTagChunk(aiff, tag, false) },
        };
        for (const auto& f : files) {
            SCOPED_TRACE(std::string(f.name) + " v2." + std::to_string(version));
            const QString path = Write(QString::fromLatin1(f.name), f.bytes);
            const auto movie = Movie::Open(path);
            ASSERT_TRUE(movie);
            EXPECT_NEAR(movie->Duration(), 3.0, 0.1);
            const auto decoder = AudioDecoder::FromInput(movie->TakeInput(), movie->AudioStreamIndex());
            ASSERT_TRUE(decoder);
            std::vector<float> samples(2 * 4096);
            EXPECT_EQ(decoder->Read(samples.data(), 4096), 4096);
            EXPECT_TRUE(decoder->Seek(2.0));
            EXPECT_EQ(decoder->Read(samples.data(), 4096), 4096);
            EXPECT_FALSE(PictureLimit::OversizeOf(path));
        }
    }
    EXPECT_LT(PeakMegabytes() - before, 64);
}

// All the sound of a file, interleaved stereo at the engine's rate.
std::vector<float> DecodeWhole(const QString& path)
{
    std::vector<float> all;
    const auto decoder = AudioDecoder::OpenFile(path);
    if (!decoder)
        return all;
    std::vector<float> block(2 * 8192);
    while (const int got = decoder->Read(block.data(), 8192))
        all.insert(all.end(), block.begin(), block.begin() + 2 * got);
    return all;
}

// How many frames later than `at` in `whole` the left channel of `heard` matches best, within
// 0.1 s either way.
long long Lag(const std::vector<float>& whole, long long at, const std::vector<float>& heard)
{
    const long long frames = static_cast<long long>(heard.size() / 2);
    long long best = std::numeric_limits<long long>::max();
    double bestError = std::numeric_limits<double>::max();
    for (long long lag = -4410; lag <= 4410; ++lag) {
        const long long from = at + lag;
        if (from < 0 || 2 * (from + frames) > static_cast<long long>(whole.size()))
            continue;
        double error = 0.0;
        for (long long i = 0; i < frames && error < bestError; ++i) {
            const double d = heard[size_t(2 * i)] - whole[size_t(2 * (from + i))];
            error += d * d;
        }
        if (error < bestError) {
            bestError = error;
            best = lag;
        }
    }
    return best;
}

// A VBR minute whose header gives no length or one its bytes cannot hold is measured frame by
// frame, and a seek lands where that length puts it; a header that can be right is believed.
TEST_F(MediaInputTest, MpegAudioLengthsTheHeaderGetsWrongAreCounted)
{
    const QString withInfo = Mp3Fixtures::VaryingMinute(true);
    const QString bare = Mp3Fixtures::VaryingMinute(false);
    ASSERT_FALSE(withInfo.isEmpty());
    ASSERT_FALSE(bare.isEmpty());
    const auto claiming = [&](quint32 frames) {
        return Mp3Fixtures::ClaimingFrames(withInfo, dir.filePath(QStringLiteral("claims %1.mp3").arg(frames)), frames);
    };
    // 1,152 samples a frame at 44.1 kHz: the minute is 2,298 frames.
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        { "its info frame", withInfo },
        { "no info frame", bare },
        { "an info frame claiming 10 frames", claiming(10) },
        { "an info frame claiming three times its frames", claiming(3 * 2298) },
        { "an info frame claiming 4,294,967,295 frames", claiming(0xFFFFFFFF) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.path.isEmpty());
        const auto movie = Movie::Open(c.path);
        ASSERT_TRUE(movie);
        EXPECT_NEAR(movie->Duration(), Mp3Fixtures::kVaryingMinuteSeconds, 0.05);
    }

    // Where the sound of the minute is heard when it plays from the start; the file with the
    // lying info frame holds the same sound as the file with its true one.
    const struct {
        QString path;
        QString sameSound;
    } seeks[] = { { bare, bare }, { claiming(10), withInfo } };
    for (const auto& [path, sameSound] : seeks) {
        SCOPED_TRACE(path.toStdString());
        const std::vector<float> whole = DecodeWhole(sameSound);
        ASSERT_NEAR(whole.size() / 2 / 44100.0, Mp3Fixtures::kVaryingMinuteSeconds, 0.1);
        const auto movie = Movie::Open(path);
        ASSERT_TRUE(movie);
        const auto decoder = AudioDecoder::FromInput(movie->TakeInput(), movie->AudioStreamIndex());
        ASSERT_TRUE(decoder);
        ASSERT_TRUE(decoder->Seek(29.9));
        // The first frames after a seek lack the bits an MP3 frame borrows from the frames
        // before it; 0.1 s on, the sound is whole again.
        std::vector<float> heard(2 * 8192);
        ASSERT_EQ(decoder->Read(heard.data(), 8192), 8192);
        heard.erase(heard.begin(), heard.begin() + 2 * 4410);
        EXPECT_LE(std::abs(Lag(whole, std::llround(30.0 * 44100), heard)), 32);
    }
}

} // namespace
