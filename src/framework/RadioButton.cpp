#include "framework/RadioButton.h"

#include "framework/Window.h"

#include <QRadioButton>

RadioButton::RadioButton(Window* window, int left, int top, int width, int height,
    const QString& caption, Control* encloser)
    : WidgetControl(window, new QRadioButton(caption, window->ContentArea()), left, top, width,
        height, encloser)
{
    m_button = static_cast<QRadioButton*>(NativeWidget());
    m_button->setAutoExclusive(false); // groups follow the enclosers, see Toggled
    QObject::connect(m_button, &QRadioButton::toggled, m_button, [this](bool on) { Toggled(on); });
}

QString RadioButton::Caption() const
{
    return m_button->text();
}

void RadioButton::SetCaption(const QString& caption)
{
    m_button->setText(caption);
}

bool RadioButton::Value() const
{
    return m_button->isChecked();
}

void RadioButton::SetValue(bool value)
{
    m_quiet = !value;
    m_button->setChecked(value);
    m_quiet = false;
}

void RadioButton::Toggled(bool on)
{
    if (!on) {
        // A click on the selected button would clear it: a radio button stays selected until
        // another of its group is chosen (or the program clears it).
        if (!m_quiet) {
            m_quiet = true;
            m_button->setChecked(true);
            m_quiet = false;
        }
        return;
    }
    if (m_quiet)
        return;
    if (Window* window = ParentWindow()) {
        const std::vector<Control*> controls = window->Controls();
        for (Control* control : controls) {
            auto* other = dynamic_cast<RadioButton*>(control);
            if (other && other != this && other->Encloser() == Encloser() && other->Value())
                other->SetValue(false);
        }
    }
    if (Action)
        Action();
}
