#pragma once

#include <QString>

class QKeyEvent;

// The program's key texts: one character per key. Printable keys give their text; the
// special keys give the classic control characters:
//   Home 1, Enter (keypad) 3, End 4, Help 5, Backspace 8, Tab 9, Page Up 11, Page Down 12,
//   Return 13, Escape 27, Left 28, Right 29, Up 30, Down 31, Space 32, Delete 127.
// Keys with no program meaning (modifiers alone, function keys) give an empty text.
namespace KeyCodes {

constexpr QChar Home { 1 };
constexpr QChar Enter { 3 };
constexpr QChar End { 4 };
constexpr QChar Help { 5 };
constexpr QChar Backspace { 8 };
constexpr QChar Tab { 9 };
constexpr QChar PageUp { 11 };
constexpr QChar PageDown { 12 };
constexpr QChar Return { 13 };
constexpr QChar Escape { 27 };
constexpr QChar Left { 28 };
constexpr QChar Right { 29 };
constexpr QChar Up { 30 };
constexpr QChar Down { 31 };
constexpr QChar Space { 32 };
constexpr QChar Delete { 127 };

// qtKey is a Qt::Key value, text the event's text.
QString FromQt(int qtKey, const QString& text);
QString FromEvent(const QKeyEvent& event);

} // namespace KeyCodes
