#include "tags/Id3Writer.h"

#include "framework/MacCodes.h"
#include "state/Globals.h"
#include "state/Id3Reader.h"
#include "support/PrintQString.h"
#include "support/TempFolderTest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using Id3Writer::Outcome;
using Id3Writer::Texts;

// Bytes that stand for audio: never zero, never "TAG" or "ID3", different at every offset.
QByteArray Audio(int size, int seed = 1)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(0x80 | ((i * 7 + seed) & 0x7F));
    return bytes;
}

// An ID3v2.3 tag of exactly `length` bytes: a title frame and zero padding.
QByteArray OldV2Tag(int length, const QByteArray& title = "Old title")
{
    QByteArray tag("ID3\x03\x00\x00", 6);
    tag.append(Id3Writer::SyncSafe(quint32(length - 10)));
    tag.append("TIT2");
    const int size = title.size() + 1;
    tag.append(QByteArray("\0\0\0", 3)).append(char(size)).append(QByteArray("\0\0\0", 3));
    tag.append(title);
    tag.append(QByteArray(length - tag.size(), '\0'));
    return tag;
}

QByteArray V1Tag(const QByteArray& title)
{
    QByteArray tag("TAG");
    tag.append(title.leftJustified(30, '\0', true));
    tag.append(QByteArray(94, '\0'));
    tag.append(char(0xFF));
    return tag;
}

// The texts the tag reader gives for a file.
Id3Texts ReadBack(const QString& path)
{
    Globals::GetIDtags(path);
    return { Globals::IDsong, Globals::IDartist, Globals::IDAlbum };
}

QString Padded(const QString& text)
{
    return text + QString(30 - text.size(), QChar(u'\0'));
}

class Id3WriterTest : public TempFolderTest {
protected:
    void TearDown() override { Globals::ResetAll(); }
};

} // namespace

TEST(Id3WriterBytes, V1BlockLayout)
{
    const QByteArray block = Id3Writer::V1Block({ "Title", "Artist", "Album" });
    ASSERT_EQ(block.size(), 128);
    EXPECT_EQ(block.left(3), "TAG");
    EXPECT_EQ(block.mid(3, 30), QByteArray("Title").leftJustified(30, '\0'));
    EXPECT_EQ(block.mid(33, 30), QByteArray("Artist").leftJustified(30, '\0'));
    EXPECT_EQ(block.mid(63, 30), QByteArray("Album").leftJustified(30, '\0'));
    EXPECT_EQ(block.mid(93, 4), QByteArray(4, '\0'));
    EXPECT_EQ(block.mid(97, 30), "ORVEL 1.8 / ID3-tag Editor 1.5");
    EXPECT_EQ(block.at(127), char(12));
}

TEST(Id3WriterBytes, V1FieldsAreCutOrFilledToThirtyBytes)
{
    struct Case {
        int length;
        QByteArray field;
    };
    const QByteArray letters = "abcdefghijklmnopqrstuvwxyzABCDEFGH";
    const Case cases[] = {
        { 29, letters.left(29) + QByteArray(1, '\0') },
        { 30, letters.left(30) },
        { 31, letters.left(30) },
        { 34, letters.left(30) },
        { 0, QByteArray(30, '\0') },
    };
    for (const Case& c : cases) {
        const QByteArray block = Id3Writer::V1Block({ QString::fromLatin1(letters.left(c.length)), {}, {} });
        EXPECT_EQ(block.size(), 128) << c.length;
        EXPECT_EQ(block.mid(3, 30), c.field) << c.length;
        EXPECT_EQ(block.at(127), char(12)) << c.length;
    }
}

TEST(Id3WriterBytes, TextsAreOneBytePerCharacter)
{
    EXPECT_EQ(Id3Writer::TextBytes(QStringLiteral("Caf\u00e9 \u00c5")), QByteArray("Caf\xe9 \xc5"));
    // Outside ISO 8859-1 one character gives one '?', also beyond the BMP.
    EXPECT_EQ(Id3Writer::TextBytes(QStringLiteral("a\u20acb\U0001F600c")), QByteArray("a?b?c"));
}

TEST(Id3WriterBytes, V22FramesInOrderWithSizes)
{
    const QByteArray title(20, 'T');
    const QByteArray frames = Id3Writer::V22Frames({ QString::fromLatin1(title), "Art", "Alb" });
    QByteArray expected;
    expected.append("TT2").append(QByteArray("\0\0\x15\0", 4)).append(title);
    expected.append("TP1").append(QByteArray("\0\0\x04\0", 4)).append("Art");
    expected.append("TAL").append(QByteArray("\0\0\x04\0", 4)).append("Alb");
    expected.append("TYE").append(QByteArray("\0\0\x05\0", 4)).append(" n/a");
    expected.append("TCO").append(QByteArray("\0\0\x05\0", 4)).append("(12)");
    expected.append("TSS").append(QByteArray("\0\0\x2f\0", 4))
        .append("ORVEL Zerezezoro Player 1.8/ID3-tag Editor 1.5");
    EXPECT_EQ(frames, expected);

    const QByteArray tag = Id3Writer::V22NewTag({ QString::fromLatin1(title), "Art", "Alb" });
    ASSERT_EQ(tag.size(), 266);
    EXPECT_EQ(tag.left(10), QByteArray("ID3\x02\0\0\0\0\x02\0", 10));
    EXPECT_EQ(tag.mid(10, frames.size()), frames);
    EXPECT_EQ(tag.mid(10 + frames.size()), QByteArray(256 - frames.size(), '\0'));
}

TEST(Id3WriterBytes, LongTextsMakeTheNewTagExactlyAsLongAsItsFrames)
{
    const QString text(200, QLatin1Char('x'));
    const QByteArray frames = Id3Writer::V22Frames({ text, text, text });
    const QByteArray tag = Id3Writer::V22NewTag({ text, text, text });
    EXPECT_GT(frames.size(), 256);
    EXPECT_EQ(tag.size(), 10 + frames.size());
    EXPECT_EQ(tag.mid(6, 4), Id3Writer::SyncSafe(quint32(frames.size())));
}

TEST(Id3WriterBytes, OldTagLengthFromTheHeader)
{
    struct Case {
        QByteArray header;
        qint64 length;
    };
    const Case cases[] = {
        { QByteArray("ID3\x03\0\0\0\0\x03\x76", 10), 512 },
        { QByteArray("ID3\x04\0\x10\0\0\x03\x76", 10), 522 },      // footer
        { QByteArray("ID3\x03\0\x10\0\0\x03\x76", 10), 512 },      // the flag means a footer in v4 only
        { QByteArray("ID3\x02\0\0\x7f\x7f\x7f\x7f", 10), 10 + 0x0FFFFFFF },
        { QByteArray("TAG\x02\0\0\0\0\x03\x76", 10), 0 },
        { QByteArray("ID3\x03", 4), 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Id3Writer::OldV2Length(c.header), c.length) << c.header.toHex().constData();
    EXPECT_EQ(Id3Writer::SyncSafe(502), QByteArray("\0\0\x03\x76", 4));
    EXPECT_EQ(Id3Writer::SyncSafe(256), QByteArray("\0\0\x02\0", 4));
}

TEST_F(Id3WriterTest, AppendingGrowsTheFileBy128AndAFurtherWriteOverwritesTheSameBlock)
{
    const QByteArray audio = Audio(5000);
    const QString path = Write("song.mp3", audio);
    ASSERT_EQ(Id3Writer::AppendV1(path, { "First", "Someone", "Record" }), Outcome::Written);
    QByteArray bytes = Read("song.mp3");
    ASSERT_EQ(bytes.size(), 5128);
    EXPECT_EQ(bytes.left(5000), audio);
    EXPECT_TRUE(bytes.right(128).startsWith("TAG"));
    EXPECT_EQ(bytes.back(), char(12));
    const Id3Texts first = ReadBack(path);
    EXPECT_EQ(first.song, Padded("First"));
    EXPECT_EQ(first.artist, Padded("Someone"));
    EXPECT_EQ(first.album, Padded("Record"));

    ASSERT_EQ(Id3Writer::OverwriteV1(path, { "Second", "Other", "Disc" }), Outcome::Written);
    bytes = Read("song.mp3");
    ASSERT_EQ(bytes.size(), 5128);
    EXPECT_EQ(bytes.left(5000), audio);
    EXPECT_EQ(ReadBack(path).song, Padded("Second"));
    EXPECT_EQ(ReadBack(path).album, Padded("Disc"));
}

TEST_F(Id3WriterTest, OverwriteNeverWritesOverAudioThatIsNoTag)
{
    // The tag was read earlier but is gone now (or the file is shorter than a block): the new
    // block is appended and every audio byte stays.
    for (const int size : { 5000, 60 }) {
        const QByteArray audio = Audio(size);
        const QString path = Write(QStringLiteral("gone%1.mp3").arg(size), audio);
        ASSERT_EQ(Id3Writer::OverwriteV1(path, { "T", "A", "B" }), Outcome::Written);
        const QByteArray bytes = ReadBytes(path);
        EXPECT_EQ(bytes.size(), size + 128);
        EXPECT_EQ(bytes.left(size), audio);
        EXPECT_EQ(bytes.right(128), Id3Writer::V1Block({ "T", "A", "B" }));
    }
}

TEST_F(Id3WriterTest, V2TagOf512BytesIsRewrittenInPlace)
{
    const QByteArray audio = Audio(3000);
    const QString path = Write("v2.mp3", OldV2Tag(512) + audio);
    const Texts texts { "New title", "New artist", "New album" };
    ASSERT_EQ(Id3Writer::WriteV22(path, texts), Outcome::Written);
    const QByteArray bytes = Read("v2.mp3");
    ASSERT_EQ(bytes.size(), 512 + 3000);
    EXPECT_EQ(bytes.left(10), QByteArray("ID3\x02\0\0\0\0\x03\x76", 10));
    const QByteArray frames = Id3Writer::V22Frames(texts);
    EXPECT_EQ(bytes.mid(10, frames.size()), frames);
    EXPECT_EQ(bytes.mid(10 + frames.size(), 512 - 10 - frames.size()),
        QByteArray(512 - 10 - frames.size(), '\0'));
    EXPECT_EQ(bytes.mid(512), audio);
    const Id3Texts back = ReadBack(path);
    EXPECT_EQ(back.song, Id3Texts::V2Marker() + "New title");
    EXPECT_EQ(back.artist, "New artist");
    EXPECT_EQ(back.album, "New album");
}

TEST_F(Id3WriterTest, TooShortV2TagMakesTheFileGrow)
{
    const QByteArray audio = Audio(4000);
    const QString path = Write("short.mp3", OldV2Tag(100) + audio);
    ASSERT_EQ(Id3Writer::WriteV22(path, { "Title", "Artist", "Album" }), Outcome::Written);
    const QByteArray bytes = Read("short.mp3");
    ASSERT_EQ(bytes.size(), 4100 + 166);
    EXPECT_EQ(bytes.mid(6, 4), QByteArray("\0\0\x02\0", 4));
    EXPECT_EQ(bytes.mid(266), audio);
    EXPECT_EQ(ReadBack(path).song, Id3Texts::V2Marker() + "Title");
}

TEST_F(Id3WriterTest, NewTagGoesInFrontOfFilesWithoutAnOldOne)
{
    // A file taken for ID3v2 because it starts with "TAG"; and one whose header claims a tag
    // longer than the whole file (nothing of it is taken for tag and lost).
    const QByteArray startsWithTag = "TAG" + Audio(700);
    QByteArray lyingHeader("ID3\x03\0\0\0\x7f\x7f\x7f", 10);
    lyingHeader.append(Audio(900));
    for (const QByteArray& old : { startsWithTag, lyingHeader }) {
        const QString path = Write("front.mp3", old);
        ASSERT_EQ(Id3Writer::WriteV22(path, { "T", "A", "B" }), Outcome::Written);
        const QByteArray bytes = Read("front.mp3");
        EXPECT_EQ(bytes.size(), 266 + old.size());
        EXPECT_EQ(bytes.left(266), Id3Writer::V22NewTag({ "T", "A", "B" }));
        EXPECT_EQ(bytes.mid(266), old);
    }
}

TEST_F(Id3WriterTest, OnlyTheV2TagChangesInAFileWithBothTags)
{
    const QByteArray v1 = V1Tag("Old v1 title");
    const QString path = Write("both.mp3", OldV2Tag(300) + Audio(2000) + v1);
    ASSERT_EQ(Id3Writer::WriteV22(path, { "New", "Artist", "Album" }), Outcome::Written);
    const QByteArray bytes = Read("both.mp3");
    EXPECT_EQ(bytes.size(), 300 + 2000 + 128);
    EXPECT_EQ(bytes.right(128), v1);
    EXPECT_EQ(ReadBack(path).song, Id3Texts::V2Marker() + "New");
}

TEST_F(Id3WriterTest, V2FooterCountsInTheOldLength)
{
    QByteArray tag = OldV2Tag(400);
    tag[3] = 4;
    tag[5] = 0x10;
    const QByteArray footer("3DI\x04\0\x10\0\0\x03\x06", 10);
    const QByteArray audio = Audio(1000);
    const QString path = Write("footer.mp3", tag + footer + audio);
    ASSERT_EQ(Id3Writer::WriteV22(path, { "T", "A", "B" }), Outcome::Written);
    const QByteArray bytes = Read("footer.mp3");
    EXPECT_EQ(bytes.size(), 410 + 1000);
    EXPECT_EQ(bytes.mid(6, 4), Id3Writer::SyncSafe(400));
    EXPECT_EQ(bytes.mid(410), audio);
}

TEST_F(Id3WriterTest, TextsUpToFiftyBytesComeBackUnchanged)
{
    const QString title = QStringLiteral("T\u00e9tel ").repeated(8).left(50);
    const QString artist(50, QLatin1Char('a'));
    const QString album = QStringLiteral("An album");
    const QString path = Write("fifty.mp3", OldV2Tag(1024) + Audio(500));
    ASSERT_EQ(Id3Writer::WriteV22(path, { title, artist, album }), Outcome::Written);
    const Id3Texts back = ReadBack(path);
    EXPECT_EQ(back.song, Id3Texts::V2Marker() + title);
    EXPECT_EQ(back.artist, artist);
    EXPECT_EQ(back.album, album);
}

TEST_F(Id3WriterTest, RewriteKeepsTypeCreatorAndPermissions)
{
    const QString path = Write("codes.mp3", OldV2Tag(64) + Audio(800));
    ASSERT_TRUE(MacCodes::Set(path, QStringLiteral("MPEG"), QStringLiteral("Qzvt")));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_EQ(Id3Writer::WriteV22(path, { "T", "A", "B" }), Outcome::Written);
    EXPECT_EQ(Read("codes.mp3").size(), 266 + 800);
    EXPECT_EQ(MacCodes::Stored(path), std::make_optional(MacCodes::Codes { "MPEG", "Qzvt" }));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Files(), QStringList { "codes.mp3" });   // no temporary file left behind
}

TEST_F(Id3WriterTest, MissingOrUnusableFilesAreNotWritten)
{
    const Texts texts { "T", "A", "B" };
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.mp3"));
    for (const QString& path : { Path("missing.mp3"), Path("folder.mp3"), QString() }) {
        EXPECT_EQ(Id3Writer::AppendV1(path, texts), Outcome::NotWritten) << path.toStdString();
        EXPECT_EQ(Id3Writer::OverwriteV1(path, texts), Outcome::NotWritten) << path.toStdString();
        EXPECT_EQ(Id3Writer::WriteV22(path, texts), Outcome::NotWritten) << path.toStdString();
    }
    EXPECT_EQ(Files(), QStringList());
}

// A failing disk: the process may not make any file longer than it is now.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit { bytes, m_old.rlim_max };
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) { nullptr };
};

TEST_F(Id3WriterTest, FailedWritesLeaveTheFileAsItWas)
{
    const QByteArray untagged = Audio(3000);
    const QByteArray shortV2 = OldV2Tag(100) + Audio(3000, 5);
    const QString untaggedPath = Write("untagged.mp3", untagged);
    const QString shortPath = Write("shortv2.mp3", shortV2);
    {
        FileSizeLimit limit(shortV2.size());
        EXPECT_EQ(Id3Writer::AppendV1(untaggedPath, { "T", "A", "B" }), Outcome::NotWritten);
        EXPECT_EQ(Id3Writer::OverwriteV1(untaggedPath, { "T", "A", "B" }), Outcome::NotWritten);
        EXPECT_EQ(Id3Writer::WriteV22(shortPath, { "T", "A", "B" }), Outcome::NotWritten);
    }
    EXPECT_EQ(Read("untagged.mp3"), untagged);
    EXPECT_EQ(Read("shortv2.mp3"), shortV2);
    EXPECT_EQ(Files(), (QStringList { "shortv2.mp3", "untagged.mp3" }));
}
