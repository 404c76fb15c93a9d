#pragma once

#include "framework/WidgetControl.h"

#include <QImage>

#include <functional>

class QToolButton;

// A small bevelled push button with a caption; a click (or Push) raises Action. It takes no
// keyboard focus unless told to.
class BevelButton : public WidgetControl {
public:
    BevelButton(Window* window, int left, int top, int width, int height,
        const QString& caption = {}, Control* encloser = nullptr);

    QString Caption() const;
    void SetCaption(const QString& caption);
    // A picture centred on the button, at its own size (a null image removes it).
    void SetIcon(const QImage& picture);
    // Raises Action as a click does.
    void Push();

    std::function<void()> Action;

private:
    QToolButton* m_button { nullptr };
};
