#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class FolderItem;
class MenuBar;

// The menu lists the main window's start-up builds once from the machine: the Tools menu from
// the Tools folder beside the program, the screen-font submenu from the installed fonts, and
// the key of Volume Up. Nothing rebuilds them during the run.
namespace StartupMenus {

// The creator code of the maker's own tools, listed last, each behind its own separator and
// with the command key "?".
inline constexpr const char* kMakerCreator = "Qzvk";
// The text of the lone Tools item when no tool is found; choosing it explains the folder.
QString InformationText();

// The Tools folder beside the program (it may not exist).
std::shared_ptr<FolderItem> ToolsFolder();

// Fills the Tools list (array "Toolmenuitem") from the folder and returns the number of items
// made, separators included. Ordinary tools (executable files whose creator is not the
// maker's) come first in folder order; then each of the maker's tools, behind a separator
// unless it is the first item, with the command key "?". With no folder or no tool the
// template item reads "Information…" and the count is 0.
int FillTools(MenuBar& bar, const std::shared_ptr<FolderItem>& folder);

// The four screen fonts in the order they are offered.
QStringList ScreenFontCandidates();
// Fills the screen-font list (array "FSfont") with the candidates that are installed and
// returns their number; `bigfont` ends "Chicago" when Chicago is installed, else "Monaco" when
// Monaco is, else "Chicago". Each item names the face the font draws with (Monaco draws as
// "DejaVu Sans Mono"); the preferences keep the font's own name.
int FillScreenFonts(MenuBar& bar, const std::function<bool(const QString&)>& fontAvailable, QString& bigfont);
// The screen font an item of that list stands for: the candidate whose face it names, else
// the item's text itself.
QString ScreenFontFor(const QString& itemText);

// The command key of Volume Up for a preferences-folder path: "=" when the path ends in
// "Preferences:", else "+".
QString VolumeUpKey(const QString& preferencesFolderPath);

} // namespace StartupMenus
