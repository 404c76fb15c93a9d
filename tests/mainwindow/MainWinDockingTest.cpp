// Collapsing and expanding the main window, the docking of the mixer and preferences windows,
// the collapse watcher, and the position notices to the companion application.
#include "MainWinTestFixture.h"

#include "framework/Canvas.h"
#include "framework/Keyboard.h"
#include "framework/Graphics.h"
#include "framework/Picture.h"
#include "framework/Timer.h"
#include "mainwindow/Docking.h"
#include "mainwindow/MainWinCalls.h"
#include "mixer/XfadeWin.h"
#include "support/DBusRecorder.h"
#include "support/ScopedScreens.h"
#include "support/TestServices.h"

namespace {

// Checks where the mixer and preferences windows are put beside the main window, from the bare
// arithmetic up to real windows. The first tests call the Docking functions with plain numbers.
// The next group calls the main window's handlers with a recorder in place of the real calls, so
// expected results are strings of calls in order; the recorder changes no state, and tests set
// flags such as xWinUp themselves. The last group uses the real calls and reads the position of
// the mixer window, or the messages that arrive on the session bus.
TEST(Docking, Arithmetic)
{
    EXPECT_EQ(Docking::MixerTop(45, 254, 18), 317);
    EXPECT_EQ(Docking::MixerTop(45, 72, 18), 135);
    EXPECT_EQ(Docking::MixerTop(43, 254, 22), 319);
    EXPECT_EQ(Docking::PrefsLeft(1, 359, 2), 362);
    EXPECT_EQ(Docking::PrefsLeft(7, 359, 10), 376);
    EXPECT_EQ(Docking::PrefsTop(45), 39);
    EXPECT_EQ(Docking::PrefsTop(0), -6);
    // Only exactly 72 counts as collapsed.
    EXPECT_EQ(Docking::ToggledHeight(254), 72);
    // The one height that expands. Any other value collapses, even 19, which is already below the
    // collapsed height.
    EXPECT_EQ(Docking::ToggledHeight(72), 254);
    EXPECT_EQ(Docking::ToggledHeight(200), 72);
    EXPECT_EQ(Docking::ToggledHeight(73), 72);
    EXPECT_EQ(Docking::ToggledHeight(19), 72);
}

// The docked places, and where they would leave the window off the screen, the side of the
// main window with room, else the screen's edge. The main window is 359 × 254 with a 20-pixel
// menubar; the mixer is 359 × 215, the preferences window 292 × 261, the gaps 18 and 2.
TEST(Docking, WindowsStayOnTheScreen)
{
    // Each case is worked out from these sizes. Below the main window the mixer's top is main top
    // + 254 + 18; above it, main top - 20 - 18 - 215. The preferences window goes at main left +
    // 359 + 2, or at main left - 2 - 292.
    const QSize mixer(359, 215);
    const QSize prefs(292, 261);
    const QRect screen(0, 0, 1280, 1024);
    struct Case {
        const char* what;
        QPoint main;
        QRect area;
        QPoint mixer, prefs;
    };
    // In the bottom-right corner, 764 + 254 + 18 = 1036 is past the screen's 1024, so the mixer
    // goes to 764 - 253 = 511. To the right, 915 + 361 = 1276 leaves no room for 292 pixels, so
    // the preferences window goes to 915 - 294 = 621.
    const Case cases[] = {
        { "room everywhere: docked", { 1, 45 }, screen, { 1, 317 }, { 362, 39 } },
        { "bottom-right corner: above and left", { 915, 764 }, screen, { 915, 511 }, { 621, 758 } },
        { "right edge: prefs left", { 900, 100 }, screen, { 900, 372 }, { 606, 94 } },
        { "window past the right edge: both on the screen", { 1100, 100 }, screen, { 921, 372 }, { 806, 94 } },
        { "top edge: prefs moved down", { 1, 3 }, screen, { 1, 275 }, { 362, 0 } },
        { "a panel at the top keeps it lower", { 1, 30 }, QRect(0, 28, 1280, 996), { 1, 302 }, { 362, 28 } },
        { "bottom of an 800 × 600 screen: mixer above, prefs up by a pixel", { 0, 346 }, QRect(0, 0, 800, 600), { 0, 93 }, { 361, 339 } },
        // No room on either side: the docked place moved onto the screen (the mixer covers the
        // lower part of the main window, never its menubar).
        { "middle of an 800 × 500 screen", { 220, 200 }, QRect(0, 0, 800, 500), { 220, 285 }, { 508, 194 } },
        { "high on an 800 × 600 screen", { 220, 150 }, QRect(0, 0, 800, 600), { 220, 385 }, { 508, 144 } },
        { "second screen to the right", { 2200, 700 }, QRect(1280, 0, 1280, 1024), { 2200, 447 }, { 1906, 694 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect main(c.main, QSize(359, 254));
        // The 20 is the menubar height. It counts when the mixer goes above, as the menubar lies
        // between the mixer and the main window's top.
        const QPoint m = Docking::MixerPlace(main, 20, mixer, 18, c.area);
        const QPoint p = Docking::PrefsPlace(main, prefs, 2, c.area);
        EXPECT_EQ(m, c.mixer);
        EXPECT_EQ(p, c.prefs);
        // Holds for all cases whatever the expected numbers say, so a wrong entry in the table
        // cannot let a window hang off the screen.
        EXPECT_TRUE(c.area.contains(QRect(m, mixer)));
        EXPECT_TRUE(c.area.contains(QRect(p, prefs)));
    }
}

class MainWinDocking : public MainWinTest {
protected:
    // Fixes the numbers the tests below expect: top 45 and gap 18 put the mixer at 317 under the
    // full window and at 135 under the collapsed one.
    void SetUp() override
    {
        MainWinTest::SetUp();
        window->SetLeft(1);
        window->SetTop(45);
        Globals::xwtop = 18;
        Globals::pwleft = 2;
        // Drops whatever was recorded during set-up, so the first Take in a test holds that test's
        // calls alone.
        recorder->Take();
    }
};

// Pressing plays the click with 2 and changes nothing else that is recorded; the release does the
// toggling. The position notice already carries the new height, so the height must change before
// it is sent.
TEST_F(MainWinDocking, TriangleCollapsesAndExpands)
{
    EXPECT_TRUE(window->Triangle_MouseDown(3, 3));
    EXPECT_EQ(recorder->Take(), "PlayClick(2)");
    window->Triangle_MouseUp(3, 3);
    EXPECT_EQ(window->Height(), 72);
    EXPECT_EQ(recorder->Take(), "PlayClick(1) SendPosition(1,45,72) TriangleUpdate");
    window->Triangle_MouseUp(3, 3);
    EXPECT_EQ(window->Height(), 254);
    EXPECT_EQ(recorder->Take(), "PlayClick(1) SendPosition(1,45,254) TriangleUpdate");

    // A stored height other than 72 collapses.
    window->SetHeight(200);
    window->Triangle_MouseUp(3, 3);
    EXPECT_EQ(window->Height(), 72);
}

// The recorded call passes just a top, which is how the mixer's left stays as it was. The top
// follows from the new height: 45 + 72 + 18 = 135, and 45 + 254 + 18 = 317 after expanding.
TEST_F(MainWinDocking, CollapsingMovesTheOpenMixerKeepingItsLeft)
{
    Globals::xWinUp = true;
    Globals::VersionInfo = QString();
    Globals::HelpText = QStringLiteral("hover");
    window->Triangle_MouseUp(0, 0);
    EXPECT_EQ(recorder->Take(), "PlayClick(1) SendPosition(1,45,72) TriangleUpdate MoveMixerTop(135)");
    EXPECT_TRUE(Globals::HelpText.isEmpty());
    window->Triangle_MouseUp(0, 0);
    EXPECT_EQ(recorder->Take(), "PlayClick(1) SendPosition(1,45,254) TriangleUpdate MoveMixerTop(317)");
}

// The count display ends at 53 + 15 = 68 and so stays inside the 72 pixels that remain, while the
// strip at 241 falls outside.
TEST_F(MainWinDocking, CollapsedWindowCutsOffTheLowerControls)
{
    window->Triangle_MouseUp(0, 0);
    // The controls keep their places; the strip and the playlist lie below the content now.
    EXPECT_EQ(window->Canvas1->Top(), 241);
    EXPECT_GT(window->Canvas1->Top(), window->Height());
    EXPECT_LT(window->Count->Top() + window->Count->Height(), window->Height());
}

// The arrow picture is 5 by 5 in a control of 15 by 15. Pixel (2, 2) falls on the arrow and (10,
// 10) beside it, where the background has to be drawn in first.
TEST_F(MainWinDocking, PressedTriangleShowsTheBackgroundAroundTheArrow)
{
    Globals::zBg = NewPicture(359, 254);
    Globals::zBg->Graphics().SetForeColor(QColor(10, 200, 30));
    Globals::zBg->Graphics().FillRect(0, 0, 359, 254);
    Globals::zArrowD2 = NewPicture(5, 5);
    Globals::zArrowD2->Graphics().SetForeColor(QColor(200, 0, 0));
    Globals::zArrowD2->Graphics().FillRect(0, 0, 5, 5);
    window->Triangle_MouseDown(0, 0);
    const auto image = window->Triangle->Image();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Pixel(2, 2), QColor(200, 0, 0));
    EXPECT_EQ(image->Pixel(10, 10), QColor(10, 200, 30));
}

TEST_F(MainWinDocking, TriangleAndStripHelpTexts)
{
    window->Triangle_MouseEnter();
    EXPECT_EQ(Globals::HelpText, QStringLiteral("Click to collapse/expand the playlist"));
    window->Triangle_MouseExit();
    EXPECT_TRUE(Globals::HelpText.isEmpty());
    window->Canvas1_MouseEnter();
    EXPECT_EQ(Globals::HelpText, QStringLiteral("Click to open the Trackmixer window"));
    Globals::xWinUp = true;
    // The text is chosen on entering, from xWinUp at that moment, so the changed flag shows after
    // a new enter.
    window->Canvas1_MouseEnter();
    EXPECT_EQ(Globals::HelpText, QStringLiteral("Click to close the Trackmixer window"));
    window->Canvas1_MouseExit();
    EXPECT_TRUE(Globals::HelpText.isEmpty());
    // One redraw for each of the five enter and exit calls above.
    EXPECT_EQ(recorder->Take(), "HelpAreaUpdate HelpAreaUpdate HelpAreaUpdate HelpAreaUpdate HelpAreaUpdate");
}

TEST_F(MainWinDocking, StripOpensTheMixerDockedAndClosesIt)
{
    EXPECT_FALSE(window->Canvas1_MouseDown(0, 0));
    EXPECT_EQ(recorder->Take(), "ShowMixerAt(1,317)");
    // Set by hand because the recorder opens no window. The handler decides between opening and
    // closing by this flag.
    Globals::xWinUp = true;
    EXPECT_FALSE(window->Canvas1_MouseDown(0, 0));
    EXPECT_EQ(recorder->Take(), "CloseMixer");
}

// Each move restarts the 100 ms wait. The first move alone would fire at 100, but the moves at 50
// push it to 150, and one set of calls covers all three.
TEST_F(MainWinDocking, MovesAreFollowedOnce100msLater)
{
    Globals::xWinUp = true;
    Globals::PrefsUp = true;
    window->Event_Moved();
    clock.Advance(50);
    window->SetLeft(30);
    window->SetTop(100);
    window->Event_Moved();
    window->Event_Moved();
    clock.Advance(99);
    EXPECT_EQ(recorder->Take(), "");
    clock.Advance(1);
    // The position is read when the timer fires, not when the move came in: 100 + 254 + 18 = 372
    // for the mixer, 30 + 359 + 2 = 391 and 100 - 6 = 94 for the preferences window.
    EXPECT_EQ(recorder->Take(), "MoveMixer(30,372) MovePrefs(391,94) SendPosition(30,100,254)");
    // The timer has switched itself off, so a window at rest sends no further notices.
    EXPECT_EQ(window->WndTimer->Mode(), 0);
    clock.Advance(1000);
    EXPECT_EQ(recorder->Take(), "");

    // With neither window open the notice still goes.
    Globals::xWinUp = false;
    Globals::PrefsUp = false;
    window->Event_Moved();
    clock.Advance(100);
    EXPECT_EQ(recorder->Take(), "SendPosition(30,100,254)");
}

// Near the bottom-right corner of the screen every way of opening or moving the docked windows
// puts them on the side of the main window that has room.
TEST_F(MainWinDocking, EveryPathDocksOnTheSideWithRoom)
{
    // Needs a name: the replaced screens last as long as this object, and an unnamed temporary
    // would end on this line.
    const ScopedScreens screens(QRect(0, 0, 1280, 1024));
    AddEntries(2);
    window->SetLeft(915);
    window->SetTop(764);
    // Uses the window's own menubar height rather than a fixed number. With 20 pixels and a mixer
    // of 215 it comes to 511.
    const int above = 764 - window->MenuBarHeight() - 18 - XfadeWin::kHeight;
    const QString mixer = QStringLiteral("ShowMixerAt(915,%1)").arg(above);
    recorder->Take();

    window->Canvas1_MouseDown(0, 0);
    EXPECT_EQ(recorder->Take(), mixer) << "strip";
    window->_WindowsMix_Action();
    EXPECT_EQ(recorder->Take(), mixer) << "menu item";
    // Both double-clicks below open the mixer with the Control key held; the override stands in
    // for the keyboard until it is cleared.
    Keyboard::SetModifiersOverride(Qt::ControlModifier);
    window->PlayListBox_DoubleClick();
    EXPECT_EQ(recorder->Take(), mixer) << "list double-click";
    // Starts from a stopped timer, so the first of the two presses counts as a single one and the
    // second completes the double-click.
    window->DCTimer->SetMode(Timer::ModeOff);
    for (int press = 0; press < 2; ++press) {
        // Event_MouseDown is called directly, without a hover to set the row, so OverLine is given
        // here. It agrees with y = 99, which lies in row 1.
        window->OverLine = 1;
        window->Event_MouseDown(100, 82 + 12 + 5);
    }
    Keyboard::ClearOverrides();
    EXPECT_EQ(recorder->Take(), "UpdatePlaylist " + mixer + " UpdatePlaylist") << "row double-click";

    Globals::xWinUp = true;
    Globals::PrefsUp = true;
    window->Event_Moved();
    clock.Advance(100);
    EXPECT_EQ(recorder->Take(),
        QStringLiteral("MoveMixer(915,%1) MovePrefs(621,758) SendPosition(915,764,254)").arg(above));
    // Collapsed, the mixer stays above: only the main window's top counts there.
    window->Triangle_MouseUp(0, 0);
    EXPECT_EQ(recorder->Take(),
        QStringLiteral("PlayClick(1) SendPosition(915,764,72) TriangleUpdate MoveMixerTop(%1)").arg(above));
}

// The flag tested here is the window being minimised, which the recorder reports, and not the
// playlist being folded to 72 pixels. It must be set together with OSX before anything is closed.
TEST_F(MainWinDocking, CollapseWatcherClosesDockedWindowsOnlyWhenMinimisedOnOSX)
{
    struct Case {
        bool osx, collapsed;
        const char* calls;
    };
    const Case cases[] = { { true, true, "ClosePrefs CloseMixer" }, { true, false, "" },
        { false, true, "" } };
    for (const Case& c : cases) {
        Globals::OSX = c.osx;
        recorder->collapsed = c.collapsed;
        // Both windows are marked open again for each case, so an empty result comes from the
        // conditions and not from closed windows.
        Globals::PrefsUp = true;
        Globals::xWinUp = true;
        window->colltimer_Action();
        EXPECT_EQ(recorder->Take(), c.calls) << c.osx << c.collapsed;
    }
    // The triangle never closes them.
    Globals::OSX = true;
    recorder->collapsed = false;
    window->Triangle_MouseUp(0, 0);
    EXPECT_FALSE(recorder->Take().contains(QLatin1String("Close")));
}

// With the program's own call table: the real mixer window opens docked, follows the main
// window and closes.
class MainWinRealDocking : public MainWinDocking {
protected:
    void SetUp() override
    {
        MainWinDocking::SetUp();
        // Done after the base set-up, which still takes from the recorder. From here on the
        // handlers reach real windows.
        window->SetCalls(nullptr);
    }
    // Closing does not delete the mixer at once, so the closed windows are deleted before the base
    // class takes the main window down. Instance gives null when a test has already closed the
    // mixer.
    void TearDown() override
    {
        if (XfadeWin* mixer = TheXfadeWin.Instance())
            mixer->Close();
        Window::DeleteClosedWindows();
        MainWinDocking::TearDown();
    }
};

TEST_F(MainWinRealDocking, MixerWindowDocksAndFollows)
{
    window->Canvas1_MouseDown(0, 0);
    ASSERT_TRUE(TheXfadeWin.IsOpen());
    EXPECT_TRUE(Globals::xWinUp);
    EXPECT_EQ(Globals::HelpText, QStringLiteral("Trackmixer opened..."));
    XfadeWin* mixer = TheXfadeWin.Instance();
    EXPECT_EQ(mixer->Left(), 1);
    EXPECT_EQ(mixer->Top(), 317);

    window->Triangle_MouseUp(0, 0);
    EXPECT_EQ(mixer->Top(), 135);
    EXPECT_EQ(mixer->Left(), 1);

    window->SetLeft(40);
    // The handler is called by hand after the change of position, and the mixer follows when the
    // clock has passed the 100 ms wait.
    window->Event_Moved();
    clock.Advance(100);
    EXPECT_EQ(mixer->Left(), 40);
    // The main window is still collapsed, so the top remains 45 + 72 + 18 = 135 while the left
    // follows.
    EXPECT_EQ(mixer->Top(), 135);

    window->Canvas1_MouseDown(0, 0);
    // The second press has closed the mixer, but it is gone for IsOpen after this deletion.
    Window::DeleteClosedWindows();
    EXPECT_FALSE(TheXfadeWin.IsOpen());
    EXPECT_FALSE(Globals::xWinUp);
}

// What the user sees near the bottom edge: the mixer opens wholly on the screen, above the main
// window, and goes back below it when the main window moves up.
TEST_F(MainWinRealDocking, MixerOpensOnTheScreenNearTheBottomEdge)
{
    const QRect screen(0, 0, 1280, 1024);
    const ScopedScreens screens(screen);
    window->SetLeft(915);
    window->SetTop(764);
    window->Canvas1_MouseDown(0, 0);
    XfadeWin* mixer = TheXfadeWin.Instance();
    ASSERT_NE(mixer, nullptr);
    const QRect shown(mixer->Left(), mixer->Top(), mixer->Width(), mixer->Height());
    EXPECT_TRUE(screen.contains(shown)) << shown.x() << "," << shown.y();
    // QRect's bottom is top + height - 1. With a 20-pixel menubar the mixer ends at 511 + 215 - 1
    // = 725, clear of the menubar that starts at 744.
    EXPECT_LE(shown.bottom(), 764 - window->MenuBarHeight());

    window->SetTop(100);
    window->Event_Moved();
    clock.Advance(100);
    // At top 100 there is room below again: 100 + 254 + 18 = 372, and the mixer ends well above
    // 1024.
    EXPECT_EQ(QPoint(mixer->Left(), mixer->Top()), QPoint(915, 372));
}

TEST_F(MainWinRealDocking, CompanionReceivesThePositionNotice)
{
    // Without a session bus the test is skipped, not failed.
    SKIP_WITHOUT_SERVICE(TestServices::MissingSessionBus());
    DBusRecorder companion(QStringLiteral("org.orvel.Companion.Qzvm"), QStringLiteral("/"));
    ASSERT_TRUE(companion.IsReady());
    // Two releases collapse and then expand the window, which gives the two notices waited for.
    window->Triangle_MouseUp(0, 0);
    window->Triangle_MouseUp(0, 0);
    ASSERT_TRUE(companion.WaitForMessages(2));
    const QStringList texts = companion.FirstArguments();
    // The top in the text is not the window's own 45 but 45 + 72 + 18 = 135, and 317 for the full
    // height.
    const qsizetype collapsed = texts.indexOf(QStringLiteral("WndLeft:4 WndTop:135"));
    ASSERT_GE(collapsed, 0) << texts.join(QLatin1Char('|')).toStdString();
    // The search starts at the first notice, so the expanded one must come after it. If it is
    // absent, indexOf gives -1 and the comparison fails. Other messages in between do no harm.
    EXPECT_GT(texts.indexOf(QStringLiteral("WndLeft:4 WndTop:317"), collapsed), collapsed);
}

} // namespace
