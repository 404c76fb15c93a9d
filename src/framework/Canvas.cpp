#include "framework/Canvas.h"

#include "framework/Graphics.h"
#include "framework/Picture.h"
#include "framework/Window.h"

#include <QWidget>

Canvas::Canvas(Window* window, int left, int top, int width, int height, Control* encloser)
    : Control(window, left, top, width, height, encloser)
{
}

Canvas::~Canvas() = default;

void Canvas::SetBackdrop(const std::shared_ptr<Picture>& picture)
{
    m_backdrop = picture;
    m_image.reset();
    Refresh();
}

void Canvas::EnsureImage()
{
    const int w = std::max(1, Width());
    const int h = std::max(1, Height());
    if (m_image && m_image->Width() == w && m_image->Height() == h)
        return;
    auto image = std::make_shared<Picture>(w, h);
    QImage& pixels = image->Image();
    if (m_image) {
        // A resized canvas keeps what it had, from its top-left corner.
        class Graphics& g = image->Graphics();
        g.DrawPicture(*m_image, 0, 0);
    } else if (Window* window = ParentWindow()) {
        // Start from what the window shows there, as if drawing on the screen.
        const QImage shown = window->ShownImage();
        const QRect area = Bounds() & shown.rect();
        if (!area.isEmpty()) {
            class Graphics g(&pixels);
            g.DrawPicture(Picture(shown.copy(area)), area.x() - Left(), area.y() - Top());
        }
        if (m_backdrop) {
            class Graphics g(&pixels);
            g.DrawPicture(*m_backdrop, 0, 0);
        }
    }
    m_image = image;
}

Graphics& Canvas::Graphics()
{
    EnsureImage();
    // Show the drawing once the caller is done with it (not while repainting).
    if (!m_painting) {
        if (Window* window = ParentWindow())
            window->ContentArea()->update(Bounds());
    }
    return m_image->Graphics();
}

void Canvas::Draw(class Graphics& g)
{
    if (m_backdrop)
        g.DrawPicture(*m_backdrop, Left(), Top());
    if (Paint) {
        m_painting = true;
        EnsureImage();
        Paint(m_image->Graphics());
        m_painting = false;
    }
    if (m_image)
        g.DrawPicture(*m_image, Left(), Top());
}
