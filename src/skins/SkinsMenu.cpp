#include "skins/SkinsMenu.h"

#include "app/AppMenuBar.h"
#include "app/MenuArrayItem.h"
#include "framework/FolderItem.h"
#include "framework/MacCodes.h"
#include "skins/LoadSkin.h"

namespace SkinsMenu {

std::shared_ptr<FolderItem> SkinsFolder()
{
    const auto app = FolderItem::ApplicationFolder();
    return app ? app->Child(QStringLiteral("Skins")) : nullptr;
}

int LetterOf(const QString& name)
{
    const QChar first = name.isEmpty() ? QChar() : name.at(0).toUpper();
    return first >= QLatin1Char('A') && first <= QLatin1Char('Z') ? first.unicode() - 'A' : 26;
}

void Fill(MenuBar& bar, const std::shared_ptr<FolderItem>& folder, std::array<int, 27>& counters)
{
    counters.fill(0);
    const QStringList& elements = SkinElementNames();
    const auto add = [&](const QString& name, int letter) {
        int& counter = counters[size_t(letter)];
        if (counter > 0)
            MenuArrayItem::New(bar, elements[letter]);
        QString text = name;
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        bar.Item(elements[letter], counter).SetText(text);
        ++counter;
    };

    const int count = folder && folder->Directory() ? folder->Count() : 0;
    for (int i = 1; i <= count; ++i) {
        const auto entry = folder->Item(i);
        if (!entry || entry->Directory())
            continue;
        const MacCodes::Codes codes = MacCodes::Get(entry->AbsolutePath());
        if (codes.first == QLatin1String("skin") && codes.second == QLatin1String("Qzvt"))
            add(entry->Name(), LetterOf(entry->Name()));
    }
    if (count > 0)
        add(QString::fromLatin1(Globals::kBuiltinSkinName), 'M' - 'A');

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
