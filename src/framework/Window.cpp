#include "framework/Window.h"

#include "framework/Control.h"
#include "framework/Graphics.h"
#include "framework/KeyCodes.h"
#include "framework/MenuBar.h"
#include "framework/Screen.h"
#include "framework/Timer.h"
#include "framework/WindowWidgets.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace {

std::vector<Window*>& Registry()
{
    static std::vector<Window*> windows;
    return windows;
}

std::vector<Window*>& Closed()
{
    static std::vector<Window*> windows;
    return windows;
}

bool s_cleanupRegistered = false;

void DeleteAllAtExit()
{
    Window::DeleteClosedWindows();
    // Windows still open when the application object goes away (the program quits by closing
    // its main window; tests may leave accessor windows open).
    while (!Registry().empty())
        delete Registry().back();
}

// Counts nested handler calls made by the window's own dispatch.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }

private:
    int& m_depth;
};

constexpr int DragRepeatMs = 16;

Qt::WindowFlags FrameFlags(Window::Frame frame, bool closeBox)
{
    switch (frame) {
    case Window::Frame::Document:
        return closeBox ? Qt::Window
                        : Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint;
    case Window::Frame::Floating:
        // Its controls take clicks; the keys stay with the window that has them.
        return Qt::WindowDoesNotAcceptFocus
            | (closeBox ? Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                        : Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    case Window::Frame::Sheet:
        return Qt::Sheet | Qt::Dialog | Qt::FramelessWindowHint;
    case Window::Frame::PlainBox:
        return Qt::Window | Qt::FramelessWindowHint;
    case Window::Frame::Modal:
        return Qt::Dialog | Qt::FramelessWindowHint;
    case Window::Frame::MovableModal:
        return Qt::Dialog | Qt::WindowTitleHint;
    }
    return Qt::Window;
}

int s_modalSessions = 0;

} // namespace

Window::Window(Frame frame, Window* parent)
    : m_frame(frame)
    , m_parent(parent)
    , m_alive(std::make_shared<bool>(true))
{
    if (!s_cleanupRegistered && QCoreApplication::instance()) {
        qAddPostRoutine(DeleteAllAtExit);
        s_cleanupRegistered = true;
    }
    m_widget = new WindowWidget(this, parent ? parent->Widget() : nullptr);
    m_content = new ContentWidget(this, m_widget);
    m_filter = new NativeFilter(this, m_widget);

    if (frame == Frame::Sheet)
        m_widget->setWindowModality(Qt::WindowModal);
    else if (frame == Frame::Modal || frame == Frame::MovableModal)
        m_widget->setWindowModality(Qt::ApplicationModal);
    m_widget->setWindowFlags(FrameFlags(frame, m_closeBox));
    m_widget->setAttribute(Qt::WA_DeleteOnClose, false);
    SetBounds(100, 100, 300, 200);
    Registry().push_back(this);
}

Window::~Window()
{
    *m_alive = false;
    StopDragRepeat();
    Unregister();
    auto& closed = Closed();
    closed.erase(std::remove(closed.begin(), closed.end(), this), closed.end());
    if (m_modalLoop)
        m_modalLoop->quit();
    // Windows attached to this one (sheets) go first: their widgets are children of ours.
    for (bool found = true; found;) {
        found = false;
        for (Window* other : Registry()) {
            if (other->m_parent == this) {
                delete other;
                found = true;
                break;
            }
        }
    }
    // Controls go first (newest first), while the widgets they wrap still exist.
    while (!m_controls.empty())
        delete m_controls.back();
    if (m_menuBar) {
        // The menubar belongs to the program, not to this window.
        m_menuBar->hide();
        m_menuBar->setParent(nullptr);
        m_menuBar = nullptr;
    }
    delete m_widget;
}

void Window::Unregister()
{
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    if (m_instanceSlot && *m_instanceSlot == this)
        *m_instanceSlot = nullptr;
    m_instanceSlot = nullptr;
}

Window* Window::Frontmost()
{
    QWidget* active = QApplication::activeWindow();
    for (Window* window : Registry()) {
        if (window->m_widget == active && !window->m_closing)
            return window;
    }
    return nullptr;
}

const std::vector<Window*>& Window::All()
{
    return Registry();
}

QWidget* Window::Widget() const
{
    return m_widget;
}

// Showing and closing ----------------------------------------------------------------------

void Window::Open()
{
    if (m_opened)
        return;
    m_opened = true;
    auto alive = m_alive;
    const std::vector<Control*> controls = m_controls;
    for (Control* control : controls) {
        if (!*alive)
            return;
        if (IsLive(control))
            control->HandleOpen();
    }
    if (!*alive)
        return;
    Event_Open();
    // The open event may have moved the window on by its own offset: it still ends on screen.
    if (*alive && !m_closing)
        HoldInKeepArea();
}

void Window::Show()
{
    if (m_closing)
        return;
    auto alive = m_alive;
    Open();
    if (!*alive || m_closing)
        return;
    if (m_fullScreen)
        m_widget->showFullScreen();
    else
        m_widget->show();
    // A window waiting for the user's answer stays in front of the program's other windows:
    // one shown meanwhile (a handed-over file bringing the main window back) goes behind it.
    // Only a window that asks for an answer of its own comes in front: any modal window over
    // a sheet, an application-modal one over everything.
    const Qt::WindowModality own = m_widget->windowModality();
    QWindow* modal = QGuiApplication::modalWindow();
    if (modal && modal != m_widget->windowHandle()
        && (own == Qt::NonModal || (modal->modality() == Qt::ApplicationModal && own != Qt::ApplicationModal))) {
        modal->raise();
        modal->requestActivate();
        return;
    }
    m_widget->raise();
    if (TakesKeyboard())
        m_widget->activateWindow();
}

void Window::ShowModal()
{
    if (m_closing)
        return;
    auto alive = m_alive;
    if (m_frame != Frame::Sheet)
        m_widget->setWindowModality(Qt::ApplicationModal);
    Show();
    if (!*alive || m_closing || !m_widget->isVisible())
        return;
    NoteModalSession();
    QEventLoop loop;
    m_modalLoop = &loop;
    ++m_modalDepth;
    loop.exec(QEventLoop::DialogExec);
    if (!*alive)
        return;
    --m_modalDepth;
    m_modalLoop = nullptr;
}

void Window::Hide()
{
    StopDragRepeat();
    m_capture = nullptr;
    m_windowCapture = false;
    m_widget->hide();
    if (m_modalLoop)
        m_modalLoop->quit();
}

bool Window::Close(bool appQuitting)
{
    if (m_closing)
        return true;
    auto alive = m_alive;
    if (Event_CancelClose(appQuitting))
        return false;
    if (!*alive)
        return true;
    m_closing = true;
    Event_Close();
    if (!*alive)
        return true;
    Hide();
    Unregister();
    // The instance goes away from the event loop: the caller may be one of this window's own
    // handlers (or a timer it owns), which must be able to return first.
    Closed().push_back(this);
    QTimer::singleShot(0, QCoreApplication::instance(), &Window::DeleteClosedWindows);
    return true;
}

void Window::DeleteClosedWindows()
{
    while (!Closed().empty()) {
        Window* window = Closed().back();
        Closed().pop_back();
        delete window;
    }
}

bool Window::Visible() const
{
    return m_widget->isVisible();
}

void Window::SetVisible(bool visible)
{
    if (visible)
        Show();
    else
        Hide();
}

// Geometry ---------------------------------------------------------------------------------

int Window::MenuBarHeight() const
{
    if (!m_menuBar || !m_menuBarVisible)
        return 0;
    return m_menuBar->sizeHint().height();
}

void Window::LayoutWidgets()
{
    const int menuHeight = MenuBarHeight();
    const QSize size = m_widget->size();
    if (m_menuBar) {
        m_menuBar->setGeometry(0, 0, size.width(), menuHeight);
        m_menuBar->setVisible(m_menuBarVisible);
    }
    m_content->setGeometry(0, menuHeight, size.width(), std::max(0, size.height() - menuHeight));
    for (Control* control : m_controls)
        control->Update();
}

int Window::Left() const
{
    return m_widget->geometry().x();
}

int Window::Top() const
{
    return m_widget->geometry().y() + MenuBarHeight();
}

int Window::Width() const
{
    return m_widget->width();
}

int Window::Height() const
{
    return m_widget->height() - MenuBarHeight();
}

void Window::SetLeft(int left)
{
    SetBounds(left, Top(), Width(), Height());
}

void Window::SetTop(int top)
{
    SetBounds(Left(), top, Width(), Height());
}

void Window::SetWidth(int width)
{
    SetBounds(Left(), Top(), width, Height());
}

void Window::SetHeight(int height)
{
    SetBounds(Left(), Top(), Width(), height);
}

QMargins Window::FrameMargins() const
{
    if (!m_widget)
        return {};
    const QRect outer = m_widget->frameGeometry();
    const QRect inner = m_widget->geometry();
    const QMargins margins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
        outer.bottom() - inner.bottom());
    // Only a frame around the window counts; anything else is no frame that is known.
    if (margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0)
        return {};
    return margins;
}

void Window::SetBounds(int left, int top, int width, int height)
{
    width = std::clamp(width, std::max(1, m_minWidth), std::max(1, m_maxWidth));
    height = std::clamp(height, std::max(0, m_minHeight), std::max(0, m_maxHeight));
    // A place read from a file may be any number; Qt adds the size to it in int arithmetic.
    left = std::clamp(left, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    top = std::clamp(top, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const int menuHeight = MenuBarHeight();
    if (!m_resizable)
        m_widget->setFixedSize(width, height + menuHeight);
    m_widget->setGeometry(left, top - menuHeight, width, height + menuHeight);
    LayoutWidgets();
}

namespace {

QRect AvailableArea(const Screen& screen)
{
    return QRect(screen.AvailableLeft(), screen.AvailableTop(), screen.AvailableWidth(), screen.AvailableHeight());
}

QPoint Middle(const QRect& r)
{
    return QPoint(r.left() + r.width() / 2, r.top() + r.height() / 2);
}

// The program window that carries the menubar (the main window), or nullptr.
const Window* MenuBarWindow()
{
    for (const Window* window : Window::All()) {
        if (window->MenuBar() && !window->IsClosing())
            return window;
    }
    return nullptr;
}

QRect ContentFrame(const Window& window)
{
    return QRect(window.Left(), window.Top(), window.Width(), window.Height());
}

// Centred over `over` (on the main screen without one), wholly on that screen.
QRect CentredOver(const Window* over, const QSize& size)
{
    const QRect area = over ? AvailableArea(Screen::Holding(ContentFrame(*over))) : AvailableArea(Screen::At(0));
    const QPoint centre = over ? Middle(ContentFrame(*over)) : Middle(area);
    const QPoint place(centre.x() - size.width() / 2, centre.y() - size.height() / 2);
    return QRect(Screen::HeldIn(area, place, size), size);
}

} // namespace

void Window::PlaceOverParent()
{
    const Window* over = Frontmost();
    if (!over || over == this)
        over = m_parent;
    if (!over)
        over = MenuBarWindow();
    const QRect place = CentredOver(over, QSize(Width(), Height() + MenuBarHeight()));
    SetBounds(place.left(), place.top() + MenuBarHeight(), Width(), Height());
    KeepOnScreenOf(over);
}

QRect Window::PlaceOverProgram(const QSize& size)
{
    const Window* over = Frontmost();
    if (!over)
        over = MenuBarWindow();
    return CentredOver(over, size);
}

QRect Window::AvailableAreaOver(const Window* over, const QRect& ownFrame)
{
    return AvailableArea(Screen::Holding(over ? ContentFrame(*over) : ownFrame));
}

void Window::KeepOnScreenOf(const Window* over)
{
    m_keepArea = AvailableAreaOver(over, ContentFrame(*this));
}

void Window::HoldInKeepArea()
{
    if (m_fullScreen)
        return;
    // Sheets and modal windows always open over another window: their parent's, or the
    // screen they stand on.
    if (m_keepArea.isNull()
        && (m_frame == Frame::Sheet || m_frame == Frame::Modal || m_frame == Frame::MovableModal))
        m_keepArea = AvailableAreaOver(m_parent, ContentFrame(*this));
    if (m_keepArea.isNull())
        return;
    const int menuHeight = MenuBarHeight();
    const QPoint place = Screen::HeldIn(m_keepArea, QPoint(Left(), Top() - menuHeight), QSize(Width(), Height() + menuHeight));
    if (place != QPoint(Left(), Top() - menuHeight))
        SetBounds(place.x(), place.y() + menuHeight, Width(), Height());
}

void Window::ApplySizeLimits()
{
    const int menuHeight = MenuBarHeight();
    if (!m_resizable) {
        m_widget->setFixedSize(Width(), Height() + menuHeight);
        return;
    }
    m_widget->setMinimumSize(std::max(1, m_minWidth), std::max(0, m_minHeight) + menuHeight);
    m_widget->setMaximumSize(std::max(1, m_maxWidth), std::max(0, m_maxHeight) + menuHeight);
}

void Window::SetMinWidth(int w)
{
    m_minWidth = w;
    ApplySizeLimits();
}

void Window::SetMinHeight(int h)
{
    m_minHeight = h;
    ApplySizeLimits();
}

void Window::SetMaxWidth(int w)
{
    m_maxWidth = w;
    ApplySizeLimits();
}

void Window::SetMaxHeight(int h)
{
    m_maxHeight = h;
    ApplySizeLimits();
}

void Window::SetHasCloseBox(bool closeBox)
{
    if (m_closeBox == closeBox)
        return;
    m_closeBox = closeBox;
    m_typing = false; // the new flags take the keyboard away again
    const bool shown = m_widget->isVisible();
    m_widget->setWindowFlags(FrameFlags(m_frame, closeBox));
    if (shown)
        m_widget->show(); // changing the flags hides a window
}

void Window::SetResizable(bool resizable)
{
    if (m_resizable == resizable)
        return;
    m_resizable = resizable;
    if (resizable) {
        m_widget->setMinimumSize(0, 0);
        m_widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    ApplySizeLimits();
}

QString Window::Title() const
{
    return m_widget->windowTitle();
}

void Window::SetTitle(const QString& title)
{
    m_widget->setWindowTitle(title);
}

void Window::SetBackColor(const QColor& color)
{
    m_backColor = color;
    Refresh();
}

void Window::SetHasBackColor(bool has)
{
    m_hasBackColor = has;
    Refresh();
}

void Window::SetFullScreen(bool on)
{
    if (m_fullScreen == on)
        return;
    m_fullScreen = on;
    if (!m_widget->isVisible())
        return;
    if (on)
        m_widget->showFullScreen();
    else
        m_widget->showNormal();
}

void Window::InstallMenuBar(QMenuBar* menuBar)
{
    if (m_menuBar == menuBar)
        return;
    const QRect content(Left(), Top(), Width(), Height());
    if (m_menuBar) {
        m_menuBar->hide();
        m_menuBar->setParent(nullptr);
    }
    m_menuBar = menuBar;
    if (m_menuBar) {
        m_menuBar->setNativeMenuBar(false);
        m_menuBar->setParent(m_widget);
        m_menuBar->setVisible(m_menuBarVisible);
    }
    // The content area keeps its place and size; the window grows by the menubar.
    ApplySizeLimits();
    SetBounds(content.x(), content.y(), content.width(), content.height());
}

MenuHandlers& Window::MenuHandlerTable()
{
    if (!m_menuHandlers)
        m_menuHandlers = std::make_unique<MenuHandlers>();
    return *m_menuHandlers;
}

void Window::AddMenuHandler(const QString& name, std::function<bool()> handler)
{
    MenuHandlerTable().Add(name, std::move(handler));
}

void Window::AddMenuHandler(const QString& name, std::function<bool(int index)> handler)
{
    MenuHandlerTable().Add(name, std::move(handler));
}

void Window::SetMenuBarVisible(bool visible)
{
    if (m_menuBarVisible == visible)
        return;
    const QRect content(Left(), Top(), Width(), Height());
    m_menuBarVisible = visible;
    ApplySizeLimits();
    SetBounds(content.x(), content.y(), content.width(), content.height());
}

// Cursor, drawing -------------------------------------------------------------------------

void Window::SetMouseCursor(Cursor cursor)
{
    m_cursor = cursor;
    ApplyCursor();
}

void Window::SetCustomCursor(const QCursor& cursor)
{
    m_customCursor = cursor;
    m_cursor = Cursor::Custom;
    ApplyCursor();
}

void Window::ApplyCursor()
{
    QCursor cursor(Qt::ArrowCursor);
    if (m_cursor == Cursor::Invisible)
        cursor = QCursor(Qt::BlankCursor);
    else if (m_cursor == Cursor::Custom)
        cursor = m_customCursor;
    // The front-most control under the pointer with a cursor of its own wins over the
    // window's, except that an invisible window cursor hides the pointer everywhere.
    if (m_cursor != Cursor::Invisible) {
        for (auto it = m_hovered.rbegin(); it != m_hovered.rend(); ++it) {
            if ((*it)->MouseCursor()) {
                cursor = *(*it)->MouseCursor();
                break;
            }
        }
    }
    m_content->setCursor(cursor);
}

void Window::Refresh()
{
    m_content->repaint();
}

void Window::RefreshRect(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    m_content->repaint(x, y, w, h);
}

QImage Window::ContentImage()
{
    PaintContent(QRect(0, 0, Width(), Height()));
    return m_backing;
}

void Window::PaintContent(const QRect& dirty)
{
    // The content widget's own size: asking the menubar for its height (Height()) lays out
    // all of its items, which is too slow for a repaint.
    const QSize size(std::max(1, m_content->width()), std::max(1, m_content->height()));
    if (m_backing.size() != size) {
        m_backing = QImage(size, QImage::Format_RGB32);
        m_backing.fill(Qt::white);
    }
    const QRect area = dirty & QRect(QPoint(0, 0), size);
    if (area.isEmpty())
        return;
    auto alive = m_alive;
    {
        Graphics g(&m_backing);
        g.SetClip(area.x(), area.y(), area.width(), area.height());
        g.SetForeColor(m_hasBackColor ? m_backColor : m_content->palette().color(QPalette::Window));
        g.FillRect(area.x(), area.y(), area.width(), area.height());
        g.SetForeColor(Qt::black);
        Event_Paint(g);
    }
    if (!*alive)
        return;
    const std::vector<Control*> order = ZOrder();
    for (Control* control : order) {
        if (!IsLive(control) || !control->IsDrawn() || !control->IsShown())
            continue;
        const QRect clip = area & control->Bounds();
        if (clip.isEmpty())
            continue;
        Graphics g(&m_backing);
        g.SetClip(clip.x(), clip.y(), clip.width(), clip.height());
        control->Draw(g);
        if (!*alive)
            return;
    }
}

void Window::AcceptFileDrop(bool accept)
{
    m_acceptDrop = accept;
}

// Controls --------------------------------------------------------------------------------

void Window::AddControl(Control* control)
{
    m_controls.push_back(control);
    m_zDirty = true;
}

void Window::RemoveControl(Control* control)
{
    m_controls.erase(std::remove(m_controls.begin(), m_controls.end(), control), m_controls.end());
    m_hovered.erase(std::remove(m_hovered.begin(), m_hovered.end(), control), m_hovered.end());
    m_zorder.erase(std::remove(m_zorder.begin(), m_zorder.end(), control), m_zorder.end());
    m_zDirty = true;
    if (m_capture == control) {
        m_capture = nullptr;
        StopDragRepeat();
    }
    for (Control* other : m_controls) {
        if (other->m_encloser == control)
            other->m_encloser = nullptr;
    }
}

bool Window::IsLive(Control* control) const
{
    return std::find(m_controls.begin(), m_controls.end(), control) != m_controls.end();
}

// Back to front: each encloser before what it encloses, siblings in creation order.
const std::vector<Control*>& Window::ZOrder()
{
    if (!m_zDirty)
        return m_zorder;
    m_zorder.clear();
    m_zorder.reserve(m_controls.size());
    std::function<void(Control*)> visit = [&](Control* encloser) {
        for (Control* control : m_controls) {
            if (control->m_encloser == encloser) {
                m_zorder.push_back(control);
                visit(control);
            }
        }
    };
    visit(nullptr);
    m_zDirty = false;
    return m_zorder;
}

void Window::ControlsShownChanged()
{
    for (Control* control : m_controls)
        control->Update();
    Refresh();
}

Control* Window::FrontmostAt(int x, int y, bool enabledOnly)
{
    const std::vector<Control*>& order = ZOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Control* control = *it;
        if (!control->Contains(x, y) || !control->IsShown())
            continue;
        if (enabledOnly && !control->Enabled())
            continue;
        return control;
    }
    return nullptr;
}

// Pointer routing -------------------------------------------------------------------------

void Window::UpdateHover(int x, int y)
{
    std::vector<Control*> now;
    for (Control* control : ZOrder()) {
        if (control->Contains(x, y) && control->IsShown())
            now.push_back(control);
    }
    const std::vector<Control*> before = m_hovered;
    m_hovered = now;
    auto alive = m_alive;
    for (Control* control : before) {
        if (std::find(now.begin(), now.end(), control) == now.end() && IsLive(control)) {
            control->HandleMouseExit();
            if (!*alive)
                return;
        }
    }
    for (Control* control : now) {
        if (std::find(before.begin(), before.end(), control) == before.end() && IsLive(control)) {
            control->HandleMouseEnter();
            if (!*alive)
                return;
        }
    }
    ApplyCursor();
}

void Window::DispatchMouseDown(int x, int y, bool doubleClick)
{
    DepthGuard depth(m_handlerDepth);
    auto alive = m_alive;
    m_lastX = x;
    m_lastY = y;
    if (m_capture || m_windowCapture) {
        // A second button went down during a gesture: the gesture goes on. A gesture whose
        // release a modal window took is over, and this press is a new one.
        if (!std::exchange(m_releaseLost, false))
            return;
        EndPressAfterModal();
        if (!*alive)
            return;
    }
    UpdateHover(x, y);
    if (!*alive)
        return;
    const int sessions = s_modalSessions;
    m_releaseLost = false;
    {
        // A dialog the handlers show takes the pointer: its moves and leaves are not ours.
        DepthGuard pressing(m_pressDepth);
        DeliverPress(x, y, doubleClick);
    }
    if (!*alive)
        return;
    // A sheet shown without a modal session of its own blocks this window as well: either
    // way the release goes to the dialog, never here.
    if (sessions != s_modalSessions || std::exchange(m_releaseLost, false))
        EndPressAfterModal();
    else if (m_capture || m_windowCapture)
        StartDragRepeat();
}

void Window::PointerBlocked()
{
    if (m_capture || m_windowCapture || m_pressDepth > 0)
        m_releaseLost = true;
}

// The press goes to the front-most enabled control under it, and to the window when that
// control does not keep it; whoever keeps it holds the pointer until the release.
void Window::DeliverPress(int x, int y, bool doubleClick)
{
    auto alive = m_alive;
    Control* target = FrontmostAt(x, y, true);
    if (target) {
        if (doubleClick) {
            target->HandleDoubleClick();
            if (!*alive || !IsLive(target))
                return;
        }
        if (target->HandleMouseDown(x - target->Left(), y - target->Top())) {
            if (*alive && IsLive(target))
                m_capture = target;
            return;
        }
        if (!*alive)
            return;
    }
    if (Event_MouseDown(x, y) && *alive)
        m_windowCapture = true;
}

void Window::NoteModalSession()
{
    ++s_modalSessions;
}

// The press's release went to the dialog its handler ran: the press ends where the pointer is
// now, and the controls under it (none when it has left the window) are hovered.
void Window::EndPressAfterModal()
{
    const QPoint pointer = m_content->mapFromGlobal(QCursor::pos());
    DispatchMouseUp(pointer.x(), pointer.y());
}

void Window::DispatchMouseMove(int x, int y, bool buttonDown)
{
    DepthGuard depth(m_handlerDepth);
    m_lastX = x;
    m_lastY = y;
    if (m_capture || m_windowCapture || m_pressDepth > 0)
        return; // the repeating drag reports the new place
    (void)buttonDown;
    auto alive = m_alive;
    UpdateHover(x, y);
    if (!*alive)
        return;
    const std::vector<Control*> hovered = m_hovered;
    for (Control* control : hovered) {
        if (!IsLive(control))
            continue;
        control->HandleMouseMove(x - control->Left(), y - control->Top());
        if (!*alive)
            return;
    }
    Event_MouseMove(x, y);
}

void Window::DispatchMouseUp(int x, int y)
{
    DepthGuard depth(m_handlerDepth);
    auto alive = m_alive;
    m_lastX = x;
    m_lastY = y;
    StopDragRepeat();
    Control* owner = m_capture;
    const bool windowOwned = m_windowCapture;
    m_capture = nullptr;
    m_windowCapture = false;
    if (owner && IsLive(owner))
        owner->HandleMouseUp(x - owner->Left(), y - owner->Top());
    else if (windowOwned)
        Event_MouseUp(x, y);
    if (!*alive)
        return;
    if (QRect(0, 0, Width(), Height()).contains(x, y))
        UpdateHover(x, y);
    else
        DispatchMouseLeave();
}

bool Window::DispatchMouseWheel(int x, int y, int deltaX, int deltaY)
{
    DepthGuard depth(m_handlerDepth);
    if (m_capture || m_windowCapture || m_pressDepth > 0)
        return true; // a press owns the pointer until it is let go
    return Event_MouseWheel(x, y, deltaX, deltaY);
}

void Window::DispatchMouseLeave()
{
    DepthGuard depth(m_handlerDepth);
    if (m_capture || m_windowCapture || m_pressDepth > 0)
        return;
    auto alive = m_alive;
    const std::vector<Control*> before = m_hovered;
    m_hovered.clear();
    for (Control* control : before) {
        if (!IsLive(control))
            continue;
        control->HandleMouseExit();
        if (!*alive)
            return;
    }
    Event_MouseExit();
}

void Window::StartDragRepeat()
{
    m_dragTimer = std::make_unique<Timer>();
    m_dragTimer->Action = [this](Timer&) { DragTick(); };
    m_dragTimer->SetPeriod(DragRepeatMs);
    m_dragTimer->SetMode(Timer::ModeMultiple);
}

void Window::StopDragRepeat()
{
    m_dragTimer.reset();
}

void Window::DragTick()
{
    if (m_releaseLost) {
        // The release went to a modal window: nothing is held any more (the next press ends
        // the gesture).
        if (m_dragTimer)
            m_dragTimer->SetMode(Timer::ModeOff);
        return;
    }
    DepthGuard depth(m_handlerDepth);
    if (m_capture && IsLive(m_capture))
        m_capture->HandleMouseDrag(m_lastX - m_capture->Left(), m_lastY - m_capture->Top());
    else if (m_windowCapture)
        Event_MouseDrag(m_lastX, m_lastY);
}

bool Window::DispatchKeyDown(const QString& key)
{
    DepthGuard depth(m_handlerDepth);
    if (key.isEmpty())
        return false;
    auto alive = m_alive;
    const std::vector<Control*> controls = m_controls;
    for (Control* control : controls) {
        if (IsLive(control) && control->IsShown() && control->Enabled()
            && control->HandleWindowKey(key))
            return true;
        if (!*alive)
            return true;
    }
    return Event_KeyDown(key);
}

bool Window::Event_KeyDown(const QString& key)
{
    // Only while it is active itself: the keys of an open pop-up's menu pass through it too.
    if (m_frame != Frame::Floating || !m_widget->isActiveWindow())
        return false;
    Window* keys = KeysGoHere();
    return keys && keys != this && keys->DispatchKeyDown(key);
}

Window* Window::KeysGoHere()
{
    if (QApplication::activeModalWidget())
        return nullptr;
    for (Window* window : Registry()) {
        if (!window->m_menuBar || window->m_closing || !window->Visible())
            continue;
        // A sheet over it waits for an answer first.
        for (const Window* other : Registry()) {
            if (other->m_parent == window && other->m_frame == Frame::Sheet && other->Visible())
                return nullptr;
        }
        return window;
    }
    return nullptr;
}

void Window::PressedForKeys(QWidget* typing)
{
    if (m_frame != Frame::Floating)
        return;
    QWindow* handle = m_widget->windowHandle();
    if (!handle)
        return;
    if (typing) {
        if (!m_typing) {
            QWidget* active = QApplication::activeWindow();
            m_keysFrom = active != m_widget ? active : nullptr;
            m_typing = true;
            handle->setFlag(Qt::WindowDoesNotAcceptFocus, false);
        }
        typing->setFocus(Qt::MouseFocusReason);
        m_widget->activateWindow();
        return;
    }
    if (!m_typing)
        return;
    const bool active = m_widget->isActiveWindow();
    TypingEnded();
    if (active && m_keysFrom && m_keysFrom->isVisible())
        m_keysFrom->activateWindow();
}

void Window::TypingEnded()
{
    if (!m_typing)
        return;
    m_typing = false;
    if (QWindow* handle = m_widget->windowHandle())
        handle->setFlag(Qt::WindowDoesNotAcceptFocus, true);
    // The field is no longer typed into: should the window get the keyboard from outside,
    // the keys are not typed into it.
    if (QWidget* focus = m_widget->focusWidget())
        focus->clearFocus();
}

void Window::DispatchDrop(int x, int y, const QStringList& paths)
{
    DepthGuard depth(m_handlerDepth);
    if (paths.isEmpty())
        return;
    const std::vector<Control*>& order = ZOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Control* control = *it;
        if (control->AcceptsFileDrop() && control->Contains(x, y) && control->IsShown()) {
            control->HandleDrop(paths);
            return;
        }
    }
    if (m_acceptDrop) {
        Event_DropObject(paths);
        return;
    }
    for (Control* control : m_controls) {
        if (control->AcceptsFileDrop()) {
            control->HandleDrop(paths);
            return;
        }
    }
}

// Real widgets of input controls ------------------------------------------------------------

QWidget* Window::ContentArea() const
{
    return m_content;
}

void Window::AttachNative(QWidget* widget)
{
    widget->installEventFilter(m_filter);
    widget->setMouseTracking(true);
    const QList<QWidget*> children = widget->findChildren<QWidget*>();
    for (QWidget* child : children) {
        child->installEventFilter(m_filter);
        child->setMouseTracking(true);
    }
}
