/*
 * Wraps a Qt button so that mouse clicks, Push and the window's confirm and cancel keys all end in
 * the same clicked signal, which raises Action if one is set.
 */
#include "framework/PushButton.h"

#include "framework/KeyCodes.h"
#include "framework/Window.h"

#include <QPushButton>

PushButton::PushButton(Window* window, int left, int top, int width, int height,
    const QString& caption, Control* encloser)
    : WidgetControl(window, new QPushButton(caption, window->ContentArea()), left, top, width,
        height, encloser)
{
    m_button = static_cast<QPushButton*>(NativeWidget());
    // Qt lets an auto-default button in a dialog become the default when it gains focus; here only
    // SetDefault decides.
    m_button->setAutoDefault(false);
    QObject::connect(m_button, &QPushButton::clicked, m_button, [this] {
        if (Action)
            Action();
    });
}

QString PushButton::Caption() const
{
    return m_button->text();
}

void PushButton::SetCaption(const QString& caption)
{
    m_button->setText(caption);
}

void PushButton::SetDefault(bool isDefault)
{
    m_default = isDefault;
    m_button->setDefault(isDefault);
}

void PushButton::Push()
{
    if (Enabled())
        m_button->click();
}

bool PushButton::HandleWindowKey(const QString& key)
{
    const bool confirm = key == QString(KeyCodes::Return) || key == QString(KeyCodes::Enter);
    // A disabled button still consumes its key: Push does nothing, yet true is returned.
    if ((m_default && confirm) || (m_cancel && key == QString(KeyCodes::Escape))) {
        Push();
        return true;
    }
    return false;
}
