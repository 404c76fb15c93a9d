#include "media/DisplayFader.h"

#include "framework/Clock.h"
#include "framework/Timer.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>

#include <algorithm>
#include <set>

namespace {

// Frame pace of a running fade.
constexpr int kStepMs = 16;

class BlackOverlay : public QRasterWindow {
public:
    explicit BlackOverlay(QScreen* screen)
    {
        setFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool
            | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus
            | Qt::X11BypassWindowManagerHint);
        setScreen(screen);
        setGeometry(screen->geometry());
        setOpacity(0.0);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(QPoint(0, 0), size()), Qt::black);
    }
};

// Every fader alive. Their windows must go while the application object still stands: a
// fader held in a global outlives it, and a window deleted after it crashes the platform layer.
std::set<DisplayFader*>& LiveFaders()
{
    // Never destroyed: faders in globals leave it at the very end of the run.
    static auto* faders = new std::set<DisplayFader*>;
    return *faders;
}

void ReleaseAllWindows()
{
    for (DisplayFader* fader : LiveFaders())
        fader->ReleaseWindows();
}

} // namespace

DisplayFader& DisplayFader::Instance()
{
    static DisplayFader fader;
    return fader;
}

DisplayFader::DisplayFader()
{
    static const bool registered = [] {
        qAddPostRoutine(ReleaseAllWindows); // runs first thing in the application's destructor
        return true;
    }();
    (void)registered;
    LiveFaders().insert(this);
}

DisplayFader::~DisplayFader()
{
    LiveFaders().erase(this);
}

void DisplayFader::ReleaseWindows()
{
    m_timer.reset();
    m_overlays.clear();
    m_screens.clear();
}

bool DisplayFader::IsFading() const
{
    return m_timer && m_timer->Mode() != Timer::ModeOff && m_timer->BoundClock();
}

std::vector<QWindow*> DisplayFader::Overlays() const
{
    std::vector<QWindow*> windows;
    for (const auto& overlay : m_overlays)
        windows.push_back(overlay.get());
    return windows;
}

void DisplayFader::SetLevel(double level)
{
    m_timer.reset();
    Apply(level);
}

void DisplayFader::FadeTo(double level, int durationMs)
{
    level = std::clamp(level, 0.0, 1.0);
    if (durationMs <= 0) {
        SetLevel(level);
        return;
    }
    // A fresh timer on the clock that is current now (tests switch clocks between cases).
    m_timer = std::make_unique<Timer>();
    m_timer->Action = [this](Timer&) { Step(); };
    m_fromLevel = m_level;
    m_toLevel = level;
    m_startMs = m_timer->BoundClock() ? m_timer->BoundClock()->NowMs() : 0;
    m_durationMs = durationMs;
    m_timer->SetPeriod(std::min(kStepMs, durationMs));
    m_timer->SetMode(Timer::ModeSingle);
}

void DisplayFader::Step()
{
    Clock* clock = m_timer ? m_timer->BoundClock() : nullptr;
    if (!clock)
        return;
    const qint64 elapsed = clock->NowMs() - m_startMs;
    if (elapsed >= m_durationMs) {
        Apply(m_toLevel);
        return; // the single shot is spent: the fade is over
    }
    Apply(m_fromLevel + (m_toLevel - m_fromLevel) * double(elapsed) / m_durationMs);
    // The last step lands exactly on the end of the fade.
    m_timer->SetPeriod(int(std::min<qint64>(kStepMs, m_durationMs - elapsed)));
    m_timer->SetMode(Timer::ModeSingle);
}

void DisplayFader::SyncScreens()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens == m_screens && m_overlays.size() == size_t(screens.size()))
        return;
    m_overlays.clear();
    m_screens = screens;
    for (QScreen* screen : screens)
        m_overlays.push_back(std::make_unique<BlackOverlay>(screen));
}

void DisplayFader::Apply(double level)
{
    m_level = std::clamp(level, 0.0, 1.0);
    const double opacity = 1.0 - m_level;
    if (opacity <= 0.0 && m_overlays.empty())
        return; // never faded: no windows needed
    SyncScreens();
    for (const auto& overlay : m_overlays) {
        overlay->setOpacity(opacity);
        if (opacity > 0.0) {
            if (!overlay->isVisible())
                overlay->show();
            overlay->raise();
        } else {
            overlay->hide();
        }
    }
}
