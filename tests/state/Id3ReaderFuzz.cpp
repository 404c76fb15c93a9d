#include "state/Id3Reader.h"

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
    // No text can hold more than the bytes it came from (plus the two-character marker).
    for (const Id3Texts* texts : { &whole, &v1, &v2 }) {
        if (texts->song.size() > 256 + 2 && texts->song != Id3Texts::NoTags())
            __builtin_trap();
    }
    return 0;
}
