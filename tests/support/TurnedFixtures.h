#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>

// Clips and photos that are stored one way and meant to be shown turned, as phones and
// cameras record them: a clip with a display matrix on its video stream, a JPEG with an EXIF
// orientation. Their pictures are four quadrants of different colours, so that a picture
// shown turned, mirrored or as stored tells itself apart by its corners.
namespace TurnedFixtures {

// Red at the top left, green at the top right, blue at the bottom left, white at the bottom
// right.
QImage QuadrantImage(const QSize& size);

// The colours near the four corners of an image.
struct Corners {
    QColor topLeft, topRight, bottomLeft, bottomRight;
};
Corners CornersOf(const QImage& image);
// Every corner within `tolerance` of the other's (lossy codecs move colours a little).
bool CornersClose(const Corners& a, const Corners& b, int tolerance = 40);

// A one-second H.264 clip in an MP4 of the quadrants at `size`, made by the ffmpeg tool; with
// `rotateTag` not 0, copied once more with the tool's stream tag `rotate` set to it, which
// the tool writes as a display matrix. False when the tool cannot make it.
bool WriteQuadrantClip(const QString& path, const QSize& size, int rotateTag);
// A copy of the clip at `source` with `matrix` as the display matrix of its video stream,
// written by libavformat.
bool CopyWithDisplayMatrix(const QString& source, const QString& path, const int32_t matrix[9]);
// The first frame of a clip as the ffmpeg tool shows it, turned as it reads the display
// matrix; a null image when the tool cannot decode it.
QImage ToolFrame(const QString& clip);

// `image` written as a JPEG by Qt, with an EXIF segment holding only `orientation` (1 to 8)
// put in after its JFIF segment.
bool WriteOrientedJpeg(const QString& path, const QImage& image, int orientation);

} // namespace TurnedFixtures
