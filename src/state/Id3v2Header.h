#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The ten-byte header of an ID3v2 tag at the start of a file: "ID3", two version bytes (never
// 0xFF), a flags byte and the body size as four bytes of seven bits each. The tag reader, the
// MPEG audio check and the tag writer all find the end of a tag through it.
struct Id3v2Header {
    static constexpr qint64 kSize = 10;

    int majorVersion { 0 };
    int revision { 0 };
    int flags { 0 };
    qint64 bodySize { 0 };

    // The header at the start of `bytes`; nothing when they do not start with one.
    static std::optional<Id3v2Header> Parse(QByteArrayView bytes);

    // Version 2.4 may end the tag with a ten-byte footer.
    bool HasFooter() const { return majorVersion == 4 && (flags & 0x10) != 0; }
    bool Unsynchronised() const { return (flags & 0x80) != 0; }
    bool HasExtendedHeader() const { return majorVersion >= 3 && (flags & 0x40) != 0; }
    // Header, body and footer.
    qint64 TagLength() const { return kSize + bodySize + (HasFooter() ? kSize : 0); }
    // The ten bytes of this header.
    QByteArray Render() const;
};

namespace Globals {

// The length of the ID3v2 tag that a file of `fileLength` bytes starts with (its first bytes
// in `head`, at least ten of them): 0 when there is none, or when the tag would run past the
// end of the file, which then holds no tag to skip.
qint64 Id3v2TagLength(QByteArrayView head, qint64 fileLength);

} // namespace Globals

// Four bytes of seven bits each, most significant first, as ID3v2 sizes are written.
QByteArray SyncSafeBytes(quint32 value);
// Four bytes of eight bits each, most significant first, as version 2.3 writes frame sizes.
QByteArray BigEndianBytes(quint32 value);

namespace Id3v2Unsync {

// Undoes unsynchronisation: drops the zero byte after every 0xFF.
QByteArray Decoded(QByteArrayView bytes);
// The offset in unsynchronised `bytes` of the byte at `decodedOffset` of their decoded form.
qint64 RawOffset(QByteArrayView bytes, qint64 decodedOffset);

} // namespace Id3v2Unsync
