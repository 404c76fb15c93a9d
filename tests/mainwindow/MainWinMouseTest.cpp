// The main window's own press handler: drawn-row selection and double-click through DCTimer,
// the counter, the LED mode, and the name line's information cycles.
#include "display/CounterText.h"
#include "MainWinTestFixture.h"

#include "framework/Picture.h"
#include "framework/Timer.h"
#include "support/ScopedScreens.h"

namespace {

// Tests the press handler by setting the hover flags (OverLine, OverTitle, OverCounter, OverLED)
// by hand and then calling Event_MouseDown directly. The recorder stands in for the window's
// calls, so a test reads back which actions a press asked for, in order, and must itself set
// follow-up state such as Playing or CurName.
class MainWinMouse : public MainWinTest {
protected:
    void SetUp() override
    {
        // The base must run first, because it creates the window whose OverLine is set next.
        MainWinTest::SetUp();
        window->OverLine = -1; // the open event's start value: the pointer is over no row
    }

    // A press on drawn row `line`, the pointer having come there (the hover handlers keep
    // OverLine).
    void PressRow(int line)
    {
        // The mark and the y position name the same row here; the tests where the two disagree set
        // OverLine themselves.
        window->OverLine = line;
        window->Event_MouseDown(100, RowY(line));
    }
    // A point inside drawn row `line` (12 pixels high from y 82).
    static int RowY(int line) { return 82 + 12 * line + 5; }

    // The modifier override stays in force after the press, until the next PressName or TearDown
    // replaces or clears it. OverTitle is taken back at once, so that a later press in the same
    // test is not taken for one on the name line.
    void PressName(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Keyboard::SetModifiersOverride(modifiers);
        window->OverTitle = true;
        window->Event_MouseDown(0, 0);
        window->OverTitle = false;
    }
};

TEST_F(MainWinMouse, RowPressSelectsAndOpensTheDoubleClickWindow)
{
    AddEntries(20);
    // With five rows scrolled off the top, drawn row 3 is list row 5 + 3 = 8, while lastoverLine
    // keeps the drawn row 3.
    window->Offset = 5;
    PressRow(3);
    EXPECT_EQ(window->PlayListBox->ListIndex(), 8);
    EXPECT_EQ(window->lastoverLine, 3);
    EXPECT_EQ(window->DCTimer->Mode(), Timer::ModeMultiple);
    EXPECT_EQ(recorder->Take(), "UpdatePlaylist");
    // The window closes one Period later.
    clock.Advance(499);
    EXPECT_EQ(window->DCTimer->Mode(), Timer::ModeMultiple);
    clock.Advance(1);
    EXPECT_EQ(window->DCTimer->Mode(), 0);
}

// Rows move under a still pointer (the selection follows a song, rows come and go, the list
// scrolls): the press selects the row under its own position, whatever the hover mark says,
// and Cut then takes that row.
TEST_F(MainWinMouse, APressSelectsTheRowUnderItNotTheHoverMark)
{
    // With Offset 4, drawn row 2 gives list row 6 and drawn row 0 gives 4. The last drawn row, 11,
    // starts at y 82 + 132 = 214 and would end at 225; y 226 must still count as row 11, which
    // gives 15. Points above or to the right of the rows must not select, even with a mark set.
    AddEntries(20);
    struct Case {
        const char* what;
        int overLine;
        int x, y;
        int selected; // -2: unchanged
    } cases[] = {
        { "stale mark on another row", 7, 100, RowY(2), 6 },
        { "no mark at all", -1, 20, RowY(0), 4 },
        { "last row, one pixel taller", 3, 100, 82 + 12 * 11 + 12, 15 },
        { "above the rows, mark on a row", 5, 100, 60, -2 },
        { "right of the rows, mark on a row", 5, 262, RowY(5), -2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Row 1 is the result of none of the selecting cases, so a press that wrongly selects, or
        // wrongly does nothing, shows up. Stopping DCTimer keeps a press from pairing with that of
        // the previous case.
        window->PlayListBox->SetListIndex(1);
        window->Offset = 4;
        window->DCTimer->SetMode(0);
        window->OverLine = c.overLine;
        // Goes through the dispatcher instead of the handler, since the hover mark has to be
        // brought in line with the position before the row is chosen. The check on OverLine below
        // shows this: list row 6 less Offset 4 leaves mark 2.
        window->DispatchMouseDown(c.x, c.y, false);
        window->DispatchMouseUp(c.x, c.y);
        EXPECT_EQ(window->PlayListBox->ListIndex(), c.selected == -2 ? 1 : c.selected);
        if (c.selected != -2)
            EXPECT_EQ(window->OverLine, c.selected - window->Offset);
    }

    // Cut takes the row pressed.
    window->Offset = 4;
    window->OverLine = 9;
    window->DispatchMouseDown(100, RowY(1), false);
    window->DispatchMouseUp(100, RowY(1));
    window->_EditCut_Action();
    // The song arrays count from 1 and list rows from 0: Offset 4 plus drawn row 1 is list row 5,
    // whose path is SongPath[6]. The stale mark 9 would have led to SongPath[14].
    EXPECT_EQ(window->CutPasteItem, Globals::SongPath[6]);
}

TEST_F(MainWinMouse, SecondPressOnTheSameDrawnRowPlaysIt)
{
    // The first press only selects; the second, 400 into a window of 500, starts playback before
    // the list is redrawn. CurrentSong counts from 0 like the list rows, so drawn row 2 with no
    // scrolling gives 2.
    AddEntries(5);
    PressRow(2);
    clock.Advance(400);
    PressRow(2);
    EXPECT_EQ(recorder->Take(), "UpdatePlaylist StartPlaying UpdatePlaylist");
    EXPECT_EQ(Globals::CurrentSong, 2);
    EXPECT_EQ(Globals::Direction, QStringLiteral("DIR"));
    EXPECT_TRUE(window->BypassRandom);

    // A third press before the timer fires is a further double-click; while playing it
    // switches through GotoNext.
    window->Playing = true;
    // This press comes at 800, which is past 500 from the first press but only 400 from the
    // second. It counts as a double-click only because the second press opens the window anew.
    clock.Advance(400);
    PressRow(2);
    EXPECT_EQ(recorder->Take(), "GotoNext UpdatePlaylist");
}

TEST_F(MainWinMouse, DoubleClickWindowTiming)
{
    // The window is open up to, but not including, the full Period: a wait of 499 out of 500 still
    // pairs the presses, a wait of 500 does not.
    struct Case {
        int period;
        int wait;
        bool doubleClick;
    };
    const Case cases[] = { { 500, 499, true }, { 500, 500, false }, { 1000, 999, true },
        { 1000, 1000, false } };
    AddEntries(3);
    for (const Case& c : cases) {
        window->DCTimer->SetMode(0);
        window->DCTimer->SetPeriod(c.period);
        PressRow(1);
        clock.Advance(c.wait);
        // Drops the calls of the first press, so that the check sees only what the second one
        // caused.
        recorder->Take();
        PressRow(1);
        EXPECT_EQ(recorder->Take().contains(QLatin1String("StartPlaying")), c.doubleClick)
            << c.period << " " << c.wait;
        // Longer than the longest Period in the table, so the timer runs out before the next case
        // changes its Period.
        clock.Advance(2000);
    }
}

TEST_F(MainWinMouse, SecondPressOnAnotherRowOnlySelects)
{
    // The clock does not move between the presses, so the window is still open and only the change
    // of row keeps the second press from playing.
    AddEntries(5);
    PressRow(1);
    PressRow(2);
    EXPECT_EQ(recorder->Take(), "UpdatePlaylist UpdatePlaylist");
    EXPECT_EQ(window->PlayListBox->ListIndex(), 2);
}

TEST_F(MainWinMouse, DoubleClickComparesDrawnRowsNotPlaylistRows)
{
    AddEntries(10);
    PressRow(1);
    // Both presses hit drawn row 1, but the second now means list row 3 + 1 = 4. The pair still
    // counts as a double-click, and it plays the row under the second press, not row 1 selected by
    // the first.
    window->Offset = 3; // the list scrolled between the presses
    PressRow(1);
    EXPECT_EQ(Globals::CurrentSong, 4);
    EXPECT_EQ(window->PlayListBox->ListIndex(), 4);
}

TEST_F(MainWinMouse, PressBelowTheLastEntryDeselectsAndNeverPlays)
{
    AddEntries(3);
    window->PlayListBox->SetListIndex(1);
    // Three entries fill rows 0 to 2, so row 5 is empty. Two quick presses there would be a
    // double-click on a filled row; here each one only clears the selection and redraws.
    PressRow(5);
    PressRow(5);
    EXPECT_EQ(window->PlayListBox->ListIndex(), -1);
    EXPECT_EQ(recorder->Take(), "UpdatePlaylist UpdatePlaylist");
}

TEST_F(MainWinMouse, DoubleClickWithModifiers)
{
    struct Case {
        Qt::KeyboardModifiers modifiers;
        const char* type;
        bool playing;
        const char* action;
    };
    // Shift alone plays as a plain double-click does. Control with Shift opens the tag editor only
    // for an MP3 entry while stopped; playing, or another type, gives a beep.
    const Case cases[] = {
        { Qt::ShiftModifier, "MP3", false, "StartPlaying" },
        { Qt::ControlModifier, "MP3", false, "ShowMixerAt(20,394)" },
        { Qt::ControlModifier | Qt::ShiftModifier, "MP3", false, "ShowTagEditor" },
        { Qt::ControlModifier | Qt::ShiftModifier, "MP3", true, "Beep" },
        { Qt::ControlModifier | Qt::ShiftModifier, "FILM", false, "Beep" },
    };
    const ScopedScreens screens(QRect(0, 0, 1280, 1024)); // room below the main window
    Globals::xwtop = 18;
    window->SetLeft(20);
    window->SetTop(122);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // AddEntries appends to both the song arrays and the list box and numbers from NrOfSongs,
        // so both must be emptied for drawn row 1 to be an entry of this case's type.
        Globals::ClearSongEntries();
        window->PlayListBox->DeleteAllRows();
        AddEntries(2, QLatin1String(c.type));
        window->Playing = c.playing;
        window->DCTimer->SetMode(0);
        Keyboard::SetModifiersOverride(c.modifiers);
        PressRow(1);
        PressRow(1);
        // The leading UpdatePlaylist belongs to the first press; the second adds the action and
        // its own redraw.
        EXPECT_EQ(recorder->Take(), QStringLiteral("UpdatePlaylist %1 UpdatePlaylist").arg(QLatin1String(c.action)));
    }
}

TEST_F(MainWinMouse, CounterPress)
{
    AddEntries(1);
    // OverCounter alone sends the press to the counter; the position 0, 0 plays no part. While
    // playing, each press flips ReverseCounter, so two presses restore it.
    window->OverCounter = true;
    window->counter = QStringLiteral(" 00:00:12");
    window->Playing = true;
    window->Event_MouseDown(0, 0);
    EXPECT_TRUE(window->ReverseCounter);
    EXPECT_EQ(recorder->Take(), "PlayClick(2) QuickUpdateCounter");
    window->Event_MouseDown(0, 0);
    EXPECT_FALSE(window->ReverseCounter);

    // Stopped: never flips; redraws only a counter that shows a time of a measured entry.
    window->Playing = false;
    // Clears the calls left by the second press above, which were not checked.
    recorder->Take();
    window->Event_MouseDown(0, 0);
    EXPECT_FALSE(window->ReverseCounter);
    EXPECT_EQ(recorder->Take(), "PlayClick(2) QuickUpdateCounter");
    // With the idle text there is no time to redraw, so only the click remains.
    window->counter = CounterText::kIdle;
    window->Event_MouseDown(0, 0);
    EXPECT_EQ(recorder->Take(), "PlayClick(2)");
}

TEST_F(MainWinMouse, LedPressSwitchesTheModeWhenTheSkinHasDualPictures)
{
    // Without a zAct1off picture the press is ignored entirely, without even the click sound.
    window->OverLED = true;
    window->Event_MouseDown(0, 0);
    EXPECT_EQ(recorder->Take(), "");
    EXPECT_FALSE(Globals::ActUp);

    // The picture's presence is what enables the switch, so a blank one will do. ActUp and MDual
    // must change together, as must the help text.
    Globals::zAct1off = NewPicture(4, 4);
    window->Event_MouseDown(0, 0);
    EXPECT_TRUE(Globals::ActUp);
    EXPECT_TRUE(window->MDual);
    EXPECT_EQ(Globals::HelpText, QStringLiteral("Changed the LED mode to DUAL"));
    EXPECT_EQ(recorder->Take(), "PlayClick(2) LEDswitch(?) HelpAreaUpdate");
    window->Event_MouseDown(0, 0);
    EXPECT_FALSE(Globals::ActUp);
    EXPECT_FALSE(window->MDual);
    EXPECT_EQ(Globals::HelpText, QStringLiteral("Changed the LED mode to NORMAL"));
}

TEST_F(MainWinMouse, FileNameTakenFromTheCurrentEntryWhileStopped)
{
    AddEntries(2);
    // CurrentSong counts from 0, so 1 is the second entry, "Song 2". The name is filled in only
    // when Filnamn is empty; a text already there is kept.
    Globals::CurrentSong = 1;
    window->Event_MouseDown(0, 0);
    EXPECT_EQ(Globals::Filnamn, QStringLiteral("Song 2"));
    Globals::Filnamn = QStringLiteral("kept");
    window->Event_MouseDown(0, 0);
    EXPECT_EQ(Globals::Filnamn, QStringLiteral("kept"));
}

TEST_F(MainWinMouse, ListInformationCycleWhileStopped)
{
    AddEntries(4);
    Globals::TotalLength = QStringLiteral("00:06:40");
    Globals::AntPlayed = 2;
    Globals::Filnamn = QStringLiteral("Song 1");
    recorder->nextSong = QStringLiteral("<None>");
    window->CurName = QStringLiteral("Playlist: <no name>");
    // Each press picks the next text from what CurName shows, so CurName has to be carried forward
    // after each one. The sixth press proves that the cycle wraps from the playlist name back to
    // the item count.
    const char* expected[] = { "Nr of items in playlist: 4", "Total playing time: 00:06:40",
        "Nr of songs played: 2 of 4", "Next song: <None>", "Playlist: <no name>",
        "Nr of items in playlist: 4" };
    for (const char* text : expected) {
        PressName();
        EXPECT_EQ(window->Mcurrent, QLatin1String(text));
        // The name line keeps it as its standing text (the recorder does not draw).
        window->CurName = window->Mcurrent;
    }
    // Six presses made one call, so the count of played songs is refreshed by one step of the
    // cycle, not by each press.
    EXPECT_EQ(recorder->calls.count(QStringLiteral("CheckAntPlayed")), 1);
    window->PlayListName = QStringLiteral("Party");
    // A text that is no step of the cycle starts it again at the playlist name, here with the name
    // that was set.
    window->CurName = QStringLiteral("something else");
    PressName();
    EXPECT_EQ(window->Mcurrent, QStringLiteral("Playlist: Party"));
}

TEST_F(MainWinMouse, NamePressCancelsAPendingReturnOfTheNameLine)
{
    // A timer left running would later put the old text back over the one this press shows.
    window->ErrTimer->SetMode(1);
    PressName();
    EXPECT_EQ(window->ErrTimer->Mode(), 0);
    EXPECT_TRUE(recorder->Take().startsWith(QLatin1String("PlayClick(2) NameFieldUpdate(")));
}

TEST_F(MainWinMouse, PlayingWithCommandCyclesFromTheSongName)
{
    AddEntries(2);
    window->Playing = true;
    Globals::Filnamn = QStringLiteral("Song 1");
    window->CurName = Globals::Filnamn;
    PressName(Qt::ControlModifier);
    EXPECT_EQ(window->Mcurrent, QStringLiteral("Nr of items in playlist: 2"));
    // Jumps into the middle of the cycle, as the step is recognised from the text alone. After the
    // next song, the cycle closes on the song name, where the stopped cycle shows the playlist
    // name.
    window->CurName = QStringLiteral("Nr of songs played: 0 of 2");
    recorder->nextSong = QStringLiteral("Song 2");
    PressName(Qt::ControlModifier);
    EXPECT_EQ(window->Mcurrent, QStringLiteral("Next song: Song 2"));
    window->CurName = window->Mcurrent;
    PressName(Qt::ControlModifier);
    EXPECT_EQ(window->Mcurrent, QStringLiteral("Song 1"));
}

TEST_F(MainWinMouse, SongInformationCycleWithTags)
{
    AddEntries(1);
    Globals::bitrate[1] = 192;
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, shown as 01:02:05. Index 1 is the first
    // entry, as the song arrays count from 1.
    Globals::SongDuration[1] = 3725;
    window->Playing = true;
    Globals::Filnamn = QStringLiteral("Song 1");
    Globals::IDsong = QStringLiteral("Title");
    Globals::IDartist = QStringLiteral("Artist");
    Globals::IDAlbum = QStringLiteral("Album");
    window->CurName = Globals::Filnamn;
    const char* expected[] = { "ID3 SONG: Title", "ID3 ARTIST: Artist", "ID3 ALBUM: Album",
        "MP3-format: 192 kbps (Stereo)", "Length of song: 01:02:05", "Song 1" };
    for (const char* text : expected) {
        PressName();
        EXPECT_EQ(window->Mcurrent, QLatin1String(text));
        window->CurName = window->Mcurrent;
    }
}

TEST_F(MainWinMouse, SongInformationCycleWithoutTags)
{
    AddEntries(1);
    // A bitrate of -1 makes the format step show a fixed text in place of a kbps figure.
    Globals::bitrate[1] = -1;
    Globals::SongDuration[1] = 59;
    window->Playing = true;
    Globals::Filnamn = QStringLiteral("Song 1");
    Globals::IDsong = QStringLiteral("No ID3 tags available in this song!");
    window->CurName = Globals::Filnamn;
    PressName();
    // The message in IDsong is shown as it is, without the "ID3 SONG:" prefix, and ErrTimer is
    // started. The artist and album steps are skipped, so the next press goes straight to the
    // format.
    EXPECT_EQ(window->Mcurrent, Globals::IDsong);
    EXPECT_EQ(window->ErrTimer->Mode(), Timer::ModeSingle);
    window->CurName = window->Mcurrent;
    const char* expected[] = { "MP3-format: MPEG I Layer II", "Length of song: 00:00:59", "Song 1" };
    for (const char* text : expected) {
        PressName();
        EXPECT_EQ(window->Mcurrent, QLatin1String(text));
        window->CurName = window->Mcurrent;
    }
}

TEST_F(MainWinMouse, FilmEntryOnlyRedrawsTheNameLine)
{
    // For this type there is no cycle even while playing: the press clicks and shows CurName
    // again.
    AddEntries(1, QStringLiteral("FILM"));
    window->Playing = true;
    window->CurName = QStringLiteral("Movie");
    PressName();
    EXPECT_EQ(window->Mcurrent, QStringLiteral("Movie"));
    EXPECT_EQ(recorder->Take(), "PlayClick(2) NameFieldUpdate(Movie)");
}

TEST_F(MainWinMouse, EveryPressReturnsFalse)
{
    AddEntries(2);
    window->OverLine = 0;
    // Sets all the hover marks at once, so the result must be false however the handler ranks
    // them, and again on an immediate second press.
    window->OverCounter = window->OverLED = window->OverTitle = true;
    EXPECT_FALSE(window->Event_MouseDown(5, 5));
    EXPECT_FALSE(window->Event_MouseDown(5, 5));
}

} // namespace
