#pragma once

#include <QCursor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Graphics;
class Window;
class QWidget;

// A control of a window. Its rectangle is in window content coordinates, whatever its encloser.
// Stacking: a control lies in front of its encloser and of the controls built before it inside
// the same encloser. The window owns its controls: they are deleted with it (a control may also
// be deleted earlier; it then leaves its window).
//
// Pointer routing (done by Window, the same for every kind of control):
//  - a press goes to the front-most shown, enabled control under the pointer; if its MouseDown
//    returns true it owns the gesture (repeated MouseDrag while the button is held, then
//    MouseUp), otherwise the press goes to the window's Event_MouseDown;
//  - MouseEnter, MouseMove and MouseExit reach every shown control under the pointer, covered
//    ones included;
//  - a drop anywhere on the window goes to the front-most drop target under the pointer, else
//    to the window.
// Event coordinates are relative to the control's top-left corner.
class Control {
public:
    Control(Window* window, int left, int top, int width, int height, Control* encloser = nullptr);
    virtual ~Control();

    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Window* ParentWindow() const { return m_window; }

    QString Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    // Index in a control array (PLRad(i)); -1 when the control is not in one.
    int Index() const { return m_index; }
    void SetIndex(int index) { m_index = index; }

    int Left() const { return m_rect.x(); }
    int Top() const { return m_rect.y(); }
    int Width() const { return m_rect.width(); }
    int Height() const { return m_rect.height(); }
    QRect Bounds() const { return m_rect; }
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    void SetBounds(int left, int top, int width, int height);
    bool Contains(int x, int y) const { return m_rect.contains(x, y); }

    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

    // The control that encloses this one (nullptr: the window). A control placed on page
    // `page` of a tab or page panel is shown only while that page is selected.
    Control* Encloser() const { return m_encloser; }
    void SetEncloser(Control* encloser);
    int PanelPage() const { return m_panelPage; }
    void SetPanelPage(int page);

    // Visible, its enclosers visible, and its panel pages selected.
    bool IsShown() const;

    QString HelpTag() const { return m_helpTag; }
    void SetHelpTag(const QString& tag);

    // The pointer shape over this control; none set means the window's.
    std::optional<QCursor> MouseCursor() const { return m_cursor; }
    void SetMouseCursor(const QCursor& cursor);
    void ClearMouseCursor();

    // Files dropped on the window are routed to drop targets (see DropObject).
    bool AcceptsFileDrop() const { return m_acceptDrop; }
    void AcceptFileDrop(bool accept = true) { m_acceptDrop = accept; }

    // Takes the keyboard focus (real input widgets only; controls outside the window's content
    // area never take it: the focus then leaves every control).
    virtual void SetFocus();

    // Redraws the control's rectangle at once.
    void Refresh();

    // Event handlers the program connects. MouseDown's result: true keeps the click.
    std::function<void()> Open;
    std::function<bool(int x, int y)> MouseDown;
    std::function<void(int x, int y)> MouseDrag;
    std::function<void(int x, int y)> MouseUp;
    std::function<void(int x, int y)> MouseMove;
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;
    std::function<void()> DoubleClick;
    std::function<void(const QStringList& paths)> DropObject;

    // Called by the window's dispatcher; subclasses override to react themselves. The defaults
    // run the handlers above.
    virtual bool HandleMouseDown(int x, int y);
    virtual void HandleMouseDrag(int x, int y);
    virtual void HandleMouseUp(int x, int y);
    virtual void HandleMouseMove(int x, int y);
    virtual void HandleMouseEnter();
    virtual void HandleMouseExit();
    virtual void HandleDoubleClick();
    virtual void HandleDrop(const QStringList& paths);
    virtual void HandleOpen();
    // A key the window got before its Event_KeyDown: default and cancel buttons take Return,
    // Enter and Escape. True when the key was used.
    virtual bool HandleWindowKey(const QString& key) { (void)key; return false; }

    // Drawn by the window (display-only controls and canvases). The graphics targets the
    // window's content image, clipped to this control's rectangle.
    virtual bool IsDrawn() const { return false; }
    virtual void Draw(Graphics& g) { (void)g; }

    // Panels (tab and page panels) answer the page they show; other controls -1.
    virtual int CurrentPage() const { return -1; }

    // The real Qt widget behind an input control, or nullptr for a drawn control.
    virtual QWidget* NativeWidget() const { return nullptr; }

protected:
    // Geometry, visibility or enabling changed (the real-widget controls follow it).
    virtual void Update() {}
    // Real-widget controls call this once their widget exists: pointer moves over it take
    // part in the window's routing, and keys reach the window first.
    void AttachToWindow();
    friend class Window;

private:
    Window* m_window { nullptr };
    Control* m_encloser { nullptr };
    QString m_name;
    int m_index { -1 };
    QRect m_rect;
    bool m_visible { true };
    bool m_enabled { true };
    int m_panelPage { -1 };
    QString m_helpTag;
    std::optional<QCursor> m_cursor;
    bool m_acceptDrop { false };
};
