// The preferences window: its layout, opening and closing, and every control writing the
// setting it owns the moment it changes.
#include "framework/BevelButton.h"
#include "framework/CheckBox.h"
#include "framework/Dialogs.h"
#include "framework/PopupMenu.h"
#include "framework/RadioButton.h"
#include "framework/RectangleControl.h"
#include "framework/Slider.h"
#include "framework/StaticText.h"
#include "framework/TabPanel.h"
#include "framework/Timer.h"
#include "mainwindow/Docking.h"
#include "media/SystemVolume.h"
#include "prefs/PrefsWin.h"
#include "mainwindow/MainWinTestFixture.h"
#include "support/CaptionFit.h"
#include "support/ScopedScreens.h"
#include "support/FakeOutputVolume.h"

#include <cmath>
#include <functional>

namespace {

// Drives the one preferences window through its real controls and compares what comes out: the
// Globals fields, the main window's zoom, scan depth and saved volume, and the level of a fake
// sound output. A test normally puts its settings into Globals first, because opening loads them
// into the controls, then calls Open() and changes controls, whose handlers store the new value at
// once. Reopen() clears the window away so that the next opening reads Globals afresh. Globals and
// the main window are shared state, so the order of setting, opening and closing matters in nearly
// each test.
class PrefsWinTest : public MainWinTest {
protected:
    void TearDown() override
    {
        // Many tests end with the window still open. It is closed while the main window of the
        // base fixture still exists, because closing writes to Globals and the base TearDown comes
        // last.
        if (ThePrefsWin.IsOpen())
            ThePrefsWin.Instance()->Close();
        // Closing and deleting are two steps: Close() leaves the window to be deleted by this
        // call.
        Window::DeleteClosedWindows();
        MainWinTest::TearDown();
    }

    PrefsWin* Open()
    {
        // Get() is what opens the window here. Tests in which the main window should have opened
        // it use Instance() instead and check it for null first.
        PrefsWin* prefs = ThePrefsWin.Get();
        // Take() returns the recorded calls and empties the record. Dropping the calls made during
        // opening lets a later Take() show just what the test itself caused.
        recorder->Take();
        return prefs;
    }

    // Closes and deletes only; the caller opens the next window itself. A window must be open,
    // since Instance() is used without a null check.
    void Reopen()
    {
        ThePrefsWin.Instance()->Close();
        Window::DeleteClosedWindows();
    }

    // Looks through the window's controls and returns the first with this name, or null, so that a
    // layout case can fail under its own name.
    Control* Named(PrefsWin* prefs, const QString& name)
    {
        for (Control* c : prefs->Controls())
            if (c->Name() == name)
                return c;
        return nullptr;
    }

    // As a member it exists before SetUp() runs and until after TearDown(), so opening and closing
    // the window meet the fake level and not the machine's own volume.
    ScopedFakeOutputVolume systemVolume;
};

} // namespace

TEST_F(PrefsWinTest, LayoutTable)
{
    PrefsWin* prefs = Open();
    EXPECT_EQ(prefs->Title(), QStringLiteral(" Preferences for ORVEL "));
    // The tab panel in the table below leaves equal side margins in this width: 15 on the left,
    // and 292 - (15 + 262) = 15 on the right.
    EXPECT_EQ(prefs->Width(), 292);
    EXPECT_EQ(prefs->Height(), 261);
    struct Case {
        const char* name;
        int left, top, width, height;
        int page; // tab page from 0; -1 outside the tab panel
    };
    // Apart from TabPanel1, the controls with page -1 have tops of 338 or more, below a window 261
    // high. They exist and keep their handlers but lie out of sight, and other tests here still
    // switch some of them. The text fields sit inside their boxes: vfField starts 4 in and 4 down
    // from fadebg, at 193, 204 against 189, 200.
    const Case cases[] = {
        { "TabPanel1", 15, 12, 262, 234, -1 }, { "timeoutbg", 207, 166, 53, 21, 1 },
        { "fadebg", 189, 200, 71, 21, 1 }, { "vfField", 193, 204, 62, 14, 1 },
        { "HelpCheck", 50, 50, 143, 18, 2 }, { "QSBox", 50, 72, 192, 18, 2 },
        { "AlphaCheck", 50, 138, 176, 18, 2 }, { "AutoPlayCheck", 50, 94, 183, 18, 2 },
        { "AppendCheck", 50, 116, 169, 18, 2 }, { "scandepth", 165, 158, 49, 18, 2 },
        { "SlideCheck", 50, 168, 135, 18, 1 }, { "Separator1", 33, 101, 236, 4, 1 },
        { "Separator2", 34, 191, 236, 4, 1 }, { "BevelButton1", 192, 166, 14, 11, 1 },
        { "BevelButton2", 192, 176, 14, 11, 1 }, { "BevelButton3", 174, 200, 14, 11, 1 },
        { "BevelButton4", 174, 210, 14, 11, 1 }, { "ClickCheck", 50, 50, 172, 18, 0 },
        { "SysVolPop", 196, 72, 64, 18, 0 }, { "ShowID3check", 50, 94, 143, 18, 0 },
        { "UseFadeCheck", 50, 138, 143, 18, 0 }, { "SmoothBox", 50, 160, 156, 18, 0 },
        { "UseVUCheck", 50, 116, 156, 18, 0 }, { "Interval", 154, 205, 82, 18, 0 },
        { "SysVolCheck", 50, 72, 143, 18, 0 }, { "extfadebox", 154, 182, 82, 18, 0 },
        { "FullMovieBox", 50, 50, 166, 18, 1 }, { "PictCheck", 50, 114, 164, 18, 1 },
        { "toField", 212, 170, 42, 13, 1 }, { "MScale", 88, 75, 128, 16, 1 },
        { "IScale", 88, 139, 128, 16, 1 }, { "dummyField", 368, 627, 28, 11, -1 },
        { "VideoCheck", 162, 621, 183, 17, -1 }, { "VideoFadeCheck", 162, 602, 183, 12, -1 },
        { "ActSizeCheck", 27, 338, 210, 18, -1 }, { "DoubleButton", 291, 383, 54, 18, -1 },
        { "NormButton", 234, 383, 52, 18, -1 }, { "HalfButton", 181, 383, 50, 18, -1 },
        { "PagePanel1", 174, 437, 183, 22, -1 }, { "PHalfButton", 179, 439, 43, 18, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Control* control = Named(prefs, QString::fromLatin1(c.name));
        // An ASSERT, because the next lines use the pointer. It ends the whole test, so cases
        // after a missing control are not looked at.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Bounds(), QRect(c.left, c.top, c.width, c.height));
        if (c.page >= 0) {
            EXPECT_EQ(control->Encloser(), prefs->TabPanel1);
            EXPECT_EQ(control->PanelPage(), c.page);
        }
    }
    // The label array: nine elements with their own indexes.
    for (int index : { 0, 1, 2, 3, 4, 5, 6, 10, 20 })
        EXPECT_NE(prefs->txt(index), nullptr) << index;
    // txt() goes by an element's own index and not by its place in the array, so a gap between the
    // indexes gives null and not the next label.
    EXPECT_EQ(prefs->txt(7), nullptr);
    EXPECT_EQ(prefs->txt(20)->Text(), QStringLiteral("Fade-resolution:"));
    EXPECT_EQ(prefs->TabPanel1->Tabs(),
        (QStringList { QStringLiteral("Audio/MP3"), QStringLiteral("Video/Images"), QStringLiteral("Playlist") }));
    // Eleven entries run from 100% down to 0% in steps of ten, so entry i stands for the stored
    // level 10 - i: entry 3 is 70%, level 7.
    EXPECT_EQ(prefs->SysVolPop->ListCount(), 11);
    EXPECT_EQ(prefs->SysVolPop->List(3), QStringLiteral("70%"));
}

TEST_F(PrefsWinTest, OptionsShowTheirCaptionsWhole)
{
    // The older systems' smaller text and the larger one of this system.
    const bool was = Globals::OSX;
    for (const bool osx : { false, true }) {
        SCOPED_TRACE(osx);
        // Set before opening, so that the window is built for the text size under test.
        Globals::OSX = osx;
        EXPECT_EQ(CutOffCaptions(*Open()), QStringList());
        // Only closed here; TearDown() deletes the closed windows of both passes.
        ThePrefsWin.Instance()->Close();
    }
    // The checks in the loop are EXPECTs, which do not leave the test, so the flag is put back
    // after a failure too and does not reach the next test.
    Globals::OSX = was;
}

TEST_F(PrefsWinTest, EachTabSetsItsCaptionsInOneSizeClearOfTheirNeighbours)
{
    // The gap the right-aligned labels keep from their pop-up menus ("Stop fade-out:").
    const int gap = 5;
    const bool was = Globals::OSX;
    for (const bool osx : { false, true }) {
        Globals::OSX = osx;
        PrefsWin* prefs = Open();
        for (int tab = 0; tab < 3; ++tab) {
            SCOPED_TRACE(QStringLiteral("OSX %1, tab %2").arg(osx).arg(tab).toStdString());
            // The helpers below judge the captions being shown, so each page has to be brought to
            // the front before it is measured.
            prefs->TabPanel1->SetValue(tab);
            // The helper gives the different text sizes in view; exactly one means that the page
            // does not mix sizes.
            EXPECT_EQ(ShownCaptionSizes(*prefs).size(), 1) << ShownCaptionSizes(*prefs).size();
            EXPECT_EQ(CrowdedCaptions(*prefs, gap), QStringList());
        }
        // Without this the second pass would get the window already open, built with the other
        // flag value.
        Reopen();
    }
    Globals::OSX = was;
}

TEST_F(PrefsWinTest, OpeningAndClosingMarkTheWindowAndRememberTheTab)
{
    // The tab to show is taken from this value at opening and stored back into it at closing,
    // which is why the test needs two openings to see the whole round.
    Globals::preftab = 1;
    PrefsWin* prefs = Open();
    EXPECT_TRUE(Globals::PrefsUp);
    EXPECT_EQ(prefs->TabPanel1->Value(), 1);
    prefs->TabPanel1->SetValue(2);
    Reopen();
    EXPECT_FALSE(Globals::PrefsUp);
    EXPECT_EQ(Globals::preftab, 2);
    // Covers everything since Open() emptied the record: changing the tab and closing the window
    // make one click between them, not two.
    EXPECT_EQ(recorder->Take(), QStringLiteral("PlayClick(1)"));
    EXPECT_EQ(Open()->TabPanel1->Value(), 2);
}

TEST_F(PrefsWinTest, DocksBesideTheMainWindow)
{
    window->SetBounds(40, 100, 359, 254);
    Globals::pwleft = 2;
    // The level is kept in tenths, so 0.6 has to arrive in SavedVolume as 6.
    systemVolume->level = 0.6;
    EXPECT_TRUE(window->KnappPrefs_MouseDown(0, 0));
    EXPECT_EQ(window->SavedVolume, 6);
    // Instance() opens nothing, so a null here means that the button did not open the window.
    PrefsWin* prefs = ThePrefsWin.Instance();
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->Left(), Docking::PrefsLeft(window->Left(), window->Width(), 2));
    EXPECT_EQ(prefs->Top(), Docking::PrefsTop(window->Top()));
    EXPECT_TRUE(prefs->Visible());
}

// Near the right edge the window opens left of the main window, wholly on the screen, by the
// Prefs button and by the menu item alike, and follows the main window back to the right.
TEST_F(PrefsWinTest, OpensOnTheScreenNearTheRightEdge)
{
    const QRect screen(0, 0, 1280, 1024);
    // The placing is worked out against this one screen of fixed size, so the result does not
    // depend on the machine running the test.
    const ScopedScreens screens(screen);
    Globals::pwleft = 2;
    // The main window ends at 915 + 359 = 1274, which leaves 6 of the 1280 columns: too few for a
    // window 292 wide, so the right side is out of the question.
    window->SetBounds(915, 764, 359, 254);
    for (int path = 0; path < 2; ++path) {
        SCOPED_TRACE(path == 0 ? "button" : "menu item");
        if (path == 0)
            window->KnappPrefs_MouseDown(0, 0);
        else
            window->_FilePreferences_Action();
        PrefsWin* prefs = ThePrefsWin.Instance();
        ASSERT_NE(prefs, nullptr);
        // The left side gives 915 - 2 - 292 = 621, so the window ends at 913, two short of the
        // main window. With top 758 it ends at 1019, within the 1024 rows; level with the main
        // window's 764 it would have reached 1025.
        EXPECT_EQ(QPoint(prefs->Left(), prefs->Top()), QPoint(915 - 2 - 292, 758));
        EXPECT_TRUE(screen.contains(QRect(prefs->Left(), prefs->Top(), prefs->Width(), prefs->Height())));
        // The second way of opening must start with no window, or it would find the first one
        // already in place.
        Reopen();
    }
    window->KnappPrefs_MouseDown(0, 0);
    window->SetCalls(nullptr); // the program's own calls move the window
    // From here on Open() must not be called in this test, since it uses the recorder.
    recorder = nullptr;
    window->SetLeft(40);
    // The move is reported by hand, and the clock then runs on before the position is read, so
    // following the main window may take until a timer fires.
    window->Event_Moved();
    clock.Advance(100);
    PrefsWin* prefs = ThePrefsWin.Instance();
    ASSERT_NE(prefs, nullptr);
    // There is room on the right again: 40 + 359 + 2 = 401, and 401 + 292 = 693 is well inside the
    // screen.
    EXPECT_EQ(QPoint(prefs->Left(), prefs->Top()), QPoint(40 + 359 + 2, 758));
}

TEST_F(PrefsWinTest, CheckBoxesWriteTheSettingTheyOwn)
{
    PrefsWin* prefs = Open();
    struct Case {
        CheckBox* box;
        bool* setting;
        // True where a ticked box stores false. Only UseVUCheck does so, its setting being the
        // negative NoVU; UseFadeCheck stores its value straight into NoFader.
        bool inverted;
    };
    const Case cases[] = {
        { prefs->ClickCheck, &Globals::ClickSound, false }, { prefs->ShowID3check, &Globals::AutoID3, false },
        { prefs->UseVUCheck, &Globals::NoVU, true }, { prefs->UseFadeCheck, &Globals::NoFader, false },
        { prefs->SmoothBox, &Globals::SmoothFades, false }, { prefs->QSBox, &Globals::SaveQuit, false },
        { prefs->AutoPlayCheck, &Globals::AutoPlay, false }, { prefs->AppendCheck, &Globals::AutoLoadList, false },
        { prefs->AlphaCheck, &Globals::AlphaAdd, false }, { prefs->HelpCheck, &Globals::Helptexts, false },
        { prefs->FullMovieBox, &Globals::FullMovie, false }, { prefs->PictCheck, &Globals::PictFull, false },
        { prefs->SlideCheck, &Globals::SlideShow, false }, { prefs->VideoCheck, &Globals::ShowVideo, false },
        { prefs->WhiteBox, &Globals::WhiteBoxOn, false }, { prefs->ActSizeCheck, &Globals::aSize, false },
        { prefs->VideoFadeCheck, &Globals::vFades, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->Name().toStdString());
        // Three values give a change in both directions whatever state the box opened in; if it
        // was already ticked, the first step may change nothing.
        for (bool on : { true, false, true }) {
            c.box->SetValue(on);
            // For an inverted box the expected value flips: ticking UseVUCheck gives true != true,
            // so NoVU must be false.
            EXPECT_EQ(*c.setting, on != c.inverted);
        }
    }
    // The two fade boxes keep each other equal.
    prefs->PictFadeCheck->SetValue(false);
    EXPECT_FALSE(Globals::vFades);
    EXPECT_FALSE(prefs->VideoFadeCheck->Value());
}

TEST_F(PrefsWinTest, OpeningLoadsEveryControlAndChangesNoSetting)
{
    // The values are picked so that each leaves a visible mark in a control, and all are set
    // before Open(), since the controls are filled during opening.
    Globals::ClickSound = true;
    Globals::NoVU = true;
    Globals::SaveQuit = true;
    Globals::ExtFade = 1.05;
    Globals::FadeAcc = 2;
    Globals::SlideShowTimeOut = 12;
    Globals::fadeval = 250;
    Globals::vFades = true;
    Globals::PictDSize = true;
    window->MaxDepth = 1;
    // 180 agrees with PictDSize above, because a zoom over 150 means double size. A zoom that
    // contradicted its flag would make opening change the flag.
    window->PScale = 180;
    PrefsWin* prefs = Open();
    EXPECT_TRUE(prefs->ClickCheck->Value());
    EXPECT_FALSE(prefs->UseVUCheck->Value());
    EXPECT_TRUE(prefs->QSBox->Value());
    // The list holds 2.0, 1.2 and 1.05 in that order, so 1.05 is entry 2.
    EXPECT_EQ(prefs->extfadebox->ListIndex(), 2);
    EXPECT_EQ(prefs->Interval->ListIndex(), 2);
    // Follows from FadeAcc being 2: that entry of Interval switches off the smooth box and the
    // stop fade-out list, also when it is loaded and not picked by hand.
    EXPECT_FALSE(prefs->SmoothBox->Enabled());
    EXPECT_FALSE(prefs->extfadebox->Enabled());
    // The list runs from depth 5 down to depth 1, so depth 1 is entry 5 - 1 = 4.
    EXPECT_EQ(prefs->scandepth->ListIndex(), 4);
    EXPECT_EQ(prefs->toField->Text(), QStringLiteral("12 sec"));
    EXPECT_EQ(prefs->vfField->Text(), QStringLiteral("250 msec"));
    EXPECT_TRUE(prefs->PictFadeCheck->Value());
    EXPECT_TRUE(prefs->PDoubleButton->Value());
    EXPECT_EQ(prefs->IScale->Value(), 180);
    EXPECT_EQ(prefs->txt(5)->Text(), QStringLiteral("180%"));
    // Settings as they were.
    EXPECT_TRUE(Globals::vFades);
    // Filling a control can run the same handler as a user's change. The flags that controls share
    // are the ones such a handler could overturn while the others are still being loaded.
    EXPECT_TRUE(Globals::PictDSize);
    EXPECT_FALSE(Globals::PictHSize);
    EXPECT_EQ(Globals::ExtFade, 1.05);
    EXPECT_EQ(window->MaxDepth, 1);
}

TEST_F(PrefsWinTest, PopUpsStoreTheirValues)
{
    PrefsWin* prefs = Open();
    // Entry 2 is the one that disables the two fade controls; going back to entry 1 has to enable
    // them again, not just store the number.
    prefs->Interval->SetListIndex(2);
    EXPECT_EQ(Globals::FadeAcc, 2);
    EXPECT_FALSE(prefs->SmoothBox->Enabled());
    EXPECT_FALSE(prefs->extfadebox->Enabled());
    prefs->Interval->SetListIndex(1);
    EXPECT_EQ(Globals::FadeAcc, 1);
    EXPECT_TRUE(prefs->SmoothBox->Enabled());
    EXPECT_TRUE(prefs->extfadebox->Enabled());

    // In entry order, so the index picks the expected value. The exact comparison works because
    // the program stores these same constants and does no arithmetic on them.
    const double fades[] = { 2.0, 1.2, 1.05 };
    for (int i : { 2, 1, 0 }) {
        prefs->extfadebox->SetListIndex(i);
        EXPECT_EQ(Globals::ExtFade, fades[i]);
    }
    for (int depth = 1; depth <= 5; ++depth) {
        // The reverse of the mapping used at opening: depth 1 is entry 4 and depth 5 is entry 0.
        prefs->scandepth->SetListIndex(5 - depth);
        EXPECT_EQ(window->MaxDepth, depth);
    }
}

TEST_F(PrefsWinTest, SystemVolumeFollowsTheCheckBoxAndPopUp)
{
    PrefsWin* prefs = Open();
    // Set by hand, because Open() goes past the main window's button and menu item, which are what
    // keep the volume. It is the level that unticking must return to.
    window->SavedVolume = 3;
    EXPECT_FALSE(prefs->SysVolPop->Enabled());
    // While the setting is off the pop-up stores nothing.
    prefs->SysVolPop->SetListIndex(3);
    EXPECT_EQ(Globals::SysVol, 0);
    // Entry 3 picked above is 70% as well, so the list and the stored level agree and ticking has
    // to give 0.7.
    Globals::SysVol = 7;
    prefs->SysVolCheck->SetValue(true);
    EXPECT_TRUE(Globals::SysVolSet);
    EXPECT_TRUE(prefs->SysVolPop->Enabled());
    EXPECT_NEAR(systemVolume->level, 0.7, 1e-6);
    // Entry 6 is level 10 - 6 = 4. With the box ticked a choice is stored and also sent to the
    // output at once.
    prefs->SysVolPop->SetListIndex(6);
    EXPECT_EQ(Globals::SysVol, 4);
    EXPECT_NEAR(systemVolume->level, 0.4, 1e-6);
    prefs->SysVolCheck->SetValue(false);
    EXPECT_FALSE(Globals::SysVolSet);
    EXPECT_FALSE(prefs->SysVolPop->Enabled());
    // The 3 from SavedVolume, not the 0.4 picked last.
    EXPECT_NEAR(systemVolume->level, 0.3, 1e-6);
}

// Both openers keep the system's volume as it was; unticking puts it back. A sound server that
// gave no level (missing, refusing, silent) leaves the volume alone when the box is unticked,
// and nothing tells the user of it: the setting still changes and the program goes on.
TEST_F(PrefsWinTest, UntickingRestoresTheVolumeFromBeforeTheWindowOpened)
{
    const std::function<void()> openers[] = {
        [&] { window->KnappPrefs_MouseDown(0, 0); },
        [&] { window->_FilePreferences_Action(); },
    };
    // Empties the list of shown messages, so that the check at the end of each pass counts only
    // those from this test.
    Dialogs::ResetRecords();
    for (const auto& open : openers) {
        systemVolume->refusing = false;
        systemVolume->level = 0.8;
        Globals::SysVolSet = true;
        Globals::SysVol = 2;
        open();
        ASSERT_TRUE(ThePrefsWin.IsOpen());
        // 8 and not 2: the present level is read before the stored one is applied. In the other
        // order unticking would bring back 0.2.
        EXPECT_EQ(window->SavedVolume, 8);
        EXPECT_NEAR(systemVolume->level, 0.2, 1e-6); // the stored level, applied at opening
        ThePrefsWin.Instance()->SysVolCheck->SetValue(false);
        EXPECT_NEAR(systemVolume->level, 0.8, 1e-6);
        Reopen();

        systemVolume->refusing = true;
        Globals::SysVolSet = true;
        open();
        // -1 marks that no level could be read, which 0 could not do, being a real level.
        EXPECT_EQ(window->SavedVolume, -1);
        // The output accepts writes again before the box is unticked. Otherwise an attempt to
        // restore the volume would be refused and the unchanged level would prove nothing.
        systemVolume->refusing = false;
        systemVolume->level = 0.5;
        // Counting the writes also catches one that happens to send the level already set, which
        // comparing levels would miss.
        const int writes = systemVolume->writes;
        ThePrefsWin.Instance()->SysVolCheck->SetValue(false);
        EXPECT_FALSE(Globals::SysVolSet);
        EXPECT_EQ(systemVolume->writes, writes);
        EXPECT_NEAR(systemVolume->level, 0.5, 1e-6);
        EXPECT_TRUE(Dialogs::MessagesShown().isEmpty());
        Reopen();
    }
}

TEST_F(PrefsWinTest, WithoutAStoredLevelTickingTheOutputVolumeKeepsThePresentLevel)
{
    struct Case {
        const char* name;
        bool set;
        int stored;
        // Counts list entries, not levels: 3 means 70%.
        int picked;          // entry chosen before ticking, -1 none
        const char* shown;   // the list at opening
        double afterOpening; // output level once the window is open
        double afterTicking; // and once the box is ticked (unticked cases)
        int storedAfter;
    };
    // A stored 0 has two meanings, told apart by the box. With the box off it means no level yet,
    // so the list shows the present 60% and ticking stores 6; with the box on it is a real 0% and
    // silences the output. A stored 4 with the box off shows 40% but leaves the output at 0.6
    // until ticking.
    const Case cases[] = {
        { "nothing stored", false, 0, -1, "60%", 0.6, 0.6, 6 },
        { "nothing stored, a level picked first", false, 0, 3, "60%", 0.6, 0.7, 7 },
        { "a level stored, box off", false, 4, -1, "40%", 0.6, 0.4, 4 },
        { "a stored 0% with the box on is used as it is", true, 0, -1, "0%", 0.0, 0.0, 0 },
        { "a stored 30% with the box on", true, 3, -1, "30%", 0.3, 0.3, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have changed the output, so each one starts from 0.6 again.
        systemVolume->level = 0.6;
        Globals::SysVolSet = c.set;
        Globals::SysVol = c.stored;
        PrefsWin* prefs = Open();
        EXPECT_EQ(prefs->SysVolPop->Text(), QString::fromLatin1(c.shown));
        EXPECT_NEAR(systemVolume->level, c.afterOpening, 1e-6);
        EXPECT_EQ(Globals::SysVol, c.stored); // opening stores nothing
        // With the box still off the choice goes no further than the list. Ticking then takes the
        // list's entry, 10 - 3 = 7, in place of the present level.
        if (c.picked >= 0)
            prefs->SysVolPop->SetListIndex(c.picked);
        // In the cases opened with the box on this changes nothing, so the level and the stored
        // value must stay as opening left them.
        prefs->SysVolCheck->SetValue(true);
        EXPECT_TRUE(Globals::SysVolSet);
        EXPECT_NEAR(systemVolume->level, c.afterTicking, 1e-6);
        EXPECT_EQ(Globals::SysVol, c.storedAfter);
        Reopen();
    }
}

TEST_F(PrefsWinTest, ZoomSlidersSetTheSizeFlagsByThresholds)
{
    PrefsWin* prefs = Open();
    struct Case {
        int value;
        bool half, dbl;
    };
    // Half size starts below 75 and double size above 150, so 75 and 150 themselves set neither
    // flag. The order also tests clearing: 150 follows 10, so the half flag has to go off again.
    const Case cases[] = { { 75, false, false }, { 74, true, false }, { 10, true, false },
        { 150, false, false }, { 151, false, true }, { 200, false, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        prefs->MScale->SetValue(c.value);
        EXPECT_EQ(window->VScale, c.value);
        EXPECT_EQ(Globals::HSize, c.half);
        EXPECT_EQ(Globals::DSize, c.dbl);
        // Label 4 shows the film slider's percentage; label 5 does the same for the picture
        // slider.
        EXPECT_EQ(prefs->txt(4)->Text(), QString::number(c.value) + QStringLiteral("%"));
        prefs->IScale->SetValue(c.value);
        EXPECT_EQ(window->PScale, c.value);
        EXPECT_EQ(Globals::PictHSize, c.half);
        EXPECT_EQ(Globals::PictDSize, c.dbl);
    }
    // A click on the percent text puts its slider back to 100; other labels do nothing.
    prefs->MScale->SetValue(60);
    EXPECT_FALSE(prefs->txt_MouseDown(10, 0, 0));
    EXPECT_EQ(prefs->MScale->Value(), 60);
    EXPECT_FALSE(prefs->txt_MouseDown(4, 0, 0));
    EXPECT_EQ(window->VScale, 100);
    // The 60 set above had turned this flag on. Its being off shows that the reset goes through
    // the slider's own handler and does not only move the slider.
    EXPECT_FALSE(Globals::HSize);
    prefs->IScale->SetValue(60);
    prefs->txt_MouseDown(5, 0, 0);
    EXPECT_EQ(window->PScale, 100);
    // Full screen disables the slider and keeps its value.
    prefs->FullMovieBox->SetValue(true);
    EXPECT_FALSE(prefs->MScale->Enabled());
    EXPECT_EQ(window->VScale, 100);
    prefs->FullMovieBox->SetValue(false);
    EXPECT_TRUE(prefs->MScale->Enabled());
}

TEST_F(PrefsWinTest, OpeningFillsInAMissingOrOutOfRangeZoom)
{
    struct Case {
        int stored;
        bool half, dbl;
        int shown;
    };
    // A zoom of 0 counts as missing and is made up from the flags: half gives 50, double gives
    // 200, neither gives 100, and with both set double wins. A number above the range is cut to
    // its end, so 250 becomes 200.
    const Case cases[] = { { 0, true, false, 50 }, { 0, false, true, 200 }, { 0, true, true, 200 },
        { 0, false, false, 100 }, { 250, false, false, 200 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " " << c.half << c.dbl);
        window->VScale = c.stored;
        Globals::HSize = c.half;
        Globals::DSize = c.dbl;
        PrefsWin* prefs = Open();
        EXPECT_EQ(prefs->MScale->Value(), c.shown);
        // The repaired zoom goes back to the main window too. This is the case in which opening
        // does change a stored value.
        EXPECT_EQ(window->VScale, c.shown);
        EXPECT_EQ(prefs->txt(4)->Text(), QString::number(c.shown) + QStringLiteral("%"));
        // Matters for the case with both flags on: after opening, 200 leaves double size alone.
        EXPECT_FALSE(Globals::HSize && Globals::DSize);
        Reopen();
    }
}

TEST_F(PrefsWinTest, BevelButtonsStepWithinTheirBounds)
{
    // 60 seconds and 1000 milliseconds are the upper ends, so the first push of each raising
    // button must change nothing.
    Globals::SlideShowTimeOut = 60;
    Globals::fadeval = 1000;
    PrefsWin* prefs = Open();
    prefs->BevelButton1->Push();
    EXPECT_EQ(Globals::SlideShowTimeOut, 60);
    prefs->BevelButton3->Push();
    EXPECT_EQ(Globals::fadeval, 1000);
    // One step down is 25: 1000 - 25 = 975.
    prefs->BevelButton4->Push();
    EXPECT_EQ(prefs->vfField->Text(), QStringLiteral("975 msec"));
    // Changed behind the open window's back, with the field still showing the old number. The
    // buttons count from the setting and not from the text, so the next steps start at 0.
    Globals::SlideShowTimeOut = 0;
    prefs->BevelButton2->Push();
    EXPECT_EQ(Globals::SlideShowTimeOut, 0);
    Globals::fadeval = 0;
    prefs->BevelButton4->Push();
    EXPECT_EQ(Globals::fadeval, 0);
    prefs->BevelButton3->Push();
    EXPECT_EQ(prefs->vfField->Text(), QStringLiteral("25 msec"));
    // 0 + 1 gives 1 sec; counting from the text field would have stayed at 60.
    prefs->BevelButton1->Push();
    EXPECT_EQ(prefs->toField->Text(), QStringLiteral("1 sec"));
    // The slide show box enables its buttons only; the fade buttons stay enabled.
    prefs->SlideCheck->SetValue(true);
    prefs->SlideCheck->SetValue(false);
    EXPECT_FALSE(prefs->BevelButton1->Enabled());
    EXPECT_FALSE(prefs->BevelButton2->Enabled());
    EXPECT_TRUE(prefs->BevelButton3->Enabled());
    // Switching the slide show off keeps the delay for the next time it is switched on.
    EXPECT_EQ(Globals::SlideShowTimeOut, 1);
    prefs->SlideCheck->SetValue(true);
    EXPECT_TRUE(prefs->BevelButton1->Enabled());
}

TEST_F(PrefsWinTest, HelpSentencesOnlyWhileHelpTextsAreOn)
{
    Globals::Helptexts = false;
    PrefsWin* prefs = Open();
    // A marker: if entering a control wrote or cleared the text while help is off, it would be
    // lost.
    Globals::HelpText = QStringLiteral("kept");
    prefs->QSBox->MouseEnter();
    EXPECT_EQ(Globals::HelpText, QStringLiteral("kept"));
    EXPECT_EQ(recorder->Take(), QString());
    prefs->QSBox->MouseExit();
    // Leaving a control clears the text and asks for a redraw even with help texts off, unlike
    // entering it.
    EXPECT_TRUE(Globals::HelpText.isEmpty());
    EXPECT_EQ(recorder->Take(), QStringLiteral("HelpAreaUpdate"));

    Globals::Helptexts = true;
    prefs->UseVUCheck->MouseMove(1, 1);
    EXPECT_EQ(Globals::HelpText, QStringLiteral("Disables VU meters (only for slow computers)"));
    prefs->PictCheck->MouseEnter();
    EXPECT_EQ(Globals::HelpText, QStringLiteral("Displays images as large as possible in fullscreen"));
    // One redraw for the move over UseVUCheck and one for entering PictCheck: both events set a
    // sentence.
    EXPECT_EQ(recorder->Take(), QStringLiteral("HelpAreaUpdate HelpAreaUpdate"));
    // The stop fade-out list has no sentence.
    EXPECT_FALSE(bool(prefs->extfadebox->MouseEnter));
}

TEST_F(PrefsWinTest, HelpCheckPutsTheDefaultTextUnlessCollapsed)
{
    Globals::VersionInfo = QStringLiteral("ORVEL 1.9");
    Globals::Helptexts = true;
    // 254 is the main window's open height; the 19 used further down is its collapsed one.
    window->SetHeight(254);
    Open();
    EXPECT_EQ(Globals::HelpText, QStringLiteral("ORVEL 1.9"));
    Reopen();
    // The text outlives the preferences window, so it has to be emptied before the second opening
    // can show that nothing was put there.
    Globals::HelpText.clear();
    window->SetHeight(19);
    Open();
    EXPECT_TRUE(Globals::HelpText.isEmpty());
}

TEST_F(PrefsWinTest, VUMeteringSwitchesLiveOnlyForPlayingAudio)
{
    AddEntries(1, QStringLiteral("MP3"));
    Globals::CurrentSong = 0;
    Globals::CurrentPlayer = 1;
    PrefsWin* prefs = Open();
    // Stopped after opening, so that a timer found running later was started by the check box.
    window->VUTimer->SetMode(Timer::ModeOff);
    // Nothing playing: only the setting.
    prefs->UseVUCheck->SetValue(false);
    EXPECT_TRUE(Globals::NoVU);
    EXPECT_EQ(window->VUTimer->Mode(), Timer::ModeOff);
    window->Playing = true;
    // Any number but 0 will do; it makes the reset to 0 on switching on visible.
    Globals::VUTimerCntDwn = 7;
    prefs->UseVUCheck->SetValue(true);
    // Period 25 belongs to live metering. Unticking during play sets 50 and leaves the meters to
    // run down.
    EXPECT_EQ(window->VUTimer->Period(), 25);
    EXPECT_EQ(window->VUTimer->Mode(), Timer::ModeMultiple);
    EXPECT_EQ(Globals::VUTimerCntDwn, 0);
    prefs->UseVUCheck->SetValue(false);
    EXPECT_EQ(window->VUTimer->Period(), 50);
    // A film never switches metering on: the timer is asked to run down.
    Globals::SongType[1] = QStringLiteral("FILM");
    prefs->UseVUCheck->SetValue(true);
    EXPECT_FALSE(Globals::NoVU);
    // The setting follows the box, but the period stays at 50 from the unticking before; 25 would
    // mean that metering had started for a film.
    EXPECT_EQ(window->VUTimer->Period(), 50);
}

TEST_F(PrefsWinTest, SkinColoursReachTheWindow)
{
    // Two colours with nothing in common, so a control that takes the wrong one of the pair fails.
    Globals::ShadowMix = QColor(10, 20, 30);
    Globals::TextMix = QColor(200, 100, 0);
    PrefsWin* prefs = Open();
    EXPECT_EQ(prefs->BackColor(), Globals::ShadowMix);
    for (RectangleControl* box : { prefs->fadebg, prefs->timeoutbg }) {
        EXPECT_EQ(box->FillColor(), Globals::ShadowMix);
        EXPECT_EQ(box->TopLeftColor(), Globals::TextMix);
        EXPECT_EQ(box->BottomRightColor(), Globals::TextMix);
    }
    EXPECT_EQ(prefs->toField->TextColor(), Globals::TextMix);
    EXPECT_EQ(prefs->vfField->TextColor(), Globals::TextMix);
    // On screen: the margins around the tab panel, and again after a skin change while open.
    const QPoint margins[] = { { 4, 4 }, { 4, 255 }, { 286, 130 }, { 150, 252 } };
    // The first colour is the one the window opened with, the second a change while it is open.
    for (const QColor& skin : { QColor(10, 20, 30), QColor(40, 43, 47) }) {
        Globals::ShadowMix = skin;
        // Assigning the global repaints nothing by itself; this call carries the new colour into
        // the open window.
        prefs->PrefsWinApplyColors();
        const QImage shown = prefs->ContentImage();
        // The tab panel covers 15 to 277 across and 12 to 246 down, so each point lies outside it,
        // on the window's own background.
        for (const QPoint& at : margins)
            EXPECT_EQ(shown.pixelColor(at), skin) << at.x() << "," << at.y();
    }
}
