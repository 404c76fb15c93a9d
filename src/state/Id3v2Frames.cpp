#include "state/Id3v2Frames.h"

#include "state/Id3v2Header.h"

#include <zlib.h>

#include <algorithm>

namespace {

constexpr qsizetype kFrameHeader = 10;

// Second flag byte of a frame header.
constexpr int kV3Compressed = 0x80;
constexpr int kV3Encrypted = 0x40;
constexpr int kV3Grouped = 0x20;
constexpr int kV4Grouped = 0x40;
constexpr int kV4Compressed = 0x08;
constexpr int kV4Encrypted = 0x04;
constexpr int kV4Unsynchronised = 0x02;
constexpr int kV4DataLength = 0x01;

quint32 BigEndian(QByteArrayView bytes, qsizetype at)
{
    quint32 value = 0;
    for (qsizetype i = at; i < at + 4; ++i)
        value = (value << 8) | quint8(bytes[i]);
    return value;
}

// A byte with its top bit set makes no sync-safe number; TagLib then reads the four bytes as a
// plain number, and so must this walk, or the two would split the frames apart differently.
quint32 SyncSafe(QByteArrayView bytes, qsizetype at)
{
    quint32 value = 0;
    for (qsizetype i = at; i < at + 4; ++i) {
        if (quint8(bytes[i]) & 0x80)
            return BigEndian(bytes, at);
        value = (value << 7) | (quint8(bytes[i]) & 0x7F);
    }
    return value;
}

bool IsFrameId(QByteArrayView bytes, qsizetype at)
{
    if (at < 0 || at + 4 > bytes.size())
        return false;
    return std::all_of(bytes.begin() + at, bytes.begin() + at + 4,
        [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

// The size of the frame at `at`, read as TagLib reads it: in version 2.4 a size that leads to
// no next frame while its big-endian reading does is taken that way (some writers put 2.3
// sizes into 2.4 tags).
qint64 FrameSize(QByteArrayView body, qsizetype at, int version)
{
    if (version == 3)
        return BigEndian(body, at + 4);
    const qint64 size = SyncSafe(body, at + 4);
    if (size > 127 && !IsFrameId(body, at + kFrameHeader + size)) {
        const qint64 plain = BigEndian(body, at + 4);
        if (IsFrameId(body, at + kFrameHeader + plain))
            return plain;
    }
    return size;
}

bool IsKeptText(QByteArrayView id)
{
    return id == "TIT2" || id == "TPE1" || id == "TALB";
}

QByteArray Unsynchronised(QByteArrayView bytes)
{
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 16);
    for (const char c : bytes) {
        out.append(c);
        if (c == '\xFF')
            out.append('\0');
    }
    return out;
}

// What a compressed frame (its header and data) becomes: a plain frame with the same
// identifier and status flags, or nothing.
std::optional<QByteArray> PlainFrame(QByteArrayView frame, int version, bool tagUnsynchronised)
{
    const QByteArrayView id = frame.first(4);
    const int flags = quint8(frame[9]);
    const bool v4 = version == 4;
    if (!IsKeptText(id) || (flags & (v4 ? kV4Encrypted : kV3Encrypted)))
        return std::nullopt;
    const bool unsynchronised = v4 && (tagUnsynchronised || (flags & kV4Unsynchronised));
    QByteArray data = frame.sliced(kFrameHeader).toByteArray();
    if (unsynchronised)
        data = Id3v2Unsync::Decoded(data);
    const qsizetype grouping = (flags & (v4 ? kV4Grouped : kV3Grouped)) ? 1 : 0;
    // Version 2.3 puts the unpacked size first, 2.4 its data length indicator after the
    // group byte.
    const qsizetype claimAt = v4 ? grouping : 0;
    const qsizetype zlibAt = 4 + grouping;
    if (data.size() < zlibAt)
        return std::nullopt;
    const qint64 claimed = v4 ? SyncSafe(data, claimAt) : BigEndian(data, claimAt);
    if (claimed > Id3v2Frames::kMaxTextFrame)
        return std::nullopt;
    std::optional<QByteArray> text = Id3v2Frames::Inflated(QByteArrayView(data).sliced(zlibAt), claimed);
    // A frame of no bytes would end TagLib's walk through the tag.
    if (!text || text->isEmpty())
        return std::nullopt;
    if (unsynchronised)
        *text = Unsynchronised(*text);
    QByteArray plain = id.toByteArray();
    plain += v4 ? SyncSafeBytes(quint32(text->size())) : BigEndianBytes(quint32(text->size()));
    plain += frame[8];
    plain += char(flags & (v4 ? kV4Unsynchronised : 0));
    return plain + *text;
}

} // namespace

namespace Id3v2Frames {

std::optional<QByteArray> Inflated(QByteArrayView compressed, qint64 size)
{
    QByteArray out(qsizetype(std::max<qint64>(size, 0)), '\0');
    z_stream stream {};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = uInt(compressed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    int result = Z_OK;
    while (result == Z_OK && stream.avail_out > 0)
        result = inflate(&stream, Z_NO_FLUSH);
    const qsizetype made = out.size() - qsizetype(stream.avail_out);
    inflateEnd(&stream);
    // Complete, or as much as the frame claims.
    if (result != Z_STREAM_END && !(stream.avail_out == 0 && (result == Z_OK || result == Z_BUF_ERROR)))
        return std::nullopt;
    out.truncate(made);
    return out;
}

QByteArray Bounded(const QByteArray& tag)
{
    std::optional<Id3v2Header> header = Id3v2Header::Parse(tag);
    if (!header || header->majorVersion < 3 || header->majorVersion > 4)
        return tag;
    const int version = header->majorVersion;
    QByteArray body = tag.sliced(Id3v2Header::kSize).first(std::min<qint64>(header->bodySize, tag.size() - Id3v2Header::kSize));
    // Version 2.3 unsynchronises the tag as a whole: the frames are walked decoded.
    const bool decodedWhole = version == 3 && header->Unsynchronised();
    if (decodedWhole)
        body = Id3v2Unsync::Decoded(body);
    // An extended header left in place is one too long to skip; the frames are walked from
    // the start then, for TagLib as well.
    bool rebuild = header->HasExtendedHeader();
    const int compressedFlag = version == 3 ? kV3Compressed : kV4Compressed;

    QByteArray frames;
    qsizetype at = 0;
    while (at + kFrameHeader <= body.size() && body[at] != '\0') {
        const qint64 size = FrameSize(body, at, version);
        if (size <= 0)
            break;
        const qsizetype end = qsizetype(std::min<qint64>(at + kFrameHeader + size, body.size()));
        const QByteArrayView frame = QByteArrayView(body).sliced(at, end - at);
        if (quint8(body[at + 9]) & compressedFlag) {
            rebuild = true;
            if (const std::optional<QByteArray> plain = PlainFrame(frame, version, header->Unsynchronised()))
                frames += *plain;
        } else {
            frames += frame;
        }
        at = end;
    }
    if (!rebuild)
        return tag;
    frames += QByteArrayView(body).sliced(at);
    header->flags &= ~0x40;
    if (decodedWhole)
        header->flags &= ~0x80;
    header->bodySize = frames.size();
    return header->Render() + frames;
}

} // namespace Id3v2Frames
