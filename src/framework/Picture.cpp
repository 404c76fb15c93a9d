/*
 * Keeps an image as opaque 32-bit pixels and offers loading, drawing, pixel access, saving and
 * masking on it. The loaders decode by different routes, but each hands its result to the image
 * constructor, which flattens transparency. The Graphics object is given the address of that same
 * image, not a copy.
 */
#include "framework/Picture.h"

#include "framework/Graphics.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace {

// Pictures are opaque RGB32; an image with alpha is laid over white first, so that
// transparent areas come out white (and drop out of white-transparent drawing).
QImage ToOpaque(const QImage& source)
{
    if (source.isNull())
        return {};
    if (source.format() == QImage::Format_RGB32)
        return source;
    if (!source.hasAlphaChannel())
        return source.convertToFormat(QImage::Format_RGB32);
    // The white fill must come before the painting: a black pixel with alpha 128 then ends as
    // mid-grey, about 127 per channel.
    QImage result(source.size(), QImage::Format_RGB32);
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.drawImage(0, 0, source);
    painter.end();
    return result;
}

} // namespace

Picture::Picture(int width, int height, int depth)
    : m_image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32)
    , m_depth(depth)
{
    m_image.fill(Qt::white);
}

Picture::Picture(const QImage& image)
    : m_image(ToOpaque(image))
{
    // A null image becomes one white pixel, so that width and height stay at least 1 and the pixel
    // format stays RGB32.
    if (m_image.isNull()) {
        m_image = QImage(1, 1, QImage::Format_RGB32);
        m_image.fill(Qt::white);
    }
}

Picture::~Picture() = default;

std::shared_ptr<Picture> Picture::FromFile(const QString& path)
{
    QFileInfo info(path);
    if (!info.isFile())
        return nullptr;
    QImageReader reader(path);
    // Applies the orientation stored with the image, so a picture can come out with width and
    // height swapped.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    return std::make_shared<Picture>(image);
}

std::shared_ptr<Picture> Picture::FromResource(const QString& name)
{
    // The bare name "photo" is tried as ":/photo", then as ":/photo.png"; the first that decodes
    // wins.
    QStringList candidates;
    if (name.startsWith(QLatin1Char(':')))
        candidates << name;
    else
        candidates << QStringLiteral(":/") + name << QStringLiteral(":/") + name + QStringLiteral(".png");
    for (const QString& candidate : candidates) {
        QImage image(candidate);
        if (!image.isNull())
            return std::make_shared<Picture>(image);
    }
    return nullptr;
}

std::shared_ptr<Picture> Picture::FromData(const QByteArray& data)
{
    QImage image;
    if (!image.loadFromData(data) || image.isNull())
        return nullptr;
    return std::make_shared<Picture>(image);
}

Graphics& Picture::Graphics()
{
    // Points into m_image; being declared after it, the surface is destroyed before it.
    if (!m_graphics)
        m_graphics = std::make_unique<class Graphics>(&m_image);
    return *m_graphics;
}

QColor Picture::Pixel(int x, int y) const
{
    if (!m_image.valid(x, y))
        return QColor(Qt::white);
    return QColor::fromRgb(m_image.pixel(x, y));
}

void Picture::SetPixel(int x, int y, const QColor& color)
{
    // A translucent colour is stored with its plain RGB values, not blended.
    if (m_image.valid(x, y))
        m_image.setPixel(x, y, color.rgb() | 0xff000000u);
}

bool Picture::Save(const QString& path) const
{
    const QString suffix = QFileInfo(path).suffix();
    // Qt picks the format from the suffix when given a null one; without a suffix it would have
    // nothing to go by.
    const char* format = suffix.isEmpty() ? "png" : nullptr;
    return m_image.save(path, format);
}

std::shared_ptr<Picture> Picture::Mask() const
{
    auto mask = std::make_shared<Picture>(Width(), Height(), m_depth);
    for (int y = 0; y < Height(); ++y) {
        // Reading whole rows as QRgb relies on the RGB32 format. The test ignores the top byte and
        // takes exact white only: 0xfffffe already becomes black.
        const auto* source = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
        auto* target = reinterpret_cast<QRgb*>(mask->m_image.scanLine(y));
        for (int x = 0; x < Width(); ++x)
            target[x] = (source[x] & 0xffffffu) == 0xffffffu ? 0xffffffffu : 0xff000000u;
    }
    return mask;
}

std::shared_ptr<Picture> NewPicture(int width, int height, int depth)
{
    return std::make_shared<Picture>(width, height, depth);
}
