#include "framework/Keyboard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>
#include <memory>
#include <vector>

namespace {

std::optional<Qt::KeyboardModifiers> g_modifiersOverride;
std::optional<bool> g_cancelOverride;

struct HeldEvent {
    QPointer<QObject> target;
    std::unique_ptr<QEvent> event;
};

// Input held back by the checks made under an InputHold, handed on when the outermost ends.
int g_holdDepth = 0;
std::vector<HeldEvent>& HeldUntilHoldEnds()
{
    static std::vector<HeldEvent> held;
    return held;
}

void Post(std::vector<HeldEvent>& held)
{
    for (auto& [target, event] : held) {
        if (target)
            QCoreApplication::postEvent(target, event.release());
    }
    held.clear();
}

bool IsInputEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
    case QEvent::Enter:
    case QEvent::Leave:
        return true;
    default:
        return false;
    }
}

bool IsCancelKey(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers()
        & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return key->key() == Qt::Key_Period && (modifiers & Qt::ControlModifier)
        && !(modifiers & (Qt::AltModifier | Qt::MetaModifier));
}

// Installed on the application for the length of one UserCancelled() call.
class CancelWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Timer)
            return true; // the timer fires again after the loop
        // A window closed from its title bar closes after the loop too: its close may ask
        // the user, which cannot be answered while input is held.
        const bool userClose = type == QEvent::Close && event->spontaneous();
        if (!IsInputEvent(type) && !userClose)
            return false;
        // Input is held back where it arrives (the window, for window-system input), so that
        // it is routed normally (focus, grabs, enter and leave) when it is handed on.
        if (type == QEvent::KeyPress && IsCancelKey(static_cast<QKeyEvent*>(event))) {
            m_cancelled = true;
            return true;
        }
        if (type == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Period
            && m_cancelled)
            return true;
        m_held.push_back({ QPointer<QObject>(watched), std::unique_ptr<QEvent>(event->clone()) });
        return true;
    }

    // Hands the held input on, in order, through the event loop; under an InputHold, once
    // the hold ends.
    void Release()
    {
        if (g_holdDepth > 0) {
            auto& held = HeldUntilHoldEnds();
            for (auto& entry : m_held)
                held.push_back(std::move(entry));
            m_held.clear();
            return;
        }
        Post(m_held);
    }

    bool Cancelled() const { return m_cancelled; }

private:
    std::vector<HeldEvent> m_held;
    bool m_cancelled { false };
};

} // namespace

Qt::KeyboardModifiers Keyboard::Modifiers()
{
    if (g_modifiersOverride)
        return *g_modifiersOverride;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    return QGuiApplication::queryKeyboardModifiers();
}

bool Keyboard::AsyncShiftKey()
{
    return Modifiers() & Qt::ShiftModifier;
}

bool Keyboard::AsyncOptionKey()
{
    return Modifiers() & Qt::AltModifier;
}

bool Keyboard::AsyncCommandKey()
{
    return Modifiers() & Qt::ControlModifier;
}

bool Keyboard::AsyncControlKey()
{
    return Modifiers() & Qt::MetaModifier;
}

bool Keyboard::UserCancelled()
{
    if (g_cancelOverride)
        return *g_cancelOverride;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return false;
    static bool s_inside = false;
    if (s_inside)
        return false;
    s_inside = true;
    CancelWatcher watcher;
    application->installEventFilter(&watcher);
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    application->removeEventFilter(&watcher);
    watcher.Release();
    s_inside = false;
    return watcher.Cancelled();
}

Keyboard::InputHold::InputHold()
{
    ++g_holdDepth;
}

Keyboard::InputHold::~InputHold()
{
    if (--g_holdDepth == 0)
        Post(HeldUntilHoldEnds());
}

void Keyboard::SetModifiersOverride(std::optional<Qt::KeyboardModifiers> modifiers)
{
    g_modifiersOverride = modifiers;
}

void Keyboard::SetUserCancelledOverride(std::optional<bool> cancelled)
{
    g_cancelOverride = cancelled;
}

void Keyboard::ClearOverrides()
{
    g_modifiersOverride.reset();
    g_cancelOverride.reset();
}
