#include "media/ScaledPicture.h"

#include "media/Orientation.h"
#include "media/PictureLimit.h"

#include <QImageReader>

namespace {

// Scaled reading is bounded too: libjpeg holds a progressive JPEG whole while it decodes it,
// as coefficients (about 3 bytes a pixel), so twice the limit (134 million pixels, e.g.
// 16000 x 8000) costs at most about 400 MB; a baseline JPEG costs only its scaled size.
constexpr long long kMostPixels = 2 * PictureLimit::MaxPixels;

// Beyond the limit: only a JPEG is never held whole.
bool ScalesBeyondTheLimit(const QByteArray& format)
{
    return format == "jpeg";
}

bool ScalesWhileDecoding(const QByteArray& format)
{
    return format == "jpeg" || format == "png";
}

} // namespace

namespace ScaledPicture {

QSize SizeOf(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (!ScalesBeyondTheLimit(reader.format()) || !reader.supportsOption(QImageIOHandler::ScaledSize))
        return {};
    const QSize size = reader.size();
    if (!size.isValid() || !PictureLimit::Exceeds(size.width(), size.height())
        || static_cast<long long>(size.width()) * size.height() > kMostPixels)
        return {};
    return Orientation::FromTransformations(reader.transformation()).Shown(size);
}

bool ReadsScaled(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (!ScalesWhileDecoding(reader.format()) || !reader.supportsOption(QImageIOHandler::ScaledSize))
        return false;
    // At 16 bits a channel Qt's PNG reader holds the whole picture before it scales it, and
    // rounds its colours on the way: libavcodec does no worse with memory and keeps them.
    switch (reader.imageFormat()) {
    case QImage::Format_RGBA64:
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64_Premultiplied:
    case QImage::Format_Grayscale16:
        return false;
    default:
        return true;
    }
}

QImage Read(const QString& path, const QSize& size)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (!ScalesWhileDecoding(reader.format()))
        return {};
    const QSize stored = reader.size();
    if (!stored.isValid())
        return {};
    // The reader scales the picture as stored and turns it afterwards.
    reader.setAutoTransform(true);
    const Orientation orientation = Orientation::FromTransformations(reader.transformation());
    const QSize natural = orientation.Shown(stored);
    QSize target = size;
    if (target.isEmpty())
        target = natural.scaled(QSize(kUnsizedSide, kUnsizedSide), Qt::KeepAspectRatio).boundedTo(natural);
    target = target.expandedTo(QSize(1, 1));
    reader.setScaledSize(orientation.Stored(target));
    QImage image = reader.read();
    if (image.isNull())
        return {};
    return image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
}

} // namespace ScaledPicture
