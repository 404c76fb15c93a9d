// Adding one file: which kind of file it is (refused, skin, playlist, missing, media), and for
// a media file the type, length, name and tag cells of the new entry, on generated fixtures.
#include "framework/AtomicFile.h"
#include "framework/FolderItem.h"
#include "framework/MacCodes.h"
#include "media/MediaInput.h"
#include "playlist/FileIntake.h"
#include "playlist/PlaylistRows.h"
#include "skins/SkinFile.h"
#include "skins/SkinZip.h"
#include "state/Globals.h"
#include "state/MpegAudio.h"

#include "support/Mp3Fixtures.h"
#include "support/OtherFormatFixtures.h"
#include "support/PeakMemory.h"
#include "support/TagFixtures.h"
#include "support/ToneFixtures.h"
#include "support/Unprivileged.h"
#include "support/VideoFixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Route = FileIntake::Route;
using Outcome = FileIntake::Inspection::Outcome;

Route RouteOf(const QString& path)
{
    return FileIntake::RouteOf(FolderItem(path));
}

// An ID3v2.3 tag with a title, put in front of `mp3`.
QString WithId3v2Title(const QString& mp3, const QString& target, const QByteArray& title)
{
    QFile in(mp3);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_TRUE(AtomicFile::WriteAll(target, Id3v2TitleTag(title) + in.readAll()));
    return target;
}

class FileIntakeTest : public ::testing::Test {
protected:
    // A file whose name is the Latin-1 "café.mp3", as the program receives it: the byte that
    // is not UTF-8 read as U+FFFD.
    QString NotUtf8Name()
    {
        const QByteArray raw = QFile::encodeName(dir.path()) + "/caf\xE9.mp3";
        const int fd = ::open(raw.constData(), O_CREAT | O_WRONLY, 0644);
        EXPECT_GE(fd, 0);
        if (fd >= 0) {
            EXPECT_EQ(::write(fd, "x", 1), 1);
            ::close(fd);
        }
        return QFile::decodeName(raw);
    }

    void SetUp() override
    {
        Globals::ResetAll();
        Globals::CreateBitsTable();
    }
    void TearDown() override { Globals::ResetAll(); }

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(AtomicFile::WriteAll(path, bytes));
        return path;
    }

    QTemporaryDir dir;
    ToneFixtures tones;
};

TEST_F(FileIntakeTest, RoutingDecidesTheKindOfFile)
{
    const QString mp3 = tones.Write(ToneFormat::Mp3, 440.0, 1.0);
    const QString playlist = Write(QStringLiteral("Mix"), "A\n/a\n<EOF>\n");
    const QString fifo = dir.filePath(QStringLiteral("pipe.mp3"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QFile mp3File(mp3);
    ASSERT_TRUE(mp3File.open(QIODevice::ReadOnly));
    const QByteArray mp3Bytes = mp3File.readAll();
    const QString brokenFolder = dir.filePath(QStringLiteral("A\nB"));
    ASSERT_TRUE(QDir().mkpath(brokenFolder));
    ASSERT_TRUE(AtomicFile::WriteAll(brokenFolder + QStringLiteral("/song.mp3"), mp3Bytes));

    struct Case {
        const char* what;
        QString path;
        Route route;
    };
    const Case cases[] = {
        { "media file", mp3, Route::Media },
        { "BinHex in small letters", Write(QStringLiteral("archive.hqx"), "(This file must be converted"), Route::Refuse },
        { "invisible", Write(QStringLiteral(".hidden.mp3"), "x"), Route::Refuse },
        { "playlist recognised by content", playlist, Route::Playlist },
        { "missing", dir.filePath(QStringLiteral("gone.mp3")), Route::Missing },
        { "FIFO", fifo, Route::Refuse },
        { "line break in the name", Write(QStringLiteral("two\nlines.mp3"), mp3Bytes), Route::BadName },
        { "carriage return in the name", Write(QStringLiteral("two\rlines.mp3"), mp3Bytes), Route::BadName },
        { "line break in a folder's name", brokenFolder + QStringLiteral("/song.mp3"), Route::BadName },
        { "name that was not UTF-8", NotUtf8Name(), Route::BadName },
        { "name that holds U+FFFD", Write(QStringLiteral("\uFFFD.mp3"), mp3Bytes), Route::Media },
        { "plain text", Write(QStringLiteral("readme.txt"), "hello\n"), Route::Media },
    };
    for (const Case& c : cases)
        EXPECT_EQ(RouteOf(c.path), c.route) << c.what;

    // Zip archives: a skin, and those that cannot be one (too many entries, no skin entries);
    // a file that may not be read is told as such, not as a file type the program lacks.
    SkinFile::RegisterSniffer();
    SkinZip::Entries many;
    for (int i = 0; i < 10000; ++i)
        many[QStringLiteral("%1.txt").arg(i)] = QByteArray();
    many[QStringLiteral("129.png")] = QByteArray("png");
    ASSERT_TRUE(SkinZip::Write(dir.filePath(QStringLiteral("many.zip")), many));
    ASSERT_TRUE(SkinZip::Write(dir.filePath(QStringLiteral("docs")), { { "notes.txt", "hello" } }));
    ASSERT_TRUE(SkinZip::Write(dir.filePath(QStringLiteral("Dark.zip")), { { "manifest.txt", "Dark" } }));
    EXPECT_EQ(RouteOf(dir.filePath(QStringLiteral("many.zip"))), Route::BadSkin);
    EXPECT_EQ(RouteOf(dir.filePath(QStringLiteral("docs"))), Route::BadSkin);
    EXPECT_EQ(RouteOf(dir.filePath(QStringLiteral("Dark.zip"))), Route::Skin);
    EXPECT_TRUE(FileIntake::SkinRefusal(FolderItem(dir.filePath(QStringLiteral("many.zip"))))
                    .endsWith(QStringLiteral(": it cannot be used as a skin: it holds 10001 entries, more than the 4096 a skin may hold.")));
    const QString locked = Write(QStringLiteral("locked.mp3"), mp3Bytes);
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    {
        const Unprivileged user;
        EXPECT_EQ(RouteOf(locked), Route::Unreadable);
        EXPECT_EQ(FileIntake::UnreadableRefusal(FolderItem(locked)),
            QStringLiteral("\"locked.mp3\" (in ") + dir.path() + QStringLiteral("): it cannot be read (Permission denied)."));
    }

    // Codes kept in the file's attributes, where the file system keeps them.
    const QString app = Write(QStringLiteral("Tool"), "x");
    const QString skin = Write(QStringLiteral("Dark"), "x");
    const QString text = Write(QStringLiteral("Other"), "A\n/a\n<EOF>\n");
    if (MacCodes::Set(app, QStringLiteral("APPL"), QStringLiteral("abcd"))) {
        ASSERT_TRUE(MacCodes::Set(skin, QStringLiteral("skin"), QStringLiteral("Qzvt")));
        ASSERT_TRUE(MacCodes::Set(text, QStringLiteral("TEXT"), QStringLiteral("ttxt")));
        EXPECT_EQ(RouteOf(app), Route::Refuse);
        EXPECT_EQ(RouteOf(skin), Route::Skin);
        EXPECT_EQ(RouteOf(text), Route::Media);   // "TEXT" of another program is not a playlist
    }
}

// What the user is told about files refused for their names: each file with its folder and
// what is wrong; many files in one message.
TEST_F(FileIntakeTest, NameRefusalsSayWhatIsWrong)
{
    using Problem = FileIntake::NameProblem;
    const QString folder = dir.path();
    struct Case {
        QString path;
        Problem problem;
        QString line;
    };
    const Case cases[] = {
        { folder + QStringLiteral("/two\nlines.mp3"), Problem::LineBreak,
            QStringLiteral("\"two\u21B5lines.mp3\" (in ") + folder
                + QStringLiteral("): its name holds a line break, which a playlist cannot keep.") },
        { folder + QStringLiteral("/A\r\nB/song.mp3"), Problem::FolderLineBreak,
            QStringLiteral("\"song.mp3\" (in ") + folder
                + QStringLiteral("/A\u21B5\u21B5B): the name of its folder holds a line break, which a playlist cannot keep.") },
        { NotUtf8Name(), Problem::NotUtf8,
            QStringLiteral("\"caf\uFFFD.mp3\" (in ") + folder
                + QStringLiteral("): its name is not valid UTF-8 text, so ORVEL cannot open it.") },
    };
    for (const Case& c : cases) {
        const FolderItem file(c.path);
        EXPECT_EQ(FileIntake::NameProblemOf(file), c.problem) << c.line.toStdString();
        EXPECT_EQ(FileIntake::NameRefusal(file, c.problem), c.line);
    }
    EXPECT_EQ(FileIntake::NameProblemOf(FolderItem(folder + QStringLiteral("/gone.mp3"))), Problem::None);

    EXPECT_EQ(FileIntake::NameRefusalsMessage({ QStringLiteral("one") }),
        QStringLiteral("This file cannot be added to the playlist:\n\none\n\nRename it and add it again."));
    QStringList many;
    for (int i = 1; i <= 12; ++i)
        many << QString::number(i);
    EXPECT_EQ(FileIntake::NameRefusalsMessage(many),
        QStringLiteral("These files cannot be added to the playlist:\n\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10"
                       "\n... and 2 more.\n\nRename them and add them again."));
}

// Pictures beyond the size limit: a JPEG photo is read scaled and is added as a picture; a PNG,
// which would have to be decoded whole, is refused, and the user is told its size (with the
// files refused for their names, the advice to rename is for those alone).
TEST_F(FileIntakeTest, PicturesBeyondTheLimitAreAddedOrRefusedWithTheirSize)
{
    const QString photo = dir.filePath(QStringLiteral("photo.jpg"));
    const QString png = dir.filePath(QStringLiteral("giant.png"));
    ASSERT_TRUE(VideoFixtures::WriteMonoPng(png, QSize(16000, 16000)));
    if (!VideoFixtures::WritePhotoJpeg(photo, QSize(12000, 8000)))
        GTEST_SKIP() << "the ffmpeg tool cannot make the photo";

    const auto added = FileIntake::Inspect(FolderItem(photo));
    EXPECT_EQ(added.outcome, Outcome::Added);
    EXPECT_EQ(added.entry.type, QStringLiteral("PICT"));

    const auto refused = FileIntake::Inspect(FolderItem(png));
    ASSERT_EQ(refused.outcome, Outcome::TooLarge);
    EXPECT_EQ(refused.oversize.size, QSize(16000, 16000));
    const QString line = FileIntake::SizeRefusal(FolderItem(png), refused.oversize);
    EXPECT_EQ(line, QStringLiteral("\"giant.png\" (in ") + dir.path()
        + QStringLiteral("): its picture is too large to show: 16000 \u00D7 16000 pixels (at most 8192 \u00D7 8192)."));
    EXPECT_EQ(FileIntake::RefusalsMessage({}, { line }),
        QStringLiteral("This file cannot be added to the playlist:\n\n") + line);
    EXPECT_EQ(FileIntake::RefusalsMessage({ QStringLiteral("name") }, { QStringLiteral("size") }),
        QStringLiteral("These files cannot be added to the playlist:\n\nname\nsize\n\nRename it and add it again."));
}

TEST_F(FileIntakeTest, TypeLengthAndCellsOfMediaFiles)
{
    const QString mp3 = tones.Write(ToneFormat::Mp3, 440.0, 2.5);
    const long long openings = MediaInput::ContainerOpenings();
    const auto audio = FileIntake::Inspect(FolderItem(mp3));
    ASSERT_EQ(audio.outcome, Outcome::Added);
    // Every check shares one opening of the file by the media layer.
    EXPECT_EQ(MediaInput::ContainerOpenings() - openings, 1);
    EXPECT_EQ(audio.entry.type, QStringLiteral("MP3"));
    EXPECT_EQ(audio.entry.duration, 2);
    EXPECT_EQ(audio.entry.trimEnd, 2);
    EXPECT_EQ(audio.entry.trimStart, 0);
    EXPECT_EQ(audio.entry.vol, 100);
    EXPECT_EQ(audio.entry.pitch, 100);
    EXPECT_NE(audio.entry.bitrate, 0);
    ASSERT_EQ(audio.cells.size(), PlaylistRows::ColumnCount);
    EXPECT_EQ(audio.cells[PlaylistRows::LengthColumn], QStringLiteral("00:00:02"));
    EXPECT_TRUE(audio.cells[PlaylistRows::PlayedColumn].isEmpty());
    EXPECT_FALSE(audio.cells[PlaylistRows::TitleColumn].startsWith(QStringLiteral("\u2211\u2211")));

    const QString wav = tones.Write(ToneFormat::Wav, 440.0, 1.5);
    const auto misc = FileIntake::Inspect(FolderItem(wav));
    ASSERT_EQ(misc.outcome, Outcome::Added);
    EXPECT_EQ(misc.entry.type, QStringLiteral("MISC"));
    EXPECT_EQ(misc.entry.bitrate, 0);
    EXPECT_TRUE(misc.cells[PlaylistRows::ArtistColumn].isEmpty());

    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString png = dir.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(image.save(png));
    const auto picture = FileIntake::Inspect(FolderItem(png));
    ASSERT_EQ(picture.outcome, Outcome::Added);
    EXPECT_EQ(picture.entry.type, QStringLiteral("PICT"));
    EXPECT_EQ(picture.entry.duration, 0);
    EXPECT_EQ(picture.entry.trimEnd, 0);
    EXPECT_EQ(picture.cells[PlaylistRows::LengthColumn], QStringLiteral("00:00:00"));
}

// An AAC, WAV, Matroska or QuickTime file whose bytes read as MPEG audio frames is added as
// the audio it is, never as an MP3 that the tag editor would write into; MP3 files stay MP3.
TEST_F(FileIntakeTest, OtherFormatsAreAddedAsWhatTheyAre)
{
    ASSERT_FALSE(OtherFormatFixtures::All().empty());
    for (const OtherFormatFixture& f : OtherFormatFixtures::All()) {
        SCOPED_TRACE(f.name.toStdString());
        const auto added = FileIntake::Inspect(FolderItem(f.path));
        ASSERT_EQ(added.outcome, Outcome::Added);
        EXPECT_EQ(added.entry.type, QLatin1String(f.name.endsWith(".mov") ? "FILM" : "MISC"));
        EXPECT_EQ(added.entry.bitrate, 0);
        EXPECT_GT(added.entry.duration, 0);
    }
    for (const Mp3Fixture& f : Mp3Fixtures::All()) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(FileIntake::Inspect(FolderItem(Mp3Fixtures::Path(f.kind))).entry.type, QStringLiteral("MP3"));
    }
}

TEST_F(FileIntakeTest, AVbrFileWhoseInfoFrameClaimsTooManyFramesGetsItsTrueLength)
{
    // The info frame claims 4,294,967,295 frames (31165:17:44) for 3 s of sound.
    const QString lying = Mp3Fixtures::ClaimingFrames(Mp3Fixtures::Path(Mp3Kind::Vbr),
        dir.filePath(QStringLiteral("lying.mp3")), 0xFFFFFFFF);
    ASSERT_FALSE(lying.isEmpty());
    const auto added = FileIntake::Inspect(FolderItem(lying));
    ASSERT_EQ(added.outcome, Outcome::Added);
    EXPECT_EQ(added.entry.type, QStringLiteral("MP3"));
    EXPECT_EQ(added.entry.duration, 3);
    EXPECT_EQ(added.entry.trimEnd, 3);
    EXPECT_EQ(added.cells[PlaylistRows::LengthColumn], QStringLiteral("00:00:03"));
}

// A title frame compressed to 200 KB that unpacks to 200 MB, in an ID3v2.3 and a 2.4 tag (with a
// data length indicator): the file is added with the texts the program reads of its tag, and
// neither the program nor libavformat unpacks the title.
TEST_F(FileIntakeTest, ATitleFrameUnpackingTo200MbIsAddedAtLittleCost)
{
    constexpr quint32 kHuge = 200 * 1024 * 1024;
    const QByteArray zlib = ZlibRun(QByteArray("\0Bomb", 5), 'A', kHuge);
    const QByteArray artist("TPE1\0\0\0\x07\0\0\0Artist", 17); // the same in 2.3 and 2.4
    QFile frames(Mp3Fixtures::Path(Mp3Kind::Untagged));
    ASSERT_TRUE(frames.open(QIODevice::ReadOnly));
    const QByteArray sound = frames.readAll();
    const long before = PeakMegabytes();
    for (int version : { 3, 4 }) {
        SCOPED_TRACE(version);
        const QString path = Write(QStringLiteral("bomb.mp3"),
            Id3v2Tag(version, Id3v2CompressedFrame(version, "TIT2", kHuge + 5, zlib) + artist) + sound);
        const auto added = FileIntake::Inspect(FolderItem(path));
        ASSERT_EQ(added.outcome, Outcome::Added);
        EXPECT_EQ(added.entry.type, QStringLiteral("MP3"));
        EXPECT_EQ(added.entry.duration, 3);
        EXPECT_EQ(added.cells[PlaylistRows::ArtistColumn], QStringLiteral("Artist"));
    }
    EXPECT_LT(PeakMegabytes() - before, 64);
}

TEST_F(FileIntakeTest, UnplayableAndEmptyFilesAreRefused)
{
    EXPECT_EQ(FileIntake::Inspect(FolderItem(Write(QStringLiteral("empty.mp3"), QByteArray()))).outcome,
        Outcome::Unplayable);
    EXPECT_EQ(FileIntake::Inspect(FolderItem(Write(QStringLiteral("noise.mp3"), QByteArray(5000, 'z')))).outcome,
        Outcome::Unplayable);
}

// Text that libavformat opens (subtitles, lyrics, the preferences file) holds nothing to hear
// or see: it is refused, not added as an entry of no length.
TEST_F(FileIntakeTest, FilesWithNeitherSoundNorPictureAreRefused)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        { "sub.srt", "1\n00:00:01,000 --> 00:00:04,000\nHello there\n\n2\n00:00:05,000 --> 00:00:07,500\nAnd goodbye\n" },
        { "script.txt", "[Script Info]\nTitle: Lines\nScriptType: v4.00+\n\n[Events]\nFormat: Layer, Start, End, Style, Text\n"
                        "Dialogue: 0,0:00:01.00,0:00:04.00,Default,Hello\n" },
        { "ORVEL Preferences", "[ORVEL VERSION: 2.4]\nFADE\n2\n<no playlist>\n200\n[ORVEL END]\n" },
        { "song.lrc", "[ar:Someone]\n[ti:A song]\n[00:01.00]First line\n[00:05.00]Second line\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto inspection = FileIntake::Inspect(FolderItem(Write(QString::fromUtf8(c.name), c.bytes)));
        EXPECT_EQ(inspection.outcome, Outcome::Unplayable);
    }
    // A sound with no picture, and a picture with no sound, are still added.
    EXPECT_EQ(FileIntake::Inspect(FolderItem(tones.Write(ToneFormat::Wav, 440.0, 2.0))).outcome, Outcome::Added);
}

TEST_F(FileIntakeTest, LongNamesAreShortenedAndId3v2TitlesMarked)
{
    const QString mp3 = tones.Write(ToneFormat::Mp3, 440.0, 1.0);
    const QString name31 = QStringLiteral("abcdefghijklmnopqrstuvwxyz1.mp3");   // 31 characters
    const QString name32 = QStringLiteral("abcdefghijklmnopqrstuvwxyz12.mp3");  // 32 characters
    ASSERT_EQ(name31.size(), 31);
    ASSERT_EQ(name32.size(), 32);
    const auto whole = FileIntake::Inspect(FolderItem(WithId3v2Title(mp3, dir.filePath(name31), "Title")));
    ASSERT_EQ(whole.outcome, Outcome::Added);
    EXPECT_EQ(whole.entry.name, name31);
    EXPECT_EQ(whole.cells[PlaylistRows::NameColumn], name31);
    EXPECT_EQ(whole.cells[PlaylistRows::TitleColumn], QStringLiteral("Title"));
    EXPECT_EQ(whole.cells[PlaylistRows::V2Column], QStringLiteral("v2"));
    EXPECT_EQ(Globals::IDsong, QStringLiteral("Title"));

    QFile::copy(mp3, dir.filePath(name32));
    const auto cut = FileIntake::Inspect(FolderItem(dir.filePath(name32)));
    ASSERT_EQ(cut.outcome, Outcome::Added);
    EXPECT_EQ(cut.entry.name, name32.left(30) + QStringLiteral("\u2026"));
}

} // namespace
