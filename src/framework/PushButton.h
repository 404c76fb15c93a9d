#pragma once

#include "framework/WidgetControl.h"

#include <functional>

class QPushButton;

// A push button; a click (or Push) raises Action. The default button is pushed by Return and
// Enter, the cancel button by Escape, before the window's Event_KeyDown sees those keys.
class PushButton : public WidgetControl {
public:
    PushButton(Window* window, int left, int top, int width, int height,
        const QString& caption = {}, Control* encloser = nullptr);

    QString Caption() const;
    void SetCaption(const QString& caption);
    bool Default() const { return m_default; }
    void SetDefault(bool isDefault);
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool isCancel) { m_cancel = isCancel; }
    void Push();

    std::function<void()> Action;

    bool HandleWindowKey(const QString& key) override;

private:
    QPushButton* m_button { nullptr };
    bool m_default { false };
    bool m_cancel { false };
};
