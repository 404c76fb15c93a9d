// The audio full-screen display: entering it from the main window, its layout on the screen,
// what the main window's read-outs show in it, leaving it, its menu commands and its keys.
#include "support/MainWinRecorder.h"
#include "support/PrintQString.h"

#include "app/AppMenuBar.h"
#include "display/CounterText.h"
#include "display/LEDclass.h"
#include "display/MeterPanels.h"
#include "display/VUCanvas.h"
#include "framework/Canvas.h"
#include "framework/KeyCodes.h"
#include "framework/ListBox.h"
#include "framework/ManualClock.h"
#include "framework/MenuItem.h"
#include "framework/Picture.h"
#include "framework/RectangleControl.h"
#include "framework/Screen.h"
#include "framework/StaticText.h"
#include "framework/Timer.h"
#include "mainwindow/MainWin.h"
#include "mixer/XfadeWin.h"
#include "prefs/PrefsWin.h"
#include "state/Globals.h"
#include "state/SongArrays.h"
#include "video/FullScreenWin.h"

#include <gtest/gtest.h>

namespace {

// The tests drive a MainWin whose call table is replaced by a recorder, so what a key sets off can
// be compared as a string. The list holds twelve songs of 100 seconds, which gives the total of
// 1200 seconds, 00:20:00, that two tests check on the display. Timers run on the manual clock, so
// the delayed closing of the display can be observed both before and after it happens.
class FullScreenWinTest : public ::testing::Test {
protected:
    // The globals and the screen are set before the main window is built. Song entries go into the
    // song arrays and, separately, into the list box, and the two must agree row by row. The first
    // three rows carry the lozenge, in step with AntPlayed = 3.
    void SetUp() override
    {
        Globals::ResetAll();
        Globals::Bigfont = QStringLiteral("Chicago");
        SetScreen(1024, 768);
        window = std::make_unique<MainWin>();
        // The raw pointer is taken before the move: from SetCalls on the window owns the table, so
        // recorder is good until window.reset() in TearDown.
        auto table = std::make_unique<MainWinRecorder>(*window);
        recorder = table.get();
        window->SetCalls(std::move(table));
        window->Curvolume = 200;
        for (int i = 1; i <= 12; ++i) {
            const QString name = QStringLiteral("Song %1").arg(i);
            ASSERT_TRUE(Globals::AppendSongEntry(Globals::NewSongEntry(name, QStringLiteral("/m/%1.mp3").arg(i),
                QStringLiteral("MP3"), 100, 0)));
            window->PlayListBox->AddRow(QStringList { name, i <= 3 ? QStringLiteral("\u25CA") : QString(),
                QStringLiteral("00:01:40"), QString(), QString(), QString(), i == 1 ? QStringLiteral("v2") : QString() });
        }
        Globals::AntPlayed = 3;
    }
    void TearDown() override
    {
        // Instance() is null for a window that is not open, so nothing is created here just to be
        // closed. The casts give the list a single element type. These windows live in globals
        // that outlast a test, so they are closed while the main window still exists, and the next
        // test starts without them.
        for (Window* w : { static_cast<Window*>(TheFullScreenWin.Instance()), static_cast<Window*>(ThePrefsWin.Instance()),
                 static_cast<Window*>(TheXfadeWin.Instance()) })
            if (w)
                w->Close();
        window.reset();
        Globals::ResetAll();
        Screen::SetOverride({});
    }
    // The two rectangles differ on purpose: the second starts 22 rows down and is 22 rows shorter,
    // 746 for a height of 768. The layout test can therefore tell which of the two the display is
    // placed by.
    static void SetScreen(int w, int h)
    {
        Screen::SetOverride({ Screen(QRect(0, 0, w, h), QRect(0, 22, w, h - 22), 32) });
    }
    // The display belongs to TheFullScreenWin, not to the caller. The pointer is stale once the
    // display has closed, so a test that enters again has to take the new one.
    FullScreenWin* Enter()
    {
        window->InitFullscreen();
        return TheFullScreenWin.Instance();
    }

    // The scope refers to the clock and is declared after it. Members are destroyed in reverse
    // order, so the scope ends while its clock still exists.
    ManualClock clock;
    ClockScope scope { clock };
    std::unique_ptr<MainWin> window;
    MainWinRecorder* recorder { nullptr };
};

TEST_F(FullScreenWinTest, EnteringReplacesTheMainWindowAndFillsTheTexts)
{
    // The preferences and crossfade windows are opened first, so that entering has something to
    // close and the IsOpen checks below mean something.
    Globals::PrefsUp = true;
    ThePrefsWin.Get()->Show();
    TheXfadeWin.Get()->Show();
    window->Show();
    FullScreenWin* full = Enter();
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(window->FullScreen());
    EXPECT_FALSE(window->Visible());
    EXPECT_FALSE(ThePrefsWin.IsOpen()); // closed, not hidden
    EXPECT_FALSE(TheXfadeWin.IsOpen());
    EXPECT_TRUE(full->FullScreen());
    EXPECT_EQ(full->BackColor(), QColor(0, 0, 0));
    for (StaticText* text : { full->Playlistinfo1, full->Playlistinfo2 })
        EXPECT_EQ(text->Text(), QStringLiteral("Playlist: <no name>"));
    // Three comes from AntPlayed, twelve from the number of entries appended in SetUp.
    for (StaticText* text : { full->AntSongs1, full->AntSongs2 })
        EXPECT_EQ(text->Text(), QStringLiteral("Song 3 (of 12)"));
    for (StaticText* text : { full->CurSong, full->Name, full->Artist, full->Album })
        EXPECT_EQ(text->Text(), QStringLiteral("...")); // nothing plays
    // The v2 stands in the last cell of the first row; no other row of the fixture has one.
    EXPECT_EQ(full->SongInfo->Text(), QStringLiteral("ID3(v2) SONGNAME:"));
    EXPECT_EQ(full->NextSongName->Text(), QStringLiteral("<None>"));
    EXPECT_EQ(full->orvel->Text(), QStringLiteral("Random playback: OFF"));
    EXPECT_EQ(full->info->Text(), QStringLiteral("Loop playlist: OFF"));
    // The meters are reached through this shared record, so entering has to point it at the
    // display's canvas. The leaving test expects it to be null again, as it would otherwise refer
    // to a closed window.
    EXPECT_EQ(MeterPanels::FullScreenMeters().VUL, full->VUL);
    EXPECT_TRUE(full->VUL->PeakHold());

    // The main window's read-outs now write here.
    window->Playing = true;
    Globals::IDsong = QStringLiteral("A title");
    Globals::IDartist = QStringLiteral("An artist");
    Globals::IDAlbum = QStringLiteral("An album");
    Globals::TotalLength = QStringLiteral("00:20:00");
    // The argument does not show up: while a song plays, CurSong takes the name from the list,
    // Song 1, rather than this text or the tag title, and Artist takes the tag value set above.
    window->NameFieldUpdate(QStringLiteral("ignored"));
    EXPECT_EQ(full->CurSong->Text(), QStringLiteral("Song 1"));
    EXPECT_EQ(full->Artist->Text(), QStringLiteral("An artist"));
    window->QuickUpdateCounter();
    EXPECT_EQ(full->SongLen->txt, QStringLiteral("00:01:40"));
    EXPECT_EQ(full->TotalLen->txt, QStringLiteral("00:20:00"));
    EXPECT_EQ(full->ElapsedCounter->lit, QColor(0, 255, 0));
    EXPECT_EQ(full->ElapsedCounter->type, 1);
}

// Entered while a song plays, the display shows the total of the list as it is, not one
// computed before entries were added.
TEST_F(FullScreenWinTest, EnteringShowsTheTotalOfTheListAsItIs)
{
    // A stale zero is planted before entering. Twelve entries of 100 seconds make 1200 seconds, so
    // the expected 00:20:00 shows that the total is worked out anew on entry.
    Globals::TotalLength = QStringLiteral("00:00:00");
    window->Playing = true;
    FullScreenWin* full = Enter();
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->TotalLen->txt, QStringLiteral("00:20:00"));
}

TEST_F(FullScreenWinTest, ThePanelIsCentredAndTheBarLiesAlongTheBottom)
{
    // Both rows fit a panel of 540 by 418: (1024 - 540) / 2 = 242 and (768 - 418) / 2 = 175, then
    // (800 - 540) / 2 = 130 and (600 - 418) / 2 = 91. The height used is that of the whole screen,
    // without taking off the 22 rows at the top.
    struct Row {
        int w, h;
        int panelLeft, panelTop;
    };
    for (const Row& row : { Row { 1024, 768, 242, 175 }, Row { 800, 600, 130, 91 } }) {
        // The screen has to change before Enter, because the positions are checked right after
        // entering. The offsets inside the panel (35 and 112) stay the same on both screens, while
        // the items of the bar follow the screen's width and height.
        SetScreen(row.w, row.h);
        FullScreenWin* full = Enter();
        EXPECT_EQ(full->MainBox->Left(), row.panelLeft) << row.w;
        EXPECT_EQ(full->MainBox->Top(), row.panelTop) << row.w;
        EXPECT_EQ(full->CurSong->Left(), row.panelLeft + 35);
        EXPECT_EQ(full->VUL->Top(), row.panelTop + 112);
        EXPECT_EQ(full->BottomLine->Top(), row.h - 22);
        EXPECT_EQ(full->BottomLine->Width(), row.w);
        EXPECT_EQ(full->info->Left(), row.w - 154);
        EXPECT_EQ(full->orvel->Left(), 20);
        EXPECT_EQ(full->NextInfo->Left(), row.w / 2 - 265);
        EXPECT_EQ(full->NextSongName->Left(), row.w / 2 + 4);
        EXPECT_EQ(full->NextSongName->Top(), row.h - 17);
        // Leaving takes effect when the clock has moved on 25 ms. Without that the next pass would
        // find the display still open with the layout of the former screen.
        full->Leave();
        clock.Advance(25);
        ASSERT_FALSE(TheFullScreenWin.IsOpen());
    }
}

TEST_F(FullScreenWinTest, LeavingGoesThroughTheTimerAndBringsTheMainWindowBack)
{
    window->Show();
    window->PlayListBox->SetListIndex(4);
    FullScreenWin* full = Enter();
    // The click merely arms the leaving. Closing the window within its own handler would leave the
    // rest of that handler running on a closed window, so the timer does it once the clock is
    // moved.
    EXPECT_FALSE(full->Event_MouseDown(5, 5));
    EXPECT_TRUE(TheFullScreenWin.IsOpen()); // not from inside the click
    clock.Advance(25);
    EXPECT_FALSE(TheFullScreenWin.IsOpen());
    EXPECT_FALSE(window->FullScreen());
    EXPECT_TRUE(window->Visible());
    EXPECT_TRUE(window->MenuBarVisible());
    // List rows count from 0, so the selected row 4 is Song 5. The name was not set by the test,
    // so coming back has to refresh it from the selection.
    EXPECT_EQ(window->CurName, QStringLiteral("Song 5"));
    EXPECT_EQ(MeterPanels::FullScreenMeters().VUL, nullptr);
    EXPECT_EQ(window->counter, CounterText::kIdle); // nothing plays: the main counter reads idle

    // The same shortcut leaves; only four menu commands work meanwhile.
    full = Enter();
    AppMenuBar().RunEnablingPass(); // everything off, then the front window's enabling
    full->Event_EnableMenuItems();
    EXPECT_TRUE(AppMenuBar().Item(QStringLiteral("WindowsFullscreenmode")).Enabled());
    EXPECT_TRUE(AppMenuBar().Item(QStringLiteral("FileQuit")).Enabled());
    EXPECT_TRUE(AppMenuBar().Item(QStringLiteral("Functionsvolup")).Enabled());
    EXPECT_FALSE(AppMenuBar().Item(QStringLiteral("FileAddVCD")).Enabled());
    // The menu command takes the same delayed route as the click, hence another 25 ms before the
    // display is gone.
    EXPECT_FALSE(full->_WindowsFullscreenmode_Action());
    clock.Advance(25);
    EXPECT_FALSE(TheFullScreenWin.IsOpen());
}

TEST_F(FullScreenWinTest, VolumeStepsStopAtTheirLimits)
{
    FullScreenWin* full = Enter();
    // A step is 36.5. From 200 the first gives 236.5; the second would give 273 and is held at
    // 255, where the third stays.
    const double up[] = { 236.5, 255, 255 };
    for (double expected : up) {
        full->_Functionsvolup_Action();
        EXPECT_DOUBLE_EQ(window->Curvolume, expected);
    }
    recorder->Take();
    full->Event_KeyDown(QStringLiteral("+"));
    EXPECT_EQ(recorder->Take(), QString()); // at the limit: not even a redraw
    // From 255 six full steps lead down to 36. A seventh would give -0.5, so it ends at 0.
    const double down[] = { 218.5, 182, 145.5, 109, 72.5, 36, 0 };
    for (double expected : down) {
        full->Event_KeyDown(QStringLiteral("-"));
        EXPECT_DOUBLE_EQ(window->Curvolume, expected);
        EXPECT_EQ(window->ChangedVol, QStringLiteral("DOWN"));
    }
    // Near the top a step goes straight to the limit: 214 + 36.5 would be 250.5, yet 255 is
    // expected, while 213 still takes the plain step to 249.5. The two values enclose the point
    // where the behaviour changes.
    window->Curvolume = 214;
    full->Event_KeyDown(QStringLiteral("+"));
    EXPECT_DOUBLE_EQ(window->Curvolume, 255);
    window->Curvolume = 213;
    full->Event_KeyDown(QStringLiteral("+"));
    EXPECT_DOUBLE_EQ(window->Curvolume, 249.5);
}

TEST_F(FullScreenWinTest, KeysFollowTheTable)
{
    // One row is one key press in a given playing and paused state. The calls are compared as one
    // string, so their order counts as well as their presence.
    struct Row {
        QString key;
        bool playing;
        bool paused;
        QString calls;      // recorded calls, in order
        double volume;      // -1: unchanged (200)
        bool leaves;
        int pauseTimer;     // mode afterwards, -1: unchanged (off)
    };
    const QString enter(KeyCodes::Enter), ret(KeyCodes::Return), esc(KeyCodes::Escape);
    const QString right(KeyCodes::Right), left(KeyCodes::Left), space(KeyCodes::Space);
    // The digits 0 to 7 span the volume range, with 3 giving 110 and 7 the full 255, while 8 and 9
    // change nothing. Return and Enter stop the song and leave; Escape and f in either case leave
    // without touching playback. Space has three outcomes: pause, resume or start.
    const Row rows[] = {
        { ret, false, false, "StopPlaying SetPlayKey(1) SetPauseKey(1)", -1, true, -1 },
        { enter, true, false, "StopPlaying SetPlayKey(1) SetPauseKey(1)", -1, true, -1 },
        { "0", false, false, "VolPictShow", 0, false, -1 },
        { "3", false, false, "VolPictShow", 110, false, -1 },
        { "7", false, false, "VolPictShow", 255, false, -1 },
        { "8", false, false, "", -1, false, -1 },
        { "9", false, false, "", -1, false, -1 },
        { esc, false, false, "", -1, true, -1 },
        { "f", false, false, "", -1, true, -1 },
        { "F", false, false, "", -1, true, -1 },
        { right, true, true, "GotoNext", -1, false, -1 },
        { left, true, false, "GotoPrevious", -1, false, -1 },
        { space, true, false, "SetPauseKey(2) PlayerStop(1) PlayerStop(2)", -1, false, Timer::ModeMultiple },
        { space, true, true, "SetPauseKey(1) ResumeAudio", -1, false, Timer::ModeOff },
        { space, false, false, "SetPlayKey(2) StartPlaying", -1, false, -1 },
        { QString(KeyCodes::Tab), true, false, "", -1, false, -1 },
        { QString(KeyCodes::Up), true, false, "", -1, false, -1 },
        { QString(KeyCodes::Backspace), true, false, "", -1, false, -1 },
    };
    // Player 2 is the current one, yet the pause row expects a stop for both 1 and 2.
    Globals::CurrentPlayer = 2;
    for (const Row& row : rows) {
        FullScreenWin* full = Enter();
        // State left by the former row is put back after entering, and both timers are switched
        // off so that a mode found later was set by this key.
        window->Curvolume = 200;
        window->Playing = row.playing;
        window->PauseMode = row.paused;
        window->PauseTimer->SetMode(Timer::ModeOff);
        window->Timer1->SetMode(Timer::ModeOff);
        // Take hands over the calls and empties the record. Calls made by entering are dropped
        // here, or they would be counted as the key's.
        recorder->Take();
        EXPECT_FALSE(full->Event_KeyDown(row.key));
        const QString what = QStringLiteral("key %1").arg(int(row.key.at(0).unicode()));
        EXPECT_EQ(recorder->Take(), row.calls) << what.toStdString();
        EXPECT_DOUBLE_EQ(window->Curvolume, row.volume < 0 ? 200 : row.volume) << what.toStdString();
        // A key that leaves shows itself by the display's timer being armed for a single run. The
        // clock is not advanced, so the display is still open and can be examined.
        EXPECT_EQ(full->Timer1->Mode() == Timer::ModeSingle, row.leaves) << what.toStdString();
        // The mode is compared just for the rows that name one; -1 skips the check.
        if (row.pauseTimer >= 0) {
            EXPECT_EQ(window->PauseTimer->Mode(), row.pauseTimer) << what.toStdString();
        }
        if (row.key == right || row.key == left) {
            EXPECT_EQ(window->Timer1->Mode(), Timer::ModeMultiple) << what.toStdString();
        }
        // Closing directly, without waiting for the timer, gives the next row a fresh display
        // whether or not this key was one that leaves.
        full->Close();
    }
}

TEST_F(FullScreenWinTest, SpaceWhileStoppedStartsAtTheFirstRowWhenNoneIsSelected)
{
    FullScreenWin* full = Enter();
    // With no row selected the old CurrentSong of 7 must not be used: both it and the selection go
    // to row 0.
    window->PlayListBox->SetListIndex(-1);
    Globals::CurrentSong = 7;
    full->Event_KeyDown(QString(KeyCodes::Space));
    EXPECT_EQ(Globals::CurrentSong, 0);
    EXPECT_EQ(window->PlayListBox->ListIndex(), 0);

    // With an empty list there is no first row to fall back on, so Space has to make no calls at
    // all.
    Globals::NrOfSongs = 0;
    recorder->Take();
    full->Event_KeyDown(QString(KeyCodes::Space));
    EXPECT_EQ(recorder->Take(), QString());
}

// Space is the Pause key here too: in the user's stop fade it completes the stop as the Pause
// button does, not a pause of the fading song.
TEST_F(FullScreenWinTest, SpaceInAUserStopFadeCompletesTheStop)
{
    // The three values set below make up the fade: a song playing, UserStop set and Fading under
    // way at 99. Afterwards Fading has to be -1, and neither the pause mode nor its blink timer
    // may have come on.
    FullScreenWin* full = Enter();
    window->Playing = true;
    window->UserStop = true;
    window->Fading = 99;
    recorder->Take();
    full->Event_KeyDown(QString(KeyCodes::Space));
    EXPECT_EQ(recorder->Take(), QStringLiteral("StopPlaying"));
    EXPECT_EQ(window->Fading, -1);
    EXPECT_FALSE(window->PauseMode);
    EXPECT_EQ(window->PauseTimer->Mode(), Timer::ModeOff);
}

TEST_F(FullScreenWinTest, ThePauseBlinkCoversTheCountersWithThePanel)
{
    FullScreenWin* full = Enter();
    window->Playing = true;
    window->QuickUpdateCounter();
    // The counters are filled first, so that there are lit segments to cover. The scan then looks
    // at every pixel of the picture, as one green pixel left over is enough to fail.
    full->HideCounters();
    ASSERT_NE(full->ElapsedCounter->Image(), nullptr);
    // Covered with the panel's picture: no lit green segment is left.
    const QImage covered = full->ElapsedCounter->Image()->Image();
    int lit = 0;
    for (int y = 0; y < covered.height(); ++y)
        for (int x = 0; x < covered.width(); ++x)
            lit += covered.pixelColor(x, y) == QColor(0, 255, 0);
    EXPECT_EQ(lit, 0);
}

// After the end of the list the song's read-outs read idle, as the main window's counter does,
// and keep reading so when the display is painted again; the list's length stays.
TEST_F(FullScreenWinTest, AfterTheEndTheSongsReadoutsReadIdleAlsoAfterARepaint)
{
    FullScreenWin* full = Enter();
    Globals::TotalLength = QStringLiteral("00:20:00");
    // Counts the pixels of one colour within a counter's rectangle, in a new picture of the whole
    // display. Reading the repainted display rather than the counter's own image also catches a
    // repaint that brings old times back.
    auto count = [&](LEDclass* led, const QColor& colour) {
        const QImage shown = full->ContentImage(); // a repaint of the whole display
        int n = 0;
        for (int y = led->Top(); y < led->Top() + led->Height(); ++y)
            for (int x = led->Left(); x < led->Left() + led->Width(); ++x)
                n += shown.pixelColor(x, y) == colour;
        return n;
    };
    // The idle reading is drawn in a darker green, so exact colour matches tell the two states
    // apart. More than 10 pixels is asked for, which proves that segments show without depending
    // on their shape.
    const QColor lit(0, 255, 0), idle(0, 155, 0);
    window->Playing = true;
    window->QuickUpdateCounter();
    for (LEDclass* led : { full->ElapsedCounter, full->RemainCounter, full->SongLen })
        ASSERT_GT(count(led, lit), 10);

    window->Playing = false; // the list has ended
    window->QuickUpdateCounter();
    for (LEDclass* led : { full->ElapsedCounter, full->RemainCounter, full->SongLen }) {
        SCOPED_TRACE(led->Name().toStdString());
        EXPECT_EQ(count(led, lit), 0);
        EXPECT_GT(count(led, idle), 10);
    }
    // The total describes the list and not the song, so it has to stay lit when the song's three
    // counters go idle.
    EXPECT_GT(count(full->TotalLen, lit), 10);

    window->Playing = true; // the next start shows times again
    window->QuickUpdateCounter();
    EXPECT_GT(count(full->ElapsedCounter, lit), 10);
}

} // namespace
