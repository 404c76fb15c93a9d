#pragma once

#include <QSize>
#include <QString>

#include <optional>

struct AVDictionary;
struct AVFormatContext;

// The largest picture the program decodes: 8192 × 8192 pixels, more than any screen shows.
// Pictures and video frames are shown at the size of their window, within the screen, but a
// decoder needs the whole frame first (a 16000 × 16000 PNG is a gigabyte of pixels), so a
// larger one is refused before any memory is taken for it: the movie does not open, and the
// program tells the user the picture's size (OversizeOf). Only pictures that are read scaled
// (ScaledPicture) are shown beyond the limit.
namespace PictureLimit {

constexpr int MaxSide = 8192;
constexpr long long MaxPixels = static_cast<long long>(MaxSide) * MaxSide;

// Whether a picture of that size is beyond the limit (sizes of 0 or less are not).
bool Exceeds(int width, int height);

// The decoder option that makes libavcodec refuse larger frames without allocating them.
void Apply(AVDictionary** codecOptions);

// avformat_find_stream_info with the limit on every stream's decoder: learning a stream never
// decodes a frame beyond it (its picture size then stays unknown).
int FindStreamInfo(AVFormatContext* format);

// A file refused for the size of its pictures, as its headers give it.
struct Oversize {
    QSize size;
    bool video { false }; // a clip, not a still picture
};
// Whether the file's pictures are beyond the limit and cannot be read scaled, learnt from its
// headers alone; nullopt when they are not, or their size is not in a header.
std::optional<Oversize> OversizeOf(const QString& path);
// What the user is told: "picture is too large to show: 16000 × 16000 pixels (at most
// 8192 × 8192)", with "video" for a clip; callers put it into their sentence.
QString Reason(const Oversize& oversize);

} // namespace PictureLimit
