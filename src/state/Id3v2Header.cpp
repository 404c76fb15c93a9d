/*
 * Converts between the raw bytes of an ID3v2 tag and the numbers and plain bytes the tag code
 * works with. Parse turns ten bytes into a header and Render writes them back, so a caller can
 * change flags or body size in between. The unsynchronisation helpers share one rule for which
 * zero bytes to drop, and must keep agreeing on it.
 */
#include "state/Id3v2Header.h"

std::optional<Id3v2Header> Id3v2Header::Parse(QByteArrayView bytes)
{
    if (bytes.size() < kSize || !bytes.startsWith("ID3"))
        return std::nullopt;
    const auto byte = [&](int i) { return int(quint8(bytes[i])); };
    if (byte(3) == 0xFF || byte(4) == 0xFF)
        return std::nullopt;
    Id3v2Header header;
    header.majorVersion = byte(3);
    header.revision = byte(4);
    header.flags = byte(5);
    for (int i = 6; i < 10; ++i) {
        // A set top bit rejects the whole header, so the size stays within 28 bits.
        if (byte(i) & 0x80)
            return std::nullopt;
        header.bodySize = (header.bodySize << 7) | byte(i);
    }
    return header;
}

QByteArray Id3v2Header::Render() const
{
    QByteArray bytes("ID3");
    bytes.append(char(majorVersion));
    bytes.append(char(revision));
    bytes.append(char(flags));
    bytes.append(SyncSafeBytes(quint32(bodySize)));
    return bytes;
}

namespace {

// `value` in four bytes of `bitsPerByte` bits each, most significant first.
QByteArray FourBytes(quint32 value, int bitsPerByte)
{
    const quint32 mask = (1u << bitsPerByte) - 1;
    QByteArray bytes(4, '\0');
    // With seven bits, 257 becomes 00 00 02 01 (2 * 128 + 1); the mask drops bits beyond the 28th.
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((value >> (bitsPerByte * (3 - i))) & mask);
    return bytes;
}

} // namespace

QByteArray SyncSafeBytes(quint32 value)
{
    return FourBytes(value, 7);
}

QByteArray BigEndianBytes(quint32 value)
{
    return FourBytes(value, 8);
}

namespace Globals {

qint64 Id3v2TagLength(QByteArrayView head, qint64 fileLength)
{
    const std::optional<Id3v2Header> header = Id3v2Header::Parse(head);
    if (!header || header->TagLength() > fileLength)
        return 0;
    return header->TagLength();
}

} // namespace Globals

namespace Id3v2Unsync {

QByteArray Decoded(QByteArrayView bytes)
{
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        out.append(bytes[i]);
        // The skipped zero is not examined again, so FF 00 00 yields FF 00.
        if (bytes[i] == '\xFF' && i + 1 < bytes.size() && bytes[i + 1] == '\0')
            ++i;
    }
    return out;
}

qint64 RawOffset(QByteArrayView bytes, qint64 decodedOffset)
{
    qint64 raw = 0;
    // For FF 00 41, decoded offset 1 gives raw offset 2; offsets past the end stop at the size.
    for (qint64 decoded = 0; decoded < decodedOffset && raw < bytes.size(); ++decoded) {
        if (bytes[raw] == '\xFF' && raw + 1 < bytes.size() && bytes[raw + 1] == '\0')
            ++raw;
        ++raw;
    }
    return raw;
}

} // namespace Id3v2Unsync
