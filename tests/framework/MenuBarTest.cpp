#include "framework/Exceptions.h"
#include "framework/MenuBar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// A window that records the keys that reach it.
class KeyWidget : public QWidget {
public:
    QStringList keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys << QKeySequence(event->keyCombination()).toString(); }
};

// A small menubar in the shape the program builds: titles, items with shortcuts, a separator,
// a submenu holding a control array, and an array menu with one other item after it.
class MenuBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = bar.Append(QStringLiteral("UntitledMenu7"), QStringLiteral("File"));
        file->Append(QStringLiteral("FileNewplaylist"), QStringLiteral("New playlist"), QStringLiteral("Cmd+N"));
        file->Append(QStringLiteral("UntitledMenu9"), QStringLiteral("-"));
        quit = file->Append(std::make_unique<QuitMenuItem>(QStringLiteral("FileQuit"), QStringLiteral("Quit"), QStringLiteral("Cmd+Q")));
        quit->SetAutoEnable(true);

        edit = bar.Append(QStringLiteral("EditMenu"), QStringLiteral("Edit"));
        edit->Append(QStringLiteral("EditUndo"), QStringLiteral("Undo"), QStringLiteral("Cmd+Z"));
        edit->Append(QStringLiteral("EditCopy"), QStringLiteral("Copy"), QStringLiteral("Cmd+C"));
        MenuItem* fonts = edit->Append(QStringLiteral("Screenfont"), QStringLiteral("Fullscreen font…"));
        MenuItem* element = fonts->Append(QStringLiteral("FSfont"), QString());
        element->SetIndex(0);

        tools = bar.Append(QStringLiteral("Toolsmenu"), QStringLiteral("Tools"));
        tools->Append(QStringLiteral("Toolmenuitem"), QString())->SetIndex(0);
        tools->Append(std::make_unique<AppleMenuItem>(QStringLiteral("AppleAboutORVEL"), QStringLiteral("About ORVEL…")));

        bar.FrontmostHandlers = [this] { return frontmost; };
        bar.EnablingPass = [this] {
            ++passes;
            for (const QString& name : enable)
                if (MenuItem* item = bar.Find(name))
                    item->SetEnabled(true);
        };
        bar.Quit = [this] { ++quits; };
    }

    void Record(const QString& name, bool result = false)
    {
        window.Add(name, [this, name, result](int index) {
            chosen << QStringLiteral("%1(%2)").arg(name).arg(index);
            return result;
        });
    }

    MenuBar bar;
    MenuItem* file { nullptr };
    MenuItem* edit { nullptr };
    MenuItem* tools { nullptr };
    MenuItem* quit { nullptr };
    MenuHandlers window;
    MenuHandlers* frontmost { &window };
    QStringList enable;
    QStringList chosen;
    int passes { 0 };
    int quits { 0 };
};

TEST_F(MenuBarTest, ItemsAreFoundByNameWithoutRegardToCase)
{
    EXPECT_EQ(bar.Find(QStringLiteral("filenewplaylist")), file->Child(0));
    EXPECT_EQ(&bar.Item(QStringLiteral("FILEQUIT")), quit);
    EXPECT_EQ(bar.Child(QStringLiteral("editmenu")), edit);
    EXPECT_EQ(bar.Find(QStringLiteral("NoSuchItem")), nullptr);
    EXPECT_THROW(bar.Item(QStringLiteral("NoSuchItem")), NilObjectException);
    EXPECT_THROW(bar.Item(QStringLiteral("FSfont"), 3), NilObjectException);
    EXPECT_THROW(file->Child(7), OutOfBoundsException);

    // Renaming moves the item in the lookup.
    quit->SetName(QStringLiteral("Leave"));
    EXPECT_EQ(bar.Find(QStringLiteral("FileQuit")), nullptr);
    EXPECT_EQ(bar.Find(QStringLiteral("leave")), quit);

    // The menu titles sit on the QMenuBar, the items in their QMenu, in order.
    ASSERT_EQ(bar.Widget()->actions().size(), 3);
    EXPECT_EQ(bar.Widget()->actions().at(1), edit->QtAction());
    ASSERT_NE(file->QtMenu(), nullptr);
    EXPECT_EQ(file->QtMenu()->actions().size(), 3);
    EXPECT_EQ(file->QtMenu()->actions().at(2), quit->QtAction());
}

TEST_F(MenuBarTest, TextSeparatorsAndAmpersands)
{
    struct Case {
        const char* text;
        const char* shown;
        bool separator;
    };
    const Case cases[] = {
        { "Quit", "Quit", false },
        { "-", "", true }, // a line only, with no text beside it
        { "Rock &&Roll", "Rock &&Roll", false }, // shows one "&"
        { "Rock &Roll", "Rock &&Roll", false },  // no mnemonic: a lone "&" shows too
        { "A&&&&B", "A&&&&B", false },
        { "", "", false },
    };
    MenuItem* item = edit->Child(0);
    item->SetKeyboardShortcut(QString());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        item->SetText(QString::fromUtf8(c.text));
        EXPECT_EQ(item->Text(), QString::fromUtf8(c.text));
        EXPECT_EQ(item->QtAction()->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(item->IsSeparator(), c.separator);
        EXPECT_EQ(item->QtAction()->isSeparator(), c.separator);
    }
}

TEST_F(MenuBarTest, ShortcutTextsMapCommandToCtrl)
{
    struct Case {
        const char* shortcut;
        QKeyCombination keys;
        const char* commandKey;
    };
    const Case cases[] = {
        { "Cmd+N", QKeyCombination(Qt::ControlModifier, Qt::Key_N), "N" },
        { "cmd+n", QKeyCombination(Qt::ControlModifier, Qt::Key_N), "n" },
        { "Cmd++", QKeyCombination(Qt::ControlModifier, Qt::Key_Plus), "+" },
        { "Cmd+-", QKeyCombination(Qt::ControlModifier, Qt::Key_Minus), "-" },
        { "Cmd+,", QKeyCombination(Qt::ControlModifier, Qt::Key_Comma), "," },
        { "Cmd+.", QKeyCombination(Qt::ControlModifier, Qt::Key_Period), "." },
        { "Cmd+?", QKeyCombination(Qt::ControlModifier, Qt::Key_Question), "?" },
        { "Opt+Cmd+X", QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_X), "X" },
        { "Shift+Cmd+S", QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_S), "S" },
        { "Cmd+F5", QKeyCombination(Qt::ControlModifier, Qt::Key_F5), "F5" },
    };
    MenuItem* item = file->Child(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shortcut);
        item->SetKeyboardShortcut(QString::fromLatin1(c.shortcut));
        ASSERT_FALSE(item->ShortcutKeys().empty());
        EXPECT_EQ(item->ShortcutKeys().front(), c.keys);
        EXPECT_EQ(item->CommandKey(), QString::fromLatin1(c.commandKey));
        EXPECT_EQ(bar.ItemForShortcut(c.keys), item);
        EXPECT_TRUE(item->QtAction()->text().startsWith(QStringLiteral("New playlist\t")));
    }
    // Punctuation also answers with Shift (a "+" is typed with Shift on many keyboards);
    // letters with Shift stay another shortcut.
    item->SetKeyboardShortcut(QStringLiteral("Cmd++"));
    EXPECT_EQ(bar.ItemForShortcut(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Plus)), item);
    item->SetKeyboardShortcut(QStringLiteral("Cmd+N"));
    EXPECT_EQ(bar.ItemForShortcut(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_N)), nullptr);

    // The command key replaces the key and keeps the modifiers.
    item->SetKeyboardShortcut(QStringLiteral("Cmd++"));
    item->SetCommandKey(QStringLiteral("="));
    EXPECT_EQ(item->KeyboardShortcut(), QStringLiteral("Cmd+="));
    EXPECT_EQ(bar.ItemForShortcut(QKeyCombination(Qt::ControlModifier, Qt::Key_Plus)), nullptr);
    EXPECT_EQ(bar.ItemForShortcut(QKeyCombination(Qt::ControlModifier, Qt::Key_Equal)), item);
    MenuItem* tool = bar.Find(QStringLiteral("Toolmenuitem"));
    tool->SetCommandKey(QStringLiteral("?"));
    EXPECT_EQ(tool->KeyboardShortcut(), QStringLiteral("Cmd+?"));
    tool->SetKeyboardShortcut(QString());
    EXPECT_TRUE(tool->ShortcutKeys().empty());
    EXPECT_EQ(tool->QtAction()->text(), QString());
}

TEST_F(MenuBarTest, ClonesTakeTheNextIndexAfterTheLastElement)
{
    MenuItem* holder = bar.Find(QStringLiteral("Screenfont"));
    MenuItem* one = bar.Find(QStringLiteral("FSfont"))->Clone();
    MenuItem* two = bar.Find(QStringLiteral("fsfont"))->Clone();
    EXPECT_EQ(one->Index(), 1);
    EXPECT_EQ(two->Index(), 2);
    EXPECT_EQ(one->Name(), QStringLiteral("FSfont"));
    EXPECT_EQ(holder->PositionOf(two), 2);
    EXPECT_EQ(bar.Find(QStringLiteral("FSFONT"), 2), two);
    EXPECT_EQ(bar.Find(QStringLiteral("FSfont")), holder->Child(0)); // the template element
    EXPECT_EQ(holder->QtMenu()->actions().at(2), two->QtAction());

    // The Tools array ends before the About item; a new element of another class goes after
    // the array's last element, so before About.
    class ToolElement : public MenuItem {
    public:
        ToolElement()
            : MenuItem(QStringLiteral("Toolmenuitem"))
        {
        }
    };
    MenuItem* tool = bar.InstallClone(std::make_unique<ToolElement>());
    EXPECT_EQ(tool->Index(), 1);
    EXPECT_EQ(tools->PositionOf(tool), 1);
    EXPECT_EQ(tools->Child(2)->Name(), QStringLiteral("AppleAboutORVEL"));
    EXPECT_EQ(tools->QtMenu()->actions().at(1), tool->QtAction());

    const std::vector<MenuItem*> elements = bar.Elements(QStringLiteral("fsfont"));
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[2], two);

    EXPECT_THROW(bar.InstallClone(std::make_unique<MenuItem>(QStringLiteral("NoArray"))), NilObjectException);
    MenuItem loose(QStringLiteral("Loose"));
    EXPECT_THROW(loose.Clone(), NilObjectException);
}

TEST_F(MenuBarTest, ChoosingAsksTheWindowThenTheApplicationThenTheItem)
{
    Record(QStringLiteral("FileNewplaylist"));
    bar.AppHandlers().Add(QStringLiteral("FileNewplaylist"), [this] {
        chosen << QStringLiteral("app");
        return true;
    });
    bar.Find(QStringLiteral("FileNewplaylist"))->Choose();
    EXPECT_EQ(chosen, (QStringList { QStringLiteral("FileNewplaylist(-1)"), QStringLiteral("app") }));

    // A window handler returning true stops the search.
    chosen.clear();
    Record(QStringLiteral("FileNewplaylist"), true);
    bar.Find(QStringLiteral("FileNewplaylist"))->QtAction()->trigger();
    EXPECT_EQ(chosen, (QStringList { QStringLiteral("FileNewplaylist(-1)") }));

    // Array handlers receive the element's index; names differ in case.
    chosen.clear();
    Record(QStringLiteral("FSFont"));
    bar.Find(QStringLiteral("FSfont"))->Clone();
    bar.Find(QStringLiteral("FSfont"))->Clone()->Choose();
    EXPECT_EQ(chosen, (QStringList { QStringLiteral("FSFont(2)") }));

    // The quit item asks to quit after the window's handler declined.
    chosen.clear();
    Record(QStringLiteral("FileQuit"));
    quit->Choose();
    EXPECT_EQ(chosen, (QStringList { QStringLiteral("FileQuit(-1)") }));
    EXPECT_EQ(quits, 1);

    // With no frontmost window and no handler a choice does nothing.
    frontmost = nullptr;
    chosen.clear();
    EXPECT_FALSE(bar.Find(QStringLiteral("EditCopy"))->Choose());
    EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(MenuBarTest, AHandlerMayRemoveTheItemItIsChosenFrom)
{
    window.Add(QStringLiteral("Toolmenuitem"), [this](int) {
        bar.Find(QStringLiteral("Toolsmenu"))->Close();
        return false;
    });
    MenuItem* tool = bar.Find(QStringLiteral("Toolmenuitem"));
    EXPECT_FALSE(tool->Choose());
    EXPECT_EQ(bar.Find(QStringLiteral("Toolmenuitem")), nullptr);
    EXPECT_EQ(bar.Find(QStringLiteral("AppleAboutORVEL")), nullptr);
    EXPECT_EQ(bar.Count(), 2);
    EXPECT_EQ(bar.Widget()->actions().size(), 2);
}

TEST_F(MenuBarTest, EnablingPassDisablesAllButTitlesAndAutoEnabledItems)
{
    enable = QStringList { QStringLiteral("EditCopy"), QStringLiteral("Screenfont") };
    bar.RunEnablingPass();
    EXPECT_EQ(passes, 1);
    EXPECT_TRUE(file->Enabled());
    EXPECT_TRUE(edit->QtAction()->isEnabled());
    EXPECT_TRUE(quit->Enabled());
    EXPECT_FALSE(bar.Item(QStringLiteral("FileNewplaylist")).Enabled());
    EXPECT_FALSE(bar.Item(QStringLiteral("FileNewplaylist")).QtAction()->isEnabled());
    EXPECT_FALSE(bar.Item(QStringLiteral("EditUndo")).Enabled());
    EXPECT_TRUE(bar.Item(QStringLiteral("EditCopy")).QtAction()->isEnabled());
    EXPECT_TRUE(bar.Item(QStringLiteral("Screenfont")).Enabled());
    EXPECT_FALSE(bar.Item(QStringLiteral("FSfont")).Enabled());

    // Opening a menu runs the pass first.
    enable = QStringList { QStringLiteral("FileNewplaylist") };
    Q_EMIT file->QtMenu()->aboutToShow();
    EXPECT_EQ(passes, 2);
    EXPECT_TRUE(bar.Item(QStringLiteral("FileNewplaylist")).QtAction()->isEnabled());
    EXPECT_FALSE(bar.Item(QStringLiteral("EditCopy")).QtAction()->isEnabled());

    // Checked shows a check mark.
    MenuItem& item = bar.Item(QStringLiteral("FileNewplaylist"));
    item.SetChecked(true);
    EXPECT_TRUE(item.QtAction()->isChecked());
    item.SetChecked(false);
    EXPECT_FALSE(item.QtAction()->isChecked());
}

class MenuShortcutTest : public MenuBarTest {
protected:
    void SetUp() override
    {
        MenuBarTest::SetUp();
        main.setLayout(new QVBoxLayout);
        main.layout()->setMenuBar(bar.Widget());
        main.resize(200, 100);
        main.show();
        other.resize(100, 100);
        other.show();
        Record(QStringLiteral("FileNewplaylist"));
        Record(QStringLiteral("EditUndo"));
        Record(QStringLiteral("EditCopy"));
    }

    void Press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier,
        bool autoRepeat = false)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
        QApplication::sendEvent(target, &press);
    }

    KeyWidget main;
    KeyWidget other;
};

TEST_F(MenuShortcutTest, ShortcutsRunThePassFirstAndWorkInEveryWindow)
{
    enable = QStringList { QStringLiteral("FileNewplaylist") };
    Press(&main, Qt::Key_N);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(chosen, (QStringList { QStringLiteral("FileNewplaylist(-1)") }));
    EXPECT_TRUE(main.keys.isEmpty()); // the menu took the key

    Press(&other, Qt::Key_N);
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(chosen.size(), 2);
    EXPECT_TRUE(other.keys.isEmpty());

    // The pass decides: the item was disabled before the key and is enabled by the pass.
    bar.Item(QStringLiteral("EditCopy")).SetEnabled(false);
    enable = QStringList { QStringLiteral("EditCopy") };
    Press(&other, Qt::Key_C);
    EXPECT_EQ(chosen.last(), QStringLiteral("EditCopy(-1)"));
}

// A held shortcut key chooses its item once: its repeats are taken and choose nothing, unless
// the item steps (a volume change), which each repeat chooses again.
TEST_F(MenuShortcutTest, AHeldShortcutChoosesItsItemOnceUnlessItSteps)
{
    enable = QStringList { QStringLiteral("FileNewplaylist") };
    Press(&main, Qt::Key_N);
    for (int i = 0; i < 5; ++i)
        Press(&main, Qt::Key_N, Qt::ControlModifier, true);
    EXPECT_EQ(chosen, (QStringList { QStringLiteral("FileNewplaylist(-1)") }));
    EXPECT_TRUE(main.keys.isEmpty());
    Press(&main, Qt::Key_N); // a new press chooses it again
    EXPECT_EQ(chosen.size(), 2);

    chosen.clear();
    bar.Item(QStringLiteral("FileNewplaylist")).SetRepeatsWhileHeld(true);
    Press(&main, Qt::Key_N);
    for (int i = 0; i < 3; ++i)
        Press(&main, Qt::Key_N, Qt::ControlModifier, true);
    EXPECT_EQ(chosen.size(), 4);
    EXPECT_TRUE(main.keys.isEmpty());
}

// As the X server sends them: Qt's repeat flag is not set when the next press of a held key is
// not queued yet, so a press of a key that is down already (no release seen), or one at the
// very time of that key's release (the server's release and press of a repeat), is a repeat.
TEST_F(MenuShortcutTest, AHeldShortcutIsKnownByItsKeyNotByQtsRepeatFlag)
{
    constexpr quint32 kScanN = 57; // the N key's keycode
    const auto send = [&](QEvent::Type type, quint64 time) {
        QKeyEvent event(type, Qt::Key_N, Qt::ControlModifier, kScanN, 0, 0, QString());
        event.setTimestamp(time);
        QApplication::sendEvent(&main, &event);
    };
    enable = QStringList { QStringLiteral("FileNewplaylist") };
    struct Step {
        QEvent::Type type;
        quint64 time;
        int chosen; // items chosen so far
    };
    const Step steps[] = {
        { QEvent::KeyPress, 1000, 1 },
        { QEvent::KeyPress, 1500, 1 },   // held: no release came
        { QEvent::KeyPress, 1533, 1 },
        { QEvent::KeyRelease, 1566, 1 }, // the server's pair for a repeat
        { QEvent::KeyPress, 1566, 1 },
        { QEvent::KeyRelease, 1700, 1 }, // let go
        { QEvent::KeyPress, 1900, 2 },   // pressed again
        { QEvent::KeyPress, 9000, 3 },   // its release went elsewhere: long past any repeat delay
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.time);
        send(step.type, step.time);
        EXPECT_EQ(chosen.size(), step.chosen);
    }
    EXPECT_TRUE(main.keys.isEmpty());

    // A stepping item is chosen on every repeat as well.
    chosen.clear();
    bar.Item(QStringLiteral("FileNewplaylist")).SetRepeatsWhileHeld(true);
    send(QEvent::KeyRelease, 9100);
    for (quint64 time : { 10000, 10500, 10533 })
        send(QEvent::KeyPress, time);
    EXPECT_EQ(chosen.size(), 3);
}

TEST_F(MenuShortcutTest, ADisabledItemsShortcutDoesNothing)
{
    bar.Item(QStringLiteral("EditUndo")).SetEnabled(true); // stale state before the pass
    enable.clear();
    Press(&main, Qt::Key_Z);
    EXPECT_EQ(passes, 1);
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_TRUE(main.keys.isEmpty());
    EXPECT_FALSE(bar.Item(QStringLiteral("EditUndo")).Enabled());

    // Hidden items do not answer either.
    enable = QStringList { QStringLiteral("FileNewplaylist") };
    bar.Item(QStringLiteral("FileNewplaylist")).SetVisible(false);
    Press(&main, Qt::Key_N);
    EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(MenuShortcutTest, OtherKeysAndClaimedKeysPassThrough)
{
    Press(&main, Qt::Key_K);
    Press(&main, Qt::Key_N, Qt::NoModifier);
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(main.keys, (QStringList { QStringLiteral("Ctrl+K"), QStringLiteral("N") }));

    // An edit field keeps its copy shortcut.
    QLineEdit field(&other);
    field.setText(QStringLiteral("text"));
    field.selectAll();
    enable = QStringList { QStringLiteral("EditCopy") };
    Press(&field, Qt::Key_C);
    EXPECT_TRUE(chosen.isEmpty());

    // A removed item's shortcut is gone.
    bar.Find(QStringLiteral("FileNewplaylist"))->Close();
    Press(&main, Qt::Key_N);
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_EQ(main.keys.last(), QStringLiteral("Ctrl+N"));
}

// A menu closed with Escape gives the keyboard back to the window: the program's keys (Space,
// Return, the arrows, digits) reach it and open no menu. Escape in a submenu still only closes
// the submenu.
TEST_F(MenuShortcutTest, AfterEscapeClosesAMenuTheKeysReachTheWindow)
{
    main.setFocusPolicy(Qt::StrongFocus);
    main.activateWindow();
    main.setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &main);
    const Qt::Key keys[] = { Qt::Key_Space, Qt::Key_Return, Qt::Key_Down, Qt::Key_Right, Qt::Key_Left, Qt::Key_7 };
    for (MenuItem* title : { tools, file }) {
        for (Qt::Key key : keys) {
            SCOPED_TRACE(QStringLiteral("%1, then %2").arg(title->Text(), QKeySequence(key).toString()).toStdString());
            main.keys.clear();
            bar.Widget()->setActiveAction(title->QtMenu()->menuAction());
            QApplication::processEvents();
            ASSERT_EQ(QApplication::activePopupWidget(), title->QtMenu());
            Press(title->QtMenu(), Qt::Key_Escape, Qt::NoModifier);
            QApplication::processEvents();
            ASSERT_FALSE(QApplication::activePopupWidget());
            EXPECT_EQ(QApplication::focusWidget(), &main);
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : bar.Widget();
            Press(target, key, Qt::NoModifier);
            QApplication::processEvents();
            EXPECT_FALSE(QApplication::activePopupWidget());
            EXPECT_EQ(main.keys, QStringList { QKeySequence(key).toString() });
            while (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        }
    }

    // A submenu's Escape leaves its menu open.
    bar.Widget()->setActiveAction(edit->QtMenu()->menuAction());
    QApplication::processEvents();
    QMenu* fonts = bar.Item(QStringLiteral("Screenfont")).QtMenu();
    ASSERT_TRUE(fonts);
    fonts->popup(QPoint(0, 0));
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activePopupWidget(), fonts);
    Press(fonts, Qt::Key_Escape, Qt::NoModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), edit->QtMenu());
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

TEST(MenuHandlers, LookupIgnoresCaseAndReportsMissingHandlers)
{
    MenuHandlers handlers;
    int calls = 0;
    handlers.Add(QStringLiteral("FSFont"), [&](int index) {
        calls += index;
        return true;
    });
    bool found = false;
    EXPECT_TRUE(handlers.Invoke(QStringLiteral("fsfont"), 5, &found));
    EXPECT_TRUE(found);
    EXPECT_EQ(calls, 5);
    EXPECT_FALSE(handlers.Invoke(QStringLiteral("other"), 0, &found));
    EXPECT_FALSE(found);
    handlers.Remove(QStringLiteral("FSFONT"));
    EXPECT_FALSE(handlers.Has(QStringLiteral("FSFont")));
    EXPECT_EQ(handlers.Count(), 0);
}

} // namespace
