// Window life: accessor create-on-use and IsOpen, open/close events and veto, modal show with
// timers firing inside it, content geometry with a menubar, key routing.
#include "framework/EventLoopClock.h"
#include "framework/KeyCodes.h"
#include "framework/PushButton.h"
#include "framework/Screen.h"
#include "framework/ScrollBar.h"
#include "framework/Timer.h"
#include "framework/Window.h"
#include "framework/WindowAccessor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>

#include <limits>

namespace {

// These are globals because the accessor builds the window without arguments, and because the
// count of destroyed windows must outlive the windows themselves.
int s_opened = 0;
int s_closed = 0;
int s_destroyed = 0;
bool s_veto = false;

class SampleWin : public Window {
public:
    SampleWin() : Window(Frame::Floating)
    {
        SetBounds(40, 60, 200, 120);
        SetTitle(QStringLiteral("Sample"));
    }
    // Counted apart from s_closed, since a closed window is deleted only later.
    ~SampleWin() override { ++s_destroyed; }
    void Event_Open() override { ++s_opened; }
    void Event_Close() override { ++s_closed; }
    // Answering true refuses the close.
    bool Event_CancelClose(bool) override { return s_veto; }
};

// Lives for the whole run and is shared by the tests, so a window left open in one would be found
// open by the next. TearDown prevents that.
WindowAccessor<SampleWin> TheSampleWin;

class WindowLifecycle : public ::testing::Test {
protected:
    void SetUp() override
    {
        s_opened = s_closed = s_destroyed = 0;
        s_veto = false;
    }
    void TearDown() override
    {
        // The veto has to go first, or the Close below would be refused.
        s_veto = false;
        // Get creates a window when there is none, so it must not be called without this check.
        if (TheSampleWin.IsOpen())
            TheSampleWin.Get()->Close();
        // Deletes what is still waiting, so that a late destructor does not add to the next test's
        // count.
        Window::DeleteClosedWindows();
    }
};

TEST_F(WindowLifecycle, AccessorCreatesOnFirstUseAndIsOpenNeverCreates)
{
    EXPECT_FALSE(TheSampleWin.IsOpen());
    EXPECT_EQ(TheSampleWin.Instance(), nullptr);
    EXPECT_FALSE(TheSampleWin.IsOpen());
    EXPECT_EQ(s_opened, 0);

    SampleWin* first = TheSampleWin.Get();
    EXPECT_TRUE(TheSampleWin.IsOpen());
    // The open event belongs to creation, not to showing: Show below leaves the count at 1.
    EXPECT_EQ(s_opened, 1);
    EXPECT_FALSE(first->Visible()); // the caller places and shows it
    EXPECT_EQ(TheSampleWin.Get(), first);
    EXPECT_EQ(s_opened, 1);

    first->Show();
    EXPECT_TRUE(first->Visible());
    EXPECT_EQ(s_opened, 1);

    EXPECT_TRUE(first->Close());
    EXPECT_EQ(s_closed, 1);
    EXPECT_FALSE(TheSampleWin.IsOpen()); // at once, although deletion waits for the loop
    EXPECT_EQ(s_destroyed, 0);
    QCoreApplication::processEvents();
    Window::DeleteClosedWindows();
    // Exactly one, although both the event loop and the explicit call had a chance to delete the
    // window.
    EXPECT_EQ(s_destroyed, 1);

    TheSampleWin.Get();
    // This window is left open on purpose of nothing more than the count; TearDown closes it.
    EXPECT_EQ(s_opened, 2); // a new instance
}

TEST_F(WindowLifecycle, CancelCloseVetoKeepsTheWindow)
{
    SampleWin* win = TheSampleWin.Get();
    win->Show();
    s_veto = true;
    EXPECT_FALSE(win->Close());
    EXPECT_TRUE(TheSampleWin.IsOpen());
    EXPECT_TRUE(win->Visible());
    // A refused close must not run the close event either.
    EXPECT_EQ(s_closed, 0);
    s_veto = false;
    EXPECT_TRUE(win->Close());
    EXPECT_EQ(s_closed, 1);
}

TEST_F(WindowLifecycle, AWindowWithoutACloseBoxRefusesTheWindowManagersClose)
{
    SampleWin* win = TheSampleWin.Get();
    EXPECT_TRUE(win->Widget()->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    win->Show();
    // Done while the window is showing, because Qt hides a widget when its window flags change and
    // the window must come back by itself.
    win->SetHasCloseBox(false);
    const Qt::WindowFlags flags = win->Widget()->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(win->Visible()); // new flags do not hide it

    win->Widget()->close(); // what the window manager's close (Alt+F4) asks
    EXPECT_TRUE(TheSampleWin.IsOpen());
    EXPECT_TRUE(win->Visible());
    EXPECT_EQ(s_closed, 0);
    EXPECT_TRUE(win->Close()); // the program still closes it
    EXPECT_EQ(s_closed, 1);

    // The accessor builds a new window, which has its close box again, so the same native close
    // now goes through.
    SampleWin* boxed = TheSampleWin.Get();
    boxed->Show();
    boxed->Widget()->close();
    EXPECT_FALSE(TheSampleWin.IsOpen());
    // The counter runs on through the test: one close by the program and one by the window
    // manager's route.
    EXPECT_EQ(s_closed, 2);
}

TEST_F(WindowLifecycle, HideKeepsTheInstance)
{
    SampleWin* win = TheSampleWin.Get();
    win->Show();
    win->Hide();
    EXPECT_FALSE(win->Visible());
    EXPECT_TRUE(TheSampleWin.IsOpen());
    EXPECT_EQ(s_closed, 0);
}

TEST_F(WindowLifecycle, ShowModalRunsTimersAndReturnsWhenClosed)
{
    SampleWin* win = TheSampleWin.Get();
    int ticks = 0;
    // No clock is passed, so the timer binds to the current one, which must be driven by the event
    // loop for this test to finish.
    Timer ticker; // on the event-loop clock: a modal loop keeps timers running
    ticker.SetPeriod(5);
    ticker.Action = [&](Timer&) { ++ticks; };
    ticker.SetMode(Timer::ModeMultiple);
    Timer closer;
    closer.SetPeriod(60);
    closer.Action = [&](Timer&) {
        EXPECT_TRUE(win->IsModalRunning());
        win->Close(); // from inside the nested loop
    };
    closer.SetMode(Timer::ModeSingle);
    // Does not return until closer fires after about 60 ms and closes the window from within the
    // nested loop.
    win->ShowModal();
    EXPECT_EQ(s_closed, 1);
    // About twelve ticks fit into 60 ms; asking for three leaves room for a slow machine.
    EXPECT_GE(ticks, 3);
    EXPECT_FALSE(TheSampleWin.IsOpen());
}

TEST_F(WindowLifecycle, CloseFromItsOwnHandlerIsSafe)
{
    class SelfClosing : public Window {
    public:
        bool Event_KeyDown(const QString&) override
        {
            // Marks the window as closed while its own method is still on the stack. Deleting it
            // here would make the SetTitle call below use a dead object.
            Close();
            // Still alive here: deletion waits for the event loop.
            SetTitle(QStringLiteral("closing"));
            return true;
        }
        ~SelfClosing() override { ++s_destroyed; }
    };
    // Made with new and never deleted here, because DeleteClosedWindows deletes it after the
    // close.
    auto* win = new SelfClosing;
    EXPECT_TRUE(win->DispatchKeyDown(QStringLiteral("x")));
    EXPECT_EQ(s_destroyed, 0);
    Window::DeleteClosedWindows();
    EXPECT_EQ(s_destroyed, 1);
}

TEST_F(WindowLifecycle, MenuBarSitsAboveAContentAreaThatKeepsItsSize)
{
    Window win;
    win.SetBounds(30, 80, 359, 254);
    auto* bar = new QMenuBar;
    bar->addMenu(QStringLiteral("File"));
    win.InstallMenuBar(bar);
    // The window's size and place describe the content area; the menubar's height is added to the
    // native widget only.
    EXPECT_EQ(win.Width(), 359);
    EXPECT_EQ(win.Height(), 254);
    EXPECT_EQ(win.Left(), 30);
    EXPECT_EQ(win.Top(), 80);
    EXPECT_GT(win.Widget()->height(), 254);
    EXPECT_EQ(win.ContentArea()->size(), QSize(359, 254));
    win.SetMenuBarVisible(false);
    EXPECT_EQ(win.Height(), 254);
    // With the menubar hidden, the widget is exactly as high as the content again.
    EXPECT_EQ(win.Widget()->height(), 254);
    win.SetMenuBarVisible(true);
    win.SetHeight(20); // collapsing keeps the menubar and cuts the content
    EXPECT_EQ(win.Height(), 20);
    EXPECT_EQ(win.ContentArea()->height(), 20);
    // Taken out before it is deleted, so the window is not left with a dead menubar.
    win.InstallMenuBar(nullptr);
    delete bar;
}

// Places come from the preferences file and may be any number; the window holds them to what
// its geometry can represent (UBSan reports the overflow otherwise).
TEST_F(WindowLifecycle, FarPlacesAreHeldToWhatTheGeometryCanHold)
{
    Window win;
    auto* bar = new QMenuBar;
    bar->addMenu(QStringLiteral("File"));
    win.InstallMenuBar(bar);
    win.SetBounds(30, 80, 359, 254);
    // Qt's limit for a widget's size, 16777215, used here as the furthest place in either
    // direction.
    const int far = QWIDGETSIZE_MAX;
    win.SetLeft(std::numeric_limits<int>::max());
    win.SetTop(std::numeric_limits<int>::min());
    EXPECT_EQ(win.Left(), far);
    EXPECT_EQ(win.Top(), -far);
    // The opposite extremes, this time through SetBounds; the size must come through unchanged.
    win.SetBounds(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 359, 254);
    EXPECT_EQ(win.Left(), -far);
    EXPECT_EQ(win.Top(), far);
    EXPECT_EQ(win.Width(), 359);
    EXPECT_EQ(win.Height(), 254);
    win.InstallMenuBar(nullptr);
    delete bar;
}

// A new window over its parent stands centred on it, wholly on the parent's screen; with no
// parent, centred on the main screen.
TEST_F(WindowLifecycle, ANewWindowOverItsParentStaysOnTheParentsScreen)
{
    // The main screen keeps its top 24 pixels out of the available area, and the second screen
    // stands to its right, starting at x 1280. The override is global and has to be cleared at the
    // end.
    Screen::SetOverride({ Screen(QRect(0, 0, 1280, 1024), QRect(0, 24, 1280, 1000), 24),
        Screen(QRect(1280, 0, 1024, 768), QRect(1280, 0, 1024, 768), 24) });
    struct Case {
        const char* what;
        QRect parent; // empty: no parent
        QRect expected;
    };
    // Centring adds (359 - 325) / 2 = 17 and (254 - 112) / 2 = 71 to the parent's corner, so
    // 600,500 gives 617,571. The result is then held to the available area: 1117 becomes 1280 -
    // 325 = 955, and 1021 becomes 1024 - 112 = 912. On the second screen the limits are 2304 - 325
    // = 1979 and 768 - 112 = 656. Without a parent, x is 477.5, expected as 478, and y is 24 + 444
    // = 468.
    const Case cases[] = {
        { "centred over the parent", QRect(600, 500, 359, 254), QRect(617, 571, 325, 112) },
        { "held inside the bottom right corner", QRect(1100, 950, 359, 254), QRect(955, 912, 325, 112) },
        { "held below the top of the available area", QRect(-300, -200, 359, 254), QRect(0, 24, 325, 112) },
        { "on the parent's own screen", QRect(2000, 600, 359, 254), QRect(1979, 656, 325, 112) },
        { "no parent: the main screen's centre", QRect(), QRect(478, 468, 325, 112) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Window> parent;
        if (!c.parent.isEmpty()) {
            parent = std::make_unique<Window>(Window::Frame::Document);
            parent->SetBounds(c.parent.x(), c.parent.y(), c.parent.width(), c.parent.height());
        }
        // Declared after the parent, so it is destroyed before it.
        Window sheet(Window::Frame::Sheet, parent.get());
        sheet.SetBounds(0, 0, 325, 112);
        // Needs the size set just above, since the centring is worked out from it.
        sheet.PlaceOverParent();
        EXPECT_EQ(QRect(sheet.Left(), sheet.Top(), sheet.Width(), sheet.Height()), c.expected);
    }
    Screen::SetOverride({});
}

TEST_F(WindowLifecycle, DefaultAndCancelButtonsTakeReturnAndEscape)
{
    class Dialog : public Window {
    public:
        bool Event_KeyDown(const QString& key) override
        {
            keys += key;
            // Lets every key pass, so what the buttons receive does not depend on this handler.
            return false;
        }
        QString keys;
    };
    Dialog win;
    int ok = 0;
    int cancel = 0;
    auto* okButton = new PushButton(&win, 10, 10, 60, 20, QStringLiteral("OK"));
    okButton->SetDefault(true);
    okButton->Action = [&] { ++ok; };
    auto* cancelButton = new PushButton(&win, 80, 10, 60, 20, QStringLiteral("Cancel"));
    cancelButton->SetCancel(true);
    cancelButton->Action = [&] { ++cancel; };
    win.DispatchKeyDown(QString(KeyCodes::Return));
    win.DispatchKeyDown(QString(KeyCodes::Enter));
    win.DispatchKeyDown(QString(KeyCodes::Escape));
    win.DispatchKeyDown(QStringLiteral("a"));
    // Return and Enter both press the default button.
    EXPECT_EQ(ok, 2);
    EXPECT_EQ(cancel, 1);
    // The keys used by the buttons never came to the window's handler; otherwise they would be in
    // this text too.
    EXPECT_EQ(win.keys, "a");
}

TEST_F(WindowLifecycle, KeysReachTheWindowBeforeAFocusedControl)
{
    class KeyWin : public Window {
    public:
        bool Event_KeyDown(const QString& key) override
        {
            keys += key;
            // Takes only the zero; the arrow and the letter go on to the focused control.
            return key == QStringLiteral("0");
        }
        QString keys;
    };
    KeyWin win;
    win.SetBounds(10, 10, 200, 200);
    auto* scroller = new ScrollBar(&win, 180, 0, 11, 150);
    scroller->SetMaximum(10);
    win.Show();
    // The scroll bar has to hold the focus, or the test would not show that the window is asked
    // first.
    scroller->SetFocus();
    QKeyEvent zero(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
    // Sent straight to the native widget, the way Qt delivers a key to the control with the focus;
    // it is handled before the call returns.
    QCoreApplication::sendEvent(scroller->NativeWidget(), &zero);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(scroller->NativeWidget(), &down);
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(scroller->NativeWidget(), &letter);
    // Each key once; the scroll bar used the arrow the window let pass.
    EXPECT_EQ(win.keys, QStringLiteral("0") + QString(KeyCodes::Down) + QStringLiteral("a"));
    // One step from the single Down key; the zero and the letter did not move it.
    EXPECT_EQ(scroller->Value(), 1);
}

TEST(KeyCodes, QtKeysBecomeProgramKeyTexts)
{
    struct Case {
        int qtKey;
        const char* text;
        int code;
    };
    // Enter and Return stay apart as 3 and 13. Key_A stands here twice because Qt gives one key
    // number for both cases, so the case of the letter has to come from the text.
    const Case cases[] = {
        { Qt::Key_Enter, "", 3 }, { Qt::Key_Backspace, "", 8 }, { Qt::Key_Tab, "\t", 9 },
        { Qt::Key_Return, "\r", 13 }, { Qt::Key_Escape, "", 27 }, { Qt::Key_Left, "", 28 },
        { Qt::Key_Right, "", 29 }, { Qt::Key_Up, "", 30 }, { Qt::Key_Down, "", 31 },
        { Qt::Key_Space, " ", 32 }, { Qt::Key_Delete, "", 127 }, { Qt::Key_A, "a", 'a' },
        { Qt::Key_A, "A", 'A' }, { Qt::Key_Plus, "+", '+' }, { Qt::Key_5, "5", '5' },
    };
    for (const Case& c : cases) {
        const QString key = KeyCodes::FromQt(c.qtKey, QString::fromLatin1(c.text));
        // Must stop the test on failure, since the next line reads the first character.
        ASSERT_EQ(key.size(), 1) << c.qtKey;
        EXPECT_EQ(key.at(0).unicode(), c.code) << c.qtKey;
    }
    // A modifier pressed alone gives no key text.
    EXPECT_TRUE(KeyCodes::FromQt(Qt::Key_Shift, QString()).isEmpty());
}

} // namespace

TEST_F(WindowLifecycle, DeletingAWindowTakesItsSheetsAlong)
{
    // A sheet's widget is a child of its parent window's widget; deleting the parent (as the
    // program's exit does with windows still open) must not leave the sheet holding a dead
    // widget.
    class SheetWin : public Window {
    public:
        explicit SheetWin(Window* parent) : Window(Frame::Sheet, parent)
        {
            SetBounds(10, 10, 120, 60);
            new PushButton(this, 10, 10, 80, 20, QStringLiteral("OK"));
        }
        ~SheetWin() override { ++s_destroyed; }
    };
    auto* parent = new SampleWin;
    parent->Show();
    auto* sheet = new SheetWin(parent);
    sheet->Show();
    // Deletes directly, without Close, so neither the close event nor the deferred deletion has a
    // part in it.
    delete parent;
    // One for the parent and one for the sheet, which was never deleted here by hand.
    EXPECT_EQ(s_destroyed, 2);
}
