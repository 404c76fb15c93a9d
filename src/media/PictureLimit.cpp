#include "media/PictureLimit.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

#include <vector>

namespace PictureLimit {

bool Exceeds(int width, int height)
{
    return width > 0 && height > 0 && static_cast<long long>(width) * height > MaxPixels;
}

void Apply(AVDictionary** codecOptions)
{
    av_dict_set_int(codecOptions, "max_pixels", MaxPixels, 0);
}

int FindStreamInfo(AVFormatContext* format)
{
    std::vector<AVDictionary*> options(format->nb_streams, nullptr);
    for (AVDictionary*& streamOptions : options)
        Apply(&streamOptions);
    const int result = avformat_find_stream_info(format, options.empty() ? nullptr : options.data());
    for (AVDictionary*& streamOptions : options)
        av_dict_free(&streamOptions);
    return result;
}

} // namespace PictureLimit
