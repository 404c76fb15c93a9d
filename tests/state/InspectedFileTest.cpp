// Inspecting a file opened once: the checks that share its opening and its buffer answer as
// the checks on a path do, the media layer opens an MP3's container once and reads its header
// alone, and a file that needs more probing than usual still opens.
#include "state/InspectedFile.h"

#include "media/MediaInput.h"
#include "media/Movie.h"
#include "media/MovieTrack.h"
#include "state/Globals.h"
#include "state/Id3Reader.h"
#include "state/MpegAudio.h"
#include "state/SongInspection.h"

#include "support/PrintQString.h"
#include "support/Mp3Fixtures.h"
#include "support/TagFixtures.h"
#include "support/TempFiles.h"
#include "support/ToneFixtures.h"
#include "support/VideoFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

namespace {

// Everything the checks leave in Globals, and the movie behind them.
struct Findings {
    bool mp3 { false };
    QStringList texts;
    int bits { 0 };
    QString songLength;
    double lengthOfSong { -1.0 };
    bool video { false };
    bool picture { false };
    bool movie { false };
    double duration { 0.0 };
    int height { 0 };

    bool operator==(const Findings&) const = default;
};

void PrintTo(const Findings& f, std::ostream* out)
{
    *out << std::setprecision(17) << "mp3 " << f.mp3 << " [" << f.texts.join(QStringLiteral("|")).toStdString() << "] bits "
         << f.bits << " length " << f.songLength.toStdString() << " (" << f.lengthOfSong
         << ") video " << f.video << " picture " << f.picture << " movie " << f.movie << " "
         << f.duration << " s, height " << f.height;
}

void ResetInspection()
{
    Globals::ClearInspection();
    Globals::SongLength.clear();
    Globals::LengthOfSong = -1.0;
}

// Runs the checks the way adding and re-inspecting a file run them; `check` gives each one
// either the path or the opened file.
template <typename Check>
Findings Inspect(Check&& check)
{
    Findings f;
    ResetInspection();
    f.mp3 = check([](auto& file) { return Globals::CheckifMP3(file); });
    f.texts = { Globals::Type, Globals::Audiorate, Globals::xAudioBits, Globals::AudioMode,
        Globals::MP3info, Globals::IDsong, Globals::IDartist, Globals::IDAlbum };
    f.bits = Globals::Bits;
    check([](auto& file) { Globals::getLength(file); return true; });
    f.songLength = Globals::SongLength;
    f.lengthOfSong = Globals::LengthOfSong;
    f.video = check([](auto& file) { return Globals::CheckIfVideo(file); });
    f.picture = check([](auto& file) { return Globals::CheckIfPict(file); });
    return f;
}

class InspectedFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Globals::CreateBitsTable();
        s_dir = new QTemporaryDir;
        s_tones = new ToneFixtures;
        for (const Mp3Fixture& f : Mp3Fixtures::All())
            s_mp3s << Mp3Fixtures::Path(f.kind);
        s_cover = Mp3Fixtures::Path(Mp3Kind::Cover);
        s_vbr = Mp3Fixtures::Path(Mp3Kind::Vbr);
        s_bare = Mp3Fixtures::Path(Mp3Kind::Untagged);
        const QString tone = s_tones->Write(ToneFormat::Mp3, 440.0, 3.0);
        // A title tag in front of the tag the encoder wrote: two tags in a row.
        s_stacked = Write("stacked.mp3", Id3v2TitleTag("Stacked") + ReadBytes(tone));
        s_wav = s_tones->Write(ToneFormat::Wav, 440.0, 1.5);
        s_mpg = Path("clip.mpg");
        VideoFixtures::Clip clip;
        clip.secondsEach = 1.2;
        VideoFixtures::WriteMpeg1Clip(s_mpg, clip);
        s_png = Path("picture.png");
        VideoFixtures::WritePicture(s_png, QSize(64, 48), Qt::green, "PNG");
        s_text = Write("notes.mp3", QByteArray(5000, 'n'));
        s_empty = Write("empty.mp3", {});
        // A damaged download: the end of the audio is missing.
        const QByteArray cover = ReadBytes(s_cover);
        s_cut = Write("cut.mp3", cover.left(cover.size() - 20000));
    }

    static void TearDownTestSuite()
    {
        delete s_tones;
        delete s_dir;
    }

    void SetUp() override
    {
        Globals::aSize = false;
        if (s_mp3s.contains(QString()))
            GTEST_SKIP() << "the ffmpeg command-line tool is missing";
    }

    static QString Path(const QString& name) { return s_dir->filePath(name); }
    static QString Write(const QString& name, const QByteArray& bytes)
    {
        WriteBytes(Path(name), bytes);
        return Path(name);
    }

    static inline QTemporaryDir* s_dir { nullptr };
    static inline ToneFixtures* s_tones { nullptr };
    static inline QStringList s_mp3s;
    static inline QString s_cover, s_vbr, s_bare, s_stacked, s_wav, s_mpg, s_png, s_text, s_empty,
        s_cut;
};

TEST_F(InspectedFileTest, SharedChecksAnswerAsThePathChecks)
{
    for (const QString& path : s_mp3s + QStringList { s_stacked, s_wav, s_mpg, s_png, s_text,
             s_empty, s_cut, Path("missing.mp3"), s_dir->path() }) {
        SCOPED_TRACE(path.toStdString());
        Findings byPath = Inspect([&path](auto&& check) { return check(path); });
        // The movie as playback opens it: its streams analysed in full.
        if (const auto movie = Movie::Open(path)) {
            byPath.movie = true;
            byPath.duration = movie->Duration();
            byPath.height = movie->NaturalHeight();
        }

        const auto file = InspectedFile::Open(path);
        Findings shared = Inspect([&file](auto&& check) { return check(*file); });
        if (const auto movie = file->OpenedMovie()) {
            shared.movie = true;
            shared.duration = movie->Duration();
            shared.height = movie->NaturalHeight();
        }
        EXPECT_EQ(shared, byPath);
    }
}

TEST_F(InspectedFileTest, OpenedFilesGiveTheirSongsTypeLengthAndTags)
{
    for (const Mp3Fixture& f : Mp3Fixtures::All()) {
        SCOPED_TRACE(f.name);
        const auto file = InspectedFile::Open(Mp3Fixtures::Path(f.kind));
        EXPECT_TRUE(Globals::CheckifMP3(*file));
        EXPECT_EQ(Globals::Bits, f.bits);
        EXPECT_EQ(Globals::IDsong, f.title.isEmpty() ? Id3Texts::NoTags() : Id3Texts::V2Marker() + f.title);
        EXPECT_EQ(Globals::IDartist, f.title.isEmpty() ? Id3Texts::NoTags() : f.artist);
        Globals::getLength(*file);
        EXPECT_EQ(Globals::SongLength, QStringLiteral("00:00:03"));
        EXPECT_FALSE(Globals::CheckIfVideo(*file)); // a cover is no picture track
    }

    const auto stacked = InspectedFile::Open(s_stacked);
    EXPECT_TRUE(Globals::CheckifMP3(*stacked));
    EXPECT_EQ(Globals::IDsong, Id3Texts::V2Marker() + QStringLiteral("Stacked"));

    EXPECT_EQ(InspectedFile::Open(s_text)->OpenedMovie(), nullptr);
}

TEST_F(InspectedFileTest, AnMp3IsOpenedOnceAndItsHeaderIsAllThatIsRead)
{
    for (const QString& path : s_mp3s + QStringList { s_stacked }) {
        SCOPED_TRACE(path.toStdString());
        const long long before = MediaInput::ContainerOpenings();
        const auto file = InspectedFile::Open(path);
        ASSERT_TRUE(file);
        const auto movie = file->OpenedMovie();
        ASSERT_TRUE(movie);
        Inspect([&file](auto&& check) { return check(*file); });
        EXPECT_EQ(MediaInput::ContainerOpenings() - before, 1);
        EXPECT_EQ(movie->FormatName(), QStringLiteral("mp3"));
        EXPECT_EQ(movie->SoundTrack()->MediaType(), QStringLiteral("m1a "));
        // Learning the sample rate takes reading frames: with an info frame for the duration
        // the header told all that was asked; without one the frames were read.
        EXPECT_EQ(movie->SoundTrack()->SampleRate() == 0, path != s_bare);
    }
}

TEST_F(InspectedFileTest, ReadsServeTheBufferAndTheRestOfTheFile)
{
    const QString path = s_tones->Write(ToneFormat::Mp3, 440.0, 10.0);
    const QByteArray bytes = ReadBytes(path);
    const auto file = InspectedFile::Open(path);
    const qint64 held = file->Head().size();
    ASSERT_LT(held, bytes.size());
    EXPECT_EQ(file->Head(), bytes.left(held));
    EXPECT_EQ(file->Tail(), bytes.right(128));
    for (const auto& [offset, count] : std::initializer_list<std::pair<qint64, qint64>> {
             { 0, 10 }, { held - 5, 10 }, { held, 100 }, { held + 7000, 65536 },
             { bytes.size() - 3, 10 }, { bytes.size() + 5, 10 } })
        EXPECT_EQ(file->Read(offset, count), bytes.mid(offset, count)) << offset << "+" << count;
}

TEST_F(InspectedFileTest, AFileThatNeedsMoreProbingStillOpens)
{
    // Frames far behind a stretch of nothing, under a name that tells nothing.
    const QString late = Write("late.bin", QByteArray(600 * 1024, '\0') + ReadBytes(s_bare));
    const long long before = MediaInput::ContainerOpenings();
    const auto movie = Movie::Open(late);
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->FormatName(), QStringLiteral("mp3"));
    EXPECT_TRUE(movie->HasSound());
    EXPECT_EQ(MediaInput::ContainerOpenings() - before, 2); // bounded, then further
}

} // namespace
