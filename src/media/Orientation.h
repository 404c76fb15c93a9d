#pragma once

#include <QImage>
#include <QImageIOHandler>
#include <QSize>
#include <QString>

#include <cstdint>

struct AVStream;

// How a picture is turned to be seen. Phones and cameras store what the sensor recorded and
// note how it is meant to be shown: clips in a display matrix on the video stream, photos in
// their EXIF orientation. The picture is first mirrored left to right (when Mirrored()), then
// turned clockwise by QuarterTurns() quarters.
class Orientation {
public:
    Orientation() = default;
    Orientation(int quarterTurns, bool mirrored);

    // A display matrix as libavutil keeps it (libavutil/display.h). Only turns by whole
    // quarters with or without a mirror are followed; any other matrix (a slant, a free
    // angle, damage) leaves the picture as stored.
    static Orientation FromDisplayMatrix(const int32_t matrix[9]);
    // The display matrix of a video stream; as stored when it has none.
    static Orientation OfStream(const AVStream* stream);
    // An EXIF orientation as Qt's image readers report it.
    static Orientation FromTransformations(QImageIOHandler::Transformations transformations);
    // The EXIF orientation of a picture file, read from its header by Qt's image readers; as
    // stored when it has none or is no picture Qt reads.
    static Orientation OfPicture(const QString& path);

    int QuarterTurns() const { return m_quarterTurns; }
    bool Mirrored() const { return m_mirrored; }
    bool IsAsStored() const { return m_quarterTurns == 0 && !m_mirrored; }
    // Width and height trade places.
    bool SwapsSides() const { return m_quarterTurns % 2 != 0; }

    // The size a picture stored at `stored` is shown at, and the other way round.
    QSize Shown(const QSize& stored) const { return SwapsSides() ? stored.transposed() : stored; }
    QSize Stored(const QSize& shown) const { return SwapsSides() ? shown.transposed() : shown; }

    // The stored picture turned as it is to be seen.
    QImage Apply(const QImage& stored) const;

    bool operator==(const Orientation& other) const
    {
        return m_quarterTurns == other.m_quarterTurns && m_mirrored == other.m_mirrored;
    }

private:
    int m_quarterTurns { 0 }; // 0 to 3, clockwise
    bool m_mirrored { false };
};
