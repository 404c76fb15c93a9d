#pragma once

#include "framework/WidgetControl.h"

#include <functional>

class QCheckBox;

// A check box. Setting Value raises Action synchronously when the value really changes, as a
// click does.
class CheckBox : public WidgetControl {
public:
    CheckBox(Window* window, int left, int top, int width, int height,
        const QString& caption = {}, Control* encloser = nullptr);

    QString Caption() const;
    void SetCaption(const QString& caption);
    bool Value() const;
    void SetValue(bool value);

    std::function<void()> Action;

private:
    QCheckBox* m_box { nullptr };
};
