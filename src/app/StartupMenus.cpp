/*
 * Builds the Tools menu and the screen-font list for the main window's start-up and picks the key
 * for Volume Up. Both lists grow through MenuArrayItem, and their index 0 is the template already
 * in the menubar, so each should be filled once: a second run would add elements behind the old
 * ones. Tools are sorted by creator code in one pass over the folder before any item is made.
 */
#include "app/StartupMenus.h"

#include "app/MenuArrayItem.h"
#include "framework/FolderItem.h"
#include "framework/Fonts.h"
#include "framework/MacCodes.h"
#include "framework/MenuBar.h"

#include <QMenuBar>
#include "system/ToolLauncher.h"

namespace StartupMenus {

namespace {

const QString kTools = QStringLiteral("Toolmenuitem");
const QString kFonts = QStringLiteral("FSfont");

} // namespace

QString InformationText()
{
    return QStringLiteral("Information…");
}

std::shared_ptr<FolderItem> ToolsFolder()
{
    const std::shared_ptr<FolderItem> app = FolderItem::ApplicationFolder();
    return app ? app->Child(QStringLiteral("Tools")) : nullptr;
}

int FillTools(MenuBar& bar, const std::shared_ptr<FolderItem>& folder)
{
    int toolz = 0;
    // A null folder or one that is not a directory counts as empty and falls through to the
    // information text.
    const int count = folder && folder->Directory() ? folder->Count() : 0;
    if (count > 0) {
        QStringList ordinary;
        QStringList makers;
        // Folder items are numbered from 1, menu elements from 0.
        for (int i = 1; i <= count; ++i) {
            const std::shared_ptr<FolderItem> entry = folder->Item(i);
            if (!entry || !ToolLauncher::IsTool(entry->AbsolutePath()))
                continue;
            const bool maker = MacCodes::Creator(entry->AbsolutePath()) == QLatin1String(kMakerCreator);
            (maker ? makers : ordinary) << entry->Name();
        }
        // Pass 1: the ordinary tools, by the filling protocol.
        for (const QString& name : ordinary) {
            if (toolz > 0)
                MenuArrayItem::New(bar, kTools);
            bar.Item(kTools, toolz).SetText(name);
            ++toolz;
        }
        // Pass 2: the maker's tools, each behind its own separator unless it comes first.
        for (const QString& name : makers) {
            if (toolz == 0) {
                MenuItem& item = bar.Item(kTools, 0);
                item.SetText(name);
                // This item gets its key but no separator, as nothing stands before it.
                item.SetCommandKey(QStringLiteral("?"));
                toolz = 1;
                continue;
            }
            MenuArrayItem::New(bar, kTools)->SetText(QStringLiteral("-"));
            MenuItem* tool = MenuArrayItem::New(bar, kTools);
            tool->SetText(name);
            tool->SetCommandKey(QStringLiteral("?"));
            // Separator and tool each count: two of the maker's tools alone give 1 + 2 = 3.
            toolz += 2;
        }
    }
    if (toolz == 0)
        bar.Item(kTools, 0).SetText(InformationText());
    return toolz;
}

QStringList ScreenFontCandidates()
{
    return { QStringLiteral("Sand"), QStringLiteral("Textile"), QStringLiteral("Monaco"), QStringLiteral("Chicago") };
}

int FillScreenFonts(MenuBar& bar, const std::function<bool(const QString&)>& fontAvailable, QString& bigfont)
{
    // Stays in force when neither Monaco nor Chicago is installed.
    bigfont = QStringLiteral("Chicago");
    QStringList installed;
    for (const QString& font : ScreenFontCandidates()) {
        if (!fontAvailable || !fontAvailable(font))
            continue;
        installed << Fonts::FaceName(font);
        // Chicago comes after Monaco in the candidates, so it wins when both are installed.
        if (font == QLatin1String("Monaco") || font == QLatin1String("Chicago"))
            bigfont = font;
    }
    int fonter = 0;
    FillMenuArray(bar, kFonts, installed, fonter);
    return fonter;
}

QString ScreenFontFor(const QString& itemText)
{
    for (const QString& font : ScreenFontCandidates()) {
        if (Fonts::FaceName(font).compare(itemText, Qt::CaseInsensitive) == 0)
            return font;
    }
    // A text that matches no face is taken as the font name itself.
    return itemText;
}

QString VolumeUpKey(const QString& preferencesFolderPath)
{
    // "Preferences:" has 12 characters. A shorter path is compared whole and gives "+".
    return preferencesFolderPath.right(12) == QLatin1String("Preferences:") ? QStringLiteral("=") : QStringLiteral("+");
}

} // namespace StartupMenus
