/*
 * Holds the state common to a window's controls and tells the window when a change affects what it
 * shows. Setters store the new value first, then call Update for subclasses to follow, or ask the
 * window to repaint or to work out again which controls are shown. The Handle methods pass
 * pointer, drop and open events to the connected handlers, and do nothing where none is set.
 */
#include "framework/Control.h"

#include "framework/Window.h"

#include <QWidget>

Control::Control(Window* window, int left, int top, int width, int height, Control* encloser)
    : m_window(window)
    , m_encloser(encloser)
    , m_rect(left, top, std::max(0, width), std::max(0, height))
{
    // Only the Control part of the object exists at this point, so virtual calls made on it during
    // AddControl reach the base versions, not the subclass's.
    if (m_window)
        m_window->AddControl(this);
}

Control::~Control()
{
    if (m_window)
        m_window->RemoveControl(this);
}

void Control::SetBounds(int left, int top, int width, int height)
{
    const QRect old = m_rect;
    m_rect = QRect(left, top, std::max(0, width), std::max(0, height));
    if (old == m_rect)
        return;
    Update();
    if (m_window && IsDrawn() && IsShown()) {
        // The union also repaints the place left behind: a 20 by 20 control moved from x 10 to x
        // 50 gives a rectangle 60 wide, starting at x 10.
        const QRect dirty = old | m_rect;
        m_window->RefreshRect(dirty.x(), dirty.y(), dirty.width(), dirty.height());
    }
}

void Control::SetVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    if (m_window)
        m_window->ControlsShownChanged();
}

void Control::SetEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    Update();
    Refresh();
}

void Control::SetEncloser(Control* encloser)
{
    // Walks outward from the new encloser; a loop in this chain would make IsShown recurse without
    // end.
    for (Control* c = encloser; c; c = c->m_encloser) {
        if (c == this)
            return; // a control cannot enclose itself
    }
    m_encloser = encloser;
    if (m_window) {
        m_window->m_zDirty = true;
        m_window->ControlsShownChanged();
    }
}

void Control::SetPanelPage(int page)
{
    m_panelPage = page;
    if (m_window)
        m_window->ControlsShownChanged();
}

bool Control::IsShown() const
{
    if (!m_visible)
        return false;
    if (m_encloser) {
        // An encloser that isn't a panel answers -1, so a control with a page set stays hidden
        // inside it.
        if (m_panelPage >= 0 && m_encloser->CurrentPage() != m_panelPage)
            return false;
        return m_encloser->IsShown();
    }
    return true;
}

void Control::SetHelpTag(const QString& tag)
{
    m_helpTag = tag;
    Update();
}

void Control::SetMouseCursor(const QCursor& cursor)
{
    m_cursor = cursor;
    if (QWidget* widget = NativeWidget())
        widget->setCursor(cursor);
}

void Control::ClearMouseCursor()
{
    m_cursor.reset();
    if (QWidget* widget = NativeWidget())
        widget->unsetCursor();
}

void Control::SetFocus()
{
    // Drawn controls never take the keyboard: the focus leaves whatever control held it.
    if (m_window) {
        if (QWidget* focus = m_window->Widget()->focusWidget())
            focus->clearFocus();
    }
}

void Control::Refresh()
{
    if (m_window && IsDrawn())
        m_window->RefreshRect(m_rect.x(), m_rect.y(), m_rect.width(), m_rect.height());
}

bool Control::HandleMouseDown(int x, int y)
{
    return MouseDown ? MouseDown(x, y) : false;
}

void Control::HandleMouseDrag(int x, int y)
{
    if (MouseDrag)
        MouseDrag(x, y);
}

void Control::HandleMouseUp(int x, int y)
{
    if (MouseUp)
        MouseUp(x, y);
}

void Control::HandleMouseMove(int x, int y)
{
    if (MouseMove)
        MouseMove(x, y);
}

void Control::HandleMouseEnter()
{
    if (MouseEnter)
        MouseEnter();
}

void Control::HandleMouseExit()
{
    if (MouseExit)
        MouseExit();
}

void Control::HandleDoubleClick()
{
    if (DoubleClick)
        DoubleClick();
}

void Control::HandleDrop(const QStringList& paths)
{
    if (DropObject)
        DropObject(paths);
}

void Control::HandleOpen()
{
    if (Open)
        Open();
}

void Control::AttachToWindow()
{
    // NativeWidget is virtual: called from Control's own constructor it would give null, and
    // nothing would be attached.
    if (m_window && NativeWidget())
        m_window->AttachNative(NativeWidget());
}
