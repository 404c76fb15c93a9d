/*
 * Sorts a folder's skin files into 27 submenus by first letter and slips the built-in skin in
 * among them. Fill walks the folder once, checking each file's type and creator, and LetterOf
 * picks the submenu. The caller's counters double as the next free position in each submenu, and
 * those still zero at the end decide which submenus are closed.
 */
#include "skins/SkinsMenu.h"

#include "app/AppMenuBar.h"
#include "app/MenuArrayItem.h"
#include "framework/FolderItem.h"
#include "framework/MacCodes.h"
#include "framework/Strings.h"
#include "skins/LoadSkin.h"
#include "skins/SkinFile.h"

namespace SkinsMenu {

namespace {

QString& FolderOverride()
{
    static QString path;
    return path;
}

} // namespace

std::shared_ptr<FolderItem> SkinsFolder()
{
    if (!FolderOverride().isEmpty())
        return FolderItem::FromPath(FolderOverride());
    const auto app = FolderItem::ApplicationFolder();
    return app ? app->Child(QStringLiteral("Skins")) : nullptr;
}

void SetSkinsFolder(const QString& path)
{
    FolderOverride() = path;
}

// An empty name yields the null character, which is below 'A' and so gives 26. "orvel" gives 'O' -
// 'A' = 14.
int LetterOf(const QString& name)
{
    const QChar first = name.isEmpty() ? QChar() : name.at(0).toUpper();
    return first >= QLatin1Char('A') && first <= QLatin1Char('Z') ? first.unicode() - 'A' : 26;
}

void Fill(MenuBar& bar, const std::shared_ptr<FolderItem>& folder, std::array<int, 27>& counters)
{
    // Has to come before the MacCodes::Get calls below, which would otherwise not recognise
    // archives without stored codes as skins.
    SkinFile::RegisterSniffer();
    counters.fill(0);
    const QStringList& elements = SkinElementNames();
    const auto add = [&](const QString& text, int letter) {
        int& counter = counters[size_t(letter)];
        // The submenu's template element takes the first name; only later names need a new item.
        if (counter > 0)
            MenuArrayItem::New(bar, elements[letter]);
        bar.Item(elements[letter], counter).SetText(text);
        ++counter;
    };

    const QString builtin = QString::fromLatin1(Globals::kBuiltinSkinName);
    const int builtinLetter = LetterOf(builtin);
    bool placed = false;
    const bool hasEntries = folder && folder->Directory() && folder->Count() > 0;
    for (int i = 1; hasEntries && i <= folder->Count(); ++i) {
        const auto entry = folder->Item(i);
        if (!entry || entry->Directory())
            continue;
        const MacCodes::Codes codes = MacCodes::Get(entry->AbsolutePath());
        if (!StrEqual(codes.second, QStringLiteral("Qzvt")) || !StrEqual(codes.first, QStringLiteral("skin")))
            continue;
        QString name = entry->Name();
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        const int letter = LetterOf(name);
        if (letter == builtinLetter) {
            // Tested before the entry itself is added, so that the built-in name goes in front of
            // it: between "Oak" and "Ozone", for example.
            if (!placed && StrCompare(name, builtin) > 0) {
                add(builtin + QChar(0x2022), letter);
                placed = true;
            }
            if (!StrEqual(name, builtin))
                add(name, letter);
        } else {
            add(name, letter);
        }
    }
    // Also covers a folder with entries but no O skin. An empty or missing folder adds nothing, so
    // the loop below closes every submenu it finds.
    if (hasEntries && !placed)
        add(builtin, builtinLetter);

    // A letter without skins loses its submenu, together with its template element.
    const QStringList& holders = SkinSubmenuNames();
    for (int letter = 0; letter < 27; ++letter) {
        if (counters[size_t(letter)] == 0) {
            if (MenuItem* holder = bar.Find(holders[letter]))
                holder->Close();
        }
    }
}

} // namespace SkinsMenu
