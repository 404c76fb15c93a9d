// The movie controller: its layout across the screen, the commands its buttons and slider
// write, and what opening and closing it do.
#include "support/PrintQString.h"

#include "framework/BevelButton.h"
#include "framework/ManualClock.h"
#include "framework/RectangleControl.h"
#include "framework/Screen.h"
#include "framework/Slider.h"
#include "framework/StaticText.h"
#include "mainwindow/MainWin.h"
#include "state/Globals.h"
#include "state/SongArrays.h"
#include "video/MovieControl.h"

#include <gtest/gtest.h>

namespace {

// The fixture has one film of 30 seconds, with playback at second 12. The controller and the
// player talk through Globals::newvpp: zero or more is a position to seek to, -1 means nothing is
// asked, and the values below that are button commands.
class MovieControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Globals::ResetAll();
        Screen::SetOverride({ Screen(QRect(0, 0, 1024, 768), QRect(0, 22, 1024, 746), 32) });
        window = std::make_unique<MainWin>();
        ASSERT_TRUE(Globals::AppendSongEntry(Globals::NewSongEntry(QStringLiteral("Clip"),
            QStringLiteral("/v/clip.mpg"), QStringLiteral("FILM"), 30, 0)));
        // CurrentSong counts from 0 while the song arrays count from 1, which is why a later test
        // changes SongDuration[1] for this same entry.
        Globals::CurrentSong = 0;
        Globals::vpp = 12;
    }
    void TearDown() override
    {
        // Some tests close the controller themselves, so there may be none left. One that is open
        // is closed before the main window goes.
        if (MovieControl* control = TheMovieControl.Instance())
            control->Close();
        window.reset();
        Globals::ResetAll();
        Screen::SetOverride({});
    }
    // Opening reads the globals and the pause mode, so a test sets these before calling. After a
    // Close the old pointer is stale and the controller has to be taken from here again.
    MovieControl* Open()
    {
        MovieControl* control = TheMovieControl.Get();
        control->Show();
        return control;
    }

    ManualClock clock;
    ClockScope scope { clock };
    std::unique_ptr<MainWin> window;
};

TEST_F(MovieControlTest, OpensAcrossTheTopOfTheScreenAtThePosition)
{
    // An old command is planted to show that opening clears it. Placing the slider at 12 must not
    // leave a seek to 12 behind either.
    Globals::newvpp = -3;
    MovieControl* control = Open();
    EXPECT_TRUE(Globals::MControlUp);
    EXPECT_EQ(control->Title(), QStringLiteral(" Movie-controller "));
    EXPECT_EQ(control->Left(), 3);
    EXPECT_EQ(control->Top(), 3);
    // From 3, a width of 1019 ends at 1022, two pixels short of the screen's 1024. The slider runs
    // from 232 to 887 and so is 655 wide.
    EXPECT_EQ(control->Width(), 1019);
    EXPECT_EQ(control->Height(), 25);
    // The length box ends 8 pixels from the right edge; the slider ends 132 from it.
    EXPECT_EQ(control->Rectangle2->Left() + control->Rectangle2->Width(), 1019 - 8);
    EXPECT_EQ(control->Dur->Left() + control->Dur->Width(), 1019 - 8);
    EXPECT_EQ(control->Slider1->Left(), 232);
    EXPECT_EQ(control->Slider1->Left() + control->Slider1->Width(), 1019 - 132);
    EXPECT_EQ(control->Slider1->Maximum(), 30);
    EXPECT_EQ(control->Slider1->Value(), 12);
    EXPECT_EQ(Globals::newvpp, -1);            // the opening seek was the program's, not a command
    EXPECT_EQ(control->Dur->Text(), QStringLiteral("00:00:30"));
    EXPECT_EQ(control->Count->Text(), QStringLiteral("00:00:00")); // no video window: position 0
    EXPECT_EQ(control->Lamp(), MovieControl::LampBright());
    EXPECT_FALSE(Globals::ChangeSlider);

    control->Close();
    EXPECT_FALSE(Globals::MControlUp);
    // The lamp takes its colour from the pause mode at the time of opening, so the controller is
    // closed and opened again to see the other one.
    window->PauseMode = true;
    EXPECT_EQ(Open()->Lamp(), MovieControl::LampDim()); // opened while paused
}

TEST_F(MovieControlTest, ButtonsWriteTheirCommands)
{
    const QColor bright = MovieControl::LampBright();
    const QColor dim = MovieControl::LampDim();
    struct Row {
        const char* button;
        bool paused;
        int command; // -1: none written
        QColor lamp;
    };
    // Pause works as a toggle: -3 while running, -6 while paused. Play gives the same -6 when
    // paused and does nothing otherwise.
    const Row rows[] = {
        { "previous", false, -5, dim },
        { "next", false, -4, dim },
        { "stop", false, -2, dim },
        { "pause", false, -3, dim },
        { "pause", true, -6, bright },
        { "play", true, -6, bright },
        { "play", false, -1, QColor(1, 2, 3) }, // nothing at all: the lamp stays as it was
    };
    MovieControl* control = Open();
    for (const Row& row : rows) {
        // Both are reset for each row, since the former press left its command and lamp behind.
        // The colour (1, 2, 3) is neither bright nor dim, so an untouched lamp can be recognised.
        Globals::newvpp = -1;
        window->PauseMode = row.paused;
        control->SetLamp(QColor(1, 2, 3));
        const QString name = QString::fromLatin1(row.button);
        // The button numbers do not follow the order of the table: 3 is pause and 4 is stop. A
        // name that matches none of the four falls through to play.
        BevelButton* button = name == QLatin1String("previous") ? control->BevelButton1
            : name == QLatin1String("next")                    ? control->BevelButton2
            : name == QLatin1String("pause")                   ? control->BevelButton3
            : name == QLatin1String("stop")                    ? control->BevelButton4
                                                               : control->BevelButton5;
        button->Push();
        EXPECT_EQ(Globals::newvpp, row.command) << row.button << " paused " << row.paused;
        EXPECT_EQ(control->Lamp(), row.lamp) << row.button << " paused " << row.paused;
    }
}

TEST_F(MovieControlTest, TheSliderSeeksWhenTheUserMovesItOnly)
{
    MovieControl* control = Open();
    // The flag marks a slider movement as the program's. Without it, following playback to 20
    // would be taken for the user's move and written as a seek to 20.
    Globals::ChangeSlider = true; // the playback tick's refresh
    control->Follow(20, QStringLiteral("00:00:20"));
    Globals::ChangeSlider = false;
    EXPECT_EQ(Globals::newvpp, -1);
    EXPECT_EQ(control->Count->Text(), QStringLiteral("00:00:20"));

    // The same kind of change with the flag off counts as a seek: 25 goes to newvpp and the time
    // text follows at once.
    control->Slider1->SetValue(25); // the user
    EXPECT_EQ(Globals::newvpp, 25);
    EXPECT_EQ(control->Count->Text(), QStringLiteral("00:00:25"));
}

TEST_F(MovieControlTest, AnEntryOfLengthZeroGivesAnEmptySlider)
{
    // The position is set to 0 along with the length, as the fixture's 12 would lie beyond a
    // slider whose maximum is 0.
    Globals::SongDuration[1] = 0;
    Globals::vpp = 0;
    MovieControl* control = Open();
    EXPECT_EQ(control->Slider1->Maximum(), 0);
    EXPECT_EQ(control->Dur->Text(), QStringLiteral("00:00:00"));
}

TEST_F(MovieControlTest, TheMainWindowsTabToggles)
{
    // The first call opens the controller and the second closes it, and the shared flag has to
    // agree with the window both times.
    window->ShowVideoBar();
    EXPECT_TRUE(Globals::MControlUp);
    window->ShowVideoBar();
    EXPECT_FALSE(Globals::MControlUp);
    EXPECT_FALSE(TheMovieControl.IsOpen());
}

} // namespace
