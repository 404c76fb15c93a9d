#pragma once

#include <QColor>
#include <QCursor>
#include <QImage>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QWidget;
class QMenuBar;
class Control;
class Graphics;
class WindowWidget;
class QEvent;
class QEventLoop;
class Timer;
class ContentWidget;
class NativeFilter;
class MenuHandlers;

// A top-level program window: one QWidget whose content area is painted and hit-tested by
// the window itself. Controls live in it in creation order; the window routes pointer events
// to them (see Control.h). Geometry is always in content coordinates: the menubar (on the
// main window) sits above the content area, which keeps its exact size.
class Window {
public:
    enum class Frame {
        Document,
        Floating,
        Sheet,        // window-modal dialog attached to its parent
        PlainBox,
        Modal,
        MovableModal,
    };

    enum class Cursor {
        Arrow,
        Invisible,
        Custom, // the cursor given with SetCustomCursor
    };

    explicit Window(Frame frame = Frame::Document, Window* parent = nullptr);
    virtual ~Window();

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The active program window, or nullptr.
    static Window* Frontmost();
    // Every live program window, in creation order.
    static const std::vector<Window*>& All();

    QWidget* Widget() const;
    // The content area's widget: the parent of the input controls' real widgets.
    QWidget* ContentArea() const;
    Frame WindowFrame() const { return m_frame; }
    Window* ParentWindow() const { return m_parent; }

    // Showing and closing. Show returns after Event_Open; ShowModal runs a nested event loop
    // until the window closes or hides (timers keep firing). Hide keeps the instance.
    // Close asks Event_CancelClose (which may veto), runs Event_Close and deletes the window
    // (deferred to the event loop when called from inside one of its own handlers).
    // Show brings the window to the front, except over a modal window waiting for an answer:
    // then it goes behind that window, unless it is a modal window itself (see Show's body).
    void Show();
    void ShowModal();
    void Hide();
    bool Close(bool appQuitting = false);
    bool Visible() const;
    void SetVisible(bool visible);
    bool IsModalRunning() const { return m_modalDepth > 0; }
    // Called as any modal dialog starts (ShowModal, message boxes, file dialogs): a press whose
    // handler ran one is over when the handler returns, its release having gone to the dialog.
    static void NoteModalSession();
    bool IsClosing() const { return m_closing; }

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    void SetBounds(int left, int top, int width, int height);
    // The frame the window manager draws around the window (title bar, borders) as it is
    // known now: none before the window was first shown, or without a window manager.
    QMargins FrameMargins() const;
    int MinWidth() const { return m_minWidth; }
    int MinHeight() const { return m_minHeight; }
    int MaxWidth() const { return m_maxWidth; }
    int MaxHeight() const { return m_maxHeight; }
    void SetMinWidth(int w);
    void SetMinHeight(int h);
    void SetMaxWidth(int w);
    void SetMaxHeight(int h);

    // Puts the window where a desktop framework puts a new window over its parent: centred
    // over the frontmost program window (else the parent window, else the window that carries
    // the menubar), wholly on that window's screen; centred on the main screen when there is
    // no such window. The window's own open event may move it on from there, and it is kept
    // on that screen all the same (see KeepOnScreenOf).
    void PlaceOverParent();
    // The window opens over `over` (nullptr: over nothing in particular): when its open event
    // has run (and with it any offset the window adds to its place), it is moved the least
    // needed to stand wholly on the screen `over` is on (its own screen for nullptr); a window
    // larger than the screen keeps its top-left corner on it. Sheets and modal windows are
    // kept so over their parent without being told.
    void KeepOnScreenOf(const Window* over);
    // Where a window of `size` (its whole outer size) opens over the program: centred over
    // the frontmost program window, else over the window that carries the menubar, wholly on
    // that window's screen; centred on the main screen when no program window is open. For
    // windows the program does not make itself (the file dialogs).
    static QRect PlaceOverProgram(const QSize& size);

    QString Title() const;
    void SetTitle(const QString& title);

    QColor BackColor() const { return m_backColor; }
    void SetBackColor(const QColor& color);
    bool HasBackColor() const { return m_hasBackColor; }
    void SetHasBackColor(bool has);

    bool FullScreen() const { return m_fullScreen; }
    void SetFullScreen(bool on);

    // The one menubar sits on the main window, above the content area.
    void InstallMenuBar(QMenuBar* menuBar);
    QMenuBar* MenuBar() const { return m_menuBar; }
    bool MenuBarVisible() const { return m_menuBarVisible; }
    void SetMenuBarVisible(bool visible);
    // The height of the menubar above the content area (0 without a visible one).
    int MenuBarHeight() const;

    // The window's menu handlers, by item name (letter case ignored). While the window is
    // frontmost, choosing a menu item runs the handler registered here under the item's name;
    // handlers of control arrays receive the element's index.
    MenuHandlers& MenuHandlerTable();
    void AddMenuHandler(const QString& name, std::function<bool()> handler);
    void AddMenuHandler(const QString& name, std::function<bool(int index)> handler);

    Cursor MouseCursor() const { return m_cursor; }
    void SetMouseCursor(Cursor cursor);
    void SetCustomCursor(const QCursor& cursor);

    // Drawn at once (also inside long loops), not queued.
    void Refresh();
    void RefreshRect(int x, int y, int w, int h);

    // Files dropped anywhere on the window go to Event_DropObject when accepted.
    void AcceptFileDrop(bool accept = true);
    bool AcceptsFileDrop() const { return m_acceptDrop; }

    // Controls of this window, in creation order (front-most last).
    const std::vector<Control*>& Controls() const { return m_controls; }
    // The control the pointer is pressed in (it owns the gesture), or nullptr.
    Control* MouseCaptureControl() const { return m_capture; }

    // Events.
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    virtual bool Event_CancelClose(bool appQuitting) { (void)appQuitting; return false; }
    virtual void Event_Paint(Graphics& g) { (void)g; }
    // A floating window that holds the keyboard all the same (a window manager gave it the
    // focus) hands the keys its edit fields do not take to the main window (see KeysGoHere).
    virtual bool Event_KeyDown(const QString& key);
    virtual bool Event_MouseDown(int x, int y) { (void)x; (void)y; return false; }
    virtual void Event_MouseDrag(int x, int y) { (void)x; (void)y; }
    virtual void Event_MouseUp(int x, int y) { (void)x; (void)y; }
    virtual void Event_MouseMove(int x, int y) { (void)x; (void)y; }
    virtual void Event_MouseEnter() {}
    virtual void Event_MouseExit() {}
    // The wheel turned over the content area outside the real widgets (which scroll
    // themselves). The deltas count lines, as many per notch as the desktop scrolls, positive
    // towards the right and the bottom; returns whether the window used them.
    virtual bool Event_MouseWheel(int x, int y, int deltaX, int deltaY)
    {
        (void)x;
        (void)y;
        (void)deltaX;
        (void)deltaY;
        return false;
    }
    virtual void Event_Activate() {}
    virtual void Event_Deactivate() {}
    virtual void Event_Moved() {}
    virtual void Event_Resized() {}
    virtual void Event_Minimize() {}
    virtual void Event_Restore() {}
    virtual void Event_DropObject(const QStringList& paths) { (void)paths; }
    virtual void Event_EnableMenuItems() {}

    // Pointer entry points; the widget calls these, tests may call them directly.
    // Coordinates are in the content area.
    void DispatchMouseDown(int x, int y, bool doubleClick = false);
    void DispatchMouseMove(int x, int y, bool buttonDown);
    void DispatchMouseUp(int x, int y);
    void DispatchMouseLeave();
    bool DispatchMouseWheel(int x, int y, int deltaX, int deltaY);
    bool DispatchKeyDown(const QString& key);
    // A drop at (x, y): the front-most drop target under the pointer, else the window when it
    // accepts drops, else the window's first drop target.
    void DispatchDrop(int x, int y, const QStringList& paths);

    // Runs the controls' Open events and then Event_Open, once per window (Show does it too).
    void Open();
    bool IsOpened() const { return m_opened; }

    // A window without a close box (only floating and document windows have one to take
    // away) is closed by the program alone: the window manager's close requests are refused.
    bool HasCloseBox() const { return m_closeBox; }
    void SetHasCloseBox(bool closeBox);

    // Not resizable windows keep the size the program sets.
    bool Resizable() const { return m_resizable; }
    void SetResizable(bool resizable);

    // The content area as drawn now (paints it first); for tests and snapshots.
    QImage ContentImage();
    // The content area as last drawn (no repaint).
    const QImage& ShownImage() const { return m_backing; }

    // Deletes the windows whose Close has finished (normally done from the event loop).
    static void DeleteClosedWindows();

    // The accessor of a window class clears this slot when the window closes.
    void SetInstanceSlot(Window** slot) { m_instanceSlot = slot; }

    // Called by the tab and page panels when the page shown changes.
    void ControlsShownChanged();

    // A floating window never becomes the active window: its controls take clicks, while the
    // keys stay with the window that has them (the main window). Only a press on an edit field
    // of it takes the keyboard, for typing, until a press elsewhere in it or another window
    // becomes active; the window that had the keys then gets them back.
    bool TakesKeyboard() const { return m_frame != Frame::Floating || m_typing; }
    // The window that keys typed at a floating window belong to: the window that carries the
    // menubar, unless a modal window holds the program; nullptr for none.
    static Window* KeysGoHere();

private:
    friend class Control;
    friend class WindowWidget;
    friend class ContentWidget;
    friend class NativeFilter;

    void AddControl(Control* control);
    void RemoveControl(Control* control);
    void PaintContent(const QRect& dirty);
    void LayoutWidgets();
    void ApplySizeLimits();
    // The available area of the screen a window opening over `over` belongs on.
    static QRect AvailableAreaOver(const Window* over, const QRect& ownFrame);
    // Moves the window into m_keepArea (see KeepOnScreenOf).
    void HoldInKeepArea();
    void ApplyCursor();
    void UpdateHover(int x, int y);
    void DeliverPress(int x, int y, bool doubleClick);
    void EndPressAfterModal();
    // A modal window (a sheet over this one, a dialog) now blocks this one: the release of a
    // press under way goes there.
    void PointerBlocked();
    void StartDragRepeat();
    void StopDragRepeat();
    void DragTick();
    void Unregister();
    const std::vector<Control*>& ZOrder();
    Control* FrontmostAt(int x, int y, bool enabledOnly);
    bool IsLive(Control* control) const;
    void AttachNative(QWidget* widget);
    bool NativeEvent(QWidget* widget, QEvent* event);
    // A press in a floating window: on an edit field (`typing`, its widget) the field takes the
    // focus and the window the keyboard; anywhere else the keyboard goes back after typing.
    void PressedForKeys(QWidget* typing);
    void TypingEnded();

    Frame m_frame { Frame::Document };
    Window* m_parent { nullptr };
    // Guarded: a window's widget goes with its parent window's widget (sheets).
    QPointer<WindowWidget> m_widget;
    ContentWidget* m_content { nullptr };
    NativeFilter* m_filter { nullptr };
    QImage m_backing;
    QEventLoop* m_modalLoop { nullptr };
    Window** m_instanceSlot { nullptr };
    bool m_resizable { true };
    bool m_closeBox { true };
    bool m_windowCapture { false };
    bool m_zDirty { true };
    std::vector<Control*> m_zorder;
    const void* m_keyDispatched { nullptr };
    QMenuBar* m_menuBar { nullptr };
    bool m_menuBarVisible { true };
    QColor m_backColor { Qt::white };
    bool m_hasBackColor { false };
    bool m_fullScreen { false };
    Cursor m_cursor { Cursor::Arrow };
    QCursor m_customCursor {};
    bool m_acceptDrop { false };
    int m_minWidth { 0 };
    int m_minHeight { 0 };
    int m_maxWidth { 32000 };
    int m_maxHeight { 32000 };
    int m_modalDepth { 0 };
    int m_handlerDepth { 0 };
    int m_pressDepth { 0 }; // press handlers running
    bool m_releaseLost { false }; // a modal window took the release of the press under way
    bool m_closing { false };
    bool m_deletePending { false };
    bool m_opened { false };
    // A floating window's edit field is being typed into; the window that had the keys.
    bool m_typing { false };
    QPointer<QWidget> m_keysFrom;
    // The screen area the window ends its open event in (null: none asked for).
    QRect m_keepArea {};

    std::vector<Control*> m_controls;
    Control* m_capture { nullptr };
    std::vector<Control*> m_hovered;
    int m_lastX { 0 };
    int m_lastY { 0 };
    std::unique_ptr<Timer> m_dragTimer;
    std::unique_ptr<MenuHandlers> m_menuHandlers;
    std::shared_ptr<bool> m_alive;
};
