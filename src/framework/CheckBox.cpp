/*
 * Puts a QCheckBox behind the window's control interface: caption and value live only in the Qt
 * widget, and its toggled signal runs Action.
 */
#include "framework/CheckBox.h"

#include "framework/Window.h"

#include <QCheckBox>

CheckBox::CheckBox(Window* window, int left, int top, int width, int height,
    const QString& caption, Control* encloser)
    : WidgetControl(window, new QCheckBox(caption, window->ContentArea()), left, top, width,
        height, encloser)
{
    m_box = static_cast<QCheckBox*>(NativeWidget());
    QObject::connect(m_box, &QCheckBox::toggled, m_box, [this](bool) {
        // Action may be unset, and calling an empty std::function throws std::bad_function_call.
        if (Action)
            Action();
    });
}

QString CheckBox::Caption() const
{
    return m_box->text();
}

void CheckBox::SetCaption(const QString& caption)
{
    m_box->setText(caption);
}

bool CheckBox::Value() const
{
    return m_box->isChecked();
}

void CheckBox::SetValue(bool value)
{
    m_box->setChecked(value);
}
