#include "media/Orientation.h"

#include <QImageReader>
#include <QTransform>

extern "C" {
#include <libavcodec/packet.h>
#include <libavformat/avformat.h>
}

#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// The linear part of a turn or mirror in whole numbers, as libavutil writes it for a point
// (p, q) of the stored picture (image coordinates, q downwards): p' = a p + c q, q' = b p + d q.
struct Linear {
    int a, b, c, d;
    bool operator==(const Linear& o) const { return a == o.a && b == o.b && c == o.c && d == o.d; }
};

// First `first`, then `then`.
Linear Compose(const Linear& first, const Linear& then)
{
    return { first.a * then.a + first.b * then.c, first.a * then.b + first.b * then.d,
        first.c * then.a + first.d * then.c, first.c * then.b + first.d * then.d };
}

Linear LinearOf(int quarterTurns, bool mirrored)
{
    // A quarter clockwise on the screen: right becomes down.
    const Linear quarter { 0, 1, -1, 0 };
    Linear result = mirrored ? Linear { -1, 0, 0, 1 } : Linear { 1, 0, 0, 1 };
    for (int i = 0; i < quarterTurns; ++i)
        result = Compose(result, quarter);
    return result;
}

// A 16.16 fixed-point entry as -1, 0 or 1; 2 when it is none of them.
int UnitOf(int32_t value)
{
    const double v = value / 65536.0;
    for (const int unit : { -1, 0, 1 })
        if (std::fabs(v - unit) < 0.01)
            return unit;
    return 2;
}

} // namespace

Orientation::Orientation(int quarterTurns, bool mirrored)
    : m_quarterTurns(((quarterTurns % 4) + 4) % 4)
    , m_mirrored(mirrored)
{
}

Orientation Orientation::FromDisplayMatrix(const int32_t matrix[9])
{
    if (!matrix)
        return {};
    const Linear wanted { UnitOf(matrix[0]), UnitOf(matrix[1]), UnitOf(matrix[3]), UnitOf(matrix[4]) };
    for (const bool mirrored : { false, true })
        for (int turns = 0; turns < 4; ++turns)
            if (LinearOf(turns, mirrored) == wanted)
                return Orientation(turns, mirrored);
    return {};
}

Orientation Orientation::OfStream(const AVStream* stream)
{
    if (!stream)
        return {};
    size_t size = 0;
    const uint8_t* data = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    if (!data || size < 9 * sizeof(int32_t))
        return {};
    return FromDisplayMatrix(reinterpret_cast<const int32_t*>(data));
}

Orientation Orientation::FromTransformations(QImageIOHandler::Transformations transformations)
{
    // Qt mirrors and flips first, then turns a quarter clockwise; a flip is a mirror turned
    // half round.
    const bool mirror = transformations.testFlag(QImageIOHandler::TransformationMirror);
    const bool flip = transformations.testFlag(QImageIOHandler::TransformationFlip);
    const bool quarter = transformations.testFlag(QImageIOHandler::TransformationRotate90);
    const int turns = (flip ? 2 : 0) + (quarter ? 1 : 0);
    return Orientation(turns, mirror != flip);
}

Orientation Orientation::OfPicture(const QString& path)
{
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return {};
    return FromTransformations(reader.transformation());
}

QImage Orientation::Apply(const QImage& stored) const
{
    if (IsAsStored() || stored.isNull())
        return stored;
    // Mirrors and turns by quarters move whole pixels: Qt copies them, nothing is resampled.
    const QImage mirrored = m_mirrored ? stored.mirrored(true, false) : stored;
    if (m_quarterTurns == 0)
        return mirrored;
    return mirrored.transformed(QTransform().rotate(90.0 * m_quarterTurns));
}
