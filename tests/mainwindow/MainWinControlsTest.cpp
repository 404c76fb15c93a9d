// The main window as built: window settings, the 55 controls and timers with their
// rectangles, enclosers and creation values, the routing over the drawn playlist rows, and the
// events connected to the handlers.
#include "MainWinTestFixture.h"

#include "display/VUCanvas.h"
#include "framework/Canvas.h"
#include "framework/ListBoxView.h"
#include "framework/MoviePlayerControl.h"
#include "framework/ScrollBar.h"
#include "framework/Timer.h"
#include "mainwindow/MainWinLayout.h"

namespace {

// Pins down what a freshly built main window contains and how it answers the mouse. The expected
// controls sit in a table in creation order, and a test walks it beside the window's own control
// list, with KindOf turning an object's class into the word the table uses. Further tests check
// the timers and the event wiring, then send moves and presses through the window's dispatch and
// read back hover state and selection. The fixture supplies the window, a clock advanced by hand
// and a recorder whose Take hands over the calls noted since the last Take.
struct ExpectedControl {
    const char* name;
    const char* kind;
    int left, top, width, height;
    const char* inside; // "" for the window
};

// Table 1 of the layout, PLRad members listed one by one.
const ExpectedControl kControls[] = {
    { "Dropper", "canvas", 0, 0, 359, 254, "" },
    { "BgCanvas", "canvas", 0, 0, 359, 254, "Dropper" },
    { "KnappNer", "canvas", 277, 134, 74, 18, "BgCanvas" },
    { "KnappUpp", "canvas", 277, 112, 74, 18, "BgCanvas" },
    { "KnappSave", "canvas", 277, 165, 74, 18, "BgCanvas" },
    { "KnappLoad", "canvas", 277, 188, 74, 18, "BgCanvas" },
    { "KnappPrefs", "canvas", 277, 211, 74, 18, "BgCanvas" },
    { "KnappPrev", "canvas", 9, 9, 55, 21, "BgCanvas" },
    { "KnappNext", "canvas", 73, 9, 55, 21, "BgCanvas" },
    { "KnappStop", "canvas", 265, 9, 55, 21, "BgCanvas" },
    { "KnappPlay", "canvas", 137, 9, 55, 21, "BgCanvas" },
    { "VolPict", "canvas", 338, 56, 14, 8, "BgCanvas" },
    { "Newbar", "canvas", 9, 38, 311, 10, "BgCanvas" },
    { "UpVol", "canvas", 338, 25, 14, 12, "BgCanvas" },
    { "DownVol", "canvas", 338, 37, 14, 14, "BgCanvas" },
    { "KnappPause", "canvas", 201, 9, 55, 21, "BgCanvas" },
    { "KnappRemove", "canvas", 277, 81, 74, 18, "BgCanvas" },
    { "Triangle", "canvas", 5, 51, 15, 15, "BgCanvas" },
    { "Helparea", "canvas", 9, 240, 341, 12, "BgCanvas" },
    { "Count", "canvas", 258, 53, 75, 15, "BgCanvas" },
    { "NameField", "canvas", 22, 53, 202, 13, "BgCanvas" },
    { "GreenLED", "canvas", 331, 3, 27, 22, "BgCanvas" },
    { "Canvas1", "canvas", 0, 241, 358, 13, "BgCanvas" },
    { "Scroller", "scroll bar", 257, 81, 11, 147, "BgCanvas" },
    { "PLRad", "canvas", 10, 82, 247, 12, "BgCanvas" },
    { "PLRad", "canvas", 10, 94, 247, 12, "BgCanvas" },
    { "PLRad", "canvas", 10, 106, 247, 12, "BgCanvas" },
    { "PLRad", "canvas", 10, 118, 247, 12, "BgCanvas" },
    { "PLRad", "canvas", 10, 130, 247, 12, "BgCanvas" },
    { "PLRad", "canvas", 10, 142, 247, 12, "BgCanvas" },
    { "PLRad", "canvas", 10, 154, 247, 12, "BgCanvas" },
    { "PLRad", "canvas", 10, 166, 247, 12, "BgCanvas" },
    { "PLRad", "canvas", 10, 178, 247, 12, "BgCanvas" },
    { "PLRad", "canvas", 10, 190, 247, 12, "BgCanvas" },
    { "PLRad", "canvas", 10, 202, 247, 12, "BgCanvas" },
    { "PLRad", "canvas", 10, 214, 247, 13, "BgCanvas" },
    { "Plarea", "canvas", 9, 81, 248, 147, "BgCanvas" },
    { "VULft", "vu", 228, 53, 32, 6, "BgCanvas" },
    { "VURgt", "vu", 228, 58, 32, 6, "BgCanvas" },
    { "mp3Player2", "player", 253, 259, 1, 1, "" },
    { "mp3Player1", "player", 253, 260, 1, 1, "" },
    { "PlayListBox", "list", 370, 81, 259, 147, "" },
    { "zorter", "list", 370, 112, 100, 100, "PlayListBox" },
};

// The first cast that succeeds decides, so the order matters for an object that matches two of
// them: a VUCanvas that is also a Canvas must be reported as "vu", which needs its test to stand
// before the Canvas one.
QString KindOf(Control* control)
{
    if (dynamic_cast<VUCanvas*>(control))
        return QStringLiteral("vu");
    if (dynamic_cast<Canvas*>(control))
        return QStringLiteral("canvas");
    if (dynamic_cast<ScrollBar*>(control))
        return QStringLiteral("scroll bar");
    if (dynamic_cast<MoviePlayerControl*>(control))
        return QStringLiteral("player");
    if (dynamic_cast<ListBoxView*>(control))
        return QStringLiteral("list");
    // No row of the table uses this word, so a control of another class, or a null pointer, fails
    // the comparison instead of passing unnoticed.
    return QStringLiteral("?");
}

TEST_F(MainWinTest, WindowSettings)
{
    // The comparison is exact, and the leading space is part of the title.
    EXPECT_EQ(window->Title(), QStringLiteral(" ORVEL - Zerezezoro Player"));
    EXPECT_EQ(window->Width(), 359);
    EXPECT_EQ(window->Height(), 254);
    // Minimum and maximum are equal in both directions, which pins the size at 359 by 254 as
    // created. Collapsing with the triangle still takes the height to 72, below this minimum.
    EXPECT_EQ(window->MinWidth(), 359);
    EXPECT_EQ(window->MinHeight(), 254);
    EXPECT_EQ(window->MaxWidth(), 359);
    EXPECT_EQ(window->MaxHeight(), 254);
    EXPECT_FALSE(window->Resizable());
    EXPECT_FALSE(window->HasBackColor());
    EXPECT_TRUE(window->MenuBarVisible());
    EXPECT_NE(window->MenuBar(), nullptr);
    EXPECT_EQ(window->WindowFrame(), Window::Frame::Document);
}

// Asks the accessor repeatedly and compares addresses, so a second window made on a later call
// would show up here.
TEST_F(MainWinTest, AccessorReturnsTheOneWindow)
{
    EXPECT_EQ(&MainWin::Instance(), window.get());
    EXPECT_EQ(&MainWin::Instance(), window.get());
    EXPECT_EQ(MainWin::InstanceIfOpen(), window.get());
    // The count of all windows is taken around one more call, which also catches a window that was
    // created but not returned.
    const auto before = Window::All().size();
    MainWin::Instance();
    EXPECT_EQ(Window::All().size(), before);
}

// OverLine starts at 0, which is also the number of the first row, and not at the -1 that means no
// row. Tests that need "no row" therefore set -1 themselves.
TEST_F(MainWinTest, PropertiesHoldZeroValuesBeforeTheOpenEvent)
{
    EXPECT_EQ(window->OverLine, 0);
    EXPECT_EQ(window->Curvolume, 0.0);
    EXPECT_EQ(window->MaxDepth, 0);
    EXPECT_TRUE(window->counter.isEmpty());
    EXPECT_TRUE(window->CurName.isEmpty());
    EXPECT_FALSE(window->Playing);
    EXPECT_EQ(window->PlayListPath, nullptr);
}

TEST_F(MainWinTest, ControlsInCreationOrderWithRectanglesAndEnclosers)
{
    const auto& controls = window->Controls();
    // Must be fatal: the loop below indexes kControls with the window's own count and would read
    // past the table if the window had more controls.
    ASSERT_EQ(controls.size(), std::size(kControls));
    int row = 0;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ExpectedControl& e = kControls[i];
        Control* c = controls[i];
        SCOPED_TRACE(QStringLiteral("%1 #%2").arg(e.name).arg(i).toStdString());
        EXPECT_EQ(c->Name(), QLatin1String(e.name));
        EXPECT_EQ(KindOf(c), QLatin1String(e.kind));
        EXPECT_EQ(c->Bounds(), QRect(e.left, e.top, e.width, e.height));
        // A control directly on the window has a null encloser. It is turned into an empty name
        // here, to match the "" in the table.
        EXPECT_EQ(c->Encloser() ? c->Encloser()->Name() : QString(), QLatin1String(e.inside));
        EXPECT_TRUE(c->Visible());
        EXPECT_TRUE(c->HelpTag().isEmpty());
        if (c->Name() == QLatin1String("PLRad")) {
            // The twelve PLRad members share one name, so they are told apart by Index. The row
            // counter rises with each one met, which ties creation order, Index and the place in
            // the PLRad array together.
            EXPECT_EQ(c->Index(), row);
            EXPECT_EQ(window->PLRad[std::size_t(row)], c);
            ++row;
        } else {
            EXPECT_EQ(c->Index(), -1);
        }
    }
    EXPECT_EQ(row, 12);
    EXPECT_EQ(window->Timers().size(), 12u);
    // Timers are kept in a list of their own but count as controls in the layout: 43 table rows
    // and 12 timers make 55.
    EXPECT_EQ(int(controls.size() + window->Timers().size()), MainWinLayout::kControlCount);
}

TEST_F(MainWinTest, CreationProperties)
{
    EXPECT_FALSE(window->VULft->PeakHold());
    EXPECT_FALSE(window->VURgt->PeakHold());
    // The bar starts disabled with the range 0 to 1, in step with the empty list checked further
    // down.
    EXPECT_FALSE(window->Scroller->Enabled());
    EXPECT_EQ(window->Scroller->Minimum(), 0);
    EXPECT_EQ(window->Scroller->Maximum(), 1);
    EXPECT_EQ(window->Scroller->Value(), 0);
    EXPECT_EQ(window->Scroller->LineStep(), 1);
    EXPECT_EQ(window->Scroller->PageStep(), 11);
    EXPECT_TRUE(window->Scroller->LiveScroll());
    EXPECT_TRUE(window->Scroller->AcceptFocus());
    EXPECT_EQ(window->PlayListBoxView->TextSize(), 9);
    EXPECT_EQ(window->zorterView->TextSize(), 10);
    // Compared without regard to case, so the spelling of the font name's capitals does not
    // matter.
    EXPECT_EQ(window->PlayListBoxView->TextFont().compare(QLatin1String("geneva"), Qt::CaseInsensitive), 0);
    EXPECT_EQ(window->PlayListBox->ColumnCount(), 7);
    // One width for each of the 7 columns. They add up to 346, more than the 259 pixels of the
    // list itself.
    EXPECT_EQ(window->PlayListBoxView->ColumnWidths(), QStringLiteral("175,19,52,25,25,25,25"));
    EXPECT_EQ(window->zorter->ColumnCount(), 1);
    EXPECT_EQ(window->PlayListBox->ListCount(), 0);
    EXPECT_EQ(window->PlayListBox->ListIndex(), -1);
    EXPECT_EQ(window->zorter->ListCount(), 0);
    EXPECT_EQ(window->mp3Player1->Movie(), nullptr);
    EXPECT_EQ(window->mp3Player2->Movie(), nullptr);
    EXPECT_TRUE(window->Dropper->AcceptsFileDrop());
}

// Walks the timers through pointers to members, so one table checks both that the named member is
// set and that it is the timer at the same place in the window's list. Reordering the creation of
// timers therefore fails here.
TEST_F(MainWinTest, TimersCreationValues)
{
    struct ExpectedTimer {
        Timer* MainWin::*timer;
        int mode, period;
    };
    const ExpectedTimer timers[] = {
        { &MainWin::Timer1, 0, 500 }, { &MainWin::CounterTimer, 0, 1000 },
        { &MainWin::ErrTimer, 0, 1500 }, { &MainWin::PauseTimer, 0, 250 },
        { &MainWin::WaitTimer, 0, 1000 }, { &MainWin::DCTimer, 0, 500 },
        { &MainWin::Smoothplaystart, 0, 25 }, { &MainWin::WndTimer, 0, 100 },
        { &MainWin::imgfix, 0, 700 }, { &MainWin::VUTimer, 0, 50 },
        { &MainWin::colltimer, 2, 500 }, { &MainWin::imgfixfade, 0, 5 },
    };
    for (std::size_t i = 0; i < std::size(timers); ++i) {
        Timer* timer = window.get()->*timers[i].timer;
        // Fatal because the lines below call through the pointer.
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer, window->Timers()[i].get()) << i;
        // Mode 0 leaves a timer idle until code starts it. Mode 2, which colltimer alone has,
        // repeats from the moment the window is built.
        EXPECT_EQ(timer->Mode(), timers[i].mode) << i;
        EXPECT_EQ(timer->Period(), timers[i].period) << i;
        // Tests that a handler is attached, without running it. The wiring test further down
        // relies on this check for Action events.
        EXPECT_TRUE(timer->Action) << i;
    }
}

// Shows the watcher at work through its effect: with a period of 500 ms nothing is recorded at
// 499, one call at 500 and another at 1000.
TEST_F(MainWinTest, OnlyTheCollapseWatcherRunsAfterBuilding)
{
    // All three values are needed for the watcher to act. The mixer flag stays unset, so no
    // CloseMixer is expected beside ClosePrefs.
    Globals::OSX = true;
    Globals::PrefsUp = true;
    recorder->collapsed = true;
    clock.Advance(499);
    EXPECT_EQ(recorder->Take(), "");
    clock.Advance(1);
    EXPECT_EQ(recorder->Take(), "ClosePrefs");
    // The recorder notes the call without closing anything, so PrefsUp is still true and the
    // second tick asks again.
    clock.Advance(500);
    EXPECT_EQ(recorder->Take(), "ClosePrefs");
    for (const auto& timer : window->Timers()) {
        if (timer.get() != window->colltimer) {
            EXPECT_FALSE(timer->Armed());
        }
    }
}

// Row r starts at y = 82 + 12r. For y 213, (213 - 82) / 12 rounds down to 10; y 214 starts row 11,
// which reaches to 226 because it is 13 high. Plarea also surrounds the rows from above, so y 81
// gives no row either.
TEST_F(MainWinTest, HoverOverDrawnRowsKeepsOverLine)
{
    struct Case {
        int y;
        int overLine;
    };
    // Rows touch one another; member 11 is one pixel taller; y 227 is on Plarea only.
    const Case cases[] = { { 82, 0 }, { 93, 0 }, { 94, 1 }, { 213, 10 }, { 214, 11 }, { 226, 11 },
        { 227, -1 }, { 81, -1 } };
    for (const Case& c : cases) {
        // Cleared before the move, so a row number found afterwards must come from this move and
        // not from the previous case.
        window->OverLine = -1;
        window->DispatchMouseMove(100, c.y, false);
        EXPECT_EQ(window->OverLine, c.overLine) << "y " << c.y;
        // The point (300, 150) lies on KnappNer, outside the playlist, so moving there has to send
        // the exit of the row just entered.
        window->DispatchMouseMove(300, 150, false);
        EXPECT_EQ(window->OverLine, -1) << "after leaving y " << c.y;
    }
}

// Each move goes straight from one control to the next: (300, 60) is on Count, (100, 60) on
// NameField and (340, 10) on GreenLED. One dispatch must therefore both clear the old flag and set
// the new one.
TEST_F(MainWinTest, HoverFlagsOfCounterNameLineAndLed)
{
    window->DispatchMouseMove(300, 60, false);
    EXPECT_TRUE(window->OverCounter);
    window->DispatchMouseMove(100, 60, false);
    EXPECT_FALSE(window->OverCounter);
    EXPECT_TRUE(window->OverTitle);
    window->DispatchMouseMove(340, 10, false);
    EXPECT_FALSE(window->OverTitle);
    EXPECT_TRUE(window->OverLED);
    // Here no other control is entered, so the flag can be cleared just by the window sending the
    // exit itself when the pointer leaves.
    window->DispatchMouseLeave();
    EXPECT_FALSE(window->OverLED);
}

// Goes through the layout's wiring table and looks up the controls by name. A row naming PLRad
// stands for twelve controls and adds twelve to the count.
TEST_F(MainWinTest, EveryTableEventIsConnected)
{
    using MainWinLayout::Event;
    int connections = 0;
    for (const auto& wiring : MainWinLayout::Wirings()) {
        const QString name = QLatin1String(wiring.control);
        SCOPED_TRACE(QStringLiteral("%1.%2").arg(name, QLatin1String(MainWinLayout::EventName(wiring.event))).toStdString());
        if (wiring.event == Event::Action) {
            ++connections;
            continue; // checked with the timers
        }
        // Change belongs to the list's data object, PlayListBox, and not to a control in the
        // Controls list, so it is checked directly.
        if (wiring.event == Event::Change) {
            EXPECT_TRUE(window->PlayListBox->Change);
            ++connections;
            continue;
        }
        std::vector<Control*> targets;
        for (Control* c : window->Controls())
            if (c->Name() == name)
                targets.push_back(c);
        // A name in the wiring table that matches no control would otherwise pass, as the loop
        // below would simply not run.
        ASSERT_FALSE(targets.empty());
        for (Control* c : targets) {
            ++connections;
            switch (wiring.event) {
            case Event::Open: EXPECT_TRUE(c->Open); break;
            case Event::DropObject: EXPECT_TRUE(c->DropObject); break;
            case Event::MouseDown: EXPECT_TRUE(c->MouseDown); break;
            case Event::MouseUp: EXPECT_TRUE(c->MouseUp); break;
            case Event::MouseDrag: EXPECT_TRUE(c->MouseDrag); break;
            case Event::MouseMove: EXPECT_TRUE(c->MouseMove); break;
            case Event::MouseEnter: EXPECT_TRUE(c->MouseEnter); break;
            case Event::MouseExit: EXPECT_TRUE(c->MouseExit); break;
            case Event::DoubleClick: EXPECT_TRUE(c->DoubleClick); break;
            // The cast is unchecked: the table may connect ValueChanged to scroll bars alone, just
            // as Play and Stop below need a movie player.
            case Event::ValueChanged: EXPECT_TRUE(static_cast<ScrollBar*>(c)->ValueChanged); break;
            case Event::Play: EXPECT_TRUE(static_cast<MoviePlayerControl*>(c)->OnPlay); break;
            case Event::Stop: EXPECT_TRUE(static_cast<MoviePlayerControl*>(c)->OnStop); break;
            default: break;
            }
        }
    }
    // The loop sees just the rows that exist, so a row dropped from the table would go unnoticed
    // without this total. Adding or removing a connection means changing the number.
    EXPECT_EQ(connections, 130);
    // No handler where the table connects none: the press on these reaches the window.
    for (Control* c : window->Controls()) {
        const QString name = c->Name();
        if (name == QLatin1String("PLRad") || name == QLatin1String("Plarea")
            || name == QLatin1String("NameField") || name == QLatin1String("GreenLED")
            || name == QLatin1String("VolPict") || name == QLatin1String("Helparea")
            || name == QLatin1String("VULft") || name == QLatin1String("VURgt")) {
            EXPECT_FALSE(c->MouseDown) << name.toStdString();
        }
    }
}

// The point (100, 95) is in row 1, which covers y 94 to 105 and has no MouseDown of its own. The
// window's handler has to select the entry.
TEST_F(MainWinTest, PressOnAControlWithoutPressHandlerReachesTheWindow)
{
    AddEntries(3);
    Globals::HelpText = QStringLiteral("x"); // the background's press keeps the selection
    // The move comes first because the window takes the row from OverLine, which is set by
    // hovering and not by the press.
    window->DispatchMouseMove(100, 95, false);
    window->DispatchMouseDown(100, 95);
    window->DispatchMouseUp(100, 95);
    EXPECT_EQ(window->PlayListBox->ListIndex(), 1);
    // The press leaves DCTimer running; a second press while it runs is taken as a double-click.
    EXPECT_EQ(window->DCTimer->Mode(), Timer::ModeMultiple);
}

} // namespace
