#pragma once

#include <QImage>
#include <QColor>
#include <QString>
#include <memory>

class Graphics;

// A picture in memory: a QImage in RGB32. New pictures start white. A picture marked
// Transparent is drawn without its pure white pixels (see Graphics::DrawPicture).
// Pictures are shared as std::shared_ptr<Picture>; NewPicture() makes one.
class Picture {
public:
    // Width and height are clamped to at least 1 pixel; depth is remembered for Depth() only
    // (the pixels are always 32-bit).
    Picture(int width, int height, int depth = 32);
    explicit Picture(const QImage& image);
    ~Picture();

    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Loaders return nullptr when the data is not a readable picture.
    static std::shared_ptr<Picture> FromFile(const QString& path);
    static std::shared_ptr<Picture> FromResource(const QString& name); // ":/..." or bare name
    static std::shared_ptr<Picture> FromData(const QByteArray& data);

    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    int Depth() const { return m_depth; }

    // The drawing surface of this picture (created on first use, lives as long as the picture).
    class Graphics& Graphics();

    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent) { m_transparent = transparent; }

    // Pixel access; reads outside the picture give white, writes outside are ignored.
    QColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, const QColor& color);

    // Writes the picture; the format comes from the extension (png when none). False on failure.
    bool Save(const QString& path) const;

    // A copy of the picture as a 1-bit style mask: black where a pixel is not white.
    std::shared_ptr<Picture> Mask() const;

    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }

private:
    QImage m_image;
    int m_depth { 32 };
    bool m_transparent { false };
    std::unique_ptr<class Graphics> m_graphics;
};

using PicturePtr = std::shared_ptr<Picture>;

// A new white picture of width × height pixels.
std::shared_ptr<Picture> NewPicture(int width, int height, int depth = 32);
