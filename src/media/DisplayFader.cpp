#include "media/DisplayFader.h"

#include "framework/Clock.h"
#include "framework/Timer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QRasterWindow>
#include <QScreen>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>

namespace {

// Frame pace of a running fade.
constexpr int kStepMs = 16;

// Black, or with the Picture method the screen's picture darkened to the fader's level.
class BlackOverlay : public QRasterWindow {
public:
    QImage picture;
    double darkness { 0.0 };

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
        const QRect all(QPoint(0, 0), size());
        if (picture.isNull()) {
            painter.fillRect(all, Qt::black);
            return;
        }
        painter.drawImage(all, picture);
        painter.fillRect(all, QColor(0, 0, 0, qBound(0, qRound(darkness * 255), 255)));
    }
};

// The screen number of the X display the program is on.
int X11ScreenNumber()
{
    if (const char* display = std::getenv("DISPLAY"))
        if (const char* dot = std::strrchr(display, '.'); dot && std::strchr(display, ':') < dot)
            return std::atoi(dot + 1);
    return 0;
}

xcb_connection_t* X11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t X11Root(xcb_connection_t* connection)
{
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = X11ScreenNumber(); i > 0 && it.rem > 1; --i)
        xcb_screen_next(&it);
    return it.rem > 0 ? it.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

std::vector<xcb_window_t> X11Children(xcb_connection_t* connection, xcb_window_t window)
{
    std::vector<xcb_window_t> children;
    if (xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr)) {
        const xcb_window_t* ids = xcb_query_tree_children(tree);
        children.assign(ids, ids + xcb_query_tree_children_length(tree));
        std::free(tree);
    }
    return children;
}

// The window manager's list of its windows from bottom to top; empty where none keeps one.
std::vector<xcb_window_t> X11ManagedStacking(xcb_connection_t* connection, xcb_window_t root)
{
    static const char name[] = "_NET_CLIENT_LIST_STACKING";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(connection,
        xcb_intern_atom(connection, 1, uint16_t(sizeof(name) - 1), name), nullptr);
    if (!atom)
        return {};
    const xcb_atom_t property = atom->atom;
    std::free(atom);
    std::vector<xcb_window_t> windows;
    if (property == XCB_ATOM_NONE)
        return windows;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection,
        xcb_get_property(connection, 0, root, property, XCB_ATOM_WINDOW, 0, 4096), nullptr);
    if (reply && reply->format == 32) {
        const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
        windows.assign(ids, ids + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return windows;
}

// Where each window stands in the X server's stacking order, bottom first; -1 when unknown.
// The window manager's own list where it keeps one; else the root window's children, which
// are the windows themselves, or the frames a window manager put them in.
std::vector<int> X11StackingRanks(const std::vector<QWidget*>& windows)
{
    std::vector<int> ranks(windows.size(), -1);
    xcb_connection_t* connection = X11Connection();
    const xcb_window_t root = connection ? X11Root(connection) : xcb_window_t(XCB_WINDOW_NONE);
    if (root == XCB_WINDOW_NONE)
        return ranks;
    auto rankOf = [&](xcb_window_t id, int rank) {
        for (size_t i = 0; i < windows.size(); ++i)
            if (ranks[i] < 0 && windows[i]->winId() == id)
                ranks[i] = rank;
    };
    const std::vector<xcb_window_t> managed = X11ManagedStacking(connection, root);
    if (!managed.empty()) {
        for (size_t i = 0; i < managed.size(); ++i)
            rankOf(managed[i], int(i));
        return ranks;
    }
    const std::vector<xcb_window_t> top = X11Children(connection, root);
    std::vector<xcb_window_t> ours;
    for (QWidget* widget : windows)
        ours.push_back(xcb_window_t(widget->winId()));
    for (size_t i = 0; i < top.size(); ++i) {
        if (std::find(ours.begin(), ours.end(), top[i]) != ours.end()) {
            rankOf(top[i], int(i));
            continue;
        }
        // A frame: one of ours may sit in it, one level down.
        for (xcb_window_t child : X11Children(connection, top[i]))
            rankOf(child, int(i));
    }
    return ranks;
}

// The program's own visible windows on black, the front one drawn last: what lies under a
// black overlay.
QImage ProgramWindowsOn(QScreen* screen, const std::vector<QWindow*>& overlays)
{
    QImage image(screen->geometry().size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    for (QWidget* widget : DisplayFader::InStackingOrder(QApplication::topLevelWidgets())) {
        if (!widget->isVisible() || widget->windowOpacity() <= 0.0 || !widget->windowHandle())
            continue;
        if (std::find(overlays.begin(), overlays.end(), widget->windowHandle()) != overlays.end())
            continue;
        const QRect frame = widget->geometry().translated(-screen->geometry().topLeft());
        painter.drawPixmap(frame.topLeft(), widget->grab());
    }
    return image;
}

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

std::vector<QWidget*> DisplayFader::InStackingOrder(const QList<QWidget*>& windows)
{
    std::vector<QWidget*> shown;
    for (QWidget* widget : windows)
        if (widget->isVisible() && widget->windowHandle())
            shown.push_back(widget);
    const std::vector<int> ranks = X11StackingRanks(shown);
    std::vector<size_t> order(shown.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Where the window system tells no order, the active window is taken as the front one.
    QWidget* active = QApplication::activeWindow();
    auto key = [&](size_t i) {
        return std::pair<int, int>(ranks[i], shown[i] == active ? 1 : 0);
    };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
    std::vector<QWidget*> sorted;
    for (size_t i : order)
        sorted.push_back(shown[i]);
    return sorted;
}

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

bool DisplayFader::CompositorRunning()
{
    // Wayland composites; the offscreen platform has nothing to fade.
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return true;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(X11ScreenNumber());
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(connection,
        xcb_intern_atom(connection, 1, uint16_t(name.size()), name.constData()), nullptr);
    if (!atom)
        return true;
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    if (selection == XCB_ATOM_NONE)
        return false; // nobody ever claimed it
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(connection,
        xcb_get_selection_owner(connection, selection), nullptr);
    const bool running = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return running;
}

DisplayFader::Method DisplayFader::UsedMethod() const
{
    if (m_methodSet)
        return m_method;
    // Asked once: compositing managers are rarely started or stopped during a run.
    static const Method detected = CompositorRunning() ? Method::Opacity : Method::Picture;
    return detected;
}

QImage DisplayFader::OverlayPicture(size_t index) const
{
    if (index >= m_overlays.size() || UsedMethod() != Method::Picture)
        return {};
    const auto* overlay = static_cast<const BlackOverlay*>(m_overlays[index].get());
    QImage shown(overlay->geometry().size(), QImage::Format_RGB32);
    shown.fill(Qt::black);
    if (!overlay->picture.isNull()) {
        QPainter painter(&shown);
        painter.drawImage(QRect(QPoint(0, 0), shown.size()), overlay->picture);
        painter.fillRect(shown.rect(), QColor(0, 0, 0, qBound(0, qRound(overlay->darkness * 255), 255)));
    }
    return shown;
}

void DisplayFader::TakePictures(double target)
{
    if (UsedMethod() != Method::Picture || target == m_level)
        return;
    const bool fromNormal = m_level >= 1.0;
    const bool back = target > m_level;
    if (!fromNormal && !back)
        return; // darker still: the picture taken when the fade began stays
    SyncScreens();
    const std::vector<QWindow*> overlays = Overlays();
    for (size_t i = 0; i < m_overlays.size(); ++i) {
        auto* overlay = static_cast<BlackOverlay*>(m_overlays[i].get());
        QScreen* screen = m_screens.value(int(i));
        if (!screen)
            continue;
        if (fromNormal)
            overlay->picture = GrabScreen ? GrabScreen(screen) : screen->grabWindow(0).toImage();
        else
            overlay->picture = ProgramWindowsOn(screen, overlays);
    }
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
    TakePictures(level);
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
    const bool picture = UsedMethod() == Method::Picture;
    for (const auto& window : m_overlays) {
        auto* overlay = static_cast<BlackOverlay*>(window.get());
        overlay->darkness = opacity;
        overlay->setOpacity(picture ? 1.0 : opacity);
        if (picture && opacity > 0.0)
            overlay->update();
        if (opacity > 0.0) {
            if (!overlay->isVisible())
                overlay->show();
            overlay->raise();
        } else {
            overlay->hide();
            overlay->picture = QImage();
        }
    }
}
