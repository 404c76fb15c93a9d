#include "framework/ProgressBar.h"

#include "framework/Timer.h"
#include "framework/Window.h"

#include <QPainter>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionProgressBar>

namespace {

// Qt's own busy bar is drawn full in the common styles, its movement left to a style animation:
// still, it reads as done. This bar draws its busy state itself, as a block in the empty groove.
class BarWidget : public QProgressBar {
public:
    using QProgressBar::QProgressBar;

    // The busy block's step, 0 to 2 * kBusySteps - 1; -1 for a bar with a measured value.
    int busyStep { -1 };

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (busyStep < 0) {
            QProgressBar::paintEvent(event);
            return;
        }
        QPainter painter(this);
        QStyleOptionProgressBar option;
        initStyleOption(&option);
        option.minimum = 0;
        option.maximum = 1;
        option.progress = 0;
        style()->drawControl(QStyle::CE_ProgressBarGroove, &option, &painter, this);
        const QRect inner = rect().adjusted(2, 2, -2, -2);
        if (inner.isEmpty())
            return;
        constexpr int steps = ProgressBar::kBusySteps;
        const int along = busyStep < steps ? busyStep : 2 * steps - busyStep;
        const int block = std::max(4, inner.width() / 4);
        const int left = inner.left() + (inner.width() - block) * along / steps;
        painter.fillRect(QRect(left, inner.top(), block, inner.height()), palette().color(QPalette::Highlight));
    }
};

} // namespace

ProgressBar::ProgressBar(Window* window, int left, int top, int width, int height,
    Control* encloser)
    : WidgetControl(window, new BarWidget(window->ContentArea()), left, top, width, height,
        encloser)
{
    m_bar = static_cast<QProgressBar*>(NativeWidget());
    m_bar->setTextVisible(false);
    m_bar->setFocusPolicy(Qt::NoFocus);
    m_busyTimer = std::make_unique<Timer>();
    m_busyTimer->SetPeriod(kBusyStepMs);
    m_busyTimer->Action = [this](Timer&) {
        if (auto* bar = static_cast<BarWidget*>(NativeWidget())) {
            bar->busyStep = (bar->busyStep + 1) % (2 * kBusySteps);
            bar->update();
        }
    };
    Apply();
}

ProgressBar::~ProgressBar() = default;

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
    auto* bar = static_cast<BarWidget*>(NativeWidget());
    if (!bar)
        return;
    if (m_maximum == 0) {
        if (bar->busyStep < 0)
            bar->busyStep = 0;
        if (m_busyTimer->Mode() != Timer::ModeMultiple)
            m_busyTimer->SetMode(Timer::ModeMultiple);
        bar->setRange(0, 0); // busy, also to assistive tools
        bar->update();
        return;
    }
    m_busyTimer->SetMode(Timer::ModeOff);
    bar->busyStep = -1;
    bar->setRange(0, m_maximum);
    bar->setValue(std::clamp(m_value, 0, m_maximum));
}
