#include "media/MpegAudioLength.h"

#include "media/MediaInput.h"

#include <QByteArray>

#include <cmath>
#include <cstdint>
#include <optional>

namespace {

// One frame header: the fields that give the frame's length and how much sound it holds.
struct FrameHeader {
    int version { 0 };      // 1 MPEG-1, 2 MPEG-2, 25 MPEG-2.5
    int layer { 0 };        // 1, 2 or 3
    int bitrate { 0 };      // bits per second
    int sampleRate { 0 };
    int length { 0 };       // bytes, with the padding slot
    int samples { 0 };      // per channel
    bool mono { false };
    bool crc { false };
    std::uint32_t kind { 0 }; // version, layer and sample rate bits: the same in every frame
};

// Bit rates in kbps by bit-rate index 1..14: MPEG-1 layers I, II, III; MPEG-2 and 2.5 layer I;
// MPEG-2 and 2.5 layers II and III.
constexpr int kBitrates[5][14] = {
    { 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448 },
    { 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384 },
    { 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320 },
    { 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256 },
    { 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160 },
};
constexpr int kSampleRates[3] = { 44100, 48000, 32000 };

int BitrateRow(int version, int layer)
{
    return version == 1 ? layer - 1 : (layer == 1 ? 3 : 4);
}

// Free-format frames (bit-rate index 0) tell no length and are not walked.
std::optional<FrameHeader> Decode(std::uint32_t h)
{
    if ((h & 0xFFE00000u) != 0xFFE00000u)
        return std::nullopt;
    const int versionBits = (h >> 19) & 3;
    const int layerBits = (h >> 17) & 3;
    const int bitrateIndex = (h >> 12) & 15;
    const int rateIndex = (h >> 10) & 3;
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;
    FrameHeader frame;
    frame.version = versionBits == 3 ? 1 : (versionBits == 2 ? 2 : 25);
    frame.layer = 4 - layerBits;
    frame.bitrate = kBitrates[BitrateRow(frame.version, frame.layer)][bitrateIndex - 1] * 1000;
    frame.sampleRate = kSampleRates[rateIndex] / (frame.version == 1 ? 1 : (frame.version == 2 ? 2 : 4));
    const int padding = (h >> 9) & 1;
    if (frame.layer == 1) {
        frame.length = (12 * frame.bitrate / frame.sampleRate + padding) * 4;
        frame.samples = 384;
    } else if (frame.layer == 2 || frame.version == 1) {
        frame.length = 144 * frame.bitrate / frame.sampleRate + padding;
        frame.samples = 1152;
    } else {
        frame.length = 72 * frame.bitrate / frame.sampleRate + padding;
        frame.samples = 576;
    }
    frame.mono = ((h >> 6) & 3) == 3;
    frame.crc = ((h >> 16) & 1) == 0;
    frame.kind = h & 0xFFFE0C00u;
    return frame;
}

// Reads the file in large pieces and answers for bytes at any offset from the piece it holds.
class PieceReader {
public:
    explicit PieceReader(const MediaInput& input)
        : m_input(input)
        , m_length(input.FileLength())
    {
    }

    qint64 Length() const { return m_length; }

    // The four bytes at `offset` as one big-endian number; nothing past the end.
    std::optional<std::uint32_t> Word(qint64 offset)
    {
        if (offset < 0 || offset + 4 > m_length)
            return std::nullopt;
        if (offset < m_start || offset + 4 > m_start + m_piece.size()) {
            m_start = offset;
            m_piece = m_input.ReadAt(offset, kPiece);
            if (m_piece.size() < 4)
                return std::nullopt;
        }
        const auto* at = reinterpret_cast<const unsigned char*>(m_piece.constData() + (offset - m_start));
        return (std::uint32_t(at[0]) << 24) | (std::uint32_t(at[1]) << 16) | (std::uint32_t(at[2]) << 8) | at[3];
    }

private:
    static constexpr qint64 kPiece = 256 * 1024;
    const MediaInput& m_input;
    qint64 m_length { 0 };
    qint64 m_start { 0 };
    QByteArray m_piece;
};

std::optional<FrameHeader> FrameAt(PieceReader& reader, qint64 offset, std::uint32_t kind = 0)
{
    const auto word = reader.Word(offset);
    if (!word)
        return std::nullopt;
    const auto frame = Decode(*word);
    if (!frame || (kind != 0 && frame->kind != kind))
        return std::nullopt;
    return frame;
}

// A frame at `offset` that the next frames follow (as far as the file goes): a sync pattern in
// the middle of other bytes seldom has two more behind it.
bool FramesFollow(PieceReader& reader, qint64 offset, std::uint32_t kind, int count)
{
    for (int i = 0; i < count; ++i) {
        if (offset == reader.Length())
            return i > 0;
        const auto frame = FrameAt(reader, offset, kind);
        if (!frame)
            return false;
        offset += frame->length;
    }
    return true;
}

// The first frame: searched for from the end of the ID3v2 tags over the first bytes only; a
// file whose sound starts later is not one this length is learnt for.
struct FirstFrame {
    qint64 offset { 0 };
    FrameHeader header;
};

std::optional<FirstFrame> FindFirstFrame(PieceReader& reader, qint64 from)
{
    constexpr qint64 kSearched = 64 * 1024;
    for (qint64 offset = from; offset < from + kSearched && offset + 4 <= reader.Length(); ++offset) {
        const auto frame = FrameAt(reader, offset);
        if (frame && FramesFollow(reader, offset, frame->kind, 3))
            return FirstFrame { offset, *frame };
    }
    return std::nullopt;
}

// The frame count an info header in the first frame gives ("Xing" or "Info" after the side
// information, "VBRI" 32 bytes in); nothing when there is none, or it gives no count.
// `isInfoFrame` tells whether there is such a header at all.
std::optional<quint32> InfoFrameCount(const MediaInput& input, const FirstFrame& first, bool& isInfoFrame)
{
    const FrameHeader& h = first.header;
    const int sideInfo = h.version == 1 ? (h.mono ? 17 : 32) : (h.mono ? 9 : 17);
    const qint64 xing = first.offset + 4 + (h.crc ? 2 : 0) + sideInfo;
    const QByteArray x = input.ReadAt(xing, 12);
    isInfoFrame = false;
    if (x.size() == 12 && (x.startsWith("Xing") || x.startsWith("Info"))) {
        isInfoFrame = true;
        const auto byte = [&x](int i) { return quint32(static_cast<unsigned char>(x[i])); };
        if (!(byte(7) & 1))
            return std::nullopt;
        return (byte(8) << 24) | (byte(9) << 16) | (byte(10) << 8) | byte(11);
    }
    const QByteArray v = input.ReadAt(first.offset + 4 + 32, 18);
    if (v.size() == 18 && v.startsWith("VBRI")) {
        isInfoFrame = true;
        const auto byte = [&v](int i) { return quint32(static_cast<unsigned char>(v[i])); };
        return (byte(14) << 24) | (byte(15) << 16) | (byte(16) << 8) | byte(17);
    }
    return std::nullopt;
}

// The seconds the frames from `first` on last: every frame of its version, layer and sample rate
// counts, damage being passed over up to the next frame that two more follow. An info frame at
// the start holds no sound and is not counted.
double CountFrom(PieceReader& reader, const FirstFrame& first, bool skipFirst)
{
    const FrameHeader& h = first.header;
    long long samples = 0;
    qint64 offset = first.offset;
    if (skipFirst)
        offset += h.length;
    while (offset + 4 <= reader.Length()) {
        if (const auto frame = FrameAt(reader, offset, h.kind)) {
            samples += frame->samples;
            offset += frame->length;
            continue;
        }
        // Damage, or a tag at the end: the next frame that two more follow, if any.
        ++offset;
        while (offset + 4 <= reader.Length() && !FramesFollow(reader, offset, h.kind, 3))
            ++offset;
    }
    return static_cast<double>(samples) / h.sampleRate;
}

// Whether `seconds` of the stream fit its bytes at the bit rates its frames may have, with
// room for what else the file holds (an ID3v1 tag, an APE tag, a frame of damage).
bool BytesCanLast(qint64 audioBytes, double seconds, const FrameHeader& h)
{
    if (!(seconds > 0.0) || !std::isfinite(seconds))
        return false;
    const int* row = kBitrates[BitrateRow(h.version, h.layer)];
    const double lowest = row[0] * 1000.0;
    const double highest = row[13] * 1000.0;
    const double bitsPerSecond = static_cast<double>(audioBytes) * 8.0 / seconds;
    return bitsPerSecond >= lowest * 0.9 && bitsPerSecond <= highest * 1.1;
}

} // namespace

namespace MpegAudioLength {

double Of(const MediaInput& input, double claimed)
{
    PieceReader reader(input);
    const auto first = FindFirstFrame(reader, input.HiddenTagLength());
    if (!first)
        return claimed;
    bool isInfoFrame = false;
    const auto count = InfoFrameCount(input, *first, isInfoFrame);
    if (count && BytesCanLast(reader.Length() - first->offset, claimed, first->header))
        return claimed;
    const double counted = CountFrom(reader, *first, isInfoFrame);
    return counted > 0.0 ? counted : claimed;
}

} // namespace MpegAudioLength
