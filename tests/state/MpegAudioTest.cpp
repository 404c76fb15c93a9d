/*
 * Exercises the MPEG audio code of Globals from single header fields up to whole files on disk.
 * The builders feed one another: field values become a 32-bit header, the header becomes four
 * bytes, the bytes become a frame and frames become a stream, with an ID3 tag in front where a
 * case wants one. Frame takes its size from the decoder under test, so the lengths written out in
 * DecodesHeaderFields are what anchor the streams of the later tests. The results land in static
 * members of Globals, which the fixture resets around each test, and the bit-rate table has to be
 * built before a header is decoded.
 */
#include "state/ChannelMode.h"
#include "state/Globals.h"
#include "state/MpegAudio.h"
#include "state/TimeText.h"
#include "support/Mp3Fixtures.h"
#include "support/TempFolderTest.h"
#include "state/Id3Reader.h"
#include "support/PrintQString.h"
#include "support/ToneFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The values of these three enums are the codes as they stand in the header's two-bit fields,
// reserved ones included, so MakeHeader can shift them into place without a lookup.
enum Version { Mpeg25 = 0, ReservedVersion = 1, Mpeg2 = 2, Mpeg1 = 3 };
enum Layer { ReservedLayer = 0, Layer3 = 1, Layer2 = 2, Layer1 = 3 };
enum Mode { Stereo = 0, JointStereo = 1, DualChannel = 2, Mono = 3 };

// The order of the members matters: the tables below fill them by position as version, layer,
// bit-rate index, rate code, padding, mode, emphasis. The defaults give a 417-byte frame, 144 x
// 128000 / 44100 = 417.9 cut to a whole number.
struct HeaderFields {
    int version { Mpeg1 };
    int layer { Layer3 };
    int bitrateIndex { 9 }; // 128 kbps for MPEG-1 Layer III
    int rateCode { 0 };     // 44100 Hz for MPEG-1
    int padding { 0 };
    int mode { JointStereo };
    int emphasis { 0 };
};

// Packs the fields below the eleven sync bits. Nothing is masked, so a value too large for its
// field would spill into the neighbouring one. The defaults give FF FB 90 40.
std::uint32_t MakeHeader(const HeaderFields& f)
{
    // Bit 16 is set to say that no checksum follows the header, which is why a frame can be four
    // header bytes and then its body.
    return (0x7FFu << 21) | (std::uint32_t(f.version) << 19) | (std::uint32_t(f.layer) << 17) | (1u << 16)
        | (std::uint32_t(f.bitrateIndex) << 12) | (std::uint32_t(f.rateCode) << 10)
        | (std::uint32_t(f.padding) << 9) | (std::uint32_t(f.mode) << 6) | std::uint32_t(f.emphasis);
}

// Writes the most significant byte first, the order in which a stream holds the header, whatever
// the byte order of the machine.
QByteArray HeaderBytes(std::uint32_t header)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((header >> (24 - 8 * i)) & 0xFF);
    return bytes;
}

// One frame: its header and a body of zero bytes (which holds no sync byte).
QByteArray Frame(const HeaderFields& fields)
{
    // The decoder looks the bit rate up in this table to work out the frame length, so it must
    // exist first.
    Globals::CreateBitsTable();
    const MpegFrameHeader decoded = Globals::DecodeMpegHeader(MakeHeader(fields));
    QByteArray frame = HeaderBytes(MakeHeader(fields));
    // The length counts the header, so 417 gives 413 zero bytes. Bit-rate index 15 can decode to a
    // negative length such as -3; the lower bound of 0 then leaves the header alone.
    frame.append(QByteArray(std::max(0, decoded.frameLength - 4), '\0'));
    return frame;
}

// A stream of frames of one kind filling at least `minimumBytes`.
QByteArray Frames(const HeaderFields& fields, qsizetype minimumBytes)
{
    const QByteArray frame = Frame(fields);
    QByteArray bytes;
    // Only whole frames are added, so the stream may run past the minimum: 20,000 bytes asked for
    // become 48 frames of 417, or 20,016 bytes. A frame has at least its four header bytes, so the
    // loop ends.
    while (bytes.size() < minimumBytes)
        bytes.append(frame);
    return bytes;
}

// An ID3v2.3 tag whose body is `body`.
QByteArray Id3Tag(const QByteArray& body)
{
    // The explicit length is needed because the literal holds zero bytes, at which a plain C
    // string would end.
    QByteArray tag("ID3\x03\0\0", 6);
    // The size is stored with seven bits to a byte and the high bit clear, so it can't look like a
    // frame sync. It counts the body without the ten header bytes: 8000 is 62 x 128 + 64 and is
    // written 00 00 3E 40.
    for (int shift = 21; shift >= 0; shift -= 7)
        tag += char((body.size() >> shift) & 0x7F);
    return tag + body;
}

class MpegAudioTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        // Globals is shared by the whole process, so what another test left there must go before
        // the table is built.
        Globals::ResetAll();
        Globals::CreateBitsTable();
    }
    void TearDown() override { Globals::ResetAll(); }
};

TEST_F(MpegAudioTest, BitRateTableFollowsTheIsoTables)
{
    const int row9[] = { 288, 160, 128, 144, 80 };
    const int row14[] = { 448, 384, 320, 256, 160 };
    const int row1[] = { 32, 32, 32, 32, 8 };
    for (int column = 1; column <= 5; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(Globals::BitsTable(1, column), row1[column - 1]);
        EXPECT_EQ(Globals::BitsTable(9, column), row9[column - 1]);
        EXPECT_EQ(Globals::BitsTable(14, column), row14[column - 1]);
        // Indexes 0 and 15 name no bit rate and hold -1. Row 16 is still inside the table but
        // reads 0; one row or column further throws.
        EXPECT_EQ(Globals::BitsTable(0, column), -1);
        EXPECT_EQ(Globals::BitsTable(15, column), -1);
        EXPECT_EQ(Globals::BitsTable(16, column), 0);
    }
    EXPECT_THROW(Globals::BitsTable(17, 1), OutOfBoundsException);
    EXPECT_THROW(Globals::BitsTable(1, 6), OutOfBoundsException);
}

TEST_F(MpegAudioTest, BinaryTexts)
{
    // xbin writes no leading zeros, while MakeBinHead must give all 32 digits because the header
    // fields are found by their position in the text.
    EXPECT_EQ(Globals::xbin(0), "0");
    EXPECT_EQ(Globals::xbin(5), "101");
    EXPECT_EQ(Globals::xbin(255), "11111111");
    EXPECT_EQ(Globals::MakeBinHead(QByteArray::fromHex("fffb9064")), "11111111111110111001000001100100");
    // A short text reads as if padded with zero bytes, never past its end.
    EXPECT_EQ(Globals::MakeBinHead(QByteArray::fromHex("ff")), "11111111" + QString(24, '0'));
}

// One header and what it must decode to. Where hasLength is false, length is a mere placeholder
// and isn't compared. A valid header has readable fields; a usable one can also serve to step to
// the next frame.
struct DecodeCase {
    const char* name;
    HeaderFields fields;
    const char* type;
    const char* rate;
    const char* bits;
    const char* mode;
    bool hasLength;
    int length;
    bool valid;
    bool usable;
};

TEST_F(MpegAudioTest, DecodesHeaderFields)
{
    const DecodeCase cases[] = {
        { "MPEG-1 L3 128k joint", { Mpeg1, Layer3, 9, 0, 0, JointStereo, 0 }, "MPEG-1 Layer III", "44100", "128",
            "Joint stereo", true, 417, true, true },
        { "padding adds a byte", { Mpeg1, Layer3, 9, 0, 1, Stereo, 0 }, "MPEG-1 Layer III", "44100", "128", "Stereo",
            true, 418, true, true },
        { "MPEG-1 L1 32k: (8 + pad) x 4", { Mpeg1, Layer1, 1, 0, 0, Stereo, 0 }, "MPEG-1 Layer I", "44100", "32",
            "Stereo", true, 32, true, true },
        { "MPEG-1 L1 padded", { Mpeg1, Layer1, 1, 0, 1, Mono, 0 }, "MPEG-1 Layer I", "44100", "32", "Mono", true, 36,
            true, true },
        { "MPEG-1 L2 160k 48k", { Mpeg1, Layer2, 9, 1, 0, DualChannel, 0 }, "MPEG-1 Layer II", "48000", "160",
            "Dual channel", true, 480, true, true },
        { "MPEG-2 L3 80k 22.05k", { Mpeg2, Layer3, 9, 0, 0, Stereo, 0 }, "MPEG-2 Layer III", "22050", "80", "Stereo",
            true, 261, true, true },
        { "MPEG-2 L1 144k 24k", { Mpeg2, Layer1, 9, 1, 0, Stereo, 0 }, "MPEG-2 Layer I", "24000", "144", "Stereo",
            true, 288, true, true },
        { "MPEG-2 L2 160k 16k", { Mpeg2, Layer2, 14, 2, 0, Stereo, 0 }, "MPEG-2 Layer II", "16000", "160", "Stereo",
            true, 1440, true, true },
        { "MPEG-2.5 L3 8k", { Mpeg25, Layer3, 14, 2, 1, Mono, 0 }, "MPEG-2.5 Layer III", "8000", "160", "Mono", true,
            1441, true, true },
        { "MPEG-2.5 11.025k", { Mpeg25, Layer3, 1, 0, 0, Mono, 0 }, "MPEG-2.5 Layer III", "11025", "8", "Mono", true,
            52, true, true },
        { "MPEG-2.5 12k", { Mpeg25, Layer3, 1, 1, 0, Mono, 0 }, "MPEG-2.5 Layer III", "12000", "8", "Mono", true, 48,
            true, true },
        { "emphasis 50/15", { Mpeg1, Layer3, 9, 0, 0, JointStereo, 1 }, "MPEG-1 Layer III", "44100", "128",
            "Joint stereo(50/15 ms)", true, 417, true, true },
        { "emphasis CCIT", { Mpeg1, Layer3, 9, 0, 0, Mono, 3 }, "MPEG-1 Layer III", "44100", "128",
            "Mono(CCIT J.17)", true, 417, true, true },
        { "emphasis 10 adds nothing", { Mpeg1, Layer3, 9, 0, 0, Stereo, 2 }, "MPEG-1 Layer III", "44100", "128",
            "Stereo", true, 417, true, true },
        { "reserved version", { ReservedVersion, Layer3, 9, 0, 0, Stereo, 0 }, "???? Layer III", "????", "????",
            "Stereo", false, 0, false, false },
        { "reserved layer", { Mpeg1, ReservedLayer, 9, 0, 0, Stereo, 0 }, "????", "????", "????", "Stereo", false, 0,
            false, false },
        { "free-format index 0", { Mpeg1, Layer3, 0, 0, 1, Stereo, 0 }, "MPEG-1 Layer III", "44100", "????", "Stereo",
            true, 1, false, false },
        { "reserved sample rate", { Mpeg1, Layer3, 9, 3, 0, Stereo, 0 }, "MPEG-1 Layer III", "????", "128", "Stereo",
            false, 0, false, false },
        // Index 15 decodes to the table's -1 and a negative length; it is valid as text but
        // never usable to step to a next frame.
        { "bit-rate index 15", { Mpeg1, Layer3, 15, 0, 0, Stereo, 0 }, "MPEG-1 Layer III", "44100", "-1", "Stereo",
            true, -3, true, false },
        { "index 15 padded Layer I", { Mpeg1, Layer1, 15, 2, 1, Stereo, 0 }, "MPEG-1 Layer I", "32000", "-1",
            "Stereo", true, 4, true, false },
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MpegFrameHeader h = Globals::DecodeMpegHeader(MakeHeader(c.fields));
        EXPECT_EQ(h.type, c.type);
        EXPECT_EQ(h.audiorate, c.rate);
        EXPECT_EQ(h.audioBits, c.bits);
        EXPECT_EQ(h.audioMode, c.mode);
        EXPECT_EQ(h.hasFrameLength, c.hasLength);
        if (c.hasLength) {
            EXPECT_EQ(h.frameLength, c.length);
        }
        EXPECT_EQ(h.IsValid(), c.valid);
        EXPECT_EQ(h.IsUsable(), c.usable);
    }
}

TEST_F(MpegAudioTest, ParseMpegHeadStoresTheTextsAndReturnsTheLength)
{
    const QString bits = Globals::MakeBinHead(QByteArray::fromHex("fffb9064"));
    EXPECT_EQ(Globals::ParseMPEGHead(bits), 417);
    EXPECT_EQ(Globals::Type, "MPEG-1 Layer III");
    EXPECT_EQ(Globals::Audiorate, "44100");
    EXPECT_EQ(Globals::xAudioBits, "128");
    EXPECT_EQ(Globals::AudioMode, "Joint stereo");
    // Short or malformed texts read as zero bits and stay inside the text.
    EXPECT_EQ(Globals::ParseMPEGHead(QStringLiteral("1")), 0);
    // The text "1" followed by zero bits has layer code 0, which is reserved, so the type falls
    // back to the question marks and replaces the text of the call before.
    EXPECT_EQ(Globals::Type, "????");
}

// The sign of bits carries the channel mode: negative means joint stereo without emphasis,
// positive any other constant-rate stream. It is 0 for a variable rate and where no MPEG audio is
// found.
struct DetectCase {
    const char* name;
    QByteArray bytes;
    MpegDetection::Verdict verdict;
    int bits;
    const char* info;
};

TEST_F(MpegAudioTest, DetectsStreams)
{
    using V = MpegDetection::Verdict;
    const HeaderFields joint { Mpeg1, Layer3, 9, 0, 0, JointStereo, 0 };
    const HeaderFields stereo { Mpeg1, Layer3, 9, 0, 0, Stereo, 0 };
    HeaderFields stereo160 = stereo;
    // Index 10 is 160 kbps in MPEG-1 Layer III, one step above the 128 kbps of the other frames.
    stereo160.bitrateIndex = 10;
    HeaderFields joint160 = joint;
    joint160.bitrateIndex = 10;
    HeaderFields jointEmphasis = joint;
    jointEmphasis.emphasis = 1;

    // The third of the four frames differs in bit rate, so the first two alone would still pass
    // for a constant rate. Joint stereo loses its negative code here too, because a variable rate
    // gives 0.
    const QByteArray variable = Frame(stereo) + Frame(stereo) + Frame(stereo160) + Frame(stereo);
    const QByteArray variableJoint = Frame(joint) + Frame(joint) + Frame(joint160) + Frame(joint);
    const QByteArray fourFrames = Frames(joint, 4 * 417);

    // A valid header whose next frame does not decode: the description takes the texts of
    // the last header decoded, the broken one.
    const QByteArray brokenSecondFrame = (Frame(joint) + QByteArray(2000, '\x11')).repeated(8);

    // A cover picture: 0xFF bytes everywhere. A UTF-16 title: FF FE and text bytes that
    // decode as an MPEG-1 Layer I header.
    const QByteArray picture = QByteArray::fromHex("ffd8ffe0").repeated(2000);
    const QByteArray utf16Title = QByteArray::fromHex("544954320000000900000001fffe4100620063");
    QByteArray lyingTag = Id3Tag(QByteArray(100, 'x'));
    lyingTag[6] = 0x7F;   // claims more than the file holds: there is no tag to skip

    // The broken second frame is read from 11 11 11 11: layer code 0 turns type, rate and bit rate
    // into question marks, while mode 0 and emphasis 1 give "Stereo(50/15 ms)". The two runs of
    // 0xFF bound the search: after 100 of them the frames are still found, after 300 the tries are
    // used up. In the 900-byte case two frames fill 834 bytes and the third runs past the end.
    const DetectCase cases[] = {
        { "tag with a picture before the frames", Id3Tag(picture) + Frames(joint, 40'000), V::Mpeg, -128,
            "MPEG-1 Layer III, 44100 Hz, 128 kbps, Joint stereo" },
        { "tag with a UTF-16 title before the frames", Id3Tag(utf16Title + QByteArray(20, '\0')) + Frames(stereo, 40'000),
            V::Mpeg, 128, "MPEG-1 Layer III, 44100 Hz, 128 kbps, Stereo" },
        { "a tag larger than a tenth of the file", Id3Tag(picture.repeated(10)) + Frames(stereo, 10'000), V::Mpeg,
            128, "MPEG-1 Layer III, 44100 Hz, 128 kbps, Stereo" },
        { "a header whose walk fails is passed over", QByteArray::fromHex("fffe41006200") + QByteArray(300, 'x')
                + Frames(stereo, 40'000),
            V::Mpeg, 128, "MPEG-1 Layer III, 44100 Hz, 128 kbps, Stereo" },
        { "a tag that claims more than the file: searched from the start", lyingTag + Frames(stereo, 40'000), V::Mpeg,
            128, "MPEG-1 Layer III, 44100 Hz, 128 kbps, Stereo" },
        { "clean CBR found in the first pass", Frames(joint, 5'000'000), V::Mpeg, -128,
            "MPEG-1 Layer III, 44100 Hz, 128 kbps, Joint stereo" },
        { "stereo gives a positive code", Frames(stereo, 20'000), V::Mpeg, 128,
            "MPEG-1 Layer III, 44100 Hz, 128 kbps, Stereo" },
        { "emphasis keeps the code positive", Frames(jointEmphasis, 20'000), V::Mpeg, 128,
            "MPEG-1 Layer III, 44100 Hz, 128 kbps, Joint stereo(50/15 ms)" },
        { "variable rate", variable + QByteArray(20'000, '\0'), V::Mpeg, 0,
            "MPEG-1 Layer III, 44100 Hz, (Variable) kbps, Stereo" },
        { "variable rate in joint stereo", variableJoint + QByteArray(20'000, '\0'), V::Mpeg, 0,
            "MPEG-1 Layer III, 44100 Hz, (Variable) kbps, Joint stereo" },
        { "leading junk", QByteArray(3000, 'x') + Frames(stereo, 40'000), V::Mpeg, 128,
            "MPEG-1 Layer III, 44100 Hz, 128 kbps, Stereo" },
        { "a run of 100 0xFF before the first frame", QByteArray(100, '\xFF') + Frames(stereo, 40'000), V::Mpeg,
            128, "MPEG-1 Layer III, 44100 Hz, 128 kbps, Stereo" },
        { "256 0xFF before the first frame are all tried", QByteArray(300, '\xFF') + Frames(stereo, 40'000),
            V::NotMpeg, 0, "" },
        { "damaged: broken second frame", brokenSecondFrame, V::Damaged, 0,
            "????, ???? Hz, ???? kbps, Stereo(50/15 ms) (this MPEG appears damaged)" },
        { "damaged: stream ends after one frame", Frame(joint) + QByteArray(3583, 'a'), V::Damaged, 128,
            "MPEG-1 Layer III, 44100 Hz, 128 kbps, Joint stereo (this MPEG appears damaged)" },
        { "900 bytes: four frames never fit", fourFrames.left(900), V::Damaged, 128,
            "MPEG-1 Layer III, 44100 Hz, 128 kbps, Joint stereo (this MPEG appears damaged)" },
        { "no sync at all", QByteArray(50'000, 'a'), V::NotMpeg, 0, "" },
        { "empty", QByteArray(), V::NotMpeg, 0, "" },
        // Bytes FF FF F0 decode as MPEG-1 Layer I with bit-rate index 15 and a frame length of
        // 0: they must not pass as four frames in a row.
        { "FF FF F0 is refused", QByteArray::fromHex("fffff000").repeated(5000), V::NotMpeg, 0, "" },
        { "FF FF F0 inside other bytes", QByteArray(500, 'a') + QByteArray::fromHex("fffff000")
                + QByteArray(20'000, 'a'),
            V::NotMpeg, 0, "" },
    };
    for (const DetectCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MpegDetection d = Globals::DetectMpegAudio(c.bytes);
        EXPECT_EQ(d.verdict, c.verdict);
        EXPECT_EQ(d.bits, c.bits);
        EXPECT_EQ(d.info, c.info);
    }
}

TEST_F(MpegAudioTest, MpegTwoPointFiveAtEightKilohertz)
{
    const HeaderFields low { Mpeg25, Layer3, 1, 2, 0, Mono, 0 }; // 8 kbps, 8000 Hz: 72 bytes
    const MpegDetection d = Globals::DetectMpegAudio(Frames(low, 10'000));
    EXPECT_EQ(d.verdict, MpegDetection::Verdict::Mpeg);
    EXPECT_EQ(d.header.frameLength, 72);
    EXPECT_EQ(d.info, "MPEG-2.5 Layer III, 8000 Hz, 8 kbps, Mono");
}

TEST_F(MpegAudioTest, HeaderCutByTheWindowIsNotRead)
{
    // The only sync byte sits in the last three bytes of every window: it is rejected, and
    // nothing past the window (or the buffer) is read.
    QByteArray bytes(1000, 'a');
    bytes[997] = '\xFF';
    bytes[998] = '\xFB';
    // The second argument is the size of the file, here ten times the bytes at hand. A header at
    // 997 would need byte 1000, the first one that isn't there.
    EXPECT_EQ(Globals::DetectMpegAudio(bytes, 10'000).verdict, MpegDetection::Verdict::NotMpeg);
    // A file longer than the bytes at hand: the missing bytes count as absent.
    const HeaderFields stereo { Mpeg1, Layer3, 9, 0, 0, Stereo, 0 };
    // The single frame decodes, but the next header would start at byte 417, where the array ends,
    // so the verdict is Damaged and not Mpeg.
    EXPECT_EQ(Globals::DetectMpegAudio(Frame(stereo), 1'000'000).verdict, MpegDetection::Verdict::Damaged);
}

TEST_F(MpegAudioTest, DetectionReadsOnlyWhatItNeeds)
{
    const QByteArray bytes = Frames({ Mpeg1, Layer3, 9, 0, 0, Stereo, 0 }, 50'000'000);
    qint64 highest = 0;
    const Globals::ByteReader read = [&](qint64 offset, qint64 count) {
        // Counts what is asked for, not what mid() returns, so a request beyond the end would show
        // as well. Keeping the highest offset also catches a single read near the end of the file.
        highest = std::max(highest, offset + count);
        return bytes.mid(offset, count);
    };
    EXPECT_EQ(Globals::DetectMpegAudio(bytes.size(), read).verdict, MpegDetection::Verdict::Mpeg);
    // For this stream the limit is 50,000 bytes, about 120 frames.
    EXPECT_LE(highest, bytes.size() / 1000);
}

TEST_F(MpegAudioTest, CheckifMp3OnFiles)
{
    const HeaderFields joint { Mpeg1, Layer3, 9, 0, 0, JointStereo, 0 };
    QByteArray tag("TAG");
    tag.append(QByteArray("Title").leftJustified(30, ' '));
    tag.append(QByteArray("Artist").leftJustified(30, ' '));
    tag.append(QByteArray("Album").leftJustified(30, ' '));
    // Year, comment and genre fill the last 35 bytes and bring the tag to 128, the fixed size of
    // an ID3v1 tag, which is looked for at the very end of a file.
    tag.append(QByteArray(35, '\0'));
    const QString good = Write("good.mp3", Frames(joint, 20'000) + tag);

    ASSERT_TRUE(Globals::CheckifMP3(good));
    EXPECT_EQ(Globals::Bits, -128);
    EXPECT_EQ(Globals::MP3info, "MPEG-1 Layer III, 44100 Hz, 128 kbps, Joint stereo");
    EXPECT_EQ(Globals::Type, "MPEG-1 Layer III");
    EXPECT_EQ(Globals::xAudioBits, "128");
    // The padding of the fixed 30-character fields is kept, not trimmed.
    EXPECT_EQ(Globals::IDsong, QString("Title").leftJustified(30, ' '));
    EXPECT_EQ(Globals::IDartist, QString("Artist").leftJustified(30, ' '));

    // A file that is not MPEG audio leaves nothing of the previous file behind.
    const QString text = Write("notes.txt", QByteArray(20'000, 'n'));
    // The good file before it filled these texts, so empty ones prove that the call clears them.
    EXPECT_FALSE(Globals::CheckifMP3(text));
    EXPECT_EQ(Globals::Bits, 0);
    EXPECT_EQ(Globals::MP3info, "");
    EXPECT_EQ(Globals::IDsong, "");
    EXPECT_EQ(Globals::Type, "");

    // Damaged: false, but described and its tags read.
    EXPECT_FALSE(Globals::CheckifMP3(Write("damaged.mp3", Frame(joint) + QByteArray(3583, 'a'))));
    EXPECT_TRUE(Globals::MP3info.endsWith(" (this MPEG appears damaged)"));
    EXPECT_EQ(Globals::Bits, 128);
    EXPECT_EQ(Globals::IDsong, "No ID3 tags available in this song!");

    // The damaged file has just left a description, so an empty text here shows that a path that
    // can't be opened clears it too.
    EXPECT_FALSE(Globals::CheckifMP3(Path("missing.mp3")));
    EXPECT_EQ(Globals::MP3info, "");
    EXPECT_FALSE(Globals::CheckifMP3(dir.path()));
    EXPECT_FALSE(Globals::CheckifMP3(Write("empty.mp3", QByteArray())));
    EXPECT_FALSE(Globals::CheckifMP3(Write("fff0.mp3", QByteArray::fromHex("fffff000").repeated(5000))));
}

TEST_F(MpegAudioTest, FilesOfCommonEncodersAreTypedAndRead)
{
    for (const Mp3Fixture& f : Mp3Fixtures::All()) {
        SCOPED_TRACE(f.name);
        const QString path = Mp3Fixtures::Path(f.kind);
        // The path is empty when the ffmpeg tool that makes the fixtures is missing; this test
        // then fails at once and doesn't skip.
        ASSERT_FALSE(path.isEmpty());
        ASSERT_TRUE(Globals::CheckifMP3(path));
        EXPECT_EQ(Globals::Bits, f.bits);
        EXPECT_TRUE(Globals::MP3info.startsWith("MPEG-1 Layer III, 44100 Hz, ")) << Globals::MP3info.toStdString();
        // A file without tags has the same notice as title and as artist. The comparison in memory
        // below is left out for it.
        if (f.title.isEmpty()) {
            EXPECT_EQ(Globals::IDsong, Id3Texts::NoTags());
            EXPECT_EQ(Globals::IDartist, Id3Texts::NoTags());
            continue;
        }
        // Only the title carries the marker of an ID3v2 tag; artist and album are compared as they
        // are.
        EXPECT_EQ(Globals::IDsong, Id3Texts::V2Marker() + f.title);
        EXPECT_EQ(Globals::IDartist, f.artist);
        EXPECT_EQ(Globals::IDAlbum, f.album);

        // The same from the bytes in memory.
        const QByteArray bytes = ReadBytes(path);
        EXPECT_EQ(Globals::DetectMpegAudio(bytes).bits, f.bits);
        EXPECT_EQ(Globals::ParseId3Tags(bytes).artist, f.artist);
    }
}

// The texts that describe a song's format name the channel mode its file has, which the
// bit-rate code keeps only for joint stereo.
TEST_F(MpegAudioTest, ChannelModeOfFilesAndTheBitRateTextsThatNameIt)
{
    const struct {
        int mode;
        const char* name;
        int code;
        const char* text;
    } cases[] = {
        { Stereo, "Stereo", 128, "128 kbps (Stereo)" },
        // With emphasis the code leaves joint stereo unmarked; the file's mode still tells.
        { JointStereo, "Joint stereo", 128, "128 kbps (Joint stereo)" },
        { DualChannel, "Dual channel", 128, "128 kbps (Dual channel)" },
        { Mono, "Mono", 128, "128 kbps (Mono)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emphasis keeps the code at +128 in all four cases, so the code can't tell the modes
        // apart and the name must come from the file.
        const HeaderFields fields { Mpeg1, Layer3, 9, 0, 0, c.mode, 1 }; // with emphasis
        // The tag body is 3000 bytes of 0xFF, far more than the search tries as frame starts, so
        // the mode is found only if the tag is skipped. Each mode has a file name of its own.
        const QString path = Write(QStringLiteral("%1.mp3").arg(c.mode),
            Id3Tag(QByteArray(3000, '\xFF')) + Frames(fields, 20'000));
        ASSERT_TRUE(Globals::CheckifMP3(path));
        EXPECT_EQ(Globals::Bits, c.code);
        EXPECT_EQ(Globals::ChannelMode(path), QString::fromLatin1(c.name));
        EXPECT_EQ(Globals::getBitrate(Globals::Bits, Globals::ChannelMode(path)), QString::fromLatin1(c.text));
    }

    // A mono song as an encoder writes it.
    ToneFixtures tones;
    const QString mono = tones.Write(ToneFormat::Mp3, 440.0, 1.0, 44100, 1);
    ASSERT_FALSE(mono.isEmpty());
    EXPECT_EQ(Globals::ChannelMode(mono), QStringLiteral("Mono"));

    // The same path holding another file is read again.
    const QString changing = Write("changing.mp3", Frames({ Mpeg1, Layer3, 9, 0, 0, Mono, 0 }, 20'000));
    EXPECT_EQ(Globals::ChannelMode(changing), QStringLiteral("Mono"));
    // The new content also differs in length, 30,024 bytes against 20,016, so the two can be told
    // apart even if both writes fall within one tick of the file clock.
    Write("changing.mp3", Frames({ Mpeg1, Layer3, 9, 0, 0, Stereo, 0 }, 30'000));
    EXPECT_EQ(Globals::ChannelMode(changing), QStringLiteral("Stereo"));

    // No MPEG audio, no mode: the text the code gives.
    EXPECT_EQ(Globals::ChannelMode(Path("missing.mp3")), QString());
    EXPECT_EQ(Globals::ChannelMode(Write("notes.txt", QByteArray(20'000, 'n'))), QString());
    EXPECT_EQ(Globals::ChannelMode(QString()), QString());
    // Without a mode only the sign is left to go by: negative reads as joint stereo, positive as
    // plain stereo, even though a positive code may also stand for mono or dual channel.
    EXPECT_EQ(Globals::getBitrate(-192, QString()), QStringLiteral("192 kbps (Joint stereo)"));
    EXPECT_EQ(Globals::getBitrate(192, QString()), QStringLiteral("192 kbps (Stereo)"));
    // Codes that name no rate keep their texts whatever the mode.
    EXPECT_EQ(Globals::getBitrate(-1, QStringLiteral("Mono")), QStringLiteral("MPEG I Layer II"));
    EXPECT_EQ(Globals::getBitrate(0, QStringLiteral("Mono")), QStringLiteral("<unrecognized>"));
}

} // namespace
