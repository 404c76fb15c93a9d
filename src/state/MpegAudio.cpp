/*
 * Decides whether a file holds MPEG audio by finding a sync byte after any ID3v2 tag and following
 * four headers, each reached through the frame length computed from the one before. Bytes arrive
 * through a ByteReader callback and are cached by ChunkedWindow; DecodeMpegHeader turns 32 bits
 * into texts and a length, and WalkFrames steps along them. The result travels as an MpegDetection
 * until CheckifMP3 copies it into the shared Globals fields. Bit rates are looked up in BitsTable,
 * so CreateBitsTable has to run first: with a table of zeros the computed lengths shrink to the
 * padding alone.
 */
#include "state/MpegAudio.h"

#include "state/Globals.h"
#include "state/Id3Reader.h"
#include "state/Id3v2Header.h"
#include "state/InspectedFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

constexpr int kMaxCandidates = 256;
constexpr int kFramesWalked = 4;
constexpr qint64 kReadChunk = 64 * 1024;
// Divisors must go from large to small so that each pass looks further than the last. A
// 5,000,000-byte file without a tag is searched within 5,000, then 50,000, then 500,000 bytes.
constexpr std::array<qint64, 3> kWindowDivisors { 1000, 100, 10 };

const QString kUnknown = QStringLiteral("????");

// ISO 11172-3 and ISO 13818-3 bit rates in kbps, rows 1..14 of columns 1..5.
constexpr int kBitRates[14][5] = {
    { 32, 32, 32, 32, 8 },
    { 64, 48, 40, 48, 16 },
    { 96, 56, 48, 56, 24 },
    { 128, 64, 56, 64, 32 },
    { 160, 80, 64, 80, 40 },
    { 192, 96, 80, 96, 48 },
    { 224, 112, 96, 112, 56 },
    { 256, 128, 112, 128, 64 },
    { 288, 160, 128, 144, 80 },
    { 320, 192, 160, 160, 96 },
    { 352, 224, 192, 176, 112 },
    { 384, 256, 224, 192, 128 },
    { 416, 320, 256, 224, 144 },
    { 448, 384, 320, 256, 160 },
};

// Header bit k (1 = most significant bit of the first byte) and the fields built from it.
unsigned Field(std::uint32_t header, int firstBit, int width)
{
    // Bits count from 1 at the top. For 0xFFFB9064, Field(header, 17, 4) shifts right by 12 and
    // masks with 0xF, which gives 9.
    return (header >> (32 - firstBit - width + 1)) & ((1u << width) - 1u);
}

bool HasFrameSync(std::uint32_t header)
{
    // Eleven bits are tested, not twelve, because the twelfth belongs to the version field and is
    // 0 in MPEG-2.5 headers.
    return Field(header, 1, 11) == 0x7FFu;
}

// The number a text starts with (an optional sign and digits), 0 when it starts with none.
int LeadingNumber(const QString& text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    std::int64_t value = 0;
    // isDigit also accepts digits of other scripts, for which subtracting '0' would give nonsense;
    // the test against 128 limits the loop to ASCII.
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is;
        // a number too large for int counts as 0.
        if (value > 0x7FFFFFFF)
            return 0;
    }
    return static_cast<int>(negative ? -value : value);
}

// A window on the first bytes of a file, read on demand one chunk at a time: memory stays
// bounded by the chunk size however far a search runs, and nothing past the window is read.
class ChunkedWindow {
public:
    explicit ChunkedWindow(const Globals::ByteReader& read)
        : m_read(read)
    {
    }

    // Points `bytes` at [position, position + count) when that range lies inside the window
    // and the file holds it.
    bool Bytes(qint64 position, qint64 count, qint64 window, const char*& bytes)
    {
        if (position < 0 || count <= 0 || position > window - count)
            return false;
        if (position < m_start || position + count > m_start + m_chunk.size()) {
            // The new chunk starts at `position`, so a range that straddles the end of the old
            // chunk still comes back contiguous. It reads ahead up to 64 KiB but stops at the
            // window's end. Replacing the chunk invalidates pointers handed out by earlier calls.
            const qint64 wanted = std::min(window - position, std::max(count, kReadChunk));
            m_chunk = m_read(position, wanted);
            if (m_chunk.size() > wanted)
                m_chunk.truncate(wanted);
            // Set even when the read came up short, so that m_start and m_chunk keep describing
            // the same bytes for the next call.
            m_start = position;
            if (m_chunk.size() < count)
                return false;
        }
        bytes = m_chunk.constData() + (position - m_start);
        return true;
    }

    // Offset of the next byte 0xFF in [from, window), or -1.
    qint64 FindSyncByte(qint64 from, qint64 window)
    {
        qint64 position = from;
        while (position < window) {
            const char* bytes = nullptr;
            if (!Bytes(position, 1, window, bytes))
                return -1;
            // At least 1, since Bytes has just succeeded for this position; the loop therefore
            // advances on each turn until it finds a hit, reaches the window's end or meets a
            // short read.
            const qint64 available = std::min(window, m_start + qint64(m_chunk.size())) - position;
            if (const void* hit = std::memchr(bytes, 0xFF, size_t(available)))
                return position + (static_cast<const char*>(hit) - bytes);
            position += available;
        }
        return -1;
    }

    // The four bytes at `position` as one header, when all four lie inside the window.
    bool Header(qint64 position, qint64 window, std::uint32_t& header)
    {
        const char* bytes = nullptr;
        if (!Bytes(position, 4, window, bytes))
            return false;
        // Read as unsigned, because a signed char of 0x80 or more would be sign-extended and spill
        // ones into the higher bytes. FF FB 90 64 becomes 0xFFFB9064.
        const auto* b = reinterpret_cast<const unsigned char*>(bytes);
        header = (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8)
            | std::uint32_t(b[3]);
        return true;
    }

private:
    // Held by reference: the reader must outlive the window.
    const Globals::ByteReader& m_read;
    QByteArray m_chunk;
    qint64 m_start { 0 };
};

QString Describe(const MpegFrameHeader& header, const QString& audioBits)
{
    return header.type + QStringLiteral(", ") + header.audiorate + QStringLiteral(" Hz, ") + audioBits
        + QStringLiteral(" kbps, ") + header.audioMode;
}


// Four headers in a row from `start`, each one frame length after the one before (the frame
// sync of the following ones is not tested). True when all four are usable; `last` is the
// last header decoded and `frameBits` the bit-rate texts of the four.
bool WalkFrames(ChunkedWindow& file, qint64 start, qint64 window,
    std::array<QString, kFramesWalked>& frameBits, MpegFrameHeader& last)
{
    qint64 at = start;
    bool complete = true;
    for (int frame = 0; frame < kFramesWalked; ++frame) {
        std::uint32_t header = 0;
        // Only the header has to lie inside the window, not the whole frame. Four frames of 417
        // bytes thus need 3 * 417 + 4 = 1255 bytes from `start`.
        if (!file.Header(at, window, header))
            return false;
        last = Globals::DecodeMpegHeader(header);
        if (last.IsUsable())
            frameBits[frame] = last.audioBits;
        else
            complete = false;
        // Without a positive length there is nowhere to step to, so the walk ends here. `last` has
        // already been overwritten by then, and a damaged verdict reports that header.
        if (!last.hasFrameLength || last.frameLength <= 0 || last.bitrateIndex == 15)
            return false;
        at += last.frameLength;
    }
    return complete;
}

MpegDetection Verdict(const MpegFrameHeader& last, const std::array<QString, kFramesWalked>& frameBits)
{
    MpegDetection result;
    result.verdict = MpegDetection::Verdict::Mpeg;
    result.header = last;
    const bool constant = std::all_of(frameBits.begin(), frameBits.end(),
        [&](const QString& bits) { return bits == frameBits[0]; });
    result.audioBits = constant ? last.audioBits : QStringLiteral("(Variable)");
    const bool jointStereo = last.audioMode == QLatin1String("Joint stereo");
    // The minus sign marks joint stereo: "128" becomes -128, while "(Variable)" gives 0 with or
    // without it. The comparison is with the full audioMode, so a mode with an emphasis text
    // appended stays positive.
    result.bits = LeadingNumber(jointStereo ? QLatin1Char('-') + result.audioBits : result.audioBits);
    result.info = Describe(last, result.audioBits);
    return result;
}

MpegDetection Damaged(const MpegFrameHeader& last)
{
    MpegDetection result;
    result.verdict = MpegDetection::Verdict::Damaged;
    result.header = last;
    result.audioBits = last.audioBits;
    // No joint-stereo sign is applied here, unlike in Verdict.
    result.bits = LeadingNumber(result.audioBits);
    result.info = Describe(last, result.audioBits) + QStringLiteral(" (this MPEG appears damaged)");
    return result;
}

} // namespace

bool MpegFrameHeader::IsValid() const
{
    return type != kUnknown && audiorate != kUnknown && audioBits != kUnknown;
}

bool MpegFrameHeader::IsUsable() const
{
    // Index 15 needs its own test, since its bit-rate text is "-1" and passes IsValid.
    return IsValid() && bitrateIndex != 15 && hasFrameLength && frameLength > 0;
}

namespace Globals {

void CreateBitsTable()
{
    for (int column = 1; column <= 5; ++column) {
        BitsTable(0, column) = -1;
        BitsTable(15, column) = -1;
        // Table rows start at 1 and array rows at 0: BitsTable(9, 3) takes kBitRates[8][2], which
        // is 128.
        for (int row = 1; row <= 14; ++row)
            BitsTable(row, column) = kBitRates[row - 1][column - 1];
    }
}

QString xbin(int n)
{
    QString digits;
    // Starts at 2048, so only the lowest twelve bits of n are looked at. Zeros are skipped until
    // the first set bit: 5 gives "101".
    for (int weight = 2048; weight >= 1; weight /= 2) {
        const bool set = (n & weight) != 0;
        if (set || !digits.isEmpty())
            digits += set ? QLatin1Char('1') : QLatin1Char('0');
    }
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

QString MakeBinHead(QByteArrayView bytes)
{
    QString text;
    for (qsizetype i = 0; i < 4; ++i) {
        const int value = i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0;
        // Padding to eight digits keeps each byte at its place in the 32 characters; 5 must appear
        // as "00000101" or the bits after it would shift.
        text += xbin(value).rightJustified(8, QLatin1Char('0'));
    }
    return text;
}

MpegFrameHeader DecodeMpegHeader(std::uint32_t header)
{
    enum Version { Mpeg25 = 0, VersionReserved = 1, Mpeg2 = 2, Mpeg1 = 3 };
    enum Layer { LayerReserved = 0, Layer3 = 1, Layer2 = 2, Layer1 = 3 };

    MpegFrameHeader result;
    const unsigned version = Field(header, 12, 2);
    const unsigned layer = Field(header, 14, 2);

    static const QString kVersionTexts[4] = { QStringLiteral("MPEG-2.5"), kUnknown, QStringLiteral("MPEG-2"),
        QStringLiteral("MPEG-1") };
    static const QString kLayerTexts[4] = { QString(), QStringLiteral(" Layer III"), QStringLiteral(" Layer II"),
        QStringLiteral(" Layer I") };
    result.type = layer == LayerReserved ? kUnknown : kVersionTexts[version] + kLayerTexts[layer];

    int column = 0;
    if (version == Mpeg1 && layer != LayerReserved)
        column = 4 - int(layer); // Layer I, II, III -> 1, 2, 3
    else if ((version == Mpeg2 || version == Mpeg25) && layer != LayerReserved)
        column = layer == Layer1 ? 4 : 5;

    result.bitrateIndex = int(Field(header, 17, 4));
    int kbps = 0;
    // Index 0 names no rate, so kbps stays 0 and the length computed below consists of the padding
    // only. IsUsable rejects such a header through its unknown bit-rate text.
    if (column == 0 || result.bitrateIndex == 0) {
        result.audioBits = kUnknown;
    } else {
        kbps = BitsTable(result.bitrateIndex, column);
        result.audioBits = QString::number(kbps);
    }

    static const char* const kRates[3][3] = {
        { "11025", "12000", "8000" }, // MPEG-2.5
        { "22050", "24000", "16000" }, // MPEG-2
        { "44100", "48000", "32000" }, // MPEG-1
    };
    const unsigned rateCode = Field(header, 21, 2);
    int sampleRate = 0;
    result.audiorate = kUnknown;
    if (version != VersionReserved && layer != LayerReserved && rateCode != 3) {
        // The version codes 0, 2 and 3 are packed into rows 0, 1 and 2, as code 1 is reserved and
        // has no row.
        const int versionRow = version == Mpeg25 ? 0 : (version == Mpeg2 ? 1 : 2);
        result.audiorate = QString::fromLatin1(kRates[versionRow][rateCode]);
        sampleRate = result.audiorate.toInt();
    }

    const int padding = int(Field(header, 23, 1));
    if (sampleRate > 0) {
        const double bitsPerSecond = double(kbps) * 1000.0;
        result.hasFrameLength = true;
        if (layer == Layer1)
            result.frameLength = (int(std::trunc(12.0 * bitsPerSecond / sampleRate)) + padding) * 4;
        else if (layer == Layer3 && version != Mpeg1)
            result.frameLength = int(std::trunc(72.0 * bitsPerSecond / sampleRate)) + padding;
        else
            result.frameLength = int(std::trunc(144.0 * bitsPerSecond / sampleRate)) + padding;
    }

    static const QString kModes[4] = { QStringLiteral("Stereo"), QStringLiteral("Joint stereo"),
        QStringLiteral("Dual channel"), QStringLiteral("Mono") };
    static const QString kEmphasis[4] = { QString(), QStringLiteral("(50/15 ms)"), QString(),
        QStringLiteral("(CCIT J.17)") };
    result.channelMode = kModes[Field(header, 25, 2)];
    result.audioMode = result.channelMode + kEmphasis[Field(header, 31, 2)];
    return result;
}

int ParseMPEGHead(const QString& binaryHeader)
{
    std::uint32_t header = 0;
    // Runs 32 times whatever the text's length: a short text is filled with zero bits at the low
    // end, and characters after the 32nd are ignored.
    for (int i = 0; i < 32; ++i) {
        header <<= 1;
        if (i < binaryHeader.size() && binaryHeader[i] == QLatin1Char('1'))
            header |= 1u;
    }
    const MpegFrameHeader decoded = DecodeMpegHeader(header);
    Type = decoded.type;
    Audiorate = decoded.audiorate;
    xAudioBits = decoded.audioBits;
    AudioMode = decoded.audioMode;
    return decoded.hasFrameLength ? decoded.frameLength : 0;
}

MpegDetection DetectMpegAudio(qint64 fileLength, const ByteReader& read)
{
    MpegDetection result;
    if (fileLength <= 0)
        return result;

    // An ID3v2 tag at the start (a cover picture is full of 0xFF bytes, a UTF-16 text starts
    // with FF FE) is no place to look for frames: the search starts after it.
    const qint64 audioStart = Id3v2TagLength(read(0, Id3v2Header::kSize), fileLength);

    // Lives across the passes, so a wider pass can reuse the chunk that is still loaded.
    ChunkedWindow file(read);
    bool accepted = false;
    MpegFrameHeader lastDecoded;
    std::array<QString, kFramesWalked> frameBits;

    for (const qint64 divisor : kWindowDivisors) {
        // The tag's length is added on top, so a large cover picture does not use up the search
        // range. Each pass starts again at audioStart, because a candidate can fail only for lack
        // of room: in a 1,000,000-byte file, four 417-byte frames do not fit the first 1,000 bytes
        // but do fit the next window of 10,000.
        const qint64 window = std::min(fileLength, audioStart + fileLength / divisor);

        // Search: a 0xFF byte that starts a frame sync and a usable header, from which four
        // frames walk; a candidate whose walk fails is passed over like any other.
        qint64 position = audioStart;
        // Each 0xFF byte found uses up one try, including those that turn out not to begin a frame
        // sync.
        for (int tried = 0; tried < kMaxCandidates; ++tried) {
            const qint64 candidate = file.FindSyncByte(position, window);
            if (candidate < 0)
                break;
            // Moves on by one byte, not four, so that in FF FF FB the second FF is tried as well.
            position = candidate + 1;
            std::uint32_t header = 0;
            if (!file.Header(candidate, window, header) || !HasFrameSync(header)
                || !DecodeMpegHeader(header).IsUsable())
                continue;
            // Stays set through later candidates and passes; if none walks, it turns the outcome
            // from NotMpeg into Damaged. A failed walk may leave some texts in frameBits, but a
            // successful one rewrites all four.
            accepted = true;
            if (WalkFrames(file, candidate, window, frameBits, lastDecoded))
                return Verdict(lastDecoded, frameBits);
        }
    }
    if (accepted)
        return Damaged(lastDecoded);
    return result;
}

MpegDetection DetectMpegAudio(QByteArrayView bytes, qint64 fileLength)
{
    const ByteReader read = [bytes](qint64 offset, qint64 count) {
        if (offset < 0 || count <= 0 || offset >= bytes.size())
            return QByteArray();
        // Clipped to what the buffer holds, so a request that runs past its end gets a short
        // result, which ChunkedWindow treats as missing bytes.
        return bytes.sliced(offset, std::min<qint64>(count, bytes.size() - offset)).toByteArray();
    };
    return DetectMpegAudio(fileLength < 0 ? bytes.size() : fileLength, read);
}

bool CheckifMP3(InspectedFile& file)
{
    // Comes before the early returns, so that a rejected file does not leave the previous file's
    // findings in place.
    ClearInspection();
    if (file.IsOtherFormat())
        return false;
    const ByteReader read = [&file](qint64 offset, qint64 count) { return file.Read(offset, count); };
    const MpegDetection detection = DetectMpegAudio(file.Length(), read);
    if (detection.verdict == MpegDetection::Verdict::NotMpeg)
        return false;

    Type = detection.header.type;
    Audiorate = detection.header.audiorate;
    // Taken from the detection, not from its header, since only the former can say "(Variable)".
    xAudioBits = detection.audioBits;
    AudioMode = detection.header.audioMode;
    Bits = detection.bits;
    MP3info = detection.info;
    GetIDtags(file);
    // A damaged stream returns false although the fields above are filled; callers tell it from a
    // file without MPEG audio by those fields.
    return detection.verdict == MpegDetection::Verdict::Mpeg;
}

bool CheckifMP3(const QString& path)
{
    return CheckifMP3(*InspectedFile::Open(path));
}

bool IsOtherFormat(const QString& path)
{
    return InspectedFile::Open(path)->IsOtherFormat();
}

} // namespace Globals
