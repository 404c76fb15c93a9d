#include "state/Globals.h"
#include "state/Id3Reader.h"
#include "support/TempFolderTest.h"
#include "support/PrintQString.h"

#include <gtest/gtest.h>

namespace {

const QString kMarker = QStringLiteral("\u2211\u2211");
const QString kNoTags = QStringLiteral("No ID3 tags available in this song!");
const QString kNotAvailable = QStringLiteral("<not available>");

QByteArray V1Tag(const QByteArray& title, const QByteArray& artist, const QByteArray& album, char pad)
{
    QByteArray tag("TAG");
    tag += title.leftJustified(30, pad, true);
    tag += artist.leftJustified(30, pad, true);
    tag += album.leftJustified(30, pad, true);
    tag += QByteArray(35, '\0');
    return tag;
}

// An ID3v2 tag header (10 bytes); the size field is never read.
QByteArray V2Header(char version, quint32 claimedSize = 0x1000)
{
    QByteArray header("ID3");
    header += version;
    header += '\0';
    header += '\0';
    for (int shift = 21; shift >= 0; shift -= 7)
        header += char((claimedSize >> shift) & 0x7F);
    return header;
}

// ID3v2.2 frame: 3-byte identifier, 3-byte size, encoding byte, text.
QByteArray Frame22(const char* id, const QByteArray& text, char encoding = '\0')
{
    const int size = int(text.size()) + 1;
    QByteArray frame(id, 3);
    frame += char((size >> 16) & 0xFF);
    frame += char((size >> 8) & 0xFF);
    frame += char(size & 0xFF);
    frame += encoding;
    return frame + text;
}

// ID3v2.3 frame: 4-byte identifier, 4-byte size, 2 flag bytes, encoding byte, text.
QByteArray Frame23(const char* id, const QByteArray& text, char encoding = '\0')
{
    const int size = int(text.size()) + 1;
    QByteArray frame(id, 4);
    frame += char((size >> 24) & 0xFF);
    frame += char((size >> 16) & 0xFF);
    frame += char((size >> 8) & 0xFF);
    frame += char(size & 0xFF);
    frame += QByteArray(2, '\0');
    frame += encoding;
    return frame + text;
}

QByteArray Padding(int count = 64)
{
    return QByteArray(count, '\0');
}

struct TagCase {
    const char* name;
    QByteArray file;
    QString song;
    QString artist;
    QString album;
};

TEST(Id3Reader, ReadsTagsFromBytes)
{
    const QByteArray audio(400, '\x55');
    const QByteArray v22Frames = Frame22("TT2", "Title") + Frame22("TP1", "Artist") + Frame22("TAL", "Album")
        + Frame22("TYE", "2001");
    const QByteArray v23Frames = Frame23("TIT2", "Title") + Frame23("TPE1", "Artist") + Frame23("TALB", "Album")
        + Frame23("TYER", "2001");
    const QByteArray utf16Title = QByteArray::fromHex("feff00540069");

    const TagCase cases[] = {
        { "ID3v1 NUL padded keeps its padding", audio + V1Tag("Song", "Band", "Record", '\0'),
            "Song" + QString(26, QChar(0)), "Band" + QString(26, QChar(0)), "Record" + QString(24, QChar(0)) },
        { "ID3v1 space padded keeps its padding", audio + V1Tag("Song", "Band", "Record", ' '),
            "Song" + QString(26, ' '), "Band" + QString(26, ' '), "Record" + QString(24, ' ') },
        { "ID3v1 blank fields", audio + V1Tag("", "", "", ' '), kNotAvailable, kNotAvailable, kNotAvailable },
        { "ID3v1 NUL fields stay NUL", audio + V1Tag("", "", "", '\0'), QString(30, QChar(0)),
            QString(30, QChar(0)), QString(30, QChar(0)) },
        { "ID3v1 bytes are Latin-1", audio + V1Tag("Caf\xe9", "x", "y", ' '), QString::fromUtf8("Café") + QString(26, ' '),
            "x" + QString(29, ' '), "y" + QString(29, ' ') },
        { "no tag", audio, kNoTags, kNoTags, kNoTags },
        { "shorter than a tag", QByteArray("tiny"), kNoTags, kNoTags, kNoTags },
        { "ID3v2.2 frames followed by a frame", V2Header(2) + v22Frames + Padding(), kMarker + "Title", "Artist",
            "Album" },
        { "ID3v2.2 title last before the padding loses 3 characters",
            V2Header(2) + Frame22("TP1", "Artist") + Frame22("TAL", "Album") + Frame22("TT2", "Title") + Padding(),
            kMarker + "Ti", "Artist", "Album" },
        { "ID3v2.3 frames followed by a frame", V2Header(3) + v23Frames + Padding(), kMarker + "Title", "Artist",
            "Album" },
        { "ID3v2.3 title last before the padding ends at the padding",
            V2Header(3) + Frame23("TPE1", "Artist") + Frame23("TALB", "Album") + Frame23("TIT2", "Title")
                + Padding(),
            kMarker + "Title", "Artist", "Album" },
        { "ID3v2.3 artist last before the padding loses 4 characters",
            V2Header(3) + Frame23("TIT2", "Title") + Frame23("TALB", "Album") + Frame23("TPE1", "Artists")
                + Padding(),
            kMarker + "Title", "Art", "Album" },
        { "ID3v2.3 album last before the padding loses 4 characters",
            V2Header(3) + Frame23("TIT2", "Title") + Frame23("TPE1", "Artist") + Frame23("TALB", "Albums")
                + Padding(),
            kMarker + "Title", "Artist", "Al" },
        { "ID3v2.3 TIT1 before TIT2 gives the TIT1 text",
            V2Header(3) + Frame23("TIT1", "Group") + Frame23("TIT2", "Title") + Frame23("TPE1", "Artist")
                + Frame23("TALB", "Album") + Frame23("TYER", "2001") + Padding(),
            kMarker + "Group", "Artist", "Album" },
        { "ID3v2.3 frames after byte 256 are not found",
            V2Header(3) + Frame23("APIC", QByteArray(400, '\x01')) + v23Frames + Padding(), kMarker + kNotAvailable,
            kNotAvailable, kNotAvailable },
        { "ID3v1 tag at the start goes to the ID3v2 reader", V1Tag("Song", "Band", "Record", ' ') + audio,
            kMarker + kNotAvailable, kNotAvailable, kNotAvailable },
        // A NUL right at the start of a text (UTF-16 big-endian text): the end lies before the
        // start, the text is empty and nothing outside the block is read.
        { "ID3v2.3 UTF-16 title", V2Header(3) + Frame23("TIT2", utf16Title, '\x01') + Frame23("TPE1", "Artist")
                + Frame23("TALB", "Album") + Frame23("TYER", "2001") + Padding(),
            kMarker, "Artist", "Album" },
        // A text running past the block: it is cut at the block's end.
        { "ID3v2.2 text past byte 256", V2Header(2) + Frame22("TT2", QByteArray(400, 'a')),
            kMarker + QString(256 - 10 - 7, 'a'), kNotAvailable, kNotAvailable },
        // A tag that claims far more bytes than the file holds.
        { "oversized claim in a short file", V2Header(3, 0x0FFFFFFF) + Frame23("TIT2", "T"), kMarker + "T",
            kNotAvailable, kNotAvailable },
        { "frame identifier at the very end", V2Header(2) + "TT2", kMarker + kNotAvailable, kNotAvailable,
            kNotAvailable },
        { "frame identifier with a NUL at the very end", V2Header(2) + QByteArray("TT2\0", 4), kMarker,
            kNotAvailable, kNotAvailable },
        { "just the magic", QByteArray("ID3"), kMarker + kNotAvailable, kNotAvailable, kNotAvailable },
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool read = false;
        const Id3Texts texts = Globals::ParseId3Tags(c.file, &read);
        EXPECT_TRUE(read);
        EXPECT_EQ(texts.song, c.song);
        EXPECT_EQ(texts.artist, c.artist);
        EXPECT_EQ(texts.album, c.album);
    }

    bool read = true;
    const Id3Texts none = Globals::ParseId3Tags(QByteArray(), &read);
    EXPECT_FALSE(read);
    EXPECT_TRUE(none.song.isEmpty());
}

class Id3FileTest : public TempFolderTest {
protected:
    void SetUp() override { Globals::ResetAll(); }
    void TearDown() override { Globals::ResetAll(); }
};

TEST_F(Id3FileTest, GetIdTagsFillsTheGlobals)
{
    const QString v2 = Write("v2.mp3",
        V2Header(2) + Frame22("TT2", "Title") + Frame22("TP1", "Artist") + Frame22("TAL", "Album")
            + Frame22("TYE", "2001") + Padding(2000));
    Globals::GetIDtags(v2);
    EXPECT_EQ(Globals::IDsong, kMarker + "Title");
    EXPECT_EQ(Globals::IDartist, "Artist");
    EXPECT_EQ(Globals::IDAlbum, "Album");

    const QString v1 = Write("v1.mp3", QByteArray(1000, '\x55') + V1Tag("Song", "Band", "Record", ' '));
    Globals::GetIDtags(v1);
    EXPECT_EQ(Globals::IDsong, "Song" + QString(26, ' '));
    EXPECT_EQ(Globals::IDAlbum, "Record" + QString(24, ' '));

    Globals::GetIDtags(Write("short.mp3", QByteArray("ab")));
    EXPECT_EQ(Globals::IDsong, kNoTags);
    EXPECT_EQ(Globals::IDartist, kNoTags);

    Globals::GetID2Tags(Write("plain.bin", QByteArray(300, 'p')));
    EXPECT_EQ(Globals::IDAlbum, kNoTags);
}

TEST_F(Id3FileTest, UnreadableFileLeavesNoStaleTexts)
{
    Globals::GetIDtags(Write("v1.mp3", QByteArray(1000, '\x55') + V1Tag("Song", "Band", "Record", ' ')));
    ASSERT_FALSE(Globals::IDsong.isEmpty());

    for (const QString& path : { Path("missing.mp3"), Write("empty.mp3", {}), dir.path() }) {
        SCOPED_TRACE(path.toStdString());
        Globals::IDsong = Globals::IDartist = Globals::IDAlbum = QStringLiteral("previous");
        Globals::GetIDtags(path);
        EXPECT_EQ(Globals::IDsong, "");
        EXPECT_EQ(Globals::IDartist, "");
        EXPECT_EQ(Globals::IDAlbum, "");
    }
}

} // namespace
