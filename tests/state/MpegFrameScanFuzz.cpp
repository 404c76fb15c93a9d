#include "state/Globals.h"
#include "state/MpegAudio.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

// Feeds arbitrary bytes to the frame-header decoder and the frame scan, once as a whole file
// and once as the first tenth of a longer one (so that the last pass sees all of them).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool tableReady = [] {
        Globals::CreateBitsTable();
        return true;
    }();
    (void)tableReady;

    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (size >= 4) {
        const std::uint32_t header = (std::uint32_t(data[0]) << 24) | (std::uint32_t(data[1]) << 16)
            | (std::uint32_t(data[2]) << 8) | std::uint32_t(data[3]);
        const MpegFrameHeader decoded = Globals::DecodeMpegHeader(header);
        if (decoded.IsUsable() && decoded.frameLength <= 0)
            __builtin_trap();
    }
    Globals::ParseMPEGHead(Globals::MakeBinHead(bytes));

    for (const qint64 length : { qint64(size), qint64(size) * 10 }) {
        const MpegDetection result = Globals::DetectMpegAudio(bytes, length);
        if (result.verdict == MpegDetection::Verdict::Mpeg && !result.header.IsUsable())
            __builtin_trap();
    }
    return 0;
}
