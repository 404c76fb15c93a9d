#include "state/Id3Reader.h"
#include "state/Id3v2Frames.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

// Feeds arbitrary bytes to both ID3 readers and to the choice between them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const Id3Texts whole = Globals::ParseId3Tags(bytes);
    const Id3Texts v1 = Globals::ParseId3v1Tag(bytes);
    const Id3Texts v2 = Globals::ParseId3v2Block(bytes);
    (void)Globals::Id3v2ReadLength(bytes, qint64(size));
    // No text holds more characters than the bytes it came from: one per byte at most (of a
    // compressed frame, of what it may unpack to), plus " / " between strings split at NUL
    // bytes, plus the two-character marker.
    const qsizetype bound = 3 * (qsizetype(size) + Id3v2Frames::kMaxTextFrame) + 2 + Id3Texts::NotAvailable().size();
    for (const Id3Texts* texts : { &whole, &v1, &v2 }) {
        for (const QString* text : { &texts->song, &texts->artist, &texts->album }) {
            if (text->size() > bound && *text != Id3Texts::NoTags())
                __builtin_trap();
        }
    }
    return 0;
}
