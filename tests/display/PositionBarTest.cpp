// The position bar: its picture, handle and trim marks, seeking on it, and its pointer handlers.
#include "DisplayTestSkin.h"

#include "display/CounterText.h"
#include "mainwindow/MainWinTestFixture.h"
#include "support/ToneFixtures.h"

#include "framework/Canvas.h"
#include "framework/Graphics.h"
#include "framework/MoviePlayerControl.h"
#include "framework/Picture.h"
#include "framework/Timer.h"
#include "media/Movie.h"
#include "video/VideoWin.h"

using namespace DisplayTestSkin;

namespace {

// The counter starts with this space when it counts up and with a minus sign when it counts down.
const QString kNbsp = QString(QChar(0x00A0));

class PositionBarTest : public MainWinTest {
protected:
    // The tone file is written once and shared by all tests here. Its 320 seconds exceed the
    // furthest position the tests set, 310, so the movie itself doesn't cut a position short; the
    // entry lengths are set separately in PlayAt.
    static void SetUpTestSuite()
    {
        tones = new ToneFixtures;
        ToneSpec spec;
        spec.seconds = 320;
        spec.sampleRate = 8000;
        spec.channels = 1;
        tonePath = new QString(tones->Write(ToneFormat::Wav, spec));
    }
    static void TearDownTestSuite()
    {
        // Both are raw pointers created in SetUpTestSuite, so they have to be deleted by hand
        // here.
        delete tonePath;
        delete tones;
    }

    void SetUp() override
    {
        MainWinTest::SetUp();
        // The skin goes in after the base set-up and before any drawing, since the expected
        // pictures are built from the same Globals pictures the window draws with.
        DisplayTestSkin::Load();
        Globals::Helptexts = true;
        // A fatal failure in SetUp keeps the test body from running, so a missing tone file shows
        // up here and not as a row of wrong positions.
        ASSERT_FALSE(tonePath->isEmpty());
        // Each player opens its own Movie on the shared file, so the two positions are independent
        // and a seek on the wrong player can be noticed.
        for (MoviePlayerControl* player : { window->mp3Player1, window->mp3Player2 })
            player->SetMovie(Movie::Open(*tonePath));
        ASSERT_TRUE(window->mp3Player1->Movie());
        // With the idle counter SliderFunction does nothing. A test that seeks therefore goes
        // through PlayAt, which replaces this text.
        window->counter = CounterText::kIdle;
        window->Curvolume = 200;
    }

    // One entry of `length` seconds, current, on player 1, playing at `position`.
    void PlayAt(int length, double position, const QString& type = QStringLiteral("MP3"))
    {
        // The entry becomes number 1 only if the list is empty, so tests that call this in a loop
        // delete the rows first. CurrentSong 0 and index 1 of the Globals arrays mean the same
        // entry.
        AddEntries(1, type, length);
        Globals::CurrentSong = 0;
        Globals::CurrentPlayer = 1;
        Globals::p1Status = true;
        window->Playing = true;
        // The time shown doesn't matter, but it must differ from the idle text, or seeks and
        // releases would be ignored.
        window->counter = kNbsp + QStringLiteral("00:00:01");
        window->mp3Player1->SetPosition(position);
    }

    // The bar as drawn with the bar picture and the given extra drawing.
    template <typename Draw>
    QImage ExpectedBar(Draw draw)
    {
        auto picture = NewPicture(311, 10);
        // The bar picture goes down first and the extra drawing on top, as in the window; the
        // result is compared pixel by pixel, so font, size and order all count.
        picture->Graphics().DrawPicture(Globals::zSlider, 0, 0);
        draw(picture->Graphics());
        return picture->Image();
    }
    static void Mark(Graphics& g, int x, const QColor& first, const QColor& second)
    {
        g.SetTextFont(QStringLiteral("Geneva"));
        g.SetTextSize(10);
        g.SetForeColor(first);
        g.DrawString(QStringLiteral("I"), x, 9);
        g.SetForeColor(second);
        g.DrawString(QStringLiteral("I"), x + 1, 9);
    }
    QImage Bar() const { return window->Newbar->Image()->Image(); }
    // Reads player 1 alone. Tests on player 2 or the video player ask those directly.
    double Position() const { return window->mp3Player1->Position(); }

    static ToneFixtures* tones;
    static QString* tonePath;
};

ToneFixtures* PositionBarTest::tones = nullptr;
QString* PositionBarTest::tonePath = nullptr;

// ---- Drawing -------------------------------------------------------------------------------------

TEST_F(PositionBarTest, IdleBarShowsThePictureAloneOrTheCurrentSongsTrimMarks)
{
    AddEntries(2, QStringLiteral("MP3"), 200);
    Globals::TrimStart[1] = 60;
    Globals::TrimEnd[2] = 100;
    // A leftover value that the idle update has to reset to 0.
    window->Percentage = 55;
    window->SliderUpdate();
    // Every pixel of the 311 by 10 bar is still the bar colour: without a selected row not even
    // the current song's trim start is marked.
    EXPECT_EQ(Count(window->Newbar, kBar), 311 * 10);
    EXPECT_EQ(window->Percentage, 0);

    window->PlayListBox->SetListIndex(1); // the marks are still those of the current song
    window->SliderUpdate();
    // A mark stands at the trim point's share of 301 pixels, plus 3: 60 / 200 * 301 + 3 = 93.3,
    // drawn at 93. Entry 2's trim end at 100 gives 153.5 and is drawn at 153 below.
    EXPECT_EQ(Bar(), ExpectedBar([](Graphics& g) { Mark(g, 93, QColor(255, 255, 255), QColor(100, 100, 100)); }));

    // The selected row's marks while nothing plays; none without a selection.
    window->UpdateTrimMarkers(1);
    EXPECT_EQ(Bar(), ExpectedBar([](Graphics& g) { Mark(g, 153, QColor(255, 255, 255), QColor(100, 100, 100)); }));
    window->PlayListBox->SetListIndex(-1);
    window->UpdateTrimMarkers(1);
    EXPECT_EQ(Count(window->Newbar, kBar), 311 * 10);
}

TEST_F(PositionBarTest, TrimMarksPutTheLighterColourLeft)
{
    AddEntries(1, QStringLiteral("MP3"), 200);
    Globals::TrimStart[1] = 60;
    window->PlayListBox->SetListIndex(0);
    Globals::Textcol = QColor(240, 240, 240);
    Globals::ShadowCol = QColor(10, 10, 10);
    window->UpdateTrimMarkers(0);
    EXPECT_EQ(Bar(), ExpectedBar([](Graphics& g) { Mark(g, 93, QColor(240, 240, 240), QColor(10, 10, 10)); }));
    // Both colours consist of the channel values 240, 200 and 80 in a different order, so neither
    // their sum nor their highest channel decides, and the text colour has to win the tie.
    Globals::ShadowCol = QColor(240, 200, 280 - 200);
    Globals::Textcol = QColor(200, 240, 80); // equal brightness: the text colour on the left
    window->UpdateTrimMarkers(0);
    EXPECT_EQ(Bar(), ExpectedBar([](Graphics& g) { Mark(g, 93, QColor(200, 240, 80), QColor(240, 200, 80)); }));
}

TEST_F(PositionBarTest, HandleStandsAtThePlayedFractionOfTheWholeLength)
{
    // The handle's left edge travels 301 of the bar's 311 pixels: 126 / 300 * 301 = 126.4, drawn
    // at 126. Fractions are cut off, so 299.7 of 300 seconds is still 99 percent at x 300, and a
    // position past the end is held at 100 percent and 301. Length 0 must not lead to a division.
    const struct {
        int length;
        double position;
        int percent;
        int x;
    } cases[] = {
        { 300, 126.0, 42, 126 },
        { 300, 299.7, 99, 300 },
        { 300, 300.0, 100, 301 },
        { 300, 310.0, 100, 301 },
        { 301, 0.0, 0, 0 },
        { 0, 12.0, 0, 0 }, // an entry without length draws at the start
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        // The order matters: the reset clears the Globals, then the skin is loaded into them
        // again, and the emptied list makes PlayAt's entry number 1 once more.
        Globals::ResetAll();
        DisplayTestSkin::Load();
        window->PlayListBox->DeleteAllRows();
        PlayAt(c.length, c.position);
        window->SliderUpdate();
        EXPECT_EQ(window->Percentage, c.percent);
        EXPECT_EQ(At(window->Newbar, c.x, 5), kHandle1);
        EXPECT_EQ(At(window->Newbar, c.x + 5, 5), kHandle1);
        // At x 0 there is no pixel to the left of the handle to look at.
        if (c.x > 0) {
            EXPECT_EQ(At(window->Newbar, c.x - 1, 5), kBar);
        }
        EXPECT_EQ(Count(window->Newbar, kHandle1), 60);
    }
}

TEST_F(PositionBarTest, DraggedHandleWritesTheJumpText)
{
    PlayAt(300, 126.0);
    window->CurName = QStringLiteral("Song 1");
    window->dragHandle = true;
    window->SliderUpdate();
    EXPECT_EQ(At(window->Newbar, 126, 5), kHandle2);
    // The jump text goes to iCurName while CurName keeps the song's name, so the name line can be
    // restored from it after the drag.
    EXPECT_EQ(window->iCurName, QStringLiteral(">> Jump to 42% of song - 58% left"));
    EXPECT_EQ(window->CurName, QStringLiteral("Song 1"));
}

TEST_F(PositionBarTest, DraggedMovieSaysMovie)
{
    PlayAt(300, 0.0, QStringLiteral("FILM"));
    VideoWin* video = TheVideoWin.Get();
    video->VideoPlayer->SetMovie(Movie::Open(*tonePath));
    // Player 1 stays at 0, so the 50 percent in the text can come from the video player's position
    // alone.
    video->VideoPlayer->SetPosition(150.0);
    window->dragHandle = true;
    window->SliderUpdate();
    EXPECT_EQ(window->iCurName, QStringLiteral(">> Jump to 50% of movie - 50% left"));
    // TheVideoWin is global and outlives the test, so the window is closed here and doesn't carry
    // over into the next one.
    video->Close();
}

TEST_F(PositionBarTest, PictureShowsNoHandleButItsMarks)
{
    PlayAt(200, 0.0, QStringLiteral("PICT"));
    Globals::TrimStart[1] = 60;
    window->PlayListBox->SetListIndex(0);
    window->SliderUpdate();
    EXPECT_EQ(Bar(), ExpectedBar([](Graphics& g) { Mark(g, 93, QColor(255, 255, 255), QColor(100, 100, 100)); }));
}

TEST_F(PositionBarTest, DragBeforeAnEarlyTrimEndEndsTheTrimEndSuspension)
{
    // 77 is just a recognisable value that isn't 0. It is cleared when the position lies before
    // the trim end and the trim end lies before the song's end; if either condition fails, it
    // stays.
    const struct {
        double position;
        int trimEnd;
        int justclickedAfter;
    } cases[] = {
        { 100.0, 200, 0 },  // before an early trim end
        { 200.0, 200, 77 }, // at the trim end
        { 100.0, 300, 77 }, // the trim end is the song's end
    };
    for (const auto& c : cases) {
        Globals::ResetAll();
        DisplayTestSkin::Load();
        window->PlayListBox->DeleteAllRows();
        PlayAt(300, c.position);
        Globals::TrimEnd[1] = c.trimEnd;
        window->justclicked = 77;
        window->dragHandle = true;
        window->SliderUpdate();
        EXPECT_EQ(window->justclicked, c.justclickedAfter) << c.position << " " << c.trimEnd;
    }
}

// ---- Seeking -------------------------------------------------------------------------------------

TEST_F(PositionBarTest, SeekMapsTheBarToTheWholeLengthWithinTheTrims)
{
    // The position is (x - 5) / 301 of the whole length, then held within the trims. With length
    // 240, x 300 gives 235.2 and is cut to the trim end 200, where the counter shows 200 - 10 =
    // 190 seconds; x 6 gives 0.8 and is raised to the trim start 10. A justclicked other than 0
    // lifts the trim end, so 235.2 stands. Pointers left or right of the bar land on its ends.
    const struct {
        int length, trimStart, trimEnd, justclicked, x;
        double seconds;
        const char* counter; // after the no-break space
    } cases[] = {
        { 301, 0, 301, 0, 155, 150.0, "00:02:30" },
        { 200, 0, 200, 0, 100, 200.0 * 95 / 301, "00:01:03" },
        { 240, 10, 200, 0, 300, 200.0, "00:03:10" },
        { 240, 10, 200, 5, 300, 240.0 * 295 / 301, "00:00:00" },
        { 240, 10, 200, 0, 6, 10.0, "00:00:00" },
        { 240, 0, 240, 0, 0, 0.0, "00:00:00" },
        { 240, 0, 240, 0, -40, 0.0, "00:00:00" },
        { 240, 0, 240, 0, 306, 240.0, "00:04:00" },
        { 240, 0, 240, 0, 500, 240.0, "00:04:00" },
        { 240, 0, 200, 0, 500, 200.0, "00:03:20" },
        { 0, 0, 0, 0, 200, 0.0, "00:00:00" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        Globals::ResetAll();
        DisplayTestSkin::Load();
        window->PlayListBox->DeleteAllRows();
        PlayAt(c.length, 1.0);
        Globals::TrimStart[1] = c.trimStart;
        Globals::TrimEnd[1] = c.trimEnd;
        window->justclicked = c.justclicked;
        window->SliderFunction(c.x);
        EXPECT_NEAR(Position(), c.seconds, 0.001);
        EXPECT_EQ(window->counter, kNbsp + QString::fromUtf8(c.counter));
    }
}

TEST_F(PositionBarTest, SeekCountsFromTheTrimPointsInBothCounterModes)
{
    // All rows seek to second 150. Counting up subtracts the trim start, 150 - 10 = 140 or 2:20;
    // counting down runs to the trim end, 200 - 150 = 50, or 301 - 150 = 151 without trims.
    const struct {
        int trimStart, trimEnd;
        bool reverse;
        const char* counter;
    } cases[] = {
        { 0, 301, false, "\u00A000:02:30" },
        { 0, 301, true, "-00:02:31" },
        { 10, 200, false, "\u00A000:02:20" },
        { 10, 200, true, "-00:00:50" },
    };
    for (const auto& c : cases) {
        Globals::ResetAll();
        DisplayTestSkin::Load();
        window->PlayListBox->DeleteAllRows();
        PlayAt(301, 1.0);
        Globals::TrimStart[1] = c.trimStart;
        Globals::TrimEnd[1] = c.trimEnd;
        window->ReverseCounter = c.reverse;
        window->SliderFunction(155);
        EXPECT_EQ(window->counter, QString::fromUtf8(c.counter));
    }
}

TEST_F(PositionBarTest, SeekDrawsTheCounterWithShadowOverTheBackground)
{
    PlayAt(301, 1.0);
    window->SliderFunction(155);
    auto expected = NewPicture(75, 15);
    Graphics& g = expected->Graphics();
    // Shifting the background by the counter's own place brings the part behind it into the small
    // picture. The shadow follows one pixel right and down, and the text goes last so that it
    // covers the shadow.
    g.DrawPicture(Globals::zBg, -window->Count->Left(), -window->Count->Top());
    g.SetTextFont(QStringLiteral("Geneva"));
    g.SetTextSize(10);
    g.SetForeColor(Globals::ShadowCol);
    g.DrawString(window->counter, 6, 11);
    g.SetForeColor(Globals::Textcol);
    g.DrawString(window->counter, 5, 10);
    EXPECT_EQ(window->Count->Image()->Image(), expected->Image());
    EXPECT_EQ(At(window->Newbar, 150, 5), kHandle1); // the bar follows
}

TEST_F(PositionBarTest, SeekGivesTheEntryItsFullVolume)
{
    const struct {
        double master;
        int percent;
        const char* call;
    } cases[] = { { 255, 200, "PlayerVolume(1,510)" }, { 200, 57, "PlayerVolume(1,113)" } };
    // The master volume may be exceeded: 255 * 200 percent is passed on as 510. For 57 percent the
    // result is 113 and not 114, because 0.57 is stored slightly too small, so 200 * 0.57 ends
    // just under 114 and is cut off. Reordering that arithmetic could change the result.
    for (const auto& c : cases) {
        Globals::ResetAll();
        window->PlayListBox->DeleteAllRows();
        PlayAt(100, 1.0);
        Globals::xVol[1] = c.percent;
        window->Curvolume = c.master;
        recorder->Take();
        window->SliderFunction(50);
        EXPECT_EQ(recorder->Take(), QString::fromUtf8(c.call));
    }
}

TEST_F(PositionBarTest, IdleCounterMeansNothingToSeek)
{
    for (const QString& idle : { CounterText::kIdle }) {
        PlayAt(100, 7.0);
        window->counter = idle;
        // Seeking normally ends an overlap, so a Mixing that is still true shows that
        // SliderFunction returned before touching anything.
        window->Mixing = true;
        recorder->Take();
        window->SliderFunction(200);
        EXPECT_NEAR(Position(), 7.0, 0.001);
        EXPECT_TRUE(window->Mixing);
        EXPECT_EQ(recorder->Take(), QString());
        EXPECT_EQ(window->counter, idle);
        window->PlayListBox->DeleteAllRows();
        Globals::ResetAll();
        DisplayTestSkin::Load();
    }
}

TEST_F(PositionBarTest, SeekEndsAnOverlapOnTheOtherPlayer)
{
    PlayAt(100, 1.0);
    // PlayAt has set up player 1; making 2 the current one turns player 1 into the song that is
    // fading out.
    Globals::CurrentPlayer = 2;
    Globals::p1Status = true;
    Globals::p2Status = true;
    window->Mixing = true;
    recorder->Take();
    window->SliderFunction(155);
    // The current player gets its full volume first, then the other one is stopped. Its status
    // flag goes too, while player 2 keeps its own.
    EXPECT_EQ(recorder->Take(), QStringLiteral("PlayerVolume(2,200) PlayerStop(1)"));
    EXPECT_FALSE(window->Mixing);
    EXPECT_FALSE(Globals::p1Status);
    EXPECT_TRUE(Globals::p2Status);
    EXPECT_NEAR(window->mp3Player2->Position(), 100.0 * 150 / 301, 0.001);
}

TEST_F(PositionBarTest, MovieIsSoughtOnTheVideoPlayerAlone)
{
    PlayAt(300, 5.0, QStringLiteral("FILM"));
    VideoWin* video = TheVideoWin.Get();
    video->VideoPlayer->SetMovie(Movie::Open(*tonePath));
    Globals::p2Status = true;
    recorder->Take();
    // The seek goes to 150 * 300 / 301 = 149.5 seconds, which the counter cuts to 2:29. Player 1
    // stays at 5, and player 2, marked as running above, is stopped.
    window->SliderFunction(155);
    EXPECT_NEAR(video->VideoPlayer->Position(), 150.0 * 300 / 301, 0.001);
    EXPECT_NEAR(Position(), 5.0, 0.001);
    EXPECT_EQ(recorder->Take(), QStringLiteral("PlayerStop(2)"));
    EXPECT_EQ(window->counter, kNbsp + QStringLiteral("00:02:29"));
    video->Close();
    // With the video window closed nothing is sought and no window opens.
    window->SliderFunction(10);
    EXPECT_FALSE(TheVideoWin.IsOpen());
}

// ---- Pointer handlers ----------------------------------------------------------------------------

TEST_F(PositionBarTest, PressStartsADragOnlyWhilePlayingAndNotOnAPicture)
{
    // An entry in the list isn't enough: Playing is still false, so the press is refused and
    // nothing is stopped.
    AddEntries(1);
    EXPECT_FALSE(window->Newbar_MouseDown(50, 5));
    EXPECT_EQ(recorder->Take(), QString());
    EXPECT_FALSE(window->dragHandle);

    Globals::ResetAll();
    window->PlayListBox->DeleteAllRows();
    PlayAt(100, 1.0, QStringLiteral("PICT"));
    // A picture takes no press: the fade of the song before it under the picture goes on, and
    // no player is stopped.
    window->Fading = 3;
    EXPECT_FALSE(window->Newbar_MouseDown(50, 5));
    EXPECT_FALSE(window->dragHandle);
    EXPECT_EQ(window->Fading, 3);
    EXPECT_EQ(recorder->Take(), QString());

    // The same entry becomes a song, so the type alone makes the difference. Now the press ends
    // the fade and stops the player for the drag, but UserStop stays false because this is no stop
    // by the user.
    Globals::SongType[1] = QStringLiteral("MP3");
    window->Fading = 3;
    EXPECT_TRUE(window->Newbar_MouseDown(50, 5));
    EXPECT_TRUE(window->dragHandle);
    EXPECT_FALSE(window->UserStop);
    EXPECT_EQ(window->Fading, 0);
    EXPECT_EQ(recorder->Take(), QStringLiteral("PlayerStop(1)"));

    Globals::SongType[1] = QStringLiteral("FILM");
    // With a film in the video window the press stops player 0, the number used for the video
    // player.
    window->VideoWinUp = true;
    EXPECT_TRUE(window->Newbar_MouseDown(50, 5));
    EXPECT_EQ(recorder->Take(), QStringLiteral("PlayerStop(0)"));
}

TEST_F(PositionBarTest, DragSeeksWithTheClockOffAndRedrawsTheLamp)
{
    PlayAt(301, 1.0);
    // The clock is set running first, so ModeOff afterwards is the work of the drag.
    window->CounterTimer->SetMode(Timer::ModeMultiple);
    window->dragHandle = true;
    recorder->Take();
    window->Newbar_MouseDrag(155, 5);
    EXPECT_NEAR(Position(), 150.0, 0.001);
    EXPECT_EQ(window->CounterTimer->Mode(), Timer::ModeOff);
    EXPECT_EQ(recorder->Take(), QStringLiteral("PlayerVolume(1,200) LEDswitch(?)"));
    // 150 of 301 seconds is 49.8 percent, cut to 49; the rest is taken as 100 - 49 and so adds up
    // to 100.
    EXPECT_EQ(window->iCurName, QStringLiteral(">> Jump to 49% of song - 51% left"));

    // Paused: the seek happens, the clock is left alone.
    window->PauseMode = true;
    window->CounterTimer->SetMode(Timer::ModeMultiple);
    window->Newbar_MouseDrag(65, 5);
    EXPECT_NEAR(Position(), 60.0, 0.001);
    EXPECT_EQ(window->CounterTimer->Mode(), Timer::ModeMultiple);

    // Both players idle during a drag: no seek, only the lamp.
    Globals::p1Status = false;
    recorder->Take();
    window->Newbar_MouseDrag(200, 5);
    EXPECT_NEAR(Position(), 60.0, 0.001);
    EXPECT_EQ(recorder->Take(), QStringLiteral("LEDswitch(?)"));
}

TEST_F(PositionBarTest, ReleaseSeeksAndPlaysOnAtTheEntrysRate)
{
    PlayAt(301, 1.0);
    Globals::xPitch[1] = 150;
    window->CurName = QStringLiteral("Song 1");
    window->dragHandle = true;
    // A wrong rate on purpose: the release has to set it again from the entry's pitch, 150 / 100 =
    // 1.5.
    window->mp3Player1->SetRate(0.5);
    recorder->Take();
    window->Newbar_MouseUp(155, 5);
    EXPECT_FALSE(window->dragHandle);
    EXPECT_NEAR(Position(), 150.0, 0.001);
    EXPECT_EQ(window->CounterTimer->Mode(), Timer::ModeMultiple);
    EXPECT_DOUBLE_EQ(window->mp3Player1->Rate(), 1.5);
    // The volume is set before the player starts. The help text and the song's name follow,
    // replacing the jump text of the drag.
    EXPECT_EQ(recorder->Take(), QStringLiteral("PlayerVolume(1,200) PlayerPlay(1) HelpAreaUpdate NameFieldUpdate(Song 1)"));
    EXPECT_EQ(Globals::HelpText, QStringLiteral("Drag the slider to move fast within a song or movie"));
    EXPECT_EQ(At(window->Newbar, 150, 5), kHandle1);
}

TEST_F(PositionBarTest, ReleaseAtTheTrimStartRestartsTheFadeInFromNearSilence)
{
    PlayAt(301, 1.0);
    Globals::TrimStart[1] = 20;
    Globals::FadeIn[1] = 3;
    window->dragHandle = true;
    recorder->Take();
    window->Newbar_MouseUp(0, 5);
    EXPECT_NEAR(Position(), 20.0, 0.001);
    // The seek sets the full volume, and the fade-in then lowers it to 1 before PlayerPlay. With
    // the play call any earlier, the start of the song would be heard at full volume. Just the
    // beginning is compared, since the texts restored afterwards don't matter here.
    EXPECT_TRUE(recorder->Take().startsWith(QStringLiteral("PlayerVolume(1,200) PlayerVolume(1,1) PlayerPlay(1)")));
}

TEST_F(PositionBarTest, ReleaseWhilePausedOrIdleOnlyRestoresTheTexts)
{
    PlayAt(301, 1.0);
    window->PauseMode = true;
    window->CurName = QStringLiteral("Song 1");
    Globals::Helptexts = false;
    recorder->Take();
    window->Newbar_MouseUp(155, 5);
    // Paused, the release still seeks and sets the volume, but there is no PlayerPlay. With help
    // texts off there is no HelpAreaUpdate either.
    EXPECT_NEAR(Position(), 150.0, 0.001);
    EXPECT_EQ(recorder->Take(), QStringLiteral("PlayerVolume(1,200) NameFieldUpdate(Song 1)"));

    window->counter = CounterText::kIdle;
    window->dragHandle = true;
    window->Newbar_MouseUp(10, 5);
    EXPECT_TRUE(window->dragHandle); // nothing to seek in: only the name line comes back
    EXPECT_EQ(recorder->Take(), QStringLiteral("NameFieldUpdate(Song 1)"));
}

TEST_F(PositionBarTest, HelpTextComesAndGoesWithThePointer)
{
    window->Newbar_MouseEnter();
    EXPECT_EQ(Globals::HelpText, QStringLiteral("Drag the slider to move fast within a song or movie"));
    window->Newbar_MouseExit();
    EXPECT_EQ(Globals::HelpText, QString());
    // One update for showing the text and one for clearing it. Unlike the volume buttons, leaving
    // the bar doesn't touch the name line.
    EXPECT_EQ(recorder->Take(), QStringLiteral("HelpAreaUpdate HelpAreaUpdate"));
    Globals::Helptexts = false;
    window->Newbar_MouseEnter();
    EXPECT_EQ(recorder->Take(), QString());
}

} // namespace
