#pragma once

#include <QString>

#include <array>
#include <memory>

class FolderItem;
class MenuBar;

// The Skins menu's 27 letter submenus, filled once at start-up from the Skins folder beside the
// program: every file of type "skin" and creator "Qzvt", in folder order, goes into the submenu
// of its first letter (A to Z, letter case ignored; anything else in "Other") with each "&"
// written "&&". When the folder holds entries, the built-in skin is listed in O: as
// "ORVEL Original skin•" just before the first O name that sorts after it, else as
// "ORVEL Original skin" at the end; a skin file of the built-in name is not listed. Letters
// left without a skin lose their submenu. `counters` receives the number of items per letter
// (index 26 for "Other").
namespace SkinsMenu {

// "Skins" beside the program (or the folder SetSkinsFolder gave).
std::shared_ptr<FolderItem> SkinsFolder();
// Tests: another Skins folder; empty for the one beside the program.
void SetSkinsFolder(const QString& path);

void Fill(MenuBar& bar, const std::shared_ptr<FolderItem>& folder, std::array<int, 27>& counters);
// 0..25 for a name beginning with A..Z, 26 for the rest.
int LetterOf(const QString& name);

} // namespace SkinsMenu
