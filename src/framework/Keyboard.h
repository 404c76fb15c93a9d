#pragma once

#include <QtCore/qnamespace.h>
#include <optional>

// Modifier keys as the program names them: Command is Ctrl, Option is Alt, Control is the
// Meta (Super) key. The state is read from the window system at the time of the call unless a
// test has set an override.
//
// UserCancelled() answers "has Ctrl-period been pressed?" from inside a long loop: it lets the
// window system deliver what is pending while holding back input and timer events (input is
// handed on after the call, timers fire again once the loop returns), and reports true once
// for each Ctrl-period press. Drags and drops are answered at once (the program decides what
// a drop during a long run does); a window closed from its title bar closes after the call.
class Keyboard {
public:
    static bool AsyncShiftKey();
    static bool AsyncOptionKey();
    static bool AsyncCommandKey();
    static bool AsyncControlKey();
    // The modifiers in Qt terms (Ctrl = Command, Alt = Option, Meta = Control).
    static Qt::KeyboardModifiers Modifiers();

    static bool UserCancelled();

    // For the length of a long loop that checks UserCancelled() before each step: the input
    // the checks hold back is handed on only when the outermost hold ends, not after each
    // check, so that nothing between two checks (an event loop turned by a step) delivers a
    // click or key to the program while the loop runs.
    class InputHold {
    public:
        InputHold();
        ~InputHold();
        InputHold(const InputHold&) = delete;
        InputHold& operator=(const InputHold&) = delete;
    };

    // Test overrides; std::nullopt returns to the real state. The cancel override is reported
    // by every call while set.
    static void SetModifiersOverride(std::optional<Qt::KeyboardModifiers> modifiers);
    static void SetUserCancelledOverride(std::optional<bool> cancelled);
    static void ClearOverrides();
};
