#include "state/SongInspection.h"

#include "framework/FolderItem.h"
#include "state/Globals.h"
#include "state/InspectedFile.h"
#include "state/MpegAudio.h"

#include "support/Mp3Fixtures.h"
#include "support/OtherFormatFixtures.h"
#include "support/PrintQString.h"
#include "support/TempFiles.h"
#include "support/ToneFixtures.h"
#include "support/VideoFixtures.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

namespace {

using VideoFixtures::Clip;
using VideoFixtures::Container;

QByteArray SequenceHeader(int width, int height)
{
    QByteArray bytes("\x00\x00\x01\xB3", 4);
    bytes.append(char(width >> 4));
    bytes.append(char(((width & 0x0F) << 4) | (height >> 8)));
    bytes.append(char(height & 0xFF));
    bytes.append(char(0x13)); // aspect ratio and frame-rate code
    return bytes;
}

// The media files of one test run, made once for the whole suite.
class SongInspectionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_tones = new ToneFixtures;
        s_dir = new QTemporaryDir;
        s_mp3 = s_tones->Write(ToneFormat::Mp3, 440.0, 2.5);
        s_wav = s_tones->Write(ToneFormat::Wav, 440.0, 1.0);
        s_shortWav = s_tones->Write(ToneFormat::Wav, 440.0, 0.3);

        Clip clip;
        clip.size = QSize(352, 288);
        clip.colours = { Qt::red, Qt::blue };
        // 2.8 s: the length of a program stream is estimated from its time stamps, which may
        // fall a few tenths short; its whole seconds stay 2.
        clip.secondsEach = 1.4;
        s_programStream = Path("clip.mpg");
        VideoFixtures::WriteMpeg1Clip(s_programStream, clip);
        clip.size = QSize(320, 240);
        clip.container = Container::Elementary;
        s_elementary = Path("clip.m1v");
        VideoFixtures::WriteMpeg1Clip(s_elementary, clip);

        s_png = Path("picture.png");
        VideoFixtures::WritePicture(s_png, QSize(64, 48), Qt::green, "PNG");
        s_jpegNoShortcut = Path("photo.jpeg");
        VideoFixtures::WritePicture(s_jpegNoShortcut, QSize(64, 48), Qt::yellow, "JPG");
        s_jpg = Path("photo.JPG");
        QFile::copy(s_jpegNoShortcut, s_jpg);

        s_fakeAvi = Write("notes.avi", QByteArray(6000, 'n'));
        s_empty = Write("empty.mp3", {});
        s_jfif128 = Write("tiny.bin", QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10) + QByteArray(118, '\0'));
        s_jfifText = Write("text.bin", QByteArray("JFIF GIF ") + QByteArray(400, 't'));
        s_soundMov = Path("song.mov");
        QFile::copy(s_wav, s_soundMov);
        s_fifo = Path("pipe.mpg");
        ::mkfifo(QFile::encodeName(s_fifo).constData(), 0600);
    }

    static void TearDownTestSuite()
    {
        delete s_tones;
        delete s_dir;
    }

    void SetUp() override
    {
        Globals::aSize = false;
        Globals::SongLength.clear();
        Globals::LengthOfSong = -1.0;
        Globals::aWidth = 0;
        Globals::aHeight = 0;
    }

    static QString Path(const QString& name) { return s_dir->filePath(name); }
    static QString Write(const QString& name, const QByteArray& bytes)
    {
        WriteBytes(Path(name), bytes);
        return Path(name);
    }

    static inline ToneFixtures* s_tones { nullptr };
    static inline QTemporaryDir* s_dir { nullptr };
    static inline QString s_mp3, s_wav, s_shortWav, s_programStream, s_elementary, s_png,
        s_jpegNoShortcut, s_jpg, s_fakeAvi, s_empty, s_jfif128, s_jfifText, s_soundMov, s_fifo;
};

TEST_F(SongInspectionTest, FixturesWereMade)
{
    for (const QString& path : { s_mp3, s_wav, s_shortWav, s_programStream, s_elementary, s_png,
             s_jpegNoShortcut, s_jpg })
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    EXPECT_GT(QFile(s_programStream).size(), 4800);
}

TEST_F(SongInspectionTest, GetLengthMeasuresOrMarksTheFile)
{
    const struct {
        QString path;
        const char* text;
        double seconds; // -1: LengthOfSong left as it was
    } cases[] = {
        { s_mp3, "00:00:02", 2.5 },
        { s_wav, "00:00:01", 1.0 },
        { s_programStream, "00:00:02", 2.65 },
        { s_empty, "where?", -1 },
        { Path("missing.mp3"), "where?", -1 },
        { QString(), "where?", -1 },
        { s_dir->path(), "where?", -1 },   // a folder is no file
        { s_fakeAvi, "????", -1 },         // not media
        { s_fifo, "where?", -1 },          // only regular files are opened
    };
    for (const auto& c : cases) {
        Globals::LengthOfSong = -1.0;
        Globals::getLength(c.path);
        EXPECT_EQ(Globals::SongLength, QString::fromLatin1(c.text)) << c.path.toStdString();
        EXPECT_NEAR(Globals::LengthOfSong, c.seconds, 0.25) << c.path.toStdString();
    }
}

// An info frame's count is taken while the file could last that long; one that claims more
// than its bytes hold at the lowest MPEG audio rate is damaged, and the frames are counted.
TEST_F(SongInspectionTest, AnInfoFrameClaimingMoreThanTheFileHoldsIsNotBelieved)
{
    const struct {
        quint32 frames;
        const char* text;
        double seconds;
    } cases[] = {
        { 200, "00:00:05", 5.22 },           // 1,152 samples a frame at 44.1 kHz: too long, but possible
        { 1000000, "00:00:02", 2.5 },        // 07:15:22 claimed for 40 KB
        { 0xFFFFFFFF, "00:00:02", 2.5 },     // 31165:17:44 claimed
    };
    for (const auto& c : cases) {
        const QString lying = Mp3Fixtures::ClaimingFrames(s_mp3, Path(QStringLiteral("claims %1.mp3").arg(c.frames)), c.frames);
        ASSERT_FALSE(lying.isEmpty()) << "the encoder wrote no Xing header";
        Globals::getLength(lying);
        EXPECT_EQ(Globals::SongLength, QString::fromLatin1(c.text)) << c.frames;
        EXPECT_NEAR(Globals::LengthOfSong, c.seconds, 0.1) << c.frames;
        Globals::aSize = true;
        Globals::SongLength.clear();
        EXPECT_FALSE(Globals::CheckIfVideo(lying));
        EXPECT_EQ(Globals::SongLength, QString::fromLatin1(c.text)) << c.frames;
    }
}

TEST_F(SongInspectionTest, VideoCheck)
{
    const struct {
        QString path;
        bool aSize;
        bool video;
        const char* length; // SongLength afterwards ("" = not written, "*" = some time text)
    } cases[] = {
        { s_programStream, false, true, "" },          // name shortcut: nothing measured
        { s_programStream, true, true, "00:00:02" },   // aSize on: opened and measured
        { s_fakeAvi, false, true, "" },                // the shortcut trusts the name
        { s_fakeAvi, true, false, "????" },
        { s_elementary, false, true, "*" }, // a bare stream's length is only an estimate
        { s_mp3, false, false, "00:00:02" },
        { s_wav, false, false, "00:00:01" },
        { s_empty, false, false, "where?" },
        { Path("gone.mov"), true, false, "where?" },
        { s_soundMov, false, true, "" },               // sound named as a clip: the name decides
        { s_soundMov, true, false, "00:00:01" },       // opened: no picture
        { s_fifo, true, false, "where?" },
    };
    for (const auto& c : cases) {
        Globals::SongLength.clear();
        Globals::aSize = c.aSize;
        EXPECT_EQ(Globals::CheckIfVideo(c.path), c.video) << c.path.toStdString() << " " << c.aSize;
        if (QLatin1String(c.length) == QLatin1String("*"))
            EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(Globals::SongLength).hasMatch());
        else
            EXPECT_EQ(Globals::SongLength, QString::fromLatin1(c.length)) << c.path.toStdString();
    }
}

// The type an entry's file is given when it is inspected again. A file that shows pictures is
// never MPEG audio, whatever its bytes hold; an MP3 with a cover picture still is.
TEST_F(SongInspectionTest, InspectedTypeOfEachKind)
{
    Globals::CreateBitsTable();
    const QString toolClip = Path("tool clip.mpg");
    ASSERT_TRUE(VideoFixtures::WriteToolClip(toolClip, QSize(160, 120), 2, 1000.0));
    // Its bytes read as MPEG audio frames.
    ASSERT_EQ(Globals::DetectMpegAudio(ReadBytes(toolClip)).verdict, MpegDetection::Verdict::Mpeg);
    const QString covered = Path("covered.mp3");
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), { "-hide_banner", "-nostdin", "-loglevel", "error", "-y", "-i", s_mp3,
        "-i", s_png, "-map", "0", "-map", "1", "-c", "copy", "-disposition:v", "attached_pic", covered });
    ASSERT_TRUE(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);
    const struct {
        QString path;
        const char* type;
    } cases[] = {
        { s_mp3, "MP3" },
        { covered, "MP3" },
        { toolClip, "FILM" },
        { s_programStream, "FILM" },
        { s_png, "PICT" },
        { s_wav, "" },
        { s_empty, "" },
        { Path("gone.mp3"), "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Globals::InspectedType(*InspectedFile::Open(c.path)), QString::fromLatin1(c.type)) << c.path.toStdString();
}

// Audio of another format whose bytes hold a stretch that reads as MPEG audio frames (most AAC
// files do) is never MPEG audio, however it is inspected; MP3 files as encoders and taggers
// write them stay MPEG audio.
TEST_F(SongInspectionTest, OtherFormatsAreNeverTypedMp3)
{
    Globals::CreateBitsTable();
    const auto& others = OtherFormatFixtures::All();
    ASSERT_FALSE(others.empty());
    EXPECT_TRUE(std::any_of(others.begin(), others.end(), [](const auto& f) { return f.name.endsWith(".m4a"); }));
    for (const OtherFormatFixture& f : others) {
        SCOPED_TRACE(f.name.toStdString());
        EXPECT_TRUE(Globals::IsOtherFormat(f.path));
        EXPECT_FALSE(Globals::CheckifMP3(f.path));
        EXPECT_FALSE(Globals::CheckifMP3(*InspectedFile::Open(f.path)));
        // Nothing, or a clip by its name (".mov").
        EXPECT_NE(Globals::InspectedType(*InspectedFile::Open(f.path)), QStringLiteral("MP3"));
        EXPECT_EQ(Globals::Bits, 0);
    }
    for (const Mp3Fixture& f : Mp3Fixtures::All()) {
        SCOPED_TRACE(f.name);
        EXPECT_FALSE(Globals::IsOtherFormat(Mp3Fixtures::Path(f.kind)));
        EXPECT_EQ(Globals::InspectedType(*InspectedFile::Open(Mp3Fixtures::Path(f.kind))), QStringLiteral("MP3"));
    }
}

TEST_F(SongInspectionTest, PictureCheck)
{
    const struct {
        QString path;
        bool picture;
    } cases[] = {
        { s_jpg, true },             // name shortcut, any letter case
        { s_png, true },             // a movie of no length with a picture
        { s_jpegNoShortcut, true },
        { Path("absent.gif"), true }, // the shortcut answers before the file is looked at
        { s_programStream, false },
        { s_mp3, false },
        { s_wav, false },
        { s_shortWav, false },       // 0.3 s of sound has no length to speak of, but no picture
        { s_empty, false },
        { Path("absent.png"), false },
        { s_jfif128, false },        // 128 bytes or fewer: not opened
        { s_jfifText, false },       // the media layer cannot open it
    };
    for (const auto& c : cases) {
        Globals::SongLength = "untouched";
        EXPECT_EQ(Globals::CheckIfPict(c.path), c.picture) << c.path.toStdString();
        EXPECT_EQ(Globals::SongLength, "untouched");
    }
}

TEST_F(SongInspectionTest, PictureCheckFallsBackOnTheMacType)
{
    // A sound that the media layer opens, marked as a picture by its Mac type.
    const QString marked = Path("marked.snd");
    QFile::copy(s_shortWav, marked);
    auto file = FolderItem::FromPath(marked);
    if (!file->SetMacType("PICT"))
        GTEST_SKIP() << "no extended attributes here";
    EXPECT_TRUE(Globals::CheckIfPict(marked));
    file->SetMacType("WAVE");
    EXPECT_FALSE(Globals::CheckIfPict(marked));
}

TEST_F(SongInspectionTest, SequenceHeaderOfGeneratedClips)
{
    const struct {
        QString path;
        int mode;
        int width;
        int height;
        const char* prefix;
    } cases[] = {
        { s_programStream, 1, 352, 288, "MPEG-1 " }, // after the pack header
        { s_elementary, 2, 320, 240, "MPEG-2 " },    // at offset 0
    };
    for (const auto& c : cases) {
        Globals::aWidth = Globals::aHeight = -1;
        const QString found = Globals::CheckMPEGVideo(FolderItem::FromPath(c.path), c.mode);
        EXPECT_TRUE(found.startsWith(QLatin1String(c.prefix))) << found.toStdString();
        EXPECT_EQ(Globals::aWidth, c.width);
        EXPECT_EQ(Globals::aHeight, c.height);
    }
}

TEST_F(SongInspectionTest, SequenceHeaderInFilesWithoutAUsableOne)
{
    const QByteArray header = SequenceHeader(352, 288);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        { "short.mpg", header + QByteArray(4800 - header.size(), '\0') }, // exactly 4800 bytes
        { "cut.mpg", QByteArray(5000, '\x11') + header.left(6) },        // cut off at the end
        { "none.mpg", QByteArray(6000, '\x11') },
        { "far.mpg", QByteArray(100001, '\x11') + header },              // past the bytes read
    };
    for (const auto& c : cases) {
        Globals::aWidth = 640; // from an earlier file
        Globals::aHeight = 480;
        Globals::IDsong = "earlier";
        EXPECT_EQ(Globals::CheckMPEGVideo(FolderItem::FromPath(Write(c.name, c.bytes))), "") << c.name;
        EXPECT_EQ(Globals::aWidth, 0) << c.name;
        EXPECT_EQ(Globals::aHeight, 0) << c.name;
        EXPECT_EQ(Globals::IDsong, "") << c.name;
    }
    EXPECT_EQ(Globals::CheckMPEGVideo(nullptr), "");
    EXPECT_EQ(Globals::CheckMPEGVideo(FolderItem::FromPath(s_fifo)), "");
    EXPECT_EQ(Globals::CheckMPEGVideo(FolderItem::FromPath(Path("missing.mpg"))), "");

    // The last whole header the window can hold: it ends with byte 100001.
    const QByteArray edge = QByteArray(100001 - 7, '\x11') + header.left(7);
    EXPECT_NE(Globals::CheckMPEGVideo(FolderItem::FromPath(Write("edge.mpg", edge))), "");
    EXPECT_EQ(Globals::aWidth, 352);
    EXPECT_EQ(Globals::aHeight, 288);
}

TEST(MpegSequenceHeader, ReadsTheTwelveBitSizes)
{
    const struct {
        QByteArray bytes;
        std::optional<std::pair<int, int>> size;
    } cases[] = {
        { SequenceHeader(352, 288), std::pair { 352, 288 } },
        { SequenceHeader(4095, 4095), std::pair { 4095, 4095 } },
        { SequenceHeader(0, 0), std::pair { 0, 0 } },
        { QByteArray("\x00\x00\x01\xBA\x44", 5) + SequenceHeader(720, 576), std::pair { 720, 576 } },
        { SequenceHeader(16, 16) + SequenceHeader(32, 32), std::pair { 16, 16 } }, // the first
        { SequenceHeader(352, 288).left(7), std::pair { 352, 288 } },
        { SequenceHeader(352, 288).left(6), std::nullopt },                          // cut off
        { SequenceHeader(352, 288).left(4), std::nullopt },
        { QByteArray("\x00\x00\x01\xB5\x16\x01\x20", 7), std::nullopt },            // other code
        { QByteArray(), std::nullopt },
    };
    for (const auto& c : cases) {
        const auto found = Globals::FindMpegSequenceHeader(c.bytes);
        ASSERT_EQ(found.has_value(), c.size.has_value()) << c.bytes.toHex().toStdString();
        if (found) {
            EXPECT_EQ(found->width, c.size->first);
            EXPECT_EQ(found->height, c.size->second);
        }
    }
}

} // namespace
