#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Pictures read at the size they are shown by a reader that scales while it decodes, so that
// the whole picture is never held: Qt's JPEG reader (libjpeg scales by eighths as it decodes)
// and its PNG reader (which gathers the rows of a picture that is not interlaced into the
// smaller image as it reads them). Pictures within PictureLimit are read so when shown; beyond
// the limit only JPEG photos are, since an interlaced PNG is held whole. Only the header is
// read to learn a picture's size.
namespace ScaledPicture {

// The picture's size, turned as its EXIF orientation says, when the file is a picture beyond
// the limit that is read scaled; an empty size for every other file (ordinary pictures keep
// the program's usual decoder).
QSize SizeOf(const QString& path);

// Whether the file is a picture (a JPEG, or a PNG of 8 bits a channel or fewer, by its
// content) that Read reads scaled.
bool ReadsScaled(const QString& path);

// The picture turned as its EXIF orientation says and read scaled to `size`, the size it is
// shown at (an empty size: as large as it is read scaled within kUnsizedSide), in RGB32; a
// null image when it cannot be read.
QImage Read(const QString& path, const QSize& size);

// The longest side of a picture asked for without a size.
constexpr int kUnsizedSide = 4096;

} // namespace ScaledPicture
