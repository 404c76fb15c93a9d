#include "media/PictureLimit.h"

#include "media/FFmpegPtr.h"
#include "media/MediaInput.h"
#include "media/Orientation.h"
#include "media/ScaledPicture.h"

#include <QImageReader>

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

std::optional<Oversize> OversizeOf(const QString& path)
{
    // Only regular files are read: a FIFO would block the reader.
    if (!MediaInput::IsRegularFile(path) || ScaledPicture::SizeOf(path).isValid())
        return std::nullopt;
    // A picture file: its reader learns the size from the header.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // The size is told as the picture is shown, turned as the file says.
    const QSize pictureSize = reader.canRead()
        ? Orientation::FromTransformations(reader.transformation()).Shown(reader.size())
        : QSize();
    if (pictureSize.isValid())
        return Exceeds(pictureSize.width(), pictureSize.height()) ? std::optional(Oversize { pictureSize, false })
                                                                  : std::nullopt;
    // A container: the size of its first video stream as the header gives it; nothing is
    // decoded.
    const FormatInputPtr format = OpenFileInput(path);
    const AVStream* stream = FirstVideoStream(format.get());
    if (!stream || !Exceeds(stream->codecpar->width, stream->codecpar->height))
        return std::nullopt;
    return Oversize { Orientation::OfStream(stream).Shown(QSize(stream->codecpar->width, stream->codecpar->height)), true };
}

QString Reason(const Oversize& oversize)
{
    return (oversize.video ? QStringLiteral("video") : QStringLiteral("picture"))
        + QStringLiteral(" is too large to show: %1 \u00D7 %2 pixels (at most %3 \u00D7 %3)")
              .arg(oversize.size.width())
              .arg(oversize.size.height())
              .arg(MaxSide);
}

} // namespace PictureLimit
