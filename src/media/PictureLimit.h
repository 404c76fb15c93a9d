#pragma once

struct AVDictionary;
struct AVFormatContext;

// The largest picture the program decodes: 8192 × 8192 pixels, more than any screen shows.
// Pictures and video frames are shown at the size of their window, within the screen, but a
// decoder needs the whole frame first (a 16000 × 16000 PNG is a gigabyte of pixels), so a
// larger one is refused before any memory is taken for it: the movie does not open, and the
// program tells the user as it does for any file it cannot play.
namespace PictureLimit {

constexpr long long MaxPixels = 8192LL * 8192LL;

// Whether a picture of that size is beyond the limit (sizes of 0 or less are not).
bool Exceeds(int width, int height);

// The decoder option that makes libavcodec refuse larger frames without allocating them.
void Apply(AVDictionary** codecOptions);

// avformat_find_stream_info with the limit on every stream's decoder: learning a stream never
// decodes a frame beyond it (its picture size then stays unknown).
int FindStreamInfo(AVFormatContext* format);

} // namespace PictureLimit
