#pragma once

#include "framework/WidgetControl.h"

#include <functional>

class QRadioButton;

// A radio button. Buttons with the same encloser in one window form a group: selecting one
// deselects the others. Selecting (by a click or by setting Value true) raises Action on the
// newly selected button, synchronously; a click on the selected button changes nothing.
class RadioButton : public WidgetControl {
public:
    RadioButton(Window* window, int left, int top, int width, int height,
        const QString& caption = {}, Control* encloser = nullptr);

    QString Caption() const;
    void SetCaption(const QString& caption);
    bool Value() const;
    void SetValue(bool value);

    std::function<void()> Action;

private:
    void Toggled(bool on);

    QRadioButton* m_button { nullptr };
    bool m_quiet { false };
};
