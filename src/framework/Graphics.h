#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <memory>

class Picture;

// Pixel-exact drawing on a QImage: a Picture, or the backing store of a window or canvas.
// Nothing is anti-aliased (text included), so the same calls always give the same pixels.
// Coordinates are pixels from the target's top-left corner; everything is clipped to the
// target and to the clip rectangle when one is set.
//
// Pen model: a line from (x1, y1) to (x2, y2) paints, for every point of its Bresenham line
// (both ends included), the block of PenWidth × PenHeight pixels whose top-left pixel is that
// point. Rectangle and oval frames are drawn with the same pen, inside the shape.
class Graphics {
public:
    // The target must outlive this object; it is converted to RGB32 when it has another format.
    explicit Graphics(QImage* target);
    ~Graphics();

    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    int Width() const;
    int Height() const;
    QImage* Target() const { return m_target; }

    QColor ForeColor() const { return m_foreColor; }
    void SetForeColor(const QColor& color) { m_foreColor = color; }
    int PenWidth() const { return m_penWidth; }
    void SetPenWidth(int width) { m_penWidth = width < 1 ? 1 : width; }
    int PenHeight() const { return m_penHeight; }
    void SetPenHeight(int height) { m_penHeight = height < 1 ? 1 : height; }
    // Kept for the program's sake: drawing is always the pixel-exact "old" renderer.
    bool UseOldRenderer() const { return m_useOldRenderer; }
    void SetUseOldRenderer(bool on) { m_useOldRenderer = on; }

    // Text style. The font name is a classic or installed family (see Fonts); size in pixels
    // (0 means the default of 12).
    QString TextFont() const { return m_textFont; }
    void SetTextFont(const QString& name);
    int TextSize() const { return m_textSize; }
    void SetTextSize(int pixels);
    bool Bold() const { return m_bold; }
    void SetBold(bool on);
    bool Italic() const { return m_italic; }
    void SetItalic(bool on);
    bool Underline() const { return m_underline; }
    void SetUnderline(bool on);

    // The whole picture at (x, y), unscaled. Null pictures draw nothing.
    void DrawPicture(const Picture& picture, int x, int y);
    void DrawPicture(const std::shared_ptr<Picture>& picture, int x, int y);
    // The source rectangle (sx, sy, sw, sh) of the picture scaled into (x, y, w, h); a source
    // width or height below 0 means "to the picture's right or bottom edge".
    void DrawPicture(const Picture& picture, int x, int y, int w, int h,
        int sx, int sy, int sw = -1, int sh = -1);
    void DrawPicture(const std::shared_ptr<Picture>& picture, int x, int y, int w, int h,
        int sx, int sy, int sw = -1, int sh = -1);

    void FillRect(int x, int y, int w, int h);
    void DrawRect(int x, int y, int w, int h);
    void FillOval(int x, int y, int w, int h);
    void DrawOval(int x, int y, int w, int h);
    void DrawLine(int x1, int y1, int x2, int y2);
    // Paints the rectangle white.
    void ClearRect(int x, int y, int w, int h);

    // Text with its baseline at y, starting at x. With a wrap width above 0 the text is broken
    // into lines at spaces (a word wider than the width is broken anywhere); each further line
    // sits TextHeight() lower.
    void DrawString(const QString& text, int x, int y, int wrapWidth = 0);
    double StringWidth(const QString& text) const;
    int TextAscent() const;
    int TextDescent() const;
    int TextHeight() const;

    QColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, const QColor& color);

    // Drawing is limited to this rectangle (and always to the target) until ClearClip().
    void SetClip(int x, int y, int w, int h);
    void ClearClip();
    QRect Clip() const;

    // The QFont the text calls use (no anti-aliasing, pixel size).
    QFont Font() const;

private:
    QRect Bounds() const;
    void FillClipped(QRect rect, QRgb color);
    void FillSpan(int x1, int x2, int y, QRgb color, const QRect& bounds);
    void InvalidateFont();
    void EnsureFont() const;

    QImage* m_target { nullptr };
    QColor m_foreColor { Qt::black };
    int m_penWidth { 1 };
    int m_penHeight { 1 };
    bool m_useOldRenderer { false };
    QString m_textFont { QStringLiteral("System") };
    int m_textSize { 12 };
    bool m_bold { false };
    bool m_italic { false };
    bool m_underline { false };
    bool m_hasClip { false };
    QRect m_clip;
    mutable std::unique_ptr<QFont> m_font;
};
