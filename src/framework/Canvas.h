#pragma once

#include "framework/Control.h"

#include <functional>
#include <memory>

class Picture;

// A rectangle the program draws into. The canvas keeps its image between repaints: what was
// drawn through Graphics() (or by the Paint event) stays until drawn over. A repaint of the
// window shows, in this order, the Backdrop picture (when set) and the canvas's image (once
// something was drawn). A canvas that was never drawn into shows what lies behind it.
class Canvas : public Control {
public:
    Canvas(Window* window, int left, int top, int width, int height, Control* encloser = nullptr);
    ~Canvas() override;

    std::shared_ptr<Picture> Backdrop() const { return m_backdrop; }
    // Setting a backdrop drops the canvas's own image, so that the backdrop shows.
    void SetBackdrop(const std::shared_ptr<Picture>& picture);

    // Drawing into the canvas's image; the window shows it at its next repaint (call Refresh
    // to show it at once). The image starts as a copy of what the window showed there.
    class Graphics& Graphics();
    // The image (nullptr until something was drawn).
    std::shared_ptr<Picture> Image() const { return m_image; }

    bool EraseBackground() const { return m_eraseBackground; }
    void SetEraseBackground(bool erase) { m_eraseBackground = erase; }

    // Raised at every repaint of the canvas, drawing into its image.
    std::function<void(class Graphics& g)> Paint;

    bool IsDrawn() const override { return true; }
    void Draw(class Graphics& g) override;

private:
    void EnsureImage();

    std::shared_ptr<Picture> m_backdrop;
    std::shared_ptr<Picture> m_image;
    bool m_eraseBackground { true };
    bool m_painting { false };
};
