// The master volume: the level picture per step, the volume buttons' fine and coarse steps,
// the name-line messages and the volume applied to the movie that plays.
#include "mainwindow/MainWinTestFixture.h"

#include "framework/MoviePlayerControl.h"
#include "framework/Canvas.h"
#include "framework/Graphics.h"
#include "framework/Picture.h"
#include "framework/Timer.h"
#include "mainwindow/MainWinCalls.h"
#include "media/Movie.h"
#include "support/ToneFixtures.h"

namespace {

// The two greys and greens must stay distinct from each other, since FullColumns decides by exact
// colour whether a column comes from the full or the empty level picture.
const QColor kEmpty(90, 90, 90);
const QColor kFull(0, 220, 0);

std::shared_ptr<Picture> Filled(int w, int h, const QColor& color)
{
    auto picture = NewPicture(w, h);
    picture->Graphics().SetForeColor(color);
    picture->Graphics().FillRect(0, 0, w, h);
    return picture;
}

class MasterVolume : public MainWinTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because it provides the window that the lines below fill in.
        // The skin globals are then replaced by flat pictures, so a single pixel is enough to tell
        // which picture was drawn.
        MainWinTest::SetUp();
        Globals::zBg = Filled(359, 254, QColor(0, 0, 200));
        Globals::zVolEmpty = Filled(14, 8, kEmpty);
        Globals::zVolFull = Filled(14, 8, kFull);
        // Each button picture has its own colour: 1 and 3 are the buttons at rest, 2 and 4 the
        // pressed ones. ButtonSteps reads pixel (5, 5) to see which of them the button shows.
        Globals::zVolUp1 = Filled(14, 12, QColor(1, 1, 1));
        Globals::zVolUp2 = Filled(14, 12, QColor(2, 2, 2));
        Globals::zVolDown1 = Filled(14, 14, QColor(3, 3, 3));
        Globals::zVolDown2 = Filled(14, 14, QColor(4, 4, 4));
        Globals::Helptexts = true;
        // 200 is level 5 of 7 and 78 percent (200 / 255 = 78.4, cut off). Tests that set no volume
        // of their own count from here.
        window->Curvolume = 200;
        window->CurName = QStringLiteral("Playlist: <no name>");
    }

    void TearDown() override
    {
        // The modifier override belongs to Keyboard and not to this fixture, so without this call
        // a test that ends with Shift held would pass it on to the next one.
        Keyboard::ClearOverrides();
        MainWinTest::TearDown();
    }

    // How many columns of the level picture show the full picture.
    int FullColumns()
    {
        // Row 4 lies inside the 8 pixel high picture. A column in any third colour fails at once,
        // with its x in the message, so a gap or a badly scaled picture can't pass as a plausible
        // count.
        int full = 0;
        for (int x = 0; x < 14; ++x) {
            const QColor c = window->VolPict->Image()->Pixel(x, 4);
            EXPECT_TRUE(c == kFull || c == kEmpty) << x;
            full += c == kFull;
        }
        return full;
    }

    // Off is an override too: it sets NoModifier instead of removing the override, so a key held
    // on the real keyboard can't change the result.
    void Shift(bool on) { Keyboard::SetModifiersOverride(on ? Qt::ShiftModifier : Qt::NoModifier); }
};

TEST_F(MasterVolume, LevelPicturePerStep)
{
    struct Case {
        double volume;
        int full;
    };
    // The figures fit volume / 36.5 rounded to the nearest level, with two columns per level. 18
    // gives 0.49 and level 0, 19 gives 0.52 and level 1; 200 gives 5.48 and level 5, 201 gives
    // 5.51 and level 6, which is 12 columns.
    const Case cases[] = { { 0, 0 }, { 18, 0 }, { 19, 2 }, { 37, 2 }, { 73, 4 }, { 163.5, 8 },
        { 200, 10 }, { 201, 12 }, { 255, 14 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        window->Curvolume = c.volume;
        window->VolPictShow();
        EXPECT_EQ(FullColumns(), c.full);
        // MemVol keeps the level last drawn, from 0 to 7, which is half the number of full
        // columns.
        EXPECT_EQ(window->MemVol, c.full / 2);
    }
    EXPECT_EQ(recorder->Take(), ""); // a plain redraw reports nothing
}

TEST_F(MasterVolume, ButtonSteps)
{
    struct Case {
        double before;
        bool up;
        bool shift;
        double after;
        const char* message; // "" when none
    };
    // A plain click moves by 1 and a Shift-click by 36.5, held within 0 and 255: 30 - 36.5 ends at
    // 0, while 37 - 36.5 stays at 0.5 and already counts as SILENT. 214 + 36.5 = 250.5 is taken to
    // 255, but 213 + 36.5 = 249.5 is kept. Percentages are cut off, not rounded: 201 / 255 is 78.8
    // and prints 78. At either end a click in that direction gives no message.
    const Case cases[] = {
        { 200, true, false, 201, ">> Fine-adjust master volume: 78%" },
        { 200, false, false, 199, ">> Fine-adjust master volume: 78%" },
        { 163.5, true, false, 165, ">> Fine-adjust master volume: 64%" }, // a whole number either way
        { 0.5, false, false, 0, ">> Fine-adjust master volume: 0%" },
        { 200, false, true, 163.5, ">> Master volume: MEDIUM" },
        { 213, true, true, 249.5, ">> Master volume: HIGHEST" },
        { 214, true, true, 255, ">> Master volume: HIGHEST" },
        { 30, false, true, 0, ">> Master volume: SILENT" },
        { 37, false, true, 0.5, ">> Master volume: SILENT" },
        { 255, true, false, 255, "" },
        { 255, true, true, 255, "" },
        { 0, false, false, 0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.before).arg(c.up ? "up" : "down").toStdString());
        window->Curvolume = c.before;
        // The timer is stopped for each row, so finding it in ModeSingle below proves that this
        // very click started it.
        window->ErrTimer->SetMode(Timer::ModeOff);
        Shift(c.shift);
        Canvas* button = c.up ? window->UpVol : window->DownVol;
        EXPECT_TRUE(c.up ? window->UpVol_MouseDown(3, 3) : window->DownVol_MouseDown(3, 3));
        // 163.5 + 1 = 164.5 lies halfway between two whole numbers, so either neighbour is
        // accepted. Both print as 64 percent, which keeps the expected message the same.
        if (c.before == 163.5)
            EXPECT_TRUE(window->Curvolume == 164 || window->Curvolume == 165);
        else
            EXPECT_DOUBLE_EQ(window->Curvolume, c.after);
        const QString message = QLatin1String(c.message);
        // The click sounds even when the volume is already at its end and no message appears. No
        // PlayerVolume call is expected, because nothing plays in this test.
        EXPECT_EQ(recorder->Take(), message.isEmpty() ? QStringLiteral("PlayClick(2)")
                                                       : QStringLiteral("NameFieldUpdate(%1) PlayClick(2)").arg(message));
        EXPECT_EQ(window->ErrTimer->Mode(), message.isEmpty() ? Timer::ModeOff : Timer::ModeSingle);
        if (!message.isEmpty()) {
            EXPECT_EQ(window->ErrTimer->Period(), 2000);
        }
        // The kind of change is used up by the redraw. If it stayed set, the next plain
        // VolPictShow would repeat the message.
        EXPECT_EQ(window->ChangedVol, QString());
        // Pressed picture while held, the picture at rest after the release.
        EXPECT_EQ(button->Image()->Pixel(5, 5), c.up ? QColor(2, 2, 2) : QColor(4, 4, 4));
        c.up ? window->UpVol_MouseUp(3, 3) : window->DownVol_MouseUp(3, 3);
        EXPECT_EQ(button->Image()->Pixel(5, 5), c.up ? QColor(1, 1, 1) : QColor(3, 3, 3));
    }
}

TEST_F(MasterVolume, DragRepeatsFineStepsOnlyWithoutShift)
{
    Shift(false);
    // The press itself is the first step: 200 becomes 201, and the two drags bring it to 203.
    window->UpVol_MouseDown(0, 0);
    window->UpVol_MouseDrag(0, 0);
    window->UpVol_MouseDrag(40, 40); // wherever the pointer is
    EXPECT_DOUBLE_EQ(window->Curvolume, 203);
    Shift(true);
    window->UpVol_MouseDrag(0, 0);
    window->DownVol_MouseDrag(0, 0);
    EXPECT_DOUBLE_EQ(window->Curvolume, 203);
    window->Curvolume = 255;
    Shift(false);
    // Drops the calls of the earlier steps, so that the check below sees the last drag alone. At
    // full volume a drag is silent, unlike a press, which still clicks.
    recorder->Take();
    window->UpVol_MouseDrag(0, 0);
    EXPECT_DOUBLE_EQ(window->Curvolume, 255);
    EXPECT_EQ(recorder->Take(), "");
}

TEST_F(MasterVolume, FineStepWithinLevelSkipsTheRedraw)
{
    window->VolPictShow(); // level 5
    // A foreign pixel serves as a marker: it survives as long as the picture isn't drawn again. At
    // level 5 the columns 0 to 9 are full, so a redraw turns column 13 back to the empty colour.
    window->VolPict->Image()->SetPixel(13, 0, QColor(9, 9, 9));
    window->Curvolume = 190;
    window->ChangedVol = QStringLiteral("FINE");
    window->VolPictShow(); // still level 5
    EXPECT_EQ(window->VolPict->Image()->Pixel(13, 0), QColor(9, 9, 9));
    EXPECT_EQ(recorder->Take(), "NameFieldUpdate(>> Fine-adjust master volume: 74%)");
    window->ChangedVol = QStringLiteral("UP"); // a coarse change always redraws
    window->VolPictShow();
    EXPECT_EQ(window->VolPict->Image()->Pixel(13, 0), kEmpty);
}

TEST_F(MasterVolume, AppliedToThePlayingEntry)
{
    AddEntries(2);
    Globals::xVol[1] = 80;
    Globals::OpenSkin = QStringLiteral("/skins/dropped");
    window->Playing = true;
    Globals::CurrentPlayer = 1;
    // The entry's own volume scales the master: 201 * 80 / 100 = 160.8, passed on as 160.
    window->Curvolume = 201;
    window->ChangedVol = QStringLiteral("FINE");
    window->VolPictShow();
    EXPECT_EQ(recorder->Take(), "NameFieldUpdate(>> Fine-adjust master volume: 78%) PlayerVolume(1,160)");
    EXPECT_EQ(Globals::OpenSkin, QString()); // a skin drop waiting for its timer is not loaded

    // Only the current player: the other one keeps its fade during an overlap.
    Globals::CurrentSong = 1;
    // CurrentSong counts from 0 and the per-entry arrays from 1, so this is entry 2 with its full
    // 100 percent, and 201 arrives unchanged. Player 1 must get no call.
    Globals::CurrentPlayer = 2;
    window->ChangedVol = QStringLiteral("DOWN");
    window->VolPictShow();
    EXPECT_EQ(recorder->Take(), "NameFieldUpdate(>> Master volume: HIGHER) PlayerVolume(2,201)");

    // Full-screen presets: applied without message, skin drop or message timer.
    Globals::OpenSkin = QStringLiteral("/skins/dropped");
    window->ErrTimer->SetMode(Timer::ModeOff);
    window->ChangedVol = QStringLiteral("DIR");
    window->VolPictShow();
    EXPECT_EQ(recorder->Take(), "PlayerVolume(2,201)");
    EXPECT_EQ(Globals::OpenSkin, QStringLiteral("/skins/dropped"));
    EXPECT_EQ(window->ErrTimer->Mode(), Timer::ModeOff);

    // A clip in the video window gets the master volume whatever its own volume.
    Globals::SongType[2] = QStringLiteral("FILM");
    // With its own 50 percent the entry would get 100; the expected 201 shows that this value is
    // ignored. The video window goes by player number 0.
    Globals::xVol[2] = 50;
    window->VideoWinUp = true;
    window->ChangedVol = QStringLiteral("DIR");
    window->VolPictShow();
    EXPECT_EQ(recorder->Take(), "PlayerVolume(0,201)");

    // Nothing playing: picture and message only.
    window->Playing = false;
    window->ChangedVol = QStringLiteral("UP");
    window->VolPictShow();
    EXPECT_EQ(recorder->Take(), "NameFieldUpdate(>> Master volume: HIGHER)");
}

TEST_F(MasterVolume, KeysAndButtonsReachTheMovie)
{
    ToneFixtures tones;
    auto movie = Movie::Open(tones.Write(ToneFormat::Wav, 440.0, 1.0));
    ASSERT_TRUE(movie);
    // Replaces the recording calls with the real ones, so the volume goes all the way to the
    // movie. From here on the movie's volume is checked instead of the recorder.
    window->SetCalls(std::make_unique<MainWinCalls>(*window));
    AddEntries(1);
    Globals::xVol[1] = 50;
    window->mp3Player1->SetMovie(movie);
    Globals::CurrentPlayer = 1;
    window->Playing = true;

    // A coarse step: 200 + 36.5 = 236.5, and the entry's 50 percent makes 118.25, cut to 118. The
    // fine step after it gives 235.5, rounded to 236 and again 118; the drag to 235 gives 117.5,
    // cut to 117.
    window->Event_KeyDown(QStringLiteral("+")); // 236.5
    EXPECT_EQ(movie->Volume(), 118);
    Shift(false);
    window->DownVol_MouseDown(0, 0); // 236
    EXPECT_EQ(movie->Volume(), 118);
    window->DownVol_MouseDrag(0, 0); // 235
    EXPECT_EQ(movie->Volume(), 117);
    window->Event_KeyDown(QStringLiteral("0"));
    EXPECT_EQ(movie->Volume(), 0);
    // The window belongs to the fixture and outlives this body, so the player lets go of the movie
    // while the tone files still exist.
    window->mp3Player1->SetMovie(nullptr);
}

TEST_F(MasterVolume, PointerHelp)
{
    window->UpVol_MouseMove(1, 1);
    EXPECT_EQ(Globals::HelpText, "Click to increase master soundvolume (Shift-click to adjust in steps)");
    window->UpVol_MouseMove(2, 2); // same prefix: no redraw
    EXPECT_EQ(recorder->Take(), "HelpAreaUpdate");
    window->DownVol_MouseMove(1, 1);
    EXPECT_EQ(Globals::HelpText, "Click to decrease master soundvolume (Shift-click to adjust in steps)");
    window->DownVol_MouseExit();
    EXPECT_EQ(Globals::HelpText, "");
    // The first update comes from moving to the other button, the second from clearing the text on
    // exit. Leaving also puts CurName back on the name line.
    EXPECT_EQ(recorder->Take(), "HelpAreaUpdate HelpAreaUpdate NameFieldUpdate(Playlist: <no name>)");

    window->VolPict_MouseEnter();
    EXPECT_EQ(Globals::HelpText, "Displays the master soundvolume");
    EXPECT_EQ(recorder->Take(), "NameFieldUpdate(>> Current master volume: 78%) HelpAreaUpdate");
    window->VolPict_MouseExit();
    EXPECT_EQ(recorder->Take(), "HelpAreaUpdate NameFieldUpdate(Playlist: <no name>)");

    // Switching help texts off silences the help area alone: the button move records nothing, but
    // the volume message still appears on the name line.
    Globals::Helptexts = false;
    window->UpVol_MouseMove(1, 1);
    window->Curvolume = 255;
    window->VolPict_MouseEnter();
    EXPECT_EQ(recorder->Take(), "NameFieldUpdate(>> Current master volume: 100%)");
}

} // namespace
