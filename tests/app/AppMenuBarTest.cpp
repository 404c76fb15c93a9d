// The one menubar: its seven menus, item names, texts, shortcuts and classes, the run-time
// lists, the global accessors, and how the frontmost window enables and answers the items.
#include "app/AppMenuBar.h"
#include "app/MenuArrayItem.h"
#include "framework/Exceptions.h"
#include "framework/Window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QWidget>

namespace {

class AppMenuBarTest : public ::testing::Test {
protected:
    // The menubar is shared by the whole program, so each test gives it up at the end. Otherwise
    // changes would leak: one test turns Volume Up's key into "=" and another fills AskinsItem
    // with three elements, while the first test expects "Cmd++" and the template test expects one
    // element per list.
    void TearDown() override { ReleaseAppMenuBar(); }
};

// One expected menu or item. An empty shortcut means that the item has none, and a text of "-"
// stands for a separator. The texts are UTF-8, as some end in an ellipsis character, so they are
// compared through fromUtf8.
struct Row {
    const char* name;
    const char* text;
    const char* shortcut;
};

// Every item of every menu, in menu order (the skin letters are checked apart).
const std::vector<std::pair<Row, std::vector<Row>>>& Menus()
{
    // In each pair the first row is the menu itself and the second part its items. The order
    // matters, because the test compares by position. Toolmenuitem has an empty text because it is
    // the template element of a list filled at run time.
    static const std::vector<std::pair<Row, std::vector<Row>>> menus = {
        { { "UntitledMenu7", "File", "" },
            { { "FileNewplaylist", "New playlist", "Cmd+N" }, { "FileOpenplaylist", "Load playlist", "Cmd+O" },
                { "FileSaveplaylist", "Save playlist", "Cmd+S" }, { "SaveAs", "Save playlist as...", "" },
                { "UntitledMenu9", "-", "" }, { "Reveal", "Bring item to front…", "Cmd+B" },
                { "UntitledMenu8", "-", "" }, { "FileQuit", "Quit", "Cmd+Q" } } },
        { { "EditMenu", "Edit", "" },
            { { "EditUndo", "Undo", "Cmd+Z" }, { "UntitledMenu6", "-", "" }, { "EditCut", "Cut", "Cmd+X" },
                { "EditCopy", "Copy", "Cmd+C" }, { "EditPaste", "Paste", "Cmd+V" }, { "EditClear", "Clear", "" },
                { "FilePreferences", "Preferences", "Cmd+," }, { "UntitledMenu5", "-", "" },
                { "Screenfont", "Fullscreen font…", "" } } },
        { { "Functions", "Functions", "" },
            { { "ResetWindow", "Reset window position", "" }, { "WindowsFullscreenmode", "Audio Fullscreen mode", "Cmd+F" },
                { "UntitledMenu4", "-", "" }, { "WindowsMix", "Open Trackmixer…", "Cmd+T" },
                { "UntitledMenu3", "-", "" }, { "WindowsSort", "Sort playlist...", "Cmd+P" },
                { "UntitledMenu2", "-", "" }, { "Randomplayback", "Random playback", "Cmd+R" },
                { "Loopedplayback", "Looped playback", "Cmd+L" }, { "UntitledMenu1", "-", "" },
                { "Functionsvolup", "Volume Up", "Cmd++" }, { "FunctionsVolDown", "Volume Down", "Cmd+-" } } },
        { { "MP3", "MP3", "" },
            { { "ID3tageditor", "Open ID3-tag editor…", "Cmd+I" }, { "SetTC", "Set to ORVEL-filetype", "" } } },
        { { "VCDmenu", "VCD", "" }, { { "FileEjectCD", "Eject disc", "Cmd+E" }, { "FileAddVCD", "Add VCD-tracks", "Cmd+A" } } },
        { { "SkinsMenu", "Skins", "" }, { { "currskin", "current", "" }, { "UntitledMenu0", "-", "" } } },
        { { "Toolsmenu", "Tools", "" }, { { "Toolmenuitem", "", "" }, { "AppleAboutORVEL", "About ORVEL…", "" } } },
    };
    return menus;
}

TEST_F(AppMenuBarTest, SevenMenusWithTheirItemsInOrder)
{
    MenuBar& bar = AppMenuBar();
    EXPECT_EQ(&bar, &AppMenuBar()); // one shared instance
    // The count is asserted, not just expected, since the loop below would otherwise ask for menus
    // that may not exist.
    ASSERT_EQ(bar.Count(), 7);
    for (int m = 0; m < 7; ++m) {
        const auto& [title, items] = Menus()[size_t(m)];
        MenuItem* menu = bar.Child(m);
        SCOPED_TRACE(title.name);
        EXPECT_EQ(menu->Name(), QString::fromUtf8(title.name));
        EXPECT_EQ(menu->Text(), QString::fromUtf8(title.text));
        // The Skins menu holds the 27 letter submenus after its two items.
        ASSERT_EQ(menu->Count(), int(items.size()) + (m == 5 ? 27 : 0));
        for (size_t i = 0; i < items.size(); ++i) {
            const MenuItem* item = menu->Child(int(i));
            SCOPED_TRACE(items[i].name);
            EXPECT_EQ(item->Name(), QString::fromUtf8(items[i].name));
            EXPECT_EQ(item->Text(), QString::fromUtf8(items[i].text));
            EXPECT_EQ(item->KeyboardShortcut(), QString::fromUtf8(items[i].shortcut));
            // Only Quit enables itself. Making one side a std::string compares the characters; two
            // plain char pointers would compare addresses.
            EXPECT_EQ(item->AutoEnable(), items[i].name == std::string("FileQuit"));
        }
    }
}

TEST_F(AppMenuBarTest, ItemClassesAndShortcutKeys)
{
    MenuBar& bar = AppMenuBar();
    // Item returns a plain MenuItem reference, so the cast on its address tells whether the object
    // really has the special class. A wrong class gives nullptr and fails the check.
    EXPECT_NE(dynamic_cast<QuitMenuItem*>(&bar.Item(QStringLiteral("FileQuit"))), nullptr);
    EXPECT_NE(dynamic_cast<PrefsMenuItem*>(&bar.Item(QStringLiteral("FilePreferences"))), nullptr);
    EXPECT_NE(dynamic_cast<AppleMenuItem*>(&bar.Item(QStringLiteral("AppleAboutORVEL"))), nullptr);
    // The accessors must return the very object held in the bar, not an equal copy, so addresses
    // are compared.
    EXPECT_EQ(&FileQuit(), &bar.Item(QStringLiteral("FileQuit")));
    EXPECT_EQ(&FilePreferences(), &bar.Item(QStringLiteral("FilePreferences")));
    EXPECT_EQ(&currskin(), &bar.Item(QStringLiteral("currskin")));
    EXPECT_EQ(WindowsMix().Text(), QStringLiteral("Open Trackmixer…"));
    EXPECT_EQ(Functionsvolup().Name(), QStringLiteral("Functionsvolup"));
    EXPECT_EQ(FunctionsVolDown().Name(), QStringLiteral("FunctionsVolDown"));
    EXPECT_EQ(WindowsFullscreenmode().Name(), QStringLiteral("WindowsFullscreenmode"));

    struct Key {
        Qt::Key key;
        const char* item;
    };
    // The shortcuts written as "Cmd" are looked up with Qt's ControlModifier, which on macOS
    // stands for the Command key. Plus, minus and comma are included because their key codes are
    // not letters.
    for (const Key& k : { Key { Qt::Key_Plus, "Functionsvolup" }, Key { Qt::Key_Minus, "FunctionsVolDown" },
             Key { Qt::Key_Comma, "FilePreferences" }, Key { Qt::Key_Q, "FileQuit" } }) {
        MenuItem* item = bar.ItemForShortcut(QKeyCombination(Qt::ControlModifier, k.key));
        // The assertion stops the test before a missing item would be dereferenced, and names the
        // shortcut's item.
        ASSERT_NE(item, nullptr) << k.item;
        EXPECT_EQ(item->Name(), QString::fromLatin1(k.item));
    }
    // Start-up may give Volume Up the key "=" instead.
    Functionsvolup().SetCommandKey(QStringLiteral("="));
    EXPECT_EQ(Functionsvolup().KeyboardShortcut(), QStringLiteral("Cmd+="));
    // The lookup has to follow the changed key at once, not only the text shown for it.
    EXPECT_EQ(bar.ItemForShortcut(QKeyCombination(Qt::ControlModifier, Qt::Key_Equal)), &Functionsvolup());
}

TEST_F(AppMenuBarTest, TemplateElementsOfTheRunTimeLists)
{
    MenuBar& bar = AppMenuBar();
    ASSERT_EQ(MenuArrayNames().size(), 29);
    // MenuArrayNames and MenuArrayHolders run in parallel: the name at position i belongs to the
    // menu whose name stands at position i of the other list. Adding a list to one without the
    // other breaks this loop.
    for (int i = 0; i < MenuArrayNames().size(); ++i) {
        const QString& name = MenuArrayNames()[i];
        SCOPED_TRACE(name.toStdString());
        MenuItem& element = bar.Item(name, 0);
        EXPECT_EQ(element.Name(), name); // spelled exactly, "Bskinsitem" included
        EXPECT_EQ(element.Index(), 0);
        EXPECT_TRUE(element.Text().isEmpty());
        EXPECT_EQ(element.Parent()->Name(), MenuArrayHolders()[i]);
        // Before any filling each list holds just its template, the element with index 0 and no
        // text.
        EXPECT_EQ(bar.Elements(name).size(), 1u);
    }
    // The letters take positions 0 to 25 and "xxskinsItem" comes last at 26, which makes the 27
    // submenus counted in the first test.
    EXPECT_EQ(SkinElementNames()[1], QStringLiteral("Bskinsitem"));
    EXPECT_EQ(SkinElementNames()[2], QStringLiteral("CskinsItem"));
    EXPECT_EQ(SkinElementNames()[26], QStringLiteral("xxskinsItem"));
    EXPECT_EQ(bar.Item(QStringLiteral("xxskins")).Text(), QStringLiteral("Other"));
    EXPECT_EQ(bar.Item(QStringLiteral("Zskins")).Text(), QStringLiteral("Z"));
    EXPECT_EQ(bar.Item(QStringLiteral("Screenfont")).Parent()->Name(), QStringLiteral("EditMenu"));
}

TEST_F(AppMenuBarTest, FillingProtocolReusesTheTemplateAndAppendsInOrder)
{
    MenuBar& bar = AppMenuBar();
    // The odd starting value shows that filling sets the counter afresh and does not add to it.
    // With no texts the counter becomes 0 and the template stays as the one element.
    int counter = -5;
    FillMenuArray(bar, QStringLiteral("AskinsItem"), {}, counter);
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(bar.Elements(QStringLiteral("AskinsItem")).size(), 1u);

    // The first text goes into the existing template and the other two become new elements, so
    // three texts give three elements with indexes 0 to 2 and a counter of 3. The repeated "Alpha"
    // is kept as an entry of its own.
    FillMenuArray(bar, QStringLiteral("AskinsItem"), { "Alpha", "Amber", "Alpha" }, counter);
    EXPECT_EQ(counter, 3);
    // The name is written in lower case on purpose: lists are found whatever the letter case.
    const auto elements = bar.Elements(QStringLiteral("askinsitem"));
    ASSERT_EQ(elements.size(), 3u);
    const QStringList texts { "Alpha", "Amber", "Alpha" };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(elements[size_t(i)]->Index(), i);
        EXPECT_EQ(elements[size_t(i)]->Text(), texts[i]);
        EXPECT_FALSE(elements[size_t(i)]->AutoEnable());
    }
    // New elements go after the array's last element: in the Tools menu before the About item.
    MenuItem* added = MenuArrayItem::New(bar, QStringLiteral("Toolmenuitem"));
    MenuItem& tools = bar.Item(QStringLiteral("Toolsmenu"));
    // Toolmenuitem's template is at position 0 and About at 1. The new element gets index 1 and
    // position 1, and About moves on to 2.
    EXPECT_EQ(added->Index(), 1);
    EXPECT_EQ(tools.PositionOf(added), 1);
    EXPECT_EQ(tools.Child(2)->Name(), QStringLiteral("AppleAboutORVEL"));
    // FileQuit is a single item and not a list, so there is no template to make an element from.
    EXPECT_THROW(MenuArrayItem::New(bar, QStringLiteral("FileQuit")), NilObjectException);
}

// A window that records what the menubar asks of it.
class RecordingWindow : public Window {
public:
    // Every handler call leaves its name here, with the index for list elements, so a test can
    // check which handlers ran and in what order.
    QStringList chosen;
    int passes { 0 };
    QStringList enable;

    RecordingWindow()
    {
        AddMenuHandler(QStringLiteral("FSFont"), std::function<bool(int)>([this](int index) {
            chosen << QStringLiteral("FSFont(%1)").arg(index);
            return false;
        }));
        AddMenuHandler(QStringLiteral("WindowsMix"), std::function<bool()>([this] {
            chosen << QStringLiteral("WindowsMix");
            return false;
        }));
    }
    void Event_EnableMenuItems() override
    {
        // The count shows how often the bar asked this window. Only the names in the enable list
        // are switched on, so a test chooses what the window offers.
        ++passes;
        for (const QString& name : enable)
            AppMenuBar().Item(name).SetEnabled(true);
    }
};

// Shows the window, asks for activation and lets the events run, then reports whether the program
// really sees it in front. Some platforms grant no active window, so callers must check the result
// before relying on it.
bool MakeFrontmost(Window& window)
{
    window.Show();
    window.Widget()->activateWindow();
    QApplication::setActiveWindow(window.Widget());
    QApplication::processEvents();
    return Window::Frontmost() == &window;
}

TEST_F(AppMenuBarTest, TheFrontmostWindowEnablesAndAnswersTheItems)
{
    MenuBar& bar = AppMenuBar();
    // No program window in front: only Quit is enabled.
    bar.RunEnablingPass();
    EXPECT_TRUE(FileQuit().Enabled());
    EXPECT_FALSE(bar.Item(QStringLiteral("EditUndo")).Enabled());
    EXPECT_FALSE(WindowsMix().Enabled());

    auto* window = new RecordingWindow;
    // Skipping returns from the test at once, so the window is closed and deleted before that.
    if (!MakeFrontmost(*window)) {
        window->Close();
        Window::DeleteClosedWindows();
        GTEST_SKIP() << "the platform gives no active window";
    }
    window->enable = { QStringLiteral("WindowsMix"), QStringLiteral("FSfont") };
    bar.RunEnablingPass();
    EXPECT_EQ(window->passes, 1);
    EXPECT_TRUE(WindowsMix().Enabled());
    EXPECT_FALSE(bar.Item(QStringLiteral("FileEjectCD")).Enabled());

    // The handler registered as "FSFont" answers the element named "FSfont", with its index.
    int fonts = 0;
    FillMenuArray(bar, QStringLiteral("FSfont"), { "Monaco", "Chicago" }, fonts);
    // Index 1 is the second font, "Chicago", which is why the record below reads "FSFont(1)".
    bar.Item(QStringLiteral("FSfont"), 1).Choose();
    WindowsMix().Choose();
    EXPECT_EQ(window->chosen, (QStringList { "FSFont(1)", "WindowsMix" }));
    // A disabled item's shortcut does nothing; Command-E (Eject disc) has no handler anyway.
    EXPECT_TRUE(bar.DispatchShortcut(QKeyCombination(Qt::ControlModifier, Qt::Key_E)));
    // The dispatch reports true although no handler ran; the unchanged count of 2 is the proof
    // that nothing was chosen.
    EXPECT_EQ(window->chosen.size(), 2);
    window->Close();
    Window::DeleteClosedWindows();
}

// A window with no menu commands of its own.
class PlainWindow : public Window { };

TEST_F(AppMenuBarTest, AWindowWithoutMenuCommandsLeavesThemToTheMenubarWindow)
{
    MenuBar& bar = AppMenuBar();
    auto* main = new RecordingWindow;
    // This makes the recording window the menubar's window. The mixer is created without menu
    // handlers, so any record must come from the other window.
    main->InstallMenuBar(bar.Widget());
    main->enable = { QStringLiteral("WindowsMix") };
    main->Show();
    auto* mixer = new PlainWindow;
    // Both ways out of the test need the same clean-up: close the two windows, then delete them.
    const auto done = [&] {
        mixer->Close();
        main->Close();
        Window::DeleteClosedWindows();
    };
    if (!MakeFrontmost(*mixer)) {
        done();
        GTEST_SKIP() << "the platform gives no active window";
    }
    // Command-T typed in the plain window reaches the main window's handler.
    EXPECT_TRUE(bar.DispatchShortcut(QKeyCombination(Qt::ControlModifier, Qt::Key_T)));
    // The mixer is in front and enables nothing itself, so this one record shows that the
    // menubar's window was asked both to enable the item and to answer it.
    EXPECT_EQ(main->chosen, QStringList { QStringLiteral("WindowsMix") });

    // While the menubar's window hides its menubar (a full-screen clip) or is hidden (a
    // full-screen picture), only Quit answers.
    main->SetMenuBarVisible(false);
    // Changing the other window can move the activation, so the mixer is brought to the front
    // again before each shortcut.
    ASSERT_TRUE(MakeFrontmost(*mixer));
    EXPECT_TRUE(bar.DispatchShortcut(QKeyCombination(Qt::ControlModifier, Qt::Key_T)));
    // The shortcut is still taken, but the count stays at 1: no second record was added.
    EXPECT_EQ(main->chosen.size(), 1);
    // The menubar is shown again first, so that the next check depends on the hidden window alone.
    main->SetMenuBarVisible(true);
    main->Hide();
    ASSERT_TRUE(MakeFrontmost(*mixer));
    EXPECT_TRUE(bar.DispatchShortcut(QKeyCombination(Qt::ControlModifier, Qt::Key_T)));
    EXPECT_EQ(main->chosen.size(), 1);
    EXPECT_FALSE(WindowsMix().Enabled());
    EXPECT_TRUE(FileQuit().Enabled());
    done();
}

} // namespace
