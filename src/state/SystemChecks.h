#pragma once

#include <QString>
#include <QtGlobal>

class Window;

// Questions about the machine the program runs on. None keeps state; the callers keep the
// answers (Globals::OSver, Globals::OSX, the screen-font menu, Globals::Bigfont).
namespace Globals {

// The system version as text, such as "10.4.9" (see SystemVersionText).
QString GetSysVersion();

// The version text for a version query's answer: `value`'s hexadecimal digits spell the
// version; the last digit is the fix level, dropped when 0, the one before it the minor
// version, the rest the major version. 0x1049 -> "10.4.9", 0x1060 -> "10.6",
// 0x0761 -> "7.6.1"; a failed query (ok false) -> "..".
QString SystemVersionText(bool ok, quint32 value);

// True when the media layer can open and play movies.
bool QTInstalled();

// True when a font of that name is installed (letter case ignored); the program's classic
// font names count when the face they draw with is installed. A prefix of a name is no match.
bool FontAvailable(const QString& name);

// True when the window is minimised. A null window throws NilObjectException.
bool IsWindowCollapsed(const Window* window);

} // namespace Globals
