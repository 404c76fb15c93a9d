#pragma once

#include <QString>
#include <QStringList>

class MainWin;

// The preferences file "ORVEL Preferences" in the preferences folder: 51 lines, one value a
// line, read strictly by position at start-up and written anew at quit from the same table.
// A refused file is announced by the outdated-preferences notice (IncorrectPrefs).
namespace PrefsFile {

inline constexpr int kLines = 51;

QString Path();

// The outcome of reading.
enum class ReadResult { Missing, Refused, Read };

// Reads the file into the settings (Globals and the main window's properties and bounds).
// A first line without an accepted version text, or the Command key held at that moment,
// refuses the file: the built-in skin is loaded, the window repainted, the notice shown, and
// nothing is read. In every case help texts end on, the plain-list view off, video fades off,
// the video flag off and the symbol flag on.
ReadResult Read(MainWin& window);
// The same for the lines of a file (line 1 first); missing lines read as empty ones.
ReadResult Apply(MainWin& window, const QStringList& lines);

// The 51 lines the writer puts out for the settings as they are now.
QStringList Lines(const MainWin& window);
// Replaces the file with those lines (through a temporary file, so a failed write keeps the
// old one whole). Sets the system output volume when the system-volume setting is on. On
// failure `error`, when given, receives the errno of what failed.
bool Write(const MainWin& window, int* error = nullptr);
// The message that tells the user the file could not be written: its name, its folder and
// the reason.
QString WriteFailureMessage(int error);

// The text of the refusal notice, as one line.
QString RefusalNotice();

} // namespace PrefsFile
