#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// Compressed frames of an ID3v2.3 or 2.4 tag, made safe to hand to TagLib. TagLib unpacks
// every compressed frame it meets, whole and whatever size the frame claims, so a frame of a
// few hundred KB that unpacks to hundreds of MB would cost that much memory. Before TagLib
// sees a tag, each compressed frame is either unpacked here, no further than the size it
// claims, into a plain frame, or left out.
namespace Id3v2Frames {

// The most a text frame the reader keeps (title, artist, album) may claim unpacked: room for
// thousands of characters in any encoding. A frame that claims more is left out.
inline constexpr qint64 kMaxTextFrame = 64 * 1024;

// `tag` (header and body, without an extended header) with its compressed frames replaced:
// the title, artist and album frames by plain frames holding what they unpack to, those that
// claim more than kMaxTextFrame, or whose data is damaged, and every other compressed frame
// (pictures among them: nothing the reader keeps) left out. A version 2.3 tag that is
// unsynchronised is decoded whole then. A tag without a compressed frame, or of another
// version, comes back as it is.
QByteArray Bounded(const QByteArray& tag);

// The zlib data `compressed` unpacked, when it unpacks to `size` bytes (or ends complete
// before that): never more than `size` bytes are made. Nothing when the data is damaged.
std::optional<QByteArray> Inflated(QByteArrayView compressed, qint64 size);

} // namespace Id3v2Frames
