// Feeds arbitrary bytes to the MPEG video sequence-header reader: it must stay inside the
// bytes it is given and give sizes of at most 12 bits.
#include "state/SongInspection.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An exact-size heap copy, so that a read past the end is caught.
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto found = Globals::FindMpegSequenceHeader(bytes)) {
        if (found->width < 0 || found->width > 4095 || found->height < 0 || found->height > 4095)
            std::abort();
    }
    return 0;
}
