/*
 * Checks the writing of ID3v1 and ID3v2 tags at two levels. The Id3WriterBytes tests compare
 * blocks, frames and edited tags in memory with bytes spelled out by hand, while the Id3WriterTest
 * fixture changes real files in a temporary folder and compares tag, audio and file length. Texts
 * are read back through Globals, whose static fields are shared state, so the fixture resets them
 * after each test. Helpers build old tags and recognisable audio, and a scoped process limit makes
 * writes fail, to show that the old bytes survive.
 */
#include "tags/Id3Writer.h"
#include "tags/Id3v2Edit.h"

#include "framework/MacCodes.h"
#include "state/Globals.h"
#include "state/Id3Reader.h"
#include "state/Id3v2Header.h"
#include "support/Mp3Fixtures.h"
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
    // The top bit is set in every byte, which keeps out zeros and ASCII letters. As 7 is odd, the
    // low seven bits run through 128 values before they repeat, so audio shifted by a few bytes no
    // longer compares equal.
    for (int i = 0; i < size; ++i)
        bytes[i] = char(0x80 | ((i * 7 + seed) & 0x7F));
    return bytes;
}

// An ID3v2.3 tag of exactly `length` bytes: a title frame and zero padding.
QByteArray OldV2Tag(int length, const QByteArray& title = "Old title")
{
    // The header's size leaves out its own ten bytes and carries seven bits per byte: a tag of 512
    // bytes declares 502. `length` must be at least 21 plus the title's length, or the padding
    // comes out empty and the tag is longer than asked.
    QByteArray tag("ID3\x03\x00\x00", 6);
    tag.append(SyncSafeBytes(quint32(length - 10)));
    tag.append("TIT2");
    // The size counts the encoding byte in front of the text: the nine characters of "Old title"
    // give 10. Just the low byte is filled in, so the title must stay below 255 bytes; below 127
    // the same bytes are also a valid ID3v2.4 size, which the footer test relies on.
    const int size = title.size() + 1;
    tag.append(QByteArray("\0\0\0", 3)).append(char(size)).append(QByteArray("\0\0\0", 3));
    tag.append(title);
    tag.append(QByteArray(length - tag.size(), '\0'));
    return tag;
}

QByteArray V1Tag(const QByteArray& title)
{
    // The fields add up to 3 + 30 + 30 + 30 + 4 + 30 + 1 = 128 bytes. The artist is filled with
    // spaces where the others use zeros, so a test can tell a kept field from one that was written
    // again.
    QByteArray tag("TAG");
    tag.append(title.leftJustified(30, '\0', true));
    tag.append(QByteArray("Old artist").leftJustified(30, ' '));
    tag.append(QByteArray("Old album").leftJustified(30, '\0'));
    tag.append("1999");
    tag.append(QByteArray("A comment").leftJustified(30, '\0'));
    tag.append(char(17));
    return tag;
}

// The texts the tag reader gives for a file.
Id3Texts ReadBack(const QString& path)
{
    Globals::GetIDtags(path);
    return { Globals::IDsong, Globals::IDartist, Globals::IDAlbum };
}

class Id3WriterTest : public TempFolderTest {
protected:
    // Without the reset, texts read in one test would still stand in Globals when the next one
    // starts and could hide a read that found nothing.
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
    // The comment is exactly 30 characters, so it fills its field with no closing zero and the
    // number 12 follows directly at offset 127.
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
    // The lengths lie on both sides of the field's 30 bytes: 29 letters leave one zero, 30 fill it
    // without a terminator, 31 and 34 lose their tail.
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
    // An ID3v2.2 frame has a three-letter id and a plain three-byte size, with no flags. The
    // fourth byte of these literals is the encoding byte, which the size counts: 20 letters give
    // 0x15 = 21, and the 46 characters of the last text give 0x2f = 47.
    expected.append("TT2").append(QByteArray("\0\0\x15\0", 4)).append(title);
    expected.append("TP1").append(QByteArray("\0\0\x04\0", 4)).append("Art");
    expected.append("TAL").append(QByteArray("\0\0\x04\0", 4)).append("Alb");
    expected.append("TYE").append(QByteArray("\0\0\x05\0", 4)).append(" n/a");
    expected.append("TCO").append(QByteArray("\0\0\x05\0", 4)).append("(12)");
    expected.append("TSS").append(QByteArray("\0\0\x2f\0", 4))
        .append("ORVEL Zerezezoro Player 1.8/ID3-tag Editor 1.5");
    EXPECT_EQ(frames, expected);

    // The frames take 122 bytes, so zeros fill the area up to 256 and the tag is 266 with its
    // header. At seven bits per byte the declared 256 is 2 * 128, written 00 00 02 00.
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
    // Three frames of 6 + 201 bytes and 75 bytes of fixed ones make 696, past the 256 that short
    // texts are padded to, so the tag is 706 bytes long and has no padding.
    EXPECT_GT(frames.size(), 256);
    EXPECT_EQ(tag.size(), 10 + frames.size());
    EXPECT_EQ(tag.mid(6, 4), SyncSafeBytes(quint32(frames.size())));
}

TEST(Id3WriterBytes, TextFramesTakeTheEncodingTheirTextNeeds)
{
    struct Case {
        const char* id;
        QString text;
        int version;
        QByteArray frame;
    };
    // In versions 2 and 3 the euro sign takes encoding 1, the byte order mark FF FE and
    // little-endian UTF-16, so the size is 1 + 2 + 2 = 5. Version 4 takes encoding 3, UTF-8, with
    // size 1 + 3 = 4. The 200 letters check the seven-bit sizes of version 4: 201 = 1 * 128 + 73
    // gives 01 49. An empty text still gives a frame, whose one content byte is the encoding.
    const Case cases[] = {
        { "TT2", "Ab", 2, QByteArray("TT2\0\0\x03\0Ab", 9) },
        { "TIT2", QStringLiteral("\u00e9"), 3, QByteArray("TIT2\0\0\0\x02\0\0\0\xe9", 12) },
        { "TIT2", QStringLiteral("\u20ac"), 3, QByteArray("TIT2\0\0\0\x05\0\0\x01\xff\xfe\xac\x20", 15) },
        { "TP1", QStringLiteral("\u20ac"), 2, QByteArray("TP1\0\0\x05\x01\xff\xfe\xac\x20", 11) },
        { "TALB", QStringLiteral("\u20ac"), 4, QByteArray("TALB\0\0\0\x04\0\0\x03\xe2\x82\xac", 14) },
        { "TALB", QString(200, 'a'), 4, QByteArray("TALB\0\0\x01\x49\0\0\0", 11) + QByteArray(200, 'a') },
        { "TIT2", "", 3, QByteArray("TIT2\0\0\0\x01\0\0\0", 11) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Id3Writer::V2TextFrame(c.id, c.text, c.version), c.frame) << c.frame.toHex().constData();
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
    EXPECT_EQ(first.song, "First");
    EXPECT_EQ(first.artist, "Someone");
    EXPECT_EQ(first.album, "Record");

    // The last 128 bytes now begin with "TAG", so this write replaces them; a second block
    // appended would give 5256 bytes.
    ASSERT_EQ(Id3Writer::OverwriteV1(path, { "Second", "Other", "Disc" }), Outcome::Written);
    bytes = Read("song.mp3");
    ASSERT_EQ(bytes.size(), 5128);
    EXPECT_EQ(bytes.left(5000), audio);
    EXPECT_EQ(ReadBack(path).song, "Second");
    EXPECT_EQ(ReadBack(path).album, "Disc");
}

TEST_F(Id3WriterTest, OverwriteNeverWritesOverAudioThatIsNoTag)
{
    // The tag was read earlier but is gone now (or the file is shorter than a block): the new
    // block is appended and every audio byte stays.
    for (const int size : { 5000, 60 }) {
        // With 60 bytes of audio, the place 128 bytes before the end would lie before the start of
        // the file, so there is no block to look at.
        const QByteArray audio = Audio(size);
        const QString path = Write(QStringLiteral("gone%1.mp3").arg(size), audio);
        ASSERT_EQ(Id3Writer::OverwriteV1(path, { "T", "A", "B" }), Outcome::Written);
        const QByteArray bytes = ReadBytes(path);
        EXPECT_EQ(bytes.size(), size + 128);
        EXPECT_EQ(bytes.left(size), audio);
        EXPECT_EQ(bytes.right(128), Id3Writer::V1Block({ "T", "A", "B" }));
    }
}

TEST_F(Id3WriterTest, V2TagIsEditedInPlaceInItsOwnVersion)
{
    const QByteArray audio = Audio(3000);
    const QString path = Write("v2.mp3", OldV2Tag(512) + audio);
    // The tag has 502 bytes behind its header and the three new frames take 61, so neither the
    // tag's length nor the place of the audio has to change.
    ASSERT_EQ(Id3Writer::WriteV2(path, { "New title", "New artist", "New album" }), Outcome::Written);
    const QByteArray bytes = Read("v2.mp3");
    ASSERT_EQ(bytes.size(), 512 + 3000);
    // The 502 bytes are 3 * 128 + 118, written 03 76. The version stays 3, since frame headers are
    // laid out by version and kept frames would be misread under another one.
    EXPECT_EQ(bytes.left(10), QByteArray("ID3\x03\0\0\0\0\x03\x76", 10));
    // The title takes its frame's place; the artist and album the tag lacked go in front.
    const QByteArray frames = Id3Writer::V2TextFrame("TPE1", "New artist", 3)
        + Id3Writer::V2TextFrame("TALB", "New album", 3) + Id3Writer::V2TextFrame("TIT2", "New title", 3);
    EXPECT_EQ(bytes.mid(10, frames.size()), frames);
    EXPECT_EQ(bytes.mid(10 + frames.size(), 502 - frames.size()), QByteArray(502 - frames.size(), '\0'));
    EXPECT_EQ(bytes.mid(512), audio);
    const Id3Texts back = ReadBack(path);
    // The reader puts V2Marker in front of a title that came from an ID3v2 tag, so the comparison
    // also shows which kind of tag was read.
    EXPECT_EQ(back.song, Id3Texts::V2Marker() + "New title");
    EXPECT_EQ(back.artist, "New artist");
    EXPECT_EQ(back.album, "New album");

    // Only the changed field is written; nothing at all when none changed.
    Texts albumOnly { "ignored", "ignored", "Other album" };
    // `changed` is a set of field bits. Texts left as built have their three fields written, so a
    // partial edit must set it; "ignored" would turn up in the title read back if the bits were
    // not honoured.
    albumOnly.changed = Id3Writer::Album;
    ASSERT_EQ(Id3Writer::WriteV2(path, albumOnly), Outcome::Written);
    EXPECT_EQ(ReadBack(path).song, Id3Texts::V2Marker() + "New title");
    EXPECT_EQ(ReadBack(path).album, "Other album");
    const QByteArray before = Read("v2.mp3");
    Texts nothing { "x", "y", "z" };
    nothing.changed = 0;
    // An edit with no field set still counts as Written.
    ASSERT_EQ(Id3Writer::WriteV2(path, nothing), Outcome::Written);
    EXPECT_EQ(Read("v2.mp3"), before);
}

TEST_F(Id3WriterTest, TooShortV2TagMakesTheFileGrow)
{
    const QByteArray audio = Audio(4000);
    const QString path = Write("short.mp3", OldV2Tag(100) + audio);
    const QString text(40, QLatin1Char('t'));
    // Three frames of 10 + 41 bytes need 153, and the 100-byte tag has 90 behind its header. The
    // tag is rebuilt with 256 bytes of padding, 419 in all, and the audio moves back by 319.
    ASSERT_EQ(Id3Writer::WriteV2(path, { text, text, text }), Outcome::Written);
    const QByteArray bytes = Read("short.mp3");
    const qint64 tagLength = Globals::Id3v2TagLength(bytes, bytes.size());
    EXPECT_EQ(tagLength, 10 + 3 * (10 + 41) + 256);
    EXPECT_EQ(bytes.mid(tagLength), audio);
    EXPECT_EQ(ReadBack(path).song, Id3Texts::V2Marker() + text);
}

TEST_F(Id3WriterTest, NewTagGoesInFrontOfFilesWithoutAnOldOne)
{
    // A file taken for ID3v2 because it starts with "TAG"; and one whose header claims a tag
    // longer than the whole file (nothing of it is taken for tag and lost).
    const QByteArray startsWithTag = "TAG" + Audio(700);
    // The size bytes 7f 7f 7f say 2,097,151 in a file of 910 bytes. Taken at their word, they
    // would make the whole file count as old tag.
    QByteArray lyingHeader("ID3\x03\0\0\0\x7f\x7f\x7f", 10);
    lyingHeader.append(Audio(900));
    for (const QByteArray& old : { startsWithTag, lyingHeader }) {
        const QString path = Write("front.mp3", old);
        ASSERT_EQ(Id3Writer::WriteV2(path, { "T", "A", "B" }), Outcome::Written);
        const QByteArray bytes = Read("front.mp3");
        EXPECT_EQ(bytes.size(), 266 + old.size());
        // No tag that can be edited was found, so a new ID3v2.2 tag of 10 + 256 bytes goes in
        // front and the old bytes follow unchanged, the false header included.
        EXPECT_EQ(bytes.left(266), Id3Writer::V22NewTag({ "T", "A", "B" }));
        EXPECT_EQ(bytes.mid(266), old);
    }
}

TEST_F(Id3WriterTest, OnlyTheV2TagChangesInAFileWithBothTags)
{
    const QByteArray v1 = V1Tag("Old v1 title");
    const QString path = Write("both.mp3", OldV2Tag(300) + Audio(2000) + v1);
    ASSERT_EQ(Id3Writer::WriteV2(path, { "New", "Artist", "Album" }), Outcome::Written);
    const QByteArray bytes = Read("both.mp3");
    EXPECT_EQ(bytes.size(), 300 + 2000 + 128);
    EXPECT_EQ(bytes.right(128), v1);
    // The ID3v1 block still says "Old v1 title", so this also shows that the ID3v2 tag comes first
    // for the reader.
    EXPECT_EQ(ReadBack(path).song, Id3Texts::V2Marker() + "New");
}

TEST_F(Id3WriterTest, V2FooterIsDroppedAndItsPlaceKept)
{
    QByteArray tag = OldV2Tag(400);
    // Version 4 with the flag 0x10 announces a ten-byte footer, a copy of the header that begins
    // with "3DI". The declared size does not count it: 390, written 03 06, for a tag that takes 10
    // + 390 + 10 = 410 bytes.
    tag[3] = 4;
    tag[5] = 0x10;
    const QByteArray footer("3DI\x04\0\x10\0\0\x03\x06", 10);
    const QByteArray audio = Audio(1000);
    const QString path = Write("footer.mp3", tag + footer + audio);
    ASSERT_EQ(Id3Writer::WriteV2(path, { "T", "A", "B" }), Outcome::Written);
    const QByteArray bytes = Read("footer.mp3");
    EXPECT_EQ(bytes.size(), 410 + 1000);
    EXPECT_EQ(bytes.left(6), QByteArray("ID3\x04\0\0", 6));
    // With the flag cleared, the footer's ten bytes count as part of the tag's body: the size goes
    // from 390 to 400 and the audio still starts at 410.
    EXPECT_EQ(bytes.mid(6, 4), SyncSafeBytes(400));
    EXPECT_EQ(ReadBack(path).artist, "A");
    EXPECT_EQ(bytes.mid(410), audio);
}

TEST_F(Id3WriterTest, TextsUpToFiftyBytesComeBackUnchanged)
{
    // Eight repeats are 48 characters, so left(50) cuts nothing here. The accented letter fits ISO
    // 8859-1 and takes one byte, so the title is 48 bytes; the artist reaches the full 50.
    const QString title = QStringLiteral("T\u00e9tel ").repeated(8).left(50);
    const QString artist(50, QLatin1Char('a'));
    const QString album = QStringLiteral("An album");
    const QString path = Write("fifty.mp3", OldV2Tag(1024) + Audio(500));
    ASSERT_EQ(Id3Writer::WriteV2(path, { title, artist, album }), Outcome::Written);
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
    // Three frames of 61 bytes do not fit into the 54 behind the old header, which forces the file
    // to be rewritten at a new length. That is where type, creator and permissions could get lost.
    const QString text(50, QLatin1Char('x'));
    ASSERT_EQ(Id3Writer::WriteV2(path, { text, text, text }), Outcome::Written);
    EXPECT_EQ(Read("codes.mp3").size(), 10 + 3 * 61 + 256 + 800);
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
        EXPECT_EQ(Id3Writer::WriteV2(path, texts), Outcome::NotWritten) << path.toStdString();
    }
    // A failed append must not create missing.mp3 either. The folder made above does exist, but
    // Files() does not list it.
    EXPECT_EQ(Files(), QStringList());
}

// A failing disk: the process may not make any file longer than it is now.
class FileSizeLimit {
public:
    // The limit holds for the whole process, so the object should live just around the writes
    // under test.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // Crossing the limit raises SIGXFSZ, whose default action ends the process. With the
        // signal ignored, the write fails with an error instead, which the writer can report.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Just the soft limit is lowered. A process without privileges cannot raise a hard limit
        // again once it is lowered, so the destructor could not restore the old value.
        rlimit limit { bytes, m_old.rlim_max };
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        // The handler comes back after the limit, so the signal's default action cannot strike
        // while the low limit still holds.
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
        // The limit is 3100 bytes. A block would take the untagged file from 3000 to 3128, so up
        // to 100 bytes may land before the write fails, and they must be gone afterwards. The
        // ID3v2 edit needs 10 + 183 + 256 + 3000 = 3449 bytes.
        FileSizeLimit limit(shortV2.size());
        EXPECT_EQ(Id3Writer::AppendV1(untaggedPath, { "T", "A", "B" }), Outcome::NotWritten);
        EXPECT_EQ(Id3Writer::OverwriteV1(untaggedPath, { "T", "A", "B" }), Outcome::NotWritten);
        const QString text(50, QLatin1Char('x'));
        EXPECT_EQ(Id3Writer::WriteV2(shortPath, { text, text, text }), Outcome::NotWritten);
    }
    EXPECT_EQ(Read("untagged.mp3"), untagged);
    EXPECT_EQ(Read("shortv2.mp3"), shortV2);
    EXPECT_EQ(Files(), (QStringList { "shortv2.mp3", "untagged.mp3" }));
}

TEST_F(Id3WriterTest, V1EditKeepsYearCommentGenreAndUnchangedFields)
{
    const QByteArray audio = Audio(2000);
    const QByteArray old = V1Tag("Old v1 title");
    const QString path = Write("v1.mp3", audio + old);
    Texts texts { QStringLiteral("New \u00e9"), "never", "" };
    // The artist has a text but no bit, so its old field stays, spaces included. The album has its
    // bit and an empty text, which clears the field to zeros: an empty text is not the same as an
    // unchanged one.
    texts.changed = Id3Writer::Title | Id3Writer::Album;
    ASSERT_EQ(Id3Writer::OverwriteV1(path, texts), Outcome::Written);
    const QByteArray bytes = Read("v1.mp3");
    ASSERT_EQ(bytes.size(), 2128);
    EXPECT_EQ(bytes.left(2000), audio);
    // V1Block would put zeros in the year, its own text in the comment and 12 in the last byte, so
    // an existing block has to be patched, not built anew.
    const QByteArray block = bytes.right(128);
    EXPECT_EQ(block.mid(3, 30), QByteArray("New \xe9").leftJustified(30, '\0'));
    EXPECT_EQ(block.mid(33, 30), old.mid(33, 30));
    EXPECT_EQ(block.mid(63, 30), QByteArray(30, '\0'));
    EXPECT_EQ(block.mid(93), old.mid(93));   // year, comment, genre
    EXPECT_EQ(ReadBack(path).song, QStringLiteral("New \u00e9"));
}

// A tag whose header declares 64 KB while its frames and padding take 40 bytes: the audio
// frames inside the declared area are never written over.
TEST_F(Id3WriterTest, BytesInsideTheDeclaredSizeThatAreNoFramesOrPaddingStay)
{
    QByteArray tag("ID3\x03\0\0", 6);
    // The title frame ends at byte 31 and the zeros at 40. The bytes after them have their top bit
    // set, so they can be neither a frame id nor padding, though many of them lie inside the
    // declared area.
    tag.append(SyncSafeBytes(65536));
    tag.append(Id3Writer::V2TextFrame("TIT2", "Orig Title", 3));
    tag.append(QByteArray(40 - tag.size(), '\0'));
    const QByteArray rest = Audio(100'000);
    const QString path = Write("declared.mp3", tag + rest);

    // A shorter text fits into the 40 bytes: the tag now declares what it holds.
    Texts shorter { "Short", {}, {} };
    shorter.changed = Id3Writer::Title;
    // The new title frame of 11 + 5 bytes ends at 26 and zeros fill up to 40. The declared size
    // drops from 65536 to 30, so the audio no longer counts as tag.
    ASSERT_EQ(Id3Writer::WriteV2(path, shorter), Outcome::Written);
    QByteArray bytes = Read("declared.mp3");
    EXPECT_EQ(bytes.size(), 40 + rest.size());
    EXPECT_EQ(Globals::Id3v2TagLength(bytes, bytes.size()), 40);
    EXPECT_EQ(bytes.mid(40), rest);
    EXPECT_EQ(ReadBack(path).song, Id3Texts::V2Marker() + "Short");

    // A new album does not fit: the file grows in front of those bytes.
    Texts album { {}, {}, "New Album" };
    album.changed = Id3Writer::Album;
    // Header, title and album need 10 + 16 + 20 = 46 bytes, six more than the 40 there are.
    ASSERT_EQ(Id3Writer::WriteV2(path, album), Outcome::Written);
    bytes = Read("declared.mp3");
    const qint64 tagLength = Globals::Id3v2TagLength(bytes, bytes.size());
    EXPECT_EQ(bytes.mid(tagLength), rest);
    EXPECT_EQ(ReadBack(path).song, Id3Texts::V2Marker() + "Short");
    EXPECT_EQ(ReadBack(path).album, "New Album");
}

TEST(Id3WriterBytes, EditsEveryVersionAndLayout)
{
    const QByteArray audio = Audio(500);
    // Wraps a body in an ID3v2.3 header whose sixth byte takes the flags: 0x80 for
    // unsynchronisation, 0x40 for an extended header.
    const auto v23 = [](const QByteArray& body, char flags) {
        QByteArray tag("ID3\x03\0", 5);
        tag.append(flags).append(SyncSafeBytes(quint32(body.size()))).append(body);
        return tag;
    };
    const QByteArray pictureBody = QByteArray("\0image/jpeg\0\x03\0", 14) + QByteArray::fromHex("ffd8ffe0ff00");
    const QByteArray picture = QByteArray("APIC\0\0\0", 7) + char(pictureBody.size()) + QByteArray(2, '\0')
        + pictureBody;
    QByteArray unsynced;   // the picture bytes FF E0 are written FF 00 E0, FF 00 as FF 00 00
    // The picture's size byte still says 20, although three inserted zeros make its body 23 bytes
    // in the file: in version 3 the sizes count the bytes before unsynchronisation. An edit must
    // undo it before it walks the frames, or it would look for the title three bytes too early.
    for (const char c : picture + Id3Writer::V2TextFrame("TIT2", "Unsynced", 3)) {
        unsynced += c;
        if (c == '\xFF')
            unsynced += '\0';
    }
    // A size of 10 that leaves itself out, flags that announce the CRC, a padding size of zero and
    // the CRC: 14 bytes in front of the first frame.
    const QByteArray crcHeader = QByteArray::fromHex("0000000a" "8000" "00000000" "12345678");
    // The size 301 is written 02 2d at seven bits per byte. Read as a plain number that is 557,
    // which would run past the end of the tag.
    const QByteArray longArtist = Id3Writer::V2TextFrame("TPE1", QString(300, 'a'), 4);

    struct Case {
        const char* name;
        QByteArray tag;
        int version;
        QString title;    // the title read back: kept from the old tag
        QByteArray kept;  // a frame that must be found unchanged
    };
    // The CRC check after the loop picks its row by index 2, so a new row belongs at the end.
    const Case cases[] = {
        { "2.2", Id3Writer::V22Tag({ "Title", "Artist", "Album" }, 300), 2, "Title",
            Id3Writer::V2TextFrame("TYE", " n/a", 2) },
        { "2.3 unsynchronised", v23(unsynced + QByteArray(20, '\0'), '\x80'), 3, "Unsynced", picture },
        { "2.3 extended header with a CRC", v23(crcHeader + Id3Writer::V2TextFrame("TIT2", "Crc", 3)
                + QByteArray(30, '\0'), '\x40'),
            3, "Crc", Id3Writer::V2TextFrame("TIT2", "Crc", 3) },
        { "2.4 sizes past 127", QByteArray("ID3\x04\0\0", 6) + SyncSafeBytes(quint32(longArtist.size() + 40))
                + Id3Writer::V2TextFrame("TIT2", "Four", 4) + longArtist + QByteArray(40 - 15, '\0'),
            4, "Four", longArtist },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texts album { {}, {}, QStringLiteral("\u00c9p\u00e9e \u2605") };
        album.changed = Id3Writer::Album;
        const QByteArray file = c.tag + audio;
        const std::optional<Id3Writer::V2Edit> edit = Id3Writer::EditV2Tag(file, file.size(), album);
        ASSERT_TRUE(edit.has_value());
        EXPECT_EQ(edit->tag.at(3), char(c.version));
        // The picture's FF 00 is now written plain; were the flag still set, a reader would drop
        // that zero.
        EXPECT_EQ(edit->tag.at(5) & 0x80, 0);   // not unsynchronised
        EXPECT_TRUE(edit->tag.contains(c.kept));
        const Id3Texts back = Globals::ParseId3v2Block(edit->tag);
        EXPECT_EQ(back.song, Id3Texts::V2Marker() + c.title);
        EXPECT_EQ(back.album, album.album);
        // `replaces` counts the bytes at the front of the file that give way to the new tag. Here
        // it covers the whole old tag, padding included, so the audio alone is left.
        EXPECT_EQ(file.mid(edit->replaces), audio);
    }
    // The CRC, which would no longer match, goes with its extended header.
    const QByteArray crcFile = cases[2].tag + audio;
    EXPECT_FALSE(Id3Writer::EditV2Tag(crcFile, crcFile.size(), { "T", "A", "B" })->tag.contains(crcHeader));
    // Nothing to edit: no header, an unknown version, a size past the end of the file.
    for (const QByteArray& file : { audio, QByteArray("ID3\x05\0\0\0\0\0\x10", 10) + audio,
             QByteArray("ID3\x03\0\0\0\x7f\0\0", 10) + audio }) {
        EXPECT_FALSE(Id3Writer::EditV2Tag(file, file.size(), { "T", "A", "B" }).has_value());
    }
}

// A frame that holds nothing stops the tag reader, which then misses every frame after it:
// an edit leaves such frames out, so that the texts behind them read back.
TEST(Id3WriterBytes, FramesThatStopTheReaderAreLeftOut)
{
    const QByteArray audio = Audio(300);
    struct Case {
        const char* name;
        QByteArray stopper;
    };
    const Case cases[] = {
        { "size 0", QByteArray("TRCK\0\0\0\0\0\0", 10) },
        // The flags announce a four-byte data length, but the frame holds only three bytes.
        { "data length indicator", QByteArray("TRCK\0\0\0\x03\0\x01" "abc", 13) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old artist sits behind the stopper. A replaced frame keeps its place, so the new
        // artist would go unread if the stopper stayed, while the title in front would still be
        // found.
        const QByteArray body = Id3Writer::V2TextFrame("TIT2", "Kept", 4) + c.stopper
            + Id3Writer::V2TextFrame("TPE1", "Old artist", 4) + QByteArray(20, '\0');
        const QByteArray file = QByteArray("ID3\x04\0\0", 6) + SyncSafeBytes(quint32(body.size())) + body + audio;
        Texts artist { {}, QStringLiteral("New \u00e4rtist"), {} };
        artist.changed = Id3Writer::Artist;
        const std::optional<Id3Writer::V2Edit> edit = Id3Writer::EditV2Tag(file, file.size(), artist);
        ASSERT_TRUE(edit.has_value());
        EXPECT_FALSE(edit->tag.contains(c.stopper));
        const Id3Texts back = Globals::ParseId3v2Block(edit->tag);
        EXPECT_EQ(back.song, Id3Texts::V2Marker() + QStringLiteral("Kept"));
        EXPECT_EQ(back.artist, artist.artist);
        EXPECT_EQ(file.mid(edit->replaces), audio);
    }
}

// Every file of a common encoder: an edit of the album leaves every other frame, the ID3v1
// block and every audio byte as they were; an edit of all three texts reads back.
TEST_F(Id3WriterTest, EditsKeepEverythingElseInFilesOfCommonEncoders)
{
    for (const Mp3Fixture& f : Mp3Fixtures::All()) {
        SCOPED_TRACE(f.name);
        const QString path = Mp3Fixtures::CopyTo(f.kind, dir.path());
        ASSERT_FALSE(path.isEmpty());
        const QByteArray old = ReadBytes(path);
        const std::vector<QByteArray> oldFrames = Mp3Fixtures::TagFrames(old);

        Texts album { {}, {}, "New Album" };
        album.changed = Id3Writer::Album;
        ASSERT_EQ(Id3Writer::WriteV2(path, album), Outcome::Written);
        QByteArray bytes = ReadBytes(path);
        EXPECT_EQ(Mp3Fixtures::Audio(bytes, f.hasV1), Mp3Fixtures::Audio(old, f.hasV1));
        if (f.hasV1)
            EXPECT_EQ(bytes.right(128), old.right(128));
        Globals::GetIDtags(path);
        EXPECT_EQ(Globals::IDAlbum, "New Album");
        if (f.title.isEmpty()) {   // no tag: a new ID3v2.2 tag in front of all the bytes
            // Just the size of this tag is used. Its frames come to 105 bytes, below the 256 they
            // are padded to, so the tag takes 266 bytes and the old file must follow from there.
            EXPECT_EQ(bytes.mid(Id3Writer::V22NewTag({ "", "", "New Album" }).size()), old);
            continue;
        }
        EXPECT_EQ(Globals::IDsong, Id3Texts::V2Marker() + f.title);
        EXPECT_EQ(Globals::IDartist, f.artist);
        const std::vector<QByteArray> frames = Mp3Fixtures::TagFrames(bytes);
        // An equal count shows that the new album took the place of the old frame and was not
        // added next to it.
        ASSERT_EQ(frames.size(), oldFrames.size());
        for (size_t i = 0; i < frames.size(); ++i) {
            if (!oldFrames[i].startsWith("TALB"))
                EXPECT_EQ(frames[i], oldFrames[i]) << oldFrames[i].left(4).constData();
        }

        // The second edit runs on the result of the first. The title needs Unicode, the artist
        // fits ISO 8859-1 and the album is emptied, so one tag has to hold texts of different
        // encodings.
        const Texts all { QStringLiteral("\u65b0\u3057\u3044 Title"), QStringLiteral("Zo\u00eb"), "" };
        ASSERT_EQ(Id3Writer::WriteV2(path, all), Outcome::Written);
        bytes = ReadBytes(path);
        EXPECT_EQ(Mp3Fixtures::Audio(bytes, f.hasV1), Mp3Fixtures::Audio(old, f.hasV1));
        Globals::GetIDtags(path);
        EXPECT_EQ(Globals::IDsong, Id3Texts::V2Marker() + all.title);
        EXPECT_EQ(Globals::IDartist, all.artist);
        EXPECT_EQ(Globals::IDAlbum, "");
        // Pictures, years and genres must survive both edits byte for byte, frame header included.
        // They are searched for by content, so their place in the tag may change.
        for (const QByteArray& frame : oldFrames) {
            if (frame.startsWith("APIC") || frame.startsWith("TYER") || frame.startsWith("TCON"))
                EXPECT_TRUE(bytes.contains(frame)) << frame.left(4).constData();
        }
    }
}
