#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Pictures beyond PictureLimit that can still be shown: those whose format's reader decodes
// them at a smaller scale, so that only the scaled picture is ever held. Qt's JPEG reader does
// (libjpeg scales while it decodes, by eighths); a PNG reader must hold the whole picture and
// is not used for them. Only the header is read to learn a picture's size.
namespace ScaledPicture {

// The picture's size when the file is a picture beyond the limit that is read scaled; an
// empty size for every other file (ordinary pictures keep the program's usual decoder).
QSize SizeOf(const QString& path);

// The picture read scaled to `size` (an empty size: as large as it is read scaled within
// kUnsizedSide); a null image when it cannot be read.
QImage Read(const QString& path, const QSize& size);

// The longest side of a picture asked for without a size.
constexpr int kUnsizedSide = 4096;

} // namespace ScaledPicture
