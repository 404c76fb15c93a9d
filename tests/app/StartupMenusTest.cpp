// The lists the start-up builds from the machine (Tools menu, screen fonts, the Volume Up key)
// and the window rules of the start-up.
#include "app/AppMenuBar.h"
#include "app/StartupMenus.h"
#include "app/StartupRules.h"
#include "framework/FolderItem.h"
#include "framework/MacCodes.h"
#include "framework/Window.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Runs the start-up's menu builders on a temporary folder and reads the result back from the menu
// bar; the tests at the end check the window rules and need no fixture. Make puts files into the
// folder, FillTools turns them into menu items, and ToolTexts lists what the menu then shows.
// AppMenuBar is shared by all tests, so TearDown releases it, and loops that fill it repeatedly
// release it before each round.
class StartupMenusTest : public ::testing::Test {
protected:
    void TearDown() override { ReleaseAppMenuBar(); }

    // An executable file (a tool) or a plain document in the folder.
    QString Make(const QString& name, bool executable, const char* creator = nullptr)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(WriteBytes(path, "#!/bin/sh\n"));
        // Adds the execute bits to the permissions already there, so the file stays readable and
        // writable.
        if (executable)
            QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
        // Only noted here: GTEST_SKIP returns without a value and cannot be used in a function
        // that returns a string. The tests look at the flag after their last Make and skip
        // themselves.
        if (creator && !MacCodes::Set(path, QStringLiteral("APPL"), QString::fromLatin1(creator)))
            noAttributes = true;
        return path;
    }

    QStringList ToolTexts()
    {
        QStringList texts;
        for (MenuItem* item : AppMenuBar().Elements(QStringLiteral("Toolmenuitem")))
            texts << item->Text();
        return texts;
    }

    QTemporaryDir dir;
    bool noAttributes { false };
};

TEST_F(StartupMenusTest, OrdinaryToolsFirstThenTheMakersBehindSeparators)
{
    // Made out of alphabetical order, so the sorted menu cannot come from the order of creation. A
    // has another program's creator and B has none; both count as ordinary tools. "readme" is not
    // executable and must not appear.
    Make(QStringLiteral("P"), true, StartupMenus::kMakerCreator);
    Make(QStringLiteral("A"), true, "ttxt");
    Make(QStringLiteral("Q"), true, StartupMenus::kMakerCreator);
    Make(QStringLiteral("B"), true);
    Make(QStringLiteral("readme"), false);
    if (noAttributes)
        GTEST_SKIP() << "the temporary folder keeps no extended attributes";

    MenuBar& bar = AppMenuBar();
    const int toolz = StartupMenus::FillTools(bar, FolderItem::FromPath(dir.path()));
    // Separators count too: A and B make 2, and P and Q with a separator each make 4.
    EXPECT_EQ(toolz, 6);
    EXPECT_EQ(ToolTexts(), (QStringList { "A", "B", "-", "P", "-", "Q" }));
    // Items 3 and 5 are P and Q; the maker's tools alone carry the "?" key, their separators do
    // not.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(bar.Item(QStringLiteral("Toolmenuitem"), i).CommandKey(), (i == 3 || i == 5) ? "?" : "") << i;
    // The About item stays after the list.
    MenuItem& tools = bar.Item(QStringLiteral("Toolsmenu"));
    EXPECT_EQ(tools.Child(tools.Count() - 1)->Name(), QStringLiteral("AppleAboutORVEL"));
}

TEST_F(StartupMenusTest, ALoneMakersToolHasNoSeparator)
{
    Make(QStringLiteral("Helper"), true, StartupMenus::kMakerCreator);
    if (noAttributes)
        GTEST_SKIP() << "the temporary folder keeps no extended attributes";
    // With nothing before it the tool needs no separator, so the count is 1 and not 2.
    EXPECT_EQ(StartupMenus::FillTools(AppMenuBar(), FolderItem::FromPath(dir.path())), 1);
    EXPECT_EQ(ToolTexts(), QStringList { "Helper" });
    EXPECT_EQ(AppMenuBar().Item(QStringLiteral("Toolmenuitem"), 0).CommandKey(), QStringLiteral("?"));
}

TEST_F(StartupMenusTest, WithoutToolsTheMenuExplainsTheFolder)
{
    struct Case {
        const char* what;
        // A function, so that the folder is prepared only when its case runs. notes.txt must not
        // exist yet while "empty folder" is checked, which also fixes the order of these two
        // cases.
        std::function<QString()> folder;
    };
    const Case cases[] = {
        { "no folder", [&] { return dir.filePath(QStringLiteral("Tools")); } },
        { "empty folder", [&] { return dir.path(); } },
        { "documents only", [&] {
             Make(QStringLiteral("notes.txt"), false);
             return dir.path();
         } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReleaseAppMenuBar();
        // Returns 0 although the menu then shows one item: the information text is not counted as
        // a tool.
        EXPECT_EQ(StartupMenus::FillTools(AppMenuBar(), FolderItem::FromPath(c.folder())), 0);
        EXPECT_EQ(ToolTexts(), QStringList { StartupMenus::InformationText() });
        EXPECT_EQ(StartupMenus::InformationText(), QStringLiteral("Information…"));
    }
    EXPECT_EQ(StartupMenus::FillTools(AppMenuBar(), nullptr), 0);
}

TEST_F(StartupMenusTest, ScreenFontsAndTheLargeFont)
{
    struct Case {
        QStringList installed;
        QStringList menu;
        const char* bigfont;
    };
    const Case cases[] = {
        // The classic faces are named as they draw; the large font keeps the classic name.
        { { "Monaco", "Sand" }, { "Sand", "DejaVu Sans Mono" }, "Monaco" },
        { { "Chicago", "Monaco", "Textile" }, { "Textile", "DejaVu Sans Mono", "DejaVu Sans Bold" }, "Chicago" },
        { { "Sand" }, { "Sand" }, "Chicago" },
        { {}, { "" }, "Chicago" }, // the one empty template item, nothing to enable
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.installed.join(QLatin1Char(',')).toStdString());
        ReleaseAppMenuBar();
        // A name that no case expects, which shows that the call sets the large font every time,
        // even with no font installed.
        QString bigfont = QStringLiteral("Geneva");
        // The predicate stands in for the machine's fonts, so the result does not depend on what
        // is installed. The large font becomes Monaco only where Monaco is there and Chicago is
        // not; every other case gives Chicago.
        const int fonter = StartupMenus::FillScreenFonts(AppMenuBar(),
            [&](const QString& name) { return c.installed.contains(name); }, bigfont);
        QStringList shown;
        for (MenuItem* item : AppMenuBar().Elements(QStringLiteral("FSfont")))
            shown << item->Text();
        EXPECT_EQ(shown, c.menu);
        // Counts fonts, not items: with none installed it is 0 while the menu still holds its one
        // empty item.
        EXPECT_EQ(fonter, c.installed.size());
        EXPECT_EQ(bigfont, QString::fromLatin1(c.bigfont));
    }
    // An item stands for the font whose face it names; other texts for themselves.
    EXPECT_EQ(StartupMenus::ScreenFontFor(QStringLiteral("DejaVu Sans Mono")), QStringLiteral("Monaco"));
    // The face name is found whatever its letter case.
    EXPECT_EQ(StartupMenus::ScreenFontFor(QStringLiteral("dejavu sans bold")), QStringLiteral("Chicago"));
    EXPECT_EQ(StartupMenus::ScreenFontFor(QStringLiteral("Sand")), QStringLiteral("Sand"));
}

TEST_F(StartupMenusTest, VolumeUpKeyFollowsThePreferencesFolderPath)
{
    EXPECT_EQ(StartupMenus::VolumeUpKey(QStringLiteral("Macintosh HD:System Folder:Preferences:")), "=");
    EXPECT_EQ(StartupMenus::VolumeUpKey(QStringLiteral("/home/user/.config/ORVEL")), "+");
    // Colons and a last part called Preferences are not enough to get "=".
    EXPECT_EQ(StartupMenus::VolumeUpKey(QStringLiteral("Disk:Preferences")), "+");
    EXPECT_EQ(StartupMenus::VolumeUpKey(QString()), "+");
}

TEST(StartupRulesTest, OpeningHeightOfTheMainWindow)
{
    struct Case {
        int stored;
        int opens;
    };
    // Below 72 would hide the expand triangle for good: such a window opens collapsed at 72.
    const Case cases[] = { { 254, 254 }, { 260, 254 }, { 201, 254 }, { 200, 200 }, { 72, 72 },
        { 71, 72 }, { 40, 72 }, { 19, 72 }, { 18, 72 }, { 10, 72 }, { 0, 72 }, { -5, 72 } };
    // The step lies between 200 and 201: a stored 201 opens at the full 254, while 200 is kept as
    // it is. Zero and negative heights end at 72 like other small ones.
    for (const Case& c : cases)
        EXPECT_EQ(StartupRules::OpeningHeight(c.stored), c.opens) << c.stored;
    EXPECT_EQ(StartupRules::StartTop(true), 45);
    EXPECT_EQ(StartupRules::StartLeft(true), 1);
    EXPECT_EQ(StartupRules::StartTop(false), 43);
    EXPECT_EQ(StartupRules::StartLeft(false), 7);
}

TEST(StartupRulesTest, TheProgramMaySetAHeightBelowTheMinimum)
{
    auto* window = new Window;
    // Minimum and maximum are both 254, so 72 lies outside the window's own limits when
    // SetWindowHeight asks for it.
    window->SetMinHeight(254);
    window->SetMaxHeight(254);
    window->SetResizable(false);
    window->SetHeight(254);
    StartupRules::SetWindowHeight(*window, 72);
    EXPECT_EQ(window->Height(), 72);
    StartupRules::SetWindowHeight(*window, 254);
    EXPECT_EQ(window->Height(), 254);
    // The window is never deleted here directly; it is closed first and then left to
    // DeleteClosedWindows.
    window->Close();
    Window::DeleteClosedWindows();
}

} // namespace
