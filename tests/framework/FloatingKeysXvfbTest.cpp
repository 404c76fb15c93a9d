// A floating window on the real xcb platform, where clicks decide which window the keyboard
// belongs to: a child process (this executable again, on the Xvfb display of the test services)
// clicks each kind of control of a floating window with xdotool and types a key that the
// control would take if it had the keyboard. The key must reach the main window and leave the
// control as the click left it; only an edit field that is clicked keeps what is typed into it.
#include "framework/BevelButton.h"
#include "framework/CheckBox.h"
#include "framework/EditField.h"
#include "framework/KeyCodes.h"
#include "framework/ListBoxView.h"
#include "framework/MenuBar.h"
#include "framework/PopupMenu.h"
#include "framework/PushButton.h"
#include "framework/RadioButton.h"
#include "framework/ScrollBar.h"
#include "framework/Slider.h"
#include "framework/Window.h"

#include "support/EventWait.h"
#include "support/PrintQString.h"
#include "support/XvfbChild.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QWidget>

#include <functional>

namespace {

const char* ChildVariable = "ORVEL_FLOATING_KEYS_XVFB_CHILD";

class KeyWindow : public Window {
public:
    KeyWindow() : Window(Frame::Document) {}
    QStringList keys;
    bool Event_KeyDown(const QString& key) override
    {
        keys << key;
        return false;
    }
};

bool Xdotool(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// A real click at (x, y) of the window's content area.
bool ClickAt(Window& window, int x, int y)
{
    const QPoint at = window.ContentArea()->mapToGlobal(QPoint(x, y));
    const bool done = Xdotool({ QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
        QStringLiteral("click"), QStringLiteral("1") });
    XvfbChild::ProcessEventsFor(300);
    return done;
}

bool Type(const QString& keys, bool text = false)
{
    const bool done = Xdotool({ text ? QStringLiteral("type") : QStringLiteral("key"), keys });
    XvfbChild::ProcessEventsFor(300);
    return done;
}

// Runs only inside the child process.
TEST(FloatingKeysXvfb, ChildKeysStayWithTheMainWindow)
{
    if (qEnvironmentVariableIsEmpty(ChildVariable))
        GTEST_SKIP() << "runs in the child process of FloatingKeysXvfb.KeysStayWithTheMainWindow";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");

    MenuBar bar;
    bar.Append(QStringLiteral("UntitledMenu7"), QStringLiteral("File"));
    KeyWindow main;
    main.InstallMenuBar(bar.Widget());
    main.SetBounds(20, 60, 200, 120);
    main.Show();

    Window floating(Window::Frame::Floating);
    floating.SetBounds(260, 40, 300, 330);
    auto* check = new CheckBox(&floating, 10, 10, 120, 20, QStringLiteral("Check"));
    auto* radio1 = new RadioButton(&floating, 10, 35, 80, 20, QStringLiteral("One"));
    auto* radio2 = new RadioButton(&floating, 100, 35, 80, 20, QStringLiteral("Two"));
    auto* slider = new Slider(&floating, 10, 60, 200, 20);
    slider->SetMaximum(100);
    slider->SetValue(50);
    auto* scroll = new ScrollBar(&floating, 10, 90, 200, 16);
    scroll->SetMaximum(100);
    scroll->SetValue(50);
    auto* popup = new PopupMenu(&floating, 10, 115, 100, 22);
    popup->AddRows({ QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third") });
    popup->SetListIndex(0);
    int pushed = 0;
    auto* push = new PushButton(&floating, 10, 145, 80, 22, QStringLiteral("Push"));
    push->Action = [&] { ++pushed; };
    int beveled = 0;
    auto* bevel = new BevelButton(&floating, 100, 145, 80, 22, QStringLiteral("Bevel"));
    bevel->Action = [&] { ++beveled; };
    auto* list = new ListBoxView(&floating, 10, 175, 200, 80);
    list->SetHasHeading(false);
    for (const char* row : { "a", "b", "c" })
        list->Rows().AddRow(QStringList { QString::fromLatin1(row) });
    auto* field = new EditField(&floating, 10, 265, 200, 22);
    floating.Show();

    XvfbChild::WaitUntilExposed(main.Widget());
    XvfbChild::WaitUntilExposed(floating.Widget());
    XvfbChild::ProcessEventsFor(300);
    ASSERT_TRUE(main.Widget()->isActiveWindow());
    EXPECT_EQ(Window::Frontmost(), &main) << "showing the floating window took the keyboard";

    // Each control, clicked, then a key it would take: the key goes to the main window.
    struct Case {
        const char* name;
        QPoint at;
        const char* key;
        QChar code;
        std::function<QString()> state;
    };
    const Case cases[] = {
        { "check box", { 18, 20 }, "space", KeyCodes::Space, [&] { return QString::number(check->Value()); } },
        { "radio button", { 18, 45 }, "Right", KeyCodes::Right,
            [&] { return QStringLiteral("%1%2").arg(radio1->Value()).arg(radio2->Value()); } },
        { "slider", { 110, 70 }, "Right", KeyCodes::Right, [&] { return QString::number(slider->Value()); } },
        { "scroll bar", { 110, 98 }, "Left", KeyCodes::Left, [&] { return QString::number(scroll->Value()); } },
        { "push button", { 50, 156 }, "space", KeyCodes::Space, [&] { return QString::number(pushed); } },
        { "bevel button", { 140, 156 }, "space", KeyCodes::Space, [&] { return QString::number(beveled); } },
        { "list box", { 60, 182 }, "Down", KeyCodes::Down, [&] { return QString::number(list->Rows().ListIndex()); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main.keys.clear();
        ASSERT_TRUE(ClickAt(floating, c.at.x(), c.at.y()));
        const QString clicked = c.state();
        ASSERT_TRUE(Type(QString::fromLatin1(c.key)));
        ProcessEventsUntil([&] { return !main.keys.isEmpty(); }, 3000);
        EXPECT_EQ(main.keys, QStringList { QString(c.code) });
        EXPECT_EQ(c.state(), clicked);
        EXPECT_TRUE(main.Widget()->isActiveWindow());
    }
    EXPECT_TRUE(check->Value());     // the clicks themselves did their work
    EXPECT_TRUE(radio1->Value());
    EXPECT_EQ(pushed, 1);
    EXPECT_EQ(list->Rows().ListIndex(), 0);

    // The pop-up's menu takes the keys while it is open; once closed, Space is the main window's.
    main.keys.clear();
    ASSERT_TRUE(ClickAt(floating, 50, 126));
    ASSERT_TRUE(ProcessEventsUntil([] { return QApplication::activePopupWidget() != nullptr; }));
    ASSERT_TRUE(Type(QStringLiteral("Escape")));
    ASSERT_TRUE(ProcessEventsUntil([] { return !QApplication::activePopupWidget(); }));
    ASSERT_TRUE(Type(QStringLiteral("space")));
    ProcessEventsUntil([&] { return !main.keys.isEmpty(); }, 3000);
    EXPECT_FALSE(QApplication::activePopupWidget()) << "Space opened the pop-up";
    EXPECT_EQ(main.keys, QStringList { QString(KeyCodes::Space) });
    EXPECT_EQ(popup->ListIndex(), 0);

    // An edit field keeps what is typed into it; a click on a check box gives the keys back.
    main.keys.clear();
    ASSERT_TRUE(ClickAt(floating, 100, 276));
    ASSERT_TRUE(Type(QStringLiteral("a b"), true));
    EXPECT_EQ(field->Text(), QStringLiteral("a b"));
    EXPECT_TRUE(main.keys.isEmpty()) << main.keys.join(QLatin1Char(',')).toStdString();
    ASSERT_TRUE(ClickAt(floating, 18, 20));
    ASSERT_TRUE(Type(QStringLiteral("space")));
    ProcessEventsUntil([&] { return !main.keys.isEmpty(); }, 3000);
    EXPECT_EQ(main.keys, QStringList { QString(KeyCodes::Space) });
    EXPECT_FALSE(check->Value()); // the click's toggle, not the key's
    EXPECT_EQ(field->Text(), QStringLiteral("a b"));

    // Should the floating window hold the keyboard all the same (given it from outside), its
    // controls still take no key: the main window gets them.
    main.keys.clear();
    const QString id = QString::number(floating.Widget()->winId());
    ASSERT_TRUE(Xdotool({ QStringLiteral("windowfocus"), QStringLiteral("--sync"), id }));
    XvfbChild::ProcessEventsFor(300);
    ASSERT_TRUE(Type(QStringLiteral("space")));
    ProcessEventsUntil([&] { return !main.keys.isEmpty(); }, 3000);
    EXPECT_EQ(main.keys, QStringList { QString(KeyCodes::Space) });
    EXPECT_FALSE(check->Value());
    EXPECT_EQ(field->Text(), QStringLiteral("a b"));
}

TEST(FloatingKeysXvfb, KeysStayWithTheMainWindow)
{
    XvfbChild::ExpectChildPasses(ChildVariable, QStringLiteral("FloatingKeysXvfb.ChildKeysStayWithTheMainWindow"),
        { QStringLiteral("xdotool") });
}

} // namespace
