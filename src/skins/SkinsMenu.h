#pragma once

#include <QString>

#include <array>
#include <memory>

class FolderItem;
class MenuBar;

// The Skins menu's 27 letter submenus, filled once at start-up from the Skins folder beside the
// program: every file of type "skin" and creator "Qzvt", in folder order, goes into the submenu
// of its first letter (A to Z, letter case ignored; anything else in "Other") with each "&"
// written "&&". When the folder holds entries, the built-in skin is listed too (under M).
// Letters left without a skin lose their submenu. `counters` receives the number of skins per
// letter (index 26 for "Other").
namespace SkinsMenu {

std::shared_ptr<FolderItem> SkinsFolder();
void Fill(MenuBar& bar, const std::shared_ptr<FolderItem>& folder, std::array<int, 27>& counters);
// 0..25 for a name beginning with A..Z, 26 for the rest.
int LetterOf(const QString& name);

} // namespace SkinsMenu
