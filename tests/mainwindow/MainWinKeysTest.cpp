// The main window's keyboard commands, checked through the calls they make.
#include "MainWinTestFixture.h"

#include "framework/KeyCodes.h"
#include "framework/Picture.h"
#include "framework/Timer.h"

namespace {

// Presses keys on the main window and compares the recorded calls and the window's state with what
// is expected. Key turns a key code into the string that Event_KeyDown takes. The fixture's
// recorder stands in for the program's call table, and Take returns the calls logged so far and
// empties the log, so each check sees just what came since the last one. Recorded calls do not do
// their real work, so tests set flags such as Playing by hand or install a derived recorder that
// makes the change a real call would make.
QString Key(QChar c)
{
    return QString(c);
}

// A preset key gives a level near its digit times 36.5: 1 gives 37 for 36.5, 3 gives 110 for
// 109.5, and 7 stops at 255. Plus and minus move by 36.5 and stay within 0 to 255, so 219 with
// plus ends at 255 and 17.5 with minus ends at 0.
TEST_F(MainWinTest, VolumeKeys)
{
    struct Case {
        double before;
        QChar key;
        double after;
        const char* changed; // ChangedVol seen by VolPictShow; "" when it is not called
    };
    const Case cases[] = {
        { 200, u'0', 0, "DOWN" },
        { 0, u'1', 37, "UP" },
        { 0, u'2', 73, "UP" },
        { 0, u'3', 110, "UP" },
        { 0, u'4', 146, "UP" },
        { 0, u'5', 183, "UP" },
        { 0, u'6', 219, "UP" },
        { 200, u'7', 255, "UP" },
        { 255, u'7', 255, "" },
        { 0, u'0', 0, "" },
        { 146.5, u'4', 146, "" }, // the whole-number old volume 146 is not below 146
        { 200, u'+', 236.5, "UP" },
        { 236.5, u'+', 255, "UP" },
        { 219, u'+', 255, "UP" },
        { 213.5, u'+', 250, "UP" },
        { 255, u'+', 255, "" },
        { 200, u'-', 163.5, "DOWN" },
        { 17.5, u'-', 0, "DOWN" },
        { 0, u'-', 0, "" },
        { 200, u'8', 200, "" },
        { 200, u'9', 200, "" },
        { 200, KeyCodes::Up, 200, "" },
        { 200, KeyCodes::Down, 200, "" },
        { 200, KeyCodes::Escape, 200, "" },
        { 200, KeyCodes::Delete, 200, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(Key(c.key)).arg(c.before).toStdString());
        window->Curvolume = c.before;
        // ChangedVol stays set under the recorder, so it is cleared for each row; otherwise a row
        // that expects no direction would read the UP or DOWN of the row before.
        window->ChangedVol.clear();
        EXPECT_FALSE(window->Event_KeyDown(Key(c.key)));
        EXPECT_DOUBLE_EQ(window->Curvolume, c.after);
        // An empty string begins with its terminator, so shown is false for the rows without a
        // direction. In the row from 146.5 the level still becomes 146 while nothing is drawn,
        // which is why level and call are checked apart.
        const bool shown = *c.changed != 0;
        EXPECT_EQ(recorder->Take(), shown ? "VolPictShow" : "");
        EXPECT_EQ(window->ChangedVol, QLatin1String(c.changed));
    }
}

// The way down does not retrace the way up: 200 goes to 236.5 and is then cut to 255, and from
// there the steps are 218.5, 182 and so on, missing 200. From 36 a full step would give -0.5, so
// the level ends at 0 and a further press leaves it there.
TEST_F(MainWinTest, VolumeStepsFromTheDefault)
{
    window->Curvolume = 200;
    window->Event_KeyDown(QStringLiteral("+"));
    window->Event_KeyDown(QStringLiteral("+"));
    EXPECT_DOUBLE_EQ(window->Curvolume, 255);
    const double down[] = { 218.5, 182, 145.5, 109, 72.5, 36, 0, 0 };
    for (double expected : down) {
        window->Event_KeyDown(QStringLiteral("-"));
        EXPECT_DOUBLE_EQ(window->Curvolume, expected);
    }
}

// Without entries these keys must neither log a call nor start a timer; a timer in mode 0 is
// stopped.
TEST_F(MainWinTest, ListKeysDoNothingOnAnEmptyList)
{
    window->Curvolume = 200;
    for (QChar key : { KeyCodes::Backspace, KeyCodes::Enter, KeyCodes::Return, KeyCodes::Right,
             KeyCodes::Left, KeyCodes::Space, KeyCodes::Tab }) {
        EXPECT_FALSE(window->Event_KeyDown(Key(key)));
        EXPECT_EQ(recorder->Take(), "") << int(key.unicode());
    }
    EXPECT_EQ(window->DCTimer->Mode(), 0);
    EXPECT_EQ(window->Timer1->Mode(), 0);
    // Tab repaints when a playlist picture is loaded.
    Globals::PLimage = NewPicture(4, 4);
    // The list is still empty, so the loaded picture alone makes Tab ask for the repaint.
    window->Event_KeyDown(Key(KeyCodes::Tab));
    EXPECT_EQ(recorder->Take(), "UpdateAll");
}

TEST_F(MainWinTest, DeleteRemovesTheSelectedOrFirstEntry)
{
    AddEntries(3);
    window->PlayListBox->SetListIndex(2);
    window->Event_KeyDown(Key(KeyCodes::Backspace));
    EXPECT_EQ(recorder->Take(), "RemoveSong");
    // The recorder logs RemoveSong without taking a row out, so the selection is still 2. The key
    // also leaves DCTimer armed to fire once after 1000 ms.
    EXPECT_EQ(window->PlayListBox->ListIndex(), 2);
    EXPECT_EQ(window->DCTimer->Period(), 1000);
    EXPECT_EQ(window->DCTimer->Mode(), Timer::ModeSingle);

    // No selection: row 0 is selected first (its change event clears NoUpdate again).
    window->PlayListBox->SetListIndex(-1);
    window->NoUpdate = false;
    window->Event_KeyDown(Key(KeyCodes::Backspace));
    EXPECT_EQ(window->PlayListBox->ListIndex(), 0);
    EXPECT_EQ(recorder->Take(), "RemoveSong");
}

TEST_F(MainWinTest, DeleteSetsNoUpdateForTheRemoval)
{
    AddEntries(2);
    window->PlayListBox->SetListIndex(1);
    window->Event_KeyDown(Key(KeyCodes::Backspace));
    // NoUpdate is false again once the key press returns, so its state during the removal can be
    // seen only through what the recorder noted inside RemoveSong.
    EXPECT_TRUE(recorder->removalMarked);
    EXPECT_FALSE(window->NoUpdate); // the mark ends with the edit
}

TEST_F(MainWinTest, DeleteOfTheLastEntryRefreshesTheOpenMixer)
{
    AddEntries(1);
    window->PlayListBox->SetListIndex(0);
    // One half of the condition for UpdateMixer: the mixer is marked open. The other half, a list
    // without songs after the removal, comes from the table below.
    Globals::xWinUp = true;
    // The recorder removes nothing: empty the list as RemoveSong would.
    class Removing : public MainWinRecorder {
    public:
        using MainWinRecorder::MainWinRecorder;
        // The count has to drop inside this call, because the handler looks at it after the
        // removal. Setting it to 0 before the key press would make the list look empty from the
        // start.
        void RemoveSong() override
        {
            MainWinRecorder::RemoveSong();
            Globals::NrOfSongs = 0;
        }
    };
    // SetCalls takes the table over, so the raw pointer is fetched before the move. From then on
    // the log is read through removing, since recorder refers to the table that was replaced.
    auto table = std::make_unique<Removing>(*window);
    MainWinRecorder* removing = table.get();
    window->SetCalls(std::move(table));
    window->Event_KeyDown(Key(KeyCodes::Backspace));
    EXPECT_EQ(removing->Take(), "RemoveSong UpdateMixer");
}

// Playing, the selected row and CurrentSong decide what both keys do. While stopped the selected
// row starts; on the playing row the key stops; on another row StopPlaying comes first and the new
// row starts after it. A selection of -1 counts as row 0. A start by these keys sets BypassRandom,
// so that random play does not draw another song in place of the chosen one.
TEST_F(MainWinTest, EnterAndReturn)
{
    struct Case {
        const char* what;
        bool playing;
        int selected;
        int current;
        int fading;
        bool userStop;
        const char* calls;
        int currentAfter;
        bool bypass;
    };
    const Case cases[] = {
        { "stopped plays the selected row", false, 2, 0, 0, false,
            "SetPlayKey(2) StartPlaying", 2, true },
        { "stopped with no selection plays row 0", false, -1, 2, 0, false,
            "SetPlayKey(2) StartPlaying", 0, true },
        { "on the playing row stops", true, 1, 1, 0, false,
            "SetStopKey(2) StopPlaying SetPlayKey(1) SetPauseKey(1) SetStopKey(1)", 1, false },
        { "on another row switches", true, 2, 1, 0, false,
            "StopPlaying SetPlayKey(2) StartPlaying", 2, true },
        { "playing with no selection switches to row 0", true, -1, 2, 0, false,
            "StopPlaying SetPlayKey(2) StartPlaying", 0, true },
        { "during a user stop fade ends it first", true, 2, 1, 5, true,
            "StopPlaying StopPlaying SetPlayKey(2) StartPlaying", 2, true },
        { "a stop fade not asked by the user is left alone", true, 2, 1, 5, false,
            "StopPlaying SetPlayKey(2) StartPlaying", 2, true },
    };
    AddEntries(3);
    for (QChar key : { KeyCodes::Enter, KeyCodes::Return }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // One window serves all the rows and both keys, so the state is set anew each time.
            // The Take before the key press drops whatever this setup logged.
            window->Playing = c.playing;
            window->PlayListBox->SetListIndex(c.selected);
            Globals::CurrentSong = c.current;
            window->Fading = c.fading;
            window->UserStop = c.userStop;
            window->BypassRandom = false;
            Globals::xmprev = QStringLiteral("PICT");
            recorder->Take();
            EXPECT_FALSE(window->Event_KeyDown(Key(key)));
            EXPECT_EQ(recorder->Take(), c.calls);
            EXPECT_EQ(Globals::CurrentSong, c.currentAfter);
            EXPECT_EQ(window->BypassRandom, c.bypass);
            // Leaving a playing song counts as the user's stop both when the key stops it and when
            // it switches to another row.
            if (c.playing) {
                EXPECT_TRUE(window->UserStop);
            }
            // The first of the two StopPlaying calls completes the fade and Fading is left at -1;
            // the second ends the playing song before the switch.
            if (c.fading && c.userStop) {
                EXPECT_EQ(window->Fading, -1);
            }
            // xmprev is emptied by the plain stop on the playing row. A start or a switch leaves
            // the PICT that was put there above.
            EXPECT_EQ(Globals::xmprev.isEmpty(), c.playing && c.selected == c.current);
        }
    }
}

// A film as the current song is not enough for Tab: without PLimage nothing is logged. With the
// picture loaded the window repaints, and with VideoWinUp and FullMovie set the same key asks for
// the video bar instead.
TEST_F(MainWinTest, Tab)
{
    AddEntries(1, QStringLiteral("FILM"));
    Globals::CurrentSong = 0;
    EXPECT_FALSE(window->Event_KeyDown(Key(KeyCodes::Tab)));
    EXPECT_EQ(recorder->Take(), "");
    Globals::PLimage = NewPicture(4, 4);
    window->Event_KeyDown(Key(KeyCodes::Tab));
    EXPECT_EQ(recorder->Take(), "UpdateAll");
    window->VideoWinUp = true;
    Globals::FullMovie = true;
    window->Event_KeyDown(Key(KeyCodes::Tab));
    EXPECT_EQ(recorder->Take(), "ShowVideoBar");
}

TEST_F(MainWinTest, Arrows)
{
    AddEntries(2, QStringLiteral("FILM"));
    Globals::CurrentSong = 0;
    // The start value differs from both words that the arrows send, -4 and -5, so a missing
    // command would show.
    Globals::newvpp = -1;

    window->Event_KeyDown(Key(KeyCodes::Right));
    EXPECT_EQ(recorder->Take(), "GotoNext");
    EXPECT_EQ(window->Timer1->Mode(), Timer::ModeMultiple);
    window->Event_KeyDown(Key(KeyCodes::Left));
    EXPECT_EQ(recorder->Take(), "GotoPrevious");

    // The movie controller in charge: only its command word.
    window->VideoWinUp = true;
    Globals::MControlUp = true;
    // Timer1 still runs from the skips above. It is stopped by hand so that the check for mode 0
    // can show that the controller case does not start it.
    window->Timer1->SetMode(0);
    window->Event_KeyDown(Key(KeyCodes::Right));
    EXPECT_EQ(Globals::newvpp, -4);
    window->Event_KeyDown(Key(KeyCodes::Left));
    EXPECT_EQ(Globals::newvpp, -5);
    EXPECT_EQ(recorder->Take(), "");
    EXPECT_EQ(window->Timer1->Mode(), 0);

    // Paused on a movie without the controller: the pause is left first.
    Globals::MControlUp = false;
    // These three lines build the state that a pause leaves: both flags set and PauseTimer
    // running. The arrow must undo all of it and start CounterTimer again before the skip counts
    // as done.
    window->PauseMode = true;
    window->UserStop = true;
    window->PauseTimer->SetMode(2);
    window->Event_KeyDown(Key(KeyCodes::Right));
    EXPECT_EQ(recorder->Take(), "SetPauseKey(1) LEDswitch(TRUE) GotoNext");
    EXPECT_FALSE(window->PauseMode);
    EXPECT_FALSE(window->UserStop);
    EXPECT_EQ(window->PauseTimer->Mode(), 0);
    EXPECT_EQ(window->CounterTimer->Mode(), 2);
}

// The counterpart of the movie case above: with audio entries the skip logs neither a pause key
// nor an LED call, and PauseMode stays set.
TEST_F(MainWinTest, PausedAudioArrowKeepsThePause)
{
    AddEntries(2);
    window->PauseMode = true;
    window->Event_KeyDown(Key(KeyCodes::Right));
    EXPECT_EQ(recorder->Take(), "GotoNext");
    EXPECT_TRUE(window->PauseMode);
}

TEST_F(MainWinTest, SpaceStartsPausesAndResumes)
{
    AddEntries(3);
    // Rows count from 0 but the song arrays from 1, so index 2 holds the settings of row 1, the
    // row selected below.
    Globals::xVol[2] = 80;
    Globals::xPitch[2] = 150;
    Globals::xBal[2] = -20;
    Globals::xBass[2] = 30;
    Globals::xTreble[2] = -40;

    // Stopped: plays the selected row (random play may still draw another: no bypass).
    window->PlayListBox->SetListIndex(1);
    window->Event_KeyDown(Key(KeyCodes::Space));
    EXPECT_EQ(recorder->Take(), "SetPlayKey(2) StartPlaying");
    EXPECT_EQ(Globals::CurrentSong, 1);
    EXPECT_FALSE(window->BypassRandom);

    // Playing: pause both audio players.
    window->Playing = true;
    window->Curvolume = 200;
    window->Event_KeyDown(Key(KeyCodes::Space));
    EXPECT_EQ(recorder->Take(), "SetPauseKey(2) PlayerStop(1) PlayerStop(2)");
    EXPECT_TRUE(window->PauseMode);
    EXPECT_TRUE(window->UserStop);
    EXPECT_EQ(window->PauseTimer->Mode(), 2);
    EXPECT_EQ(window->CounterTimer->Mode(), 0);

    // Paused: resume the players that hold a song, each with its own entry's settings (the
    // engine's part; see the playback tests).
    Globals::p1Status = true;
    Globals::p2Status = true;
    window->Event_KeyDown(Key(KeyCodes::Space));
    EXPECT_EQ(recorder->Take(), "SetPauseKey(1) ResumeAudio LEDswitch(TRUE)");
    EXPECT_FALSE(window->PauseMode);
    EXPECT_FALSE(window->UserStop);
    EXPECT_EQ(window->PauseTimer->Mode(), 0);
    EXPECT_EQ(window->CounterTimer->Mode(), 2);

    // Shift is not read.
    Keyboard::SetModifiersOverride(Qt::ShiftModifier);
    // Playing is still true after the resume, so this press must pause just as it does without
    // Shift.
    window->Event_KeyDown(Key(KeyCodes::Space));
    EXPECT_TRUE(window->PauseMode);
}

TEST_F(MainWinTest, SpaceOnMoviesAndPictures)
{
    AddEntries(1, QStringLiteral("FILM"));
    AddEntries(1, QStringLiteral("PICT"));
    window->Playing = true;
    window->Curvolume = 100;
    Globals::CurrentSong = 0;
    // A clip pauses and resumes with the audio players (a song before it may still overlap it).
    window->Event_KeyDown(Key(KeyCodes::Space));
    EXPECT_EQ(recorder->Take(), "SetPauseKey(2) PlayerStop(0) PlayerStop(1) PlayerStop(2)");
    window->Event_KeyDown(Key(KeyCodes::Space));
    // Player 0 gets Curvolume, here 100, before it is started; the audio players are left to
    // ResumeAudio.
    EXPECT_EQ(recorder->Take(), "SetPauseKey(1) PlayerVolume(0,100) PlayerPlay(0) ResumeAudio LEDswitch(TRUE)");

    // The controller in charge takes pause and resume.
    window->VideoWinUp = true;
    Globals::MControlUp = true;
    window->Event_KeyDown(Key(KeyCodes::Space));
    EXPECT_EQ(Globals::newvpp, -3);
    // PauseMode decides the word: with it clear the press above sent -3, and with it set the same
    // key sends -6. No player is called in either case.
    window->PauseMode = true;
    window->Event_KeyDown(Key(KeyCodes::Space));
    EXPECT_EQ(Globals::newvpp, -6);
    EXPECT_EQ(recorder->Take(), "");

    // A picture stays paused; only the full-screen slide show is held or released.
    Globals::CurrentSong = 1;
    window->Event_KeyDown(Key(KeyCodes::Space));
    EXPECT_EQ(recorder->Take(), "");
    EXPECT_FALSE(window->PauseOverRide);
    // The press before had neither flag set and left PauseOverRide false. With both set each press
    // flips it, while PauseMode stays on and nothing is logged.
    Globals::PictFull = true;
    Globals::SlideShow = true;
    window->Event_KeyDown(Key(KeyCodes::Space));
    EXPECT_TRUE(window->PauseOverRide);
    window->Event_KeyDown(Key(KeyCodes::Space));
    EXPECT_FALSE(window->PauseOverRide);
    EXPECT_TRUE(window->PauseMode);
    EXPECT_EQ(recorder->Take(), "");
}

// Space is the Pause key: in the user's stop fade it completes the stop, as the Pause button
// does, and starts nothing, whichever player fades.
TEST_F(MainWinTest, SpaceInAUserStopFadeCompletesTheStop)
{
    AddEntries(2);
    for (int player : { 1, 2 }) {
        // The press completes the stop and leaves Fading at -1, so the whole state is built again
        // for the second player.
        window->Playing = true;
        window->Fading = 99;
        window->UserStop = true;
        window->FadePlayer = player;
        window->Event_KeyDown(Key(KeyCodes::Space));
        EXPECT_EQ(recorder->Take(), QStringLiteral("StopPlaying"));
        EXPECT_EQ(window->Fading, -1);
        EXPECT_FALSE(window->PauseMode);
    }
}

// While paused, UserStop stands for the pause: a skip's stop fade is kept for the resume.
TEST_F(MainWinTest, SpaceWhilePausedKeepsASkipFade)
{
    AddEntries(2);
    window->Playing = true;
    // UserStop and a running fade are set just as in the stop fade test above; PauseMode is what
    // makes the same key resume here instead of completing the stop.
    window->PauseMode = true;
    window->UserStop = true;
    window->Fading = 4;
    window->FadePlayer = 1;
    Globals::p1Status = true;
    Globals::p2Status = true;
    window->Event_KeyDown(Key(KeyCodes::Space));
    EXPECT_EQ(recorder->Take(), "SetPauseKey(1) ResumeAudio LEDswitch(TRUE)");
    EXPECT_EQ(window->Fading, 4);
    // Player 1 is the fading one, so its status shows that the resume has not ended its song.
    EXPECT_TRUE(Globals::p1Status);
}

} // namespace

namespace {

// With the program's own call table: the preset reaches the volume picture, which shows the
// level in the name line for two seconds.
TEST_F(MainWinTest, PresetShowsTheLevelInTheNameLine)
{
    window->SetCalls(nullptr);
    window->CurName = QStringLiteral("Playlist: <no name>");
    window->Curvolume = 200;
    window->Event_KeyDown(QStringLiteral("3"));
    EXPECT_EQ(window->Curvolume, 110);
    // iCurName is the text on show and CurName the standing one. The message may change the first
    // only, so that the standing text is still there when the message ends.
    EXPECT_EQ(window->iCurName, QStringLiteral(">> Master volume: LOW"));
    EXPECT_EQ(window->CurName, QStringLiteral("Playlist: <no name>"));
    EXPECT_EQ(window->MemVol, 3);
    // Under the recorder the fall from 200 to 110 would leave DOWN here. The program's own volume
    // picture uses the direction up and clears it.
    EXPECT_TRUE(window->ChangedVol.isEmpty());
    EXPECT_EQ(window->ErrTimer->Period(), 2000);
    EXPECT_EQ(window->ErrTimer->Mode(), Timer::ModeSingle);
}

} // namespace

namespace {

// Space while stopped starts playback and nothing more: the pause part does not run on the
// playback that the same key just started.
TEST_F(MainWinTest, SpaceThatStartsDoesNotPauseAtOnce)
{
    // With the plain recorder Playing would stay false and the pause part could not run in any
    // case. Setting it inside StartPlaying gives the handler a playing window while it is still
    // working on the same key.
    class Starting : public MainWinRecorder {
    public:
        using MainWinRecorder::MainWinRecorder;
        void StartPlaying() override
        {
            MainWinRecorder::StartPlaying();
            Window().Playing = true;
        }
    };
    AddEntries(2);
    auto table = std::make_unique<Starting>(*window);
    MainWinRecorder* starting = table.get();
    window->SetCalls(std::move(table));
    window->Event_KeyDown(QStringLiteral(" "));
    EXPECT_EQ(starting->Take(), "SetPlayKey(2) StartPlaying");
    EXPECT_TRUE(window->Playing);
    EXPECT_FALSE(window->PauseMode);
}

} // namespace
