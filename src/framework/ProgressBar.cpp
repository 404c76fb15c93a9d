#include "framework/ProgressBar.h"

#include "framework/Window.h"

#include <QProgressBar>

ProgressBar::ProgressBar(Window* window, int left, int top, int width, int height,
    Control* encloser)
    : WidgetControl(window, new QProgressBar(window->ContentArea()), left, top, width, height,
        encloser)
{
    m_bar = static_cast<QProgressBar*>(NativeWidget());
    m_bar->setTextVisible(false);
    m_bar->setFocusPolicy(Qt::NoFocus);
    Apply();
}

void ProgressBar::SetValue(int value)
{
    m_value = value;
    Apply();
}

void ProgressBar::SetMaximum(int maximum)
{
    m_maximum = std::max(0, maximum);
    Apply();
}

void ProgressBar::Apply()
{
    if (m_maximum == 0) {
        m_bar->setRange(0, 0); // busy indicator
        return;
    }
    m_bar->setRange(0, m_maximum);
    m_bar->setValue(std::clamp(m_value, 0, m_maximum));
}
