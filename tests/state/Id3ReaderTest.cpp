/*
 * Checks how song, artist and album are read from ID3v1 and ID3v2 tags. Small builders put tags
 * together byte by byte, so a test can also make broken, truncated or oversized ones. Most tests
 * hand such bytes to ParseId3Tags and compare the three returned texts; the file tests write them
 * to disk and look at what GetIDtags leaves in Globals. Reading has to keep to the sizes in the
 * headers without trusting them, so the tests also check the computed lengths and the memory used.
 */
#include "state/Globals.h"
#include "state/Id3Reader.h"
#include "state/Id3v2Header.h"
#include "support/PeakMemory.h"
#include "support/PrintQString.h"
#include "support/TagFixtures.h"
#include "support/TempFolderTest.h"

#include <gtest/gtest.h>

namespace {

// Stands in front of the song text when the ID3v2 reader supplied it, even if that tag has no
// title. Artist and album do not get it.
const QString kMarker = QStringLiteral("\u2211\u2211");
// Fills all three texts when the bytes were read but hold neither kind of tag. A tag that merely
// lacks one field gives kNotAvailable for that field.
const QString kNoTags = QStringLiteral("No ID3 tags available in this song!");
const QString kNotAvailable = QStringLiteral("<not available>");

// Builds the fixed 128 bytes of an ID3v1 tag: 3 for the magic, three fields of 30, and 35 for the
// rest. The pad character matters, because the reader cuts a field at a NUL but keeps trailing
// spaces.
QByteArray V1Tag(const QByteArray& title, const QByteArray& artist, const QByteArray& album, char pad)
{
    QByteArray tag("TAG");
    // The last argument cuts texts longer than 30 bytes, so the fields after them keep their
    // places.
    tag += title.leftJustified(30, pad, true);
    tag += artist.leftJustified(30, pad, true);
    tag += album.leftJustified(30, pad, true);
    tag += QByteArray(35, '\0');
    return tag;
}

// An ID3v2 tag header (10 bytes).
QByteArray V2Header(char version, quint32 claimedSize = 0x1000, char flags = 0)
{
    QByteArray header("ID3");
    header += version;
    header += '\0';
    header += flags;
    // The size is spread over four bytes with seven bits each, high bits first. The default 0x1000
    // becomes 00 00 20 00. The top bit of each byte stays clear, which is what makes the size
    // valid to the reader.
    for (int shift = 21; shift >= 0; shift -= 7)
        header += char((claimedSize >> shift) & 0x7F);
    return header;
}

// ID3v2.2 frame: 3-byte identifier, 3-byte size, encoding byte, text.
QByteArray Frame22(const char* id, const QByteArray& text, char encoding = '\0')
{
    // The size counts the encoding byte but not the six bytes of identifier and size, so "Title"
    // gives 6.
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
    // Again the encoding byte is counted and the ten header bytes are not. This version uses all
    // eight bits of each size byte.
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

// ID3v2.4 frame: as in 2.3, but the size has seven bits per byte.
QByteArray Frame24(const char* id, const QByteArray& text, char encoding)
{
    const int size = int(text.size()) + 1;
    QByteArray frame(id, 4);
    // A text of 300 bytes has size 301, written 00 00 02 2D; in version 2.3 the same size would be
    // 00 00 01 2D. Sizes up to 127 look alike in both, so it takes a longer text to tell them
    // apart.
    for (int shift = 21; shift >= 0; shift -= 7)
        frame += char((size >> shift) & 0x7F);
    frame += QByteArray(2, '\0');
    frame += encoding;
    return frame + text;
}

// A whole tag: header with the body's true size, then the body.
QByteArray Tag(char version, const QByteArray& body, char flags = 0)
{
    // The size leaves out the ten header bytes. A body that is to be unsynchronised must be so
    // before it comes here, so that the inserted zeros are counted.
    return V2Header(version, quint32(body.size()), flags) + body;
}

// Unsynchronisation: a zero byte after every 0xFF.
QByteArray Unsynchronised(const QByteArray& bytes)
{
    // For example ff e0 ff 00 ff becomes ff 00 e0 ff 00 00 ff 00. The reader has to drop the
    // inserted zeros and keep the one that was there before.
    QByteArray out;
    for (const char c : bytes) {
        out += c;
        // Both sides are of type char, so this works whether or not char is signed.
        if (c == '\xFF')
            out += '\0';
    }
    return out;
}

// Zero bytes cannot begin a frame identifier, so they tell the reader that the frames have ended.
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
    // Filler that contains neither "TAG" nor "ID3", and is long enough that an ID3v1 tag placed
    // after it is not at the start of the file.
    const QByteArray audio(400, '\x55');
    // The year frame is not one of the three texts; it stands last to show that further frames do
    // no harm.
    const QByteArray v22Frames = Frame22("TT2", "Title") + Frame22("TP1", "Artist") + Frame22("TAL", "Album")
        + Frame22("TYE", "2001");
    const QByteArray v23Frames = Frame23("TIT2", "Title") + Frame23("TPE1", "Artist") + Frame23("TALB", "Album")
        + Frame23("TYER", "2001");
    // The characters take one, two and three bytes in UTF-8, and their UTF-16 bytes include zeros,
    // so a wrong decoder or a search for a NUL would show.
    const QString cafe = QString::fromUtf8("Caf\u00e9 \u00e5\u00e4 \u0416\u4e2d");
    // The mark ff fe announces little-endian text, while utf16() gives the machine's own byte
    // order, so the two agree on a little-endian machine.
    const QByteArray utf16Bom = QByteArray::fromHex("fffe") + QByteArray(reinterpret_cast<const char*>(cafe.utf16()),
        cafe.size() * 2);
    QByteArray utf16BigEndian;
    // One operand has to be a QByteArray: adding two chars would give their sum as a number
    // instead of two bytes.
    for (const QChar c : cafe)
        utf16BigEndian += char(c.unicode() >> 8) + QByteArray(1, char(c.unicode() & 0xFF));
    const QByteArray longTitle(300, 'L');
    // An extended header of version 2.3: its size (6), two flag bytes, the padding size.
    const QByteArray extended23 = QByteArray::fromHex("00000006") + QByteArray(6, '\0');

    // Missing and empty differ: a frame with empty text leaves the marker alone, while an absent
    // title frame gives the marker and kNotAvailable. In ID3v1 a field of spaces counts as not
    // available, one of NULs as empty. The flag byte is 40 for an extended header, 80 for
    // unsynchronisation and C0 for both. In the cut-off case two of the five letters are missing,
    // which leaves "Tit".
    const TagCase cases[] = {
        { "ID3v1 NUL padding is cut", audio + V1Tag("Song", "Band", "Record", '\0'), "Song", "Band", "Record" },
        { "ID3v1 space padded keeps its padding", audio + V1Tag("Song", "Band", "Record", ' '),
            "Song" + QString(26, ' '), "Band" + QString(26, ' '), "Record" + QString(24, ' ') },
        { "ID3v1 blank fields", audio + V1Tag("", "", "", ' '), kNotAvailable, kNotAvailable, kNotAvailable },
        { "ID3v1 NUL fields are empty", audio + V1Tag("", "", "", '\0'), "", "", "" },
        { "ID3v1 text after a NUL is not read", audio + V1Tag(QByteArray("Ab\0cd", 5), "x", "y", '\0'), "Ab", "x",
            "y" },
        { "ID3v1 bytes are Latin-1", audio + V1Tag("Caf\xe9", "x", "y", ' '), QString::fromUtf8("Café") + QString(26, ' '),
            "x" + QString(29, ' '), "y" + QString(29, ' ') },
        { "no tag", audio, kNoTags, kNoTags, kNoTags },
        { "shorter than a tag", QByteArray("tiny"), kNoTags, kNoTags, kNoTags },
        { "ID3v2.2 frames", Tag(2, v22Frames + Padding()) + audio, kMarker + "Title", "Artist", "Album" },
        { "ID3v2.2 title as the last frame", Tag(2, Frame22("TP1", "Artist") + Frame22("TAL", "Album")
                + Frame22("TT2", "Title") + Padding()),
            kMarker + "Title", "Artist", "Album" },
        { "ID3v2.3 frames", Tag(3, v23Frames + Padding()) + audio, kMarker + "Title", "Artist", "Album" },
        { "ID3v2.3 artist and album as the last frames",
            Tag(3, Frame23("TIT2", "Title") + Frame23("TALB", "Albums") + Frame23("TPE1", "Artists") + Padding()),
            kMarker + "Title", "Artists", "Albums" },
        { "ID3v2.3 TIT1 is no title", Tag(3, Frame23("TIT1", "Group") + Frame23("TPE1", "Artist") + Padding()),
            kMarker + kNotAvailable, "Artist", kNotAvailable },
        { "ID3v2.3 TIT1 before TIT2", Tag(3, Frame23("TIT1", "Group") + v23Frames + Padding()), kMarker + "Title",
            "Artist", "Album" },
        { "ID3v2.3 frames after a large picture",
            Tag(3, Frame23("APIC", QByteArray(40'000, '\xFF')) + v23Frames + Padding()) + audio, kMarker + "Title",
            "Artist", "Album" },
        { "ID3v2.3 UTF-16 with byte-order mark", Tag(3, Frame23("TIT2", utf16Bom, '\x01')
                + Frame23("TPE1", utf16Bom, '\x01') + Frame23("TALB", "Album") + Padding()),
            kMarker + cafe, cafe, "Album" },
        { "ID3v2.3 text with a terminating NUL", Tag(3, Frame23("TIT2", QByteArray("Title\0", 6)) + Padding()),
            kMarker + "Title", kNotAvailable, kNotAvailable },
        { "ID3v2.3 empty text", Tag(3, Frame23("TIT2", "") + Frame23("TPE1", "Artist") + Padding()), kMarker,
            "Artist", kNotAvailable },
        { "ID3v2.3 extended header", Tag(3, extended23 + v23Frames + Padding(), '\x40'), kMarker + "Title", "Artist",
            "Album" },
        { "ID3v2.3 extended header with a CRC, unsynchronised",
            Tag(3, Unsynchronised(QByteArray::fromHex("0000000a" "8000" "00000000" "ffffffff") + v23Frames) + Padding(), '\xC0'),
            kMarker + "Title", "Artist", "Album" },
        { "ID3v2.3 unsynchronised", Tag(3, Unsynchronised(Frame23("APIC", QByteArray::fromHex("ffe0ff00ff"))
                + Frame23("TIT2", utf16Bom, '\x01') + Frame23("TPE1", "Artist")) + Padding(), '\x80'),
            kMarker + cafe, "Artist", kNotAvailable },
        { "ID3v2.4 UTF-8, UTF-16BE and a size past 127", Tag(4, Frame24("TIT2", longTitle, '\x03')
                + Frame24("TPE1", cafe.toUtf8(), '\x03') + Frame24("TALB", utf16BigEndian, '\x02') + Padding()),
            kMarker + QString::fromLatin1(longTitle), cafe, cafe },
        { "ID3v2.4 extended header in a tag its frames fill", Tag(4, QByteArray::fromHex("000000060100")
                + Frame24("TIT2", "Title", '\x03') + Frame24("TPE1", "Artist", '\x03') + Frame24("TALB", "Album", 0),
                '\x40'),
            kMarker + "Title", "Artist", "Album" },
        { "ID3v2.4 two artists", Tag(4, Frame24("TPE1", QByteArray("One\0Two", 7), '\x03') + Padding()),
            kMarker + kNotAvailable, "One / Two", kNotAvailable },
        // Frames are read by their sizes: a NUL in a big-endian UTF-16 text ends nothing.
        { "ID3v2.4 UTF-16BE title", Tag(4, Frame24("TIT2", utf16BigEndian, '\x02')), kMarker + cafe, kNotAvailable,
            kNotAvailable },
        { "ID3v1 tag at the start goes to the ID3v2 reader", V1Tag("Song", "Band", "Record", ' ') + audio,
            kMarker + kNotAvailable, kNotAvailable, kNotAvailable },
        // A tag that claims far more bytes than the file holds: what is there is read.
        { "oversized claim in a short file", V2Header(3, 0x0FFFFFFF) + Frame23("TIT2", "T"), kMarker + "T",
            kNotAvailable, kNotAvailable },
        // A frame cut off by the end of the file: what is there of it.
        { "frame cut off", V2Header(3) + Frame23("TIT2", "Title").chopped(2), kMarker + "Tit", kNotAvailable,
            kNotAvailable },
        // A header that declares more than its frames and padding: MPEG frames follow inside.
        { "MPEG frames inside the declared size", V2Header(3, 0x10000) + Frame23("TIT2", "Title")
                + QByteArray::fromHex("fffb9064") + audio,
            kMarker + "Title", kNotAvailable, kNotAvailable },
        { "broken size field", QByteArray("ID3\x03\0\0\x80\0\0\0", 10) + v23Frames, kMarker + kNotAvailable,
            kNotAvailable, kNotAvailable },
        { "just the magic", QByteArray("ID3"), kMarker + kNotAvailable, kNotAvailable, kNotAvailable },
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool read = false;
        const Id3Texts texts = Globals::ParseId3Tags(c.file, &read);
        // The flag says that there were bytes to read, not that a tag was found: it is true for
        // the cases without a tag as well.
        EXPECT_TRUE(read);
        EXPECT_EQ(texts.song, c.song);
        EXPECT_EQ(texts.artist, c.artist);
        EXPECT_EQ(texts.album, c.album);
    }

    // The flag starts as true here, so the parser has to clear it itself. For no bytes at all the
    // texts are empty, not the "No ID3 tags" sentence.
    bool read = true;
    const Id3Texts none = Globals::ParseId3Tags(QByteArray(), &read);
    EXPECT_FALSE(read);
    EXPECT_TRUE(none.song.isEmpty());
}

// Compressed frames are unpacked no further than the text that is kept of them, whatever
// they claim or hold: frames that unpack to 200 MB cost next to nothing.
TEST(Id3Reader, CompressedFrames)
{
    constexpr quint32 kHuge = 200 * 1024 * 1024;
    // The explicit length keeps the leading NUL, which is the encoding byte of the frame and has
    // to be compressed with the text.
    const QByteArray title("\0Title", 6);
    const QByteArray hugeTitle = ZlibRun(title, 'A', kHuge);
    const QByteArray artist = Frame23("TPE1", "Artist");
    const QByteArray small = ZlibRun(title, 'A', 0);
    struct Case {
        const char* name;
        QByteArray tag;
        QString song;
        QString artist;
    };
    // The claimed size limits what is unpacked: 40 bytes are the encoding byte, the 5 letters of
    // "Title" and 34 times A. A title that claims 200 MB is dropped, yet the artist after it must
    // still be found, because the next frame is located by the stored size, not the unpacked one.
    // In the TXXX case the size byte 85 means 133 plain bytes; read as seven bits it would be 5,
    // and the reader would land among the x bytes.
    const Case cases[] = {
        { "v2.3 title", Id3v2Tag(3, Id3v2CompressedFrame(3, "TIT2", 6, small) + artist), kMarker + "Title", "Artist" },
        { "v2.4 title with a data length indicator", Id3v2Tag(4, Id3v2CompressedFrame(4, "TIT2", 6, small)),
            kMarker + "Title", kNotAvailable },
        { "v2.4 title compressed and unsynchronised",
            Id3v2Tag(4, Id3v2CompressedFrame(4, "TIT2", 6, Unsynchronised(small), '\x02') + Frame24("TPE1", "Artist", 0)),
            kMarker + "Title", "Artist" },
        { "v2.3 unsynchronised tag", Tag(3, Unsynchronised(Frame23("APIC", QByteArray::fromHex("ffe0ff00ff"))
                + Id3v2CompressedFrame(3, "TIT2", 40, hugeTitle) + artist), '\x80'),
            kMarker + "Title" + QString(34, 'A'), "Artist" },
        { "v2.3 title claiming 200 MB is refused", Id3v2Tag(3, Id3v2CompressedFrame(3, "TIT2", kHuge, hugeTitle) + artist),
            kMarker + kNotAvailable, "Artist" },
        { "v2.4 title claiming 200 MB is refused", Id3v2Tag(4, Id3v2CompressedFrame(4, "TIT2", kHuge, hugeTitle)
                + Frame24("TPE1", "Artist", 0)),
            kMarker + kNotAvailable, "Artist" },
        { "v2.3 title unpacking past its claim", Id3v2Tag(3, Id3v2CompressedFrame(3, "TIT2", 40, hugeTitle) + artist),
            kMarker + "Title" + QString(34, 'A'), "Artist" },
        { "v2.3 picture unpacking to 200 MB", Id3v2Tag(3, Id3v2CompressedFrame(3, "APIC", kHuge, hugeTitle)
                + Frame23("TIT2", "Title") + artist),
            kMarker + "Title", "Artist" },
        { "v2.3 picture claiming little", Id3v2Tag(3, Id3v2CompressedFrame(3, "APIC", 1000, hugeTitle) + artist),
            kMarker + kNotAvailable, "Artist" },
        // A 2.4 size with a byte past 127 is no sync-safe number: TagLib reads it plain, and
        // the frames after it must stay where TagLib finds them.
        { "v2.4 size written plain beside a compressed frame", Id3v2Tag(4, Id3v2CompressedFrame(4, "TIT2", 6, small)
                + QByteArray("TXXX\0\0\0\x85\0\0", 10) + QByteArray(133, 'x') + Frame24("TPE1", "Artist", 0)),
            kMarker + "Title", "Artist" },
        { "v2.3 broken zlib data", Id3v2Tag(3, Id3v2CompressedFrame(3, "TIT2", 6, small.left(4)) + artist),
            kMarker + kNotAvailable, "Artist" },
    };
    // Measured after the compressed data and the cases have been built, so that their memory does
    // not count against the parser.
    const long before = PeakMegabytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Id3Texts texts = Globals::ParseId3Tags(c.tag + QByteArray(400, '\x55'));
        // Compared whole, shown by their starts: a wrong title may be 200 MB long.
        EXPECT_TRUE(texts.song == c.song) << texts.song.size() << " characters: " << texts.song.left(60).toStdString();
        EXPECT_EQ(texts.artist, c.artist);
    }
    // Unpacking even one of the 200 MB frames completely would go well past this limit.
    EXPECT_LT(PeakMegabytes() - before, 64);
}

TEST(Id3Reader, TagLengthFromTheHeader)
{
    struct Case {
        QByteArray head;
        qint64 fileLength;
        qint64 tagLength;   // what the MPEG search skips
        qint64 readLength;  // what the tag reader reads
    };
    // The size bytes 03 76 mean 3 * 128 + 118 = 502, and the ten header bytes make 512; a footer
    // in version 2.4 adds ten more. If the tag would pass the end of the file, nothing is skipped
    // but the 400 bytes present are still read. The largest size is skipped in full, while reading
    // stops at 16 MB. Without a valid header 3 bytes are read, or 2 if the file has no more.
    const Case cases[] = {
        { QByteArray("ID3\x03\0\0\0\0\x03\x76", 10), 10'000, 512, 512 },
        { QByteArray("ID3\x04\0\x10\0\0\x03\x76", 10), 10'000, 522, 522 },   // footer
        { QByteArray("ID3\x03\0\x10\0\0\x03\x76", 10), 10'000, 512, 512 },   // a footer in 2.4 only
        { QByteArray("ID3\x03\0\0\0\0\x03\x76", 10), 400, 0, 400 },          // past the end of the file
        { QByteArray("ID3\x03\0\0\x7f\x7f\x7f\x7f", 10), qint64(1) << 30, 10 + 0x0FFFFFFF, 16 * 1024 * 1024 },
        { QByteArray("ID3\x03\0\0\0\x80\0\0", 10), 10'000, 0, 3 },          // no size field
        { QByteArray("ID3\xff\0\0\0\0\x03\x76", 10), 10'000, 0, 3 },        // no version
        { QByteArray("TAG\x03\0\0\0\0\x03\x76", 10), 10'000, 0, 3 },
        { QByteArray("ID3\x03", 4), 10'000, 0, 3 },
        { QByteArray("ID", 2), 2, 0, 2 },
    };
    for (const Case& c : cases) {
        // Shown in hexadecimal because the headers contain NUL bytes, which would end the text
        // early.
        SCOPED_TRACE(c.head.toHex().constData());
        EXPECT_EQ(Globals::Id3v2TagLength(c.head, c.fileLength), c.tagLength);
        EXPECT_EQ(Globals::Id3v2ReadLength(c.head, c.fileLength), c.readLength);
    }
}

// GetIDtags returns its results through Globals, so these are reset around each test.
class Id3FileTest : public TempFolderTest {
protected:
    void SetUp() override { Globals::ResetAll(); }
    void TearDown() override { Globals::ResetAll(); }
};

TEST_F(Id3FileTest, GetIdTagsFillsTheGlobals)
{
    // The header claims 4096 bytes, about twice what the file holds, so this also checks that a
    // short file is read as far as it goes.
    const QString v2 = Write("v2.mp3",
        V2Header(2) + Frame22("TT2", "Title") + Frame22("TP1", "Artist") + Frame22("TAL", "Album")
            + Frame22("TYE", "2001") + Padding(2000));
    Globals::GetIDtags(v2);
    EXPECT_EQ(Globals::IDsong, kMarker + "Title");
    EXPECT_EQ(Globals::IDartist, "Artist");
    EXPECT_EQ(Globals::IDAlbum, "Album");

    const QString v1 = Write("v1.mp3", QByteArray(1000, '\x55') + V1Tag("Song", "Band", "Record", ' '));
    Globals::GetIDtags(v1);
    // No marker here: the song comes from an ID3v1 tag, and nothing of the previous file's result
    // is left.
    EXPECT_EQ(Globals::IDsong, "Song" + QString(26, ' '));
    EXPECT_EQ(Globals::IDAlbum, "Record" + QString(24, ' '));

    // A tag larger than 256 bytes is read whole, and only it: not the audio after it.
    const QString big = Write("big.mp3", Tag(3, Frame23("APIC", QByteArray(100'000, '\x01')) + Frame23("TALB", "Far"))
            + QByteArray(50'000, '\x55') + V1Tag("v1", "v1", "v1", ' '));
    Globals::GetIDtags(big);
    // The ID3v1 tag at the end of the file is not used to fill the gap: once there is an ID3v2
    // tag, its missing title stays not available.
    EXPECT_EQ(Globals::IDsong, kMarker + kNotAvailable);
    EXPECT_EQ(Globals::IDAlbum, "Far");

    // Two bytes are too few for a tag, but the file could be read, so the result is the sentence
    // and not empty texts.
    Globals::GetIDtags(Write("short.mp3", QByteArray("ab")));
    EXPECT_EQ(Globals::IDsong, kNoTags);
    EXPECT_EQ(Globals::IDartist, kNoTags);

    Globals::GetID2Tags(Write("plain.bin", QByteArray(300, 'p')));
    EXPECT_EQ(Globals::IDAlbum, kNoTags);
}

TEST_F(Id3FileTest, UnreadableFileLeavesNoStaleTexts)
{
    Globals::GetIDtags(Write("v1.mp3", QByteArray(1000, '\x55') + V1Tag("Song", "Band", "Record", ' ')));
    // Makes sure that the reader does fill the texts, since otherwise finding them empty below
    // would prove nothing.
    ASSERT_FALSE(Globals::IDsong.isEmpty());

    // A missing file, an empty one and a folder must all end the same way.
    for (const QString& path : { Path("missing.mp3"), Write("empty.mp3", {}), dir.path() }) {
        SCOPED_TRACE(path.toStdString());
        // Set again for each path, because the call before has emptied the texts.
        Globals::IDsong = Globals::IDartist = Globals::IDAlbum = QStringLiteral("previous");
        Globals::GetIDtags(path);
        // Empty, not kNoTags: that sentence would claim that the file had been read and searched.
        EXPECT_EQ(Globals::IDsong, "");
        EXPECT_EQ(Globals::IDartist, "");
        EXPECT_EQ(Globals::IDAlbum, "");
    }
}

} // namespace
