/*
 * Turns Qt events into calls on a Window, which routes them to its controls and holds the image
 * that is drawn. The top-level widget forwards activation, closing, moves, resizes and minimising;
 * the content widget forwards painting, pointer, wheel and drop events in content coordinates. An
 * event filter feeds pointer moves and keys from real Qt widgets into the same dispatch calls. A
 * key can reach the window through the filter or the top-level widget, so both compare it with the
 * window's m_keyDispatched to avoid a second dispatch. The classes use their Window pointer
 * unchecked, so the window must exist while they handle events.
 */
#include "framework/WindowWidgets.h"

#include "framework/Control.h"
#include "framework/KeyCodes.h"
#include "framework/Window.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolTip>
#include <QUrl>
#include <QWheelEvent>

namespace {

// URLs that are not local files are left out, so a dragged web link gives an empty list, which
// dragEnterEvent takes as a reason to refuse the drag.
QStringList LocalPaths(const QMimeData* mime)
{
    QStringList paths;
    if (!mime || !mime->hasUrls())
        return paths;
    const QList<QUrl> urls = mime->urls();
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

} // namespace

// Goes by type alone, so a read-only field counts here, unlike in TypingWidget.
bool TypesText(const QObject* object)
{
    return qobject_cast<const QLineEdit*>(object) || qobject_cast<const QTextEdit*>(object)
        || qobject_cast<const QPlainTextEdit*>(object) || qobject_cast<const QAbstractSpinBox*>(object);
}

QWidget* TypingWidget(QWidget* widget)
{
    // Climbs from the pressed widget to its parents, and the nearest text widget decides. A press
    // in a spin box's inner line edit therefore yields that line edit, not the spin box.
    for (; widget && !widget->isWindow(); widget = widget->parentWidget()) {
        bool readOnly = false;
        if (const auto* line = qobject_cast<const QLineEdit*>(widget))
            readOnly = line->isReadOnly();
        else if (const auto* text = qobject_cast<const QTextEdit*>(widget))
            readOnly = text->isReadOnly();
        else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
            readOnly = plain->isReadOnly();
        else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
            readOnly = spin->isReadOnly();
        else
            continue;
        // A read-only field ends the search with nullptr; its parents are not tried.
        return readOnly ? nullptr : widget;
    }
    return nullptr;
}

// WindowWidget ---------------------------------------------------------------------------------

WindowWidget::WindowWidget(Window* window, QWidget* parent)
    : QWidget(parent)
    , m_window(window)
{
}

bool WindowWidget::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        m_window->Event_Activate();
        break;
    case QEvent::WindowDeactivate:
        // Typing ends before Event_Deactivate runs, so the handler sees the state after the edit.
        m_window->TypingEnded();
        m_window->Event_Deactivate();
        break;
    case QEvent::WindowBlocked:
        // Qt sends this when a modal window starts to block this one.
        m_window->PointerBlocked();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void WindowWidget::closeEvent(QCloseEvent* event)
{
    // The close box (or the window manager's close): the window decides (it may veto) and
    // deletes itself when it closes. A window without a close box is closed by the program only.
    event->ignore();
    // With the event ignored, Qt leaves the widget shown if the window refuses. The IsClosing test
    // keeps a close that is under way from starting again.
    if (!m_window->IsClosing() && m_window->HasCloseBox())
        m_window->Close(false);
}

void WindowWidget::keyPressEvent(QKeyEvent* event)
{
    // The filter is delivering this same event to a control at this moment, and the window has
    // already declined it. The comparison is by address, which holds only during that nested
    // delivery.
    if (m_window->m_keyDispatched == event) {
        event->ignore();
        return;
    }
    if (m_window->DispatchKeyDown(KeyCodes::FromEvent(*event)))
        event->accept();
    else
        event->ignore();
}

void WindowWidget::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (m_window->IsOpened() && !m_window->IsClosing())
        m_window->Event_Moved();
}

void WindowWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The layout follows every resize, even before the window is opened; the program's event waits
    // for an opened window and runs after the layout.
    m_window->LayoutWidgets();
    if (m_window->IsOpened() && !m_window->IsClosing())
        m_window->Event_Resized();
}

void WindowWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const bool minimized = windowState() & Qt::WindowMinimized;
    // Maximising and similar changes also arrive here. Comparing with the last known state reports
    // only real transitions, once each.
    if (minimized == m_minimized)
        return;
    m_minimized = minimized;
    if (minimized)
        m_window->Event_Minimize();
    else
        m_window->Event_Restore();
}

// ContentWidget --------------------------------------------------------------------------------

ContentWidget::ContentWidget(Window* window, QWidget* parent)
    : QWidget(parent)
    , m_window(window)
{
    // Without tracking, Qt sends moves only while a button is held, and enter and exit routing
    // needs the others too.
    setMouseTracking(true);
    setAcceptDrops(true);
    // Qt does not clear the background for such a widget, so paintEvent has to cover the whole
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool ContentWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        Control* control = m_window->FrontmostAt(help->pos().x(), help->pos().y(), false);
        if (control && !control->HelpTag().isEmpty())
            QToolTip::showText(help->globalPos(), control->HelpTag(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void ContentWidget::paintEvent(QPaintEvent* event)
{
    const QRect rect = event->rect();
    // Must come before the copy below, which takes the same rectangle out of m_backing.
    m_window->PaintContent(rect);
    QPainter painter(this);
    painter.drawImage(rect, m_window->m_backing, rect);
}

void ContentWidget::mousePressEvent(QMouseEvent* event)
{
    // Runs for any button, before the left-button test: a press on the content is in no text
    // field.
    m_window->PressedForKeys(nullptr);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    m_window->DispatchMouseDown(pos.x(), pos.y());
}

void ContentWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    // Qt sends the second press of a double click as this event, so it is dispatched as a
    // mouse-down with the flag set.
    m_window->DispatchMouseDown(pos.x(), pos.y(), true);
}

void ContentWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    m_window->DispatchMouseMove(pos.x(), pos.y(), event->buttons() != Qt::NoButton);
}

void ContentWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    m_window->DispatchMouseUp(pos.x(), pos.y());
}

void ContentWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_window->DispatchMouseLeave();
}

void ContentWidget::wheelEvent(QWheelEvent* event)
{
    // 120 is one notch; the desktop says how many lines a notch scrolls.
    constexpr int kNotch = 120;
    const int lines = QApplication::wheelScrollLines();
    const QPoint turned = event->angleDelta();
    // With 3 lines per notch, a touchpad delta of 15 adds 45: two events scroll nothing, the third
    // reaches 135, gives one line and leaves 15. Division truncates towards zero, so turns the
    // other way keep a negative rest.
    m_wheelRestX += turned.x() * lines;
    m_wheelRestY += turned.y() * lines;
    const int linesX = m_wheelRestX / kNotch;
    const int linesY = m_wheelRestY / kNotch;
    m_wheelRestX -= linesX * kNotch;
    m_wheelRestY -= linesY * kNotch;
    // Accepted although nothing scrolls yet, so a parent does not get the partial turn.
    if (linesX == 0 && linesY == 0) {
        event->accept();
        return;
    }
    const QPoint pos = event->position().toPoint();
    // A turn away from the user scrolls up (and left): the deltas count towards the end.
    if (m_window->DispatchMouseWheel(pos.x(), pos.y(), -linesX, -linesY))
        event->accept();
    else
        event->ignore();
}

void ContentWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (LocalPaths(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    // One taker anywhere in the window is enough; the position counts only when dropEvent hands it
    // to DispatchDrop.
    bool wanted = m_window->AcceptsFileDrop();
    for (Control* control : m_window->Controls())
        wanted = wanted || control->AcceptsFileDrop();
    if (wanted)
        event->acceptProposedAction();
    else
        event->ignore();
}

void ContentWidget::dragMoveEvent(QDragMoveEvent* event)
{
    event->acceptProposedAction();
}

void ContentWidget::dropEvent(QDropEvent* event)
{
    const QStringList paths = LocalPaths(event->mimeData());
    const QPoint pos = event->position().toPoint();
    event->acceptProposedAction();
    m_window->DispatchDrop(pos.x(), pos.y(), paths);
}

// NativeFilter ---------------------------------------------------------------------------------

NativeFilter::NativeFilter(Window* window, QObject* parent)
    : QObject(parent)
    , m_window(window)
{
}

bool NativeFilter::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    QWidget* content = m_window->ContentArea();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Only noted here; returning false lets the widget have its press.
        m_window->PressedForKeys(TypingWidget(widget));
        return false;
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Moves with a button held are left to the widget itself.
        if (mouse->buttons() == Qt::NoButton) {
            // mapTo needs the content area to be an ancestor of the widget.
            const QPoint pos = widget->mapTo(content, mouse->position().toPoint());
            m_window->DispatchMouseMove(pos.x(), pos.y(), false);
        }
        return false;
    }
    case QEvent::Enter: {
        auto* enter = static_cast<QEnterEvent*>(event);
        const QPoint pos = widget->mapTo(content, enter->position().toPoint());
        m_window->DispatchMouseMove(pos.x(), pos.y(), false);
        return false;
    }
    case QEvent::KeyPress: {
        // Text fields type first; other controls let the window see the key first.
        if (TypesText(watched))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (m_window->m_keyDispatched == key)
            return false; // the redelivery below
        if (m_window->DispatchKeyDown(KeyCodes::FromEvent(*key)))
            return true;
        // Not used by the window: the control gets it now; should it pass the key on to its
        // parents, the window must not see it a second time.
        const void* previous = m_window->m_keyDispatched;
        m_window->m_keyDispatched = key;
        // This delivery passes through the filter again, where the mark set above lets the key
        // through to the widget.
        QCoreApplication::sendEvent(widget, key);
        // Put back rather than cleared, so a key handled during another key's delivery does not
        // erase the outer mark.
        m_window->m_keyDispatched = previous;
        key->accept(); // delivered: the outer delivery must not pass it on again
        return true;
    }
    default:
        return false;
    }
}
