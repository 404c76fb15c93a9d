#include "tags/Id3v2Edit.h"

#include "state/Id3v2Header.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr qint64 kGrowthPadding = 256;

struct FrameLayout {
    int idLength;
    int headerLength;
    std::array<const char*, 3> ids;   // title, artist, album
};

FrameLayout Layout(int majorVersion)
{
    if (majorVersion == 2)
        return { 3, 6, { "TT2", "TP1", "TAL" } };
    return { 4, 10, { "TIT2", "TPE1", "TALB" } };
}

bool IsFrameId(QByteArrayView id)
{
    for (const char c : id) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

qint64 BigEndian(QByteArrayView bytes, int bitsPerByte)
{
    qint64 value = 0;
    for (const char c : bytes)
        value = (value << bitsPerByte) | (quint8(c) & ((1 << bitsPerByte) - 1));
    return value;
}

bool IsSyncSafe(QByteArrayView field)
{
    return std::all_of(field.begin(), field.end(), [](char c) { return (quint8(c) & 0x80) == 0; });
}

// A frame, padding or the end of the body can start at `position`.
bool FrameMayStartAt(QByteArrayView body, qint64 position, int idLength)
{
    if (position == body.size())
        return true;
    if (position > body.size())
        return false;
    if (body[position] == '\0')
        return true;
    return position + idLength <= body.size() && IsFrameId(body.sliced(position, idLength));
}

// The size of the frame at `position`, or -1. Version 2.4 sizes have seven bits per byte; some
// writers put plain sizes there, which are taken when only they lead to a next frame.
qint64 FrameSize(QByteArrayView body, qint64 position, int majorVersion, const FrameLayout& layout)
{
    const qint64 sizeAt = position + layout.idLength;
    if (majorVersion == 2)
        return BigEndian(body.sliced(sizeAt, 3), 8);
    const QByteArrayView field = body.sliced(sizeAt, 4);
    const qint64 plain = BigEndian(field, 8);
    if (majorVersion == 3)
        return plain;
    if (!IsSyncSafe(field))
        return plain;
    const qint64 size = BigEndian(field, 7);
    const qint64 next = position + layout.headerLength;
    if (size > 127 && !FrameMayStartAt(body, next + size, layout.idLength)
        && FrameMayStartAt(body, next + plain, layout.idLength))
        return plain;
    return size;
}

} // namespace

namespace Id3Writer {

std::optional<V2Edit> EditV2Tag(QByteArrayView fileStart, qint64 fileLength, const Texts& texts)
{
    std::optional<Id3v2Header> header = Id3v2Header::Parse(fileStart);
    if (!header || header->majorVersion < 2 || header->majorVersion > 4)
        return std::nullopt;
    if (header->TagLength() > fileLength || header->TagLength() > fileStart.size())
        return std::nullopt;
    const int major = header->majorVersion;
    if (major == 2 && (header->flags & 0x40))   // compressed: no known way to read it
        return std::nullopt;

    // Frames of 2.2 and 2.3 are unsynchronised with the whole tag; those of 2.4 each on its own.
    const QByteArrayView raw = fileStart.sliced(Id3v2Header::kSize, header->bodySize);
    const bool decode = header->Unsynchronised() && major <= 3;
    const QByteArray decoded = decode ? Id3v2Unsync::Decoded(raw) : QByteArray();
    const QByteArrayView body = decode ? QByteArrayView(decoded) : raw;

    qint64 position = 0;
    QByteArray extended;
    if (header->HasExtendedHeader()) {
        if (body.size() < 6)
            return std::nullopt;
        const QByteArrayView sizeField = body.first(4);
        if (major == 4 && !IsSyncSafe(sizeField))
            return std::nullopt;
        const qint64 length = major == 3 ? 4 + BigEndian(sizeField, 8) : BigEndian(sizeField, 7);
        if (length < 6 || length > body.size())
            return std::nullopt;
        extended = body.first(length).toByteArray();
        const bool crc = major == 3 ? (quint8(extended[4]) & 0x80) : (quint8(extended[5]) & 0x20);
        if (crc)
            extended.clear();
        position = length;
    }

    const FrameLayout layout = Layout(major);
    std::vector<QByteArrayView> frames;
    while (position + layout.headerLength <= body.size()) {
        const QByteArrayView id = body.sliced(position, layout.idLength);
        if (!IsFrameId(id))
            break;
        const qint64 size = FrameSize(body, position, major, layout);
        if (size > body.size() - position - layout.headerLength)
            break;
        // Frames that hold nothing make readers stop (TagLib reads no frame after them): left
        // out. In 2.4 that is also a frame no longer than the data length its flags announce.
        const bool dataLength = major == 4 && (quint8(body[position + 9]) & 0x01);
        if (size > (dataLength ? 4 : 0))
            frames.push_back(body.sliced(position, layout.headerLength + size));
        position += layout.headerLength + size;
    }
    qint64 paddingEnd = position;
    while (paddingEnd < body.size() && body[paddingEnd] == '\0')
        ++paddingEnd;

    // The bytes of the file the new tag may take: the whole tag when frames and padding fill
    // it, else only up to the first byte that is neither.
    V2Edit edit;
    if (paddingEnd == body.size())
        edit.replaces = header->TagLength();
    else
        edit.replaces = Id3v2Header::kSize + (decode ? Id3v2Unsync::RawOffset(raw, paddingEnd) : paddingEnd);

    const std::array<std::pair<Field, const QString*>, 3> fields {
        { { Title, &texts.title }, { Artist, &texts.artist }, { Album, &texts.album } }
    };
    // A text the tag lacks goes in front of the other frames, where every reader finds it.
    std::array<bool, 3> present {};
    for (const QByteArrayView frame : frames) {
        for (size_t f = 0; f < fields.size(); ++f)
            present[f] = present[f] || frame.first(layout.idLength) == layout.ids[f];
    }
    QByteArray content = extended;
    for (size_t f = 0; f < fields.size(); ++f) {
        if (!present[f] && texts.Changes(fields[f].first))
            content += V2TextFrame(layout.ids[f], *fields[f].second, major);
    }
    std::array<bool, 3> written {};
    for (const QByteArrayView frame : frames) {
        bool replaced = false;
        for (size_t f = 0; f < fields.size() && !replaced; ++f) {
            if (written[f] || !texts.Changes(fields[f].first) || frame.first(layout.idLength) != layout.ids[f])
                continue;
            content += V2TextFrame(layout.ids[f], *fields[f].second, major);
            written[f] = replaced = true;
        }
        if (!replaced)
            content += frame;
    }

    const qint64 room = edit.replaces - Id3v2Header::kSize;
    const qint64 padding = content.size() <= room ? room - content.size() : kGrowthPadding;
    if (major == 3 && extended.size() >= 10) {   // the 2.3 extended header tells the padding size
        for (int i = 0; i < 4; ++i)
            extended[6 + i] = char((padding >> (24 - 8 * i)) & 0xFF);
        content.replace(0, extended.size(), extended);
    }
    header->flags &= ~0x10;   // no footer
    if (decode)
        header->flags &= ~0x80;
    if (extended.isEmpty())
        header->flags &= ~0x40;
    header->bodySize = content.size() + padding;
    edit.tag = header->Render() + content + QByteArray(padding, '\0');
    return edit;
}

} // namespace Id3Writer
