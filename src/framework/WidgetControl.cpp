#include "framework/WidgetControl.h"

#include "framework/Fonts.h"
#include "framework/Window.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QWidget>

WidgetControl::WidgetControl(Window* window, QWidget* widget, int left, int top, int width,
    int height, Control* encloser)
    : Control(window, left, top, width, height, encloser)
    , m_widget(widget)
{
    m_focusPolicy = m_widget->focusPolicy();
    ApplyFont();
    AttachToWindow();
    Update();
}

WidgetControl::~WidgetControl()
{
    delete m_widget;
}

bool WidgetControl::InsideContent() const
{
    const Window* window = ParentWindow();
    if (!window)
        return false;
    return QRect(0, 0, window->Width(), window->Height()).intersects(Bounds());
}

void WidgetControl::Update()
{
    m_widget->setGeometry(Bounds());
    m_widget->setVisible(IsShown());
    m_widget->setEnabled(Enabled());
    m_widget->setToolTip(HelpTag());
    const bool focusable = TakesFocus();
    m_widget->setFocusPolicy(focusable ? m_focusPolicy : Qt::NoFocus);
    if (!focusable && HasFocus())
        m_widget->clearFocus();
}

bool WidgetControl::TakesFocus() const
{
    // No control of a floating window takes the focus by itself: a key never reaches a clicked
    // check box, slider or button there, and a press on an edit field gives that field the
    // focus for typing (Window::PressedForKeys).
    const Window* window = ParentWindow();
    const bool floating = window && window->WindowFrame() == Window::Frame::Floating;
    return m_acceptFocus && InsideContent() && !floating;
}

void WidgetControl::SetFocus()
{
    if (TakesFocus() && IsShown()) {
        m_widget->setFocus(Qt::OtherFocusReason);
        return;
    }
    Control::SetFocus();
}

bool WidgetControl::HasFocus() const
{
    // The focus control of its window, also while the window is not the active one.
    return m_widget->window()->focusWidget() == m_widget;
}

void WidgetControl::SetAcceptFocus(bool accept)
{
    m_acceptFocus = accept;
    Update();
}

bool WidgetControl::CaptionFits() const
{
    const auto* button = qobject_cast<const QAbstractButton*>(m_widget.data());
    if (!button || button->text().isEmpty())
        return true;
    if (!qobject_cast<const QCheckBox*>(button) && !qobject_cast<const QRadioButton*>(button))
        return true;
    return button->sizeHint().width() <= Width();
}

void WidgetControl::ApplyFont()
{
    m_widget->setFont(Fonts::Make(m_font, m_size, m_bold));
}

void WidgetControl::SetTextFont(const QString& font)
{
    m_font = font;
    ApplyFont();
}

void WidgetControl::SetTextSize(int pixels)
{
    m_size = pixels;
    ApplyFont();
}

void WidgetControl::SetBold(bool bold)
{
    m_bold = bold;
    ApplyFont();
}
