// The counter: elapsed and remaining time within the trims, its guard, the press that
// switches it, the full-screen read-outs, and the read-outs' pointer help.
#include "display/CounterText.h"
#include "mainwindow/MainWinTestFixture.h"

#include "display/MeterPanels.h"
#include "framework/Canvas.h"
#include "framework/MoviePlayerControl.h"
#include "framework/Canvas.h"
#include "framework/Graphics.h"
#include "framework/Picture.h"
#include "media/Movie.h"
#include "support/ToneFixtures.h"

#include <utility>

namespace {

// Gives the list one entry and player 1 a real movie. The tests set the position and the Playing
// flag by hand, so the readings do not depend on sound being played.
class Counter : public MainWinTest {
protected:
    void SetUp() override
    {
        MainWinTest::SetUp();
        // A long, small tone to place the player on.
        static ToneFixtures tones; // one file for every test of the program
        // Static, so the tone is written by the first test and reused by the later ones.
        static const QString path = tones.Write(ToneFormat::Wav, 440.0, 110.0, 8000, 1, 0.1);
        movie = Movie::Open(path);
        // A failed assertion leaves this function at once, so no null movie reaches the player.
        ASSERT_TRUE(movie);
        AddEntries(1);
        window->mp3Player1->SetMovie(movie);
        Globals::CurrentPlayer = 1;
    }

    void TearDown() override
    {
        MeterPanels::ClearFullScreen();
        // The player lets go of the movie before the base fixture takes the window down.
        window->mp3Player1->SetMovie(nullptr);
        MainWinTest::TearDown();
    }

    // Fills in entry 1, in seconds. Both trims are positions counted from the start of the song:
    // 10 and 100 leave 90 seconds to play.
    void Entry(int length, int trimStart, int trimEnd)
    {
        Globals::SongDuration[1] = length;
        Globals::TrimStart[1] = trimStart;
        Globals::TrimEnd[1] = trimEnd;
    }

    std::shared_ptr<Movie> movie;
};

TEST_F(Counter, ElapsedAndRemainingWithinTrims)
{
    struct Case {
        int length, trimStart, trimEnd, position;
        const char* elapsed;
        const char* remaining;
    };
    // Trims 10 and 100 at position 40 give 40 - 10 = 30 elapsed and 100 - 40 = 60 remaining.
    // Position 100 still counts as inside, with the full 90 elapsed, while 5 and 105 lie outside
    // and read zero both ways. The leading no-break space takes the place of the minus sign. The
    // escape reads exactly four digits, so the 00 after it belongs to the time.
    const Case cases[] = {
        { 180, 0, 180, 65, "\u00A000:01:05", "-00:01:55" },
        { 180, 0, 180, 0, "\u00A000:00:00", "-00:03:00" },
        { 180, 10, 100, 5, "\u00A000:00:00", "-00:00:00" },
        { 180, 10, 100, 40, "\u00A000:00:30", "-00:01:00" },
        { 180, 10, 100, 100, "\u00A000:01:30", "-00:00:00" },
        { 180, 10, 100, 105, "\u00A000:00:00", "-00:00:00" },
        { 60, 0, 100, 65, "\u00A000:01:05", "\u00A0--:--:--" }, // remaining past the length: negative
        { 400000, 0, 400000, 65, "\u00A000:01:05", "\u00A0--:--:--" }, // 111 hours left
    };
    window->Playing = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        Entry(c.length, c.trimStart, c.trimEnd);
        window->mp3Player1->SetPosition(c.position);
        window->ReverseCounter = false;
        window->QuickUpdateCounter();
        EXPECT_EQ(window->counter, QString::fromUtf8(c.elapsed));
        window->ReverseCounter = true;
        window->QuickUpdateCounter();
        EXPECT_EQ(window->counter, QString::fromUtf8(c.remaining));
    }
    window->Playing = false;
    // Once stopped, the idle text shows even though the remaining mode is still on.
    window->QuickUpdateCounter();
    EXPECT_EQ(window->counter, CounterText::kIdle);
}

TEST_F(Counter, NewTimeTextStartsTheSecond)
{
    Entry(180, 0, 180);
    window->Playing = true;
    window->mp3Player1->SetPosition(65.4);
    window->QuickUpdateCounter();
    // The remembered text has neither the leading space nor the sign, just the digits.
    EXPECT_EQ(window->memcount, "00:01:05");
    EXPECT_DOUBLE_EQ(window->xcount, 1.0);
    // Moved off 1.0 so that a restart of the second can be seen.
    window->xcount = 0.25;
    window->mp3Player1->SetPosition(65.9);
    window->QuickUpdateCounter();
    EXPECT_DOUBLE_EQ(window->xcount, 0.25); // same second
    window->ReverseCounter = true;         // switching modes changes the text
    window->QuickUpdateCounter();
    EXPECT_DOUBLE_EQ(window->xcount, 1.0);
    // Counted from the whole second: 180 - 65 = 115, which is 1:55, although the player stands at
    // 65.9.
    EXPECT_EQ(window->memcount, "00:01:55");

    window->xcount = 0.5;
    window->Playing = false; // stopped: memcount and xcount stay
    window->QuickUpdateCounter();
    EXPECT_EQ(window->memcount, "00:01:55");
    EXPECT_DOUBLE_EQ(window->xcount, 0.5);
}

TEST_F(Counter, UnchangedTimeIsNotDrawnAgain)
{
    Entry(180, 0, 180);
    window->Playing = true;
    // Qt gives an image a new cache key when its contents change, so an equal key means nothing
    // was drawn in between. Going through as_const keeps the reading on the const accessor.
    const auto drawn = [this] { return std::as_const(*window->Count->Image()).Image().cacheKey(); };
    window->mp3Player1->SetPosition(65.2);
    window->QuickUpdateCounter();
    const qint64 first = drawn();
    window->mp3Player1->SetPosition(65.7); // ticks within one second show the same text
    window->QuickUpdateCounter();
    EXPECT_EQ(drawn(), first);
    // The text goes from 65 to 66 seconds, so a new drawing is due.
    window->mp3Player1->SetPosition(66.1);
    window->QuickUpdateCounter();
    EXPECT_NE(drawn(), first);
}

TEST_F(Counter, PictureWithoutVideoWindowUsesTheAudioPlayer)
{
    Entry(180, 0, 180);
    // The entry is a picture, but no video window is open to take a time from, so the 12 seconds
    // have to come from mp3Player1.
    Globals::SongType[1] = QStringLiteral("PICT");
    window->Playing = true;
    window->mp3Player1->SetPosition(12);
    window->QuickUpdateCounter();
    EXPECT_EQ(window->counter, QStringLiteral("\u00A000:00:12"));
}

TEST_F(Counter, DrawnInTheSkinColours)
{
    // A plain blue background that matches neither the text nor the shadow colour, so each pixel
    // can be put in one group.
    auto bg = NewPicture(359, 254);
    bg->Graphics().SetForeColor(QColor(0, 0, 200));
    bg->Graphics().FillRect(0, 0, 359, 254);
    Globals::zBg = bg;
    Globals::Textcol = QColor(255, 255, 0);
    Globals::ShadowCol = QColor(0, 0, 0);
    window->QuickUpdateCounter();
    const auto image = window->Count->Image();
    ASSERT_TRUE(image);
    int text = 0, shadow = 0, other = 0;
    for (int y = 0; y < image->Height(); ++y) {
        for (int x = 0; x < image->Width(); ++x) {
            const QColor c = image->Pixel(x, y);
            // A comparison adds 1 when true and 0 when false.
            text += c == Globals::Textcol;
            shadow += c == Globals::ShadowCol;
            other += c != Globals::Textcol && c != Globals::ShadowCol && c != QColor(0, 0, 200);
        }
    }
    EXPECT_GT(text, 10);
    EXPECT_GT(shadow, 0);
    // No blended colours at all: the characters are drawn without smoothed edges.
    EXPECT_EQ(other, 0);
}

TEST_F(Counter, PressSwitchesOnlyWhenATimeIsShown)
{
    window->counter = CounterText::kIdle;
    // The press is accepted and clicks in both cases; with the idle text there is just no mode to
    // switch.
    EXPECT_TRUE(window->Count_MouseDown(1, 1));
    EXPECT_FALSE(window->ReverseCounter);
    // Take also empties the record, so the next check sees the second press alone.
    EXPECT_EQ(recorder->Take(), "PlayClick(2)");
    window->counter = QStringLiteral("\u00A000:01:05");
    EXPECT_TRUE(window->Count_MouseDown(1, 1));
    EXPECT_TRUE(window->ReverseCounter);
    EXPECT_EQ(recorder->Take(), "PlayClick(2) QuickUpdateCounter");
}

TEST_F(Counter, FullScreenReadouts)
{
    QStringList shown;
    auto& full = MeterPanels::FullScreenMeters();
    // Both functions here refer to lists local to this test; the fixture's ClearFullScreen takes
    // them off the meters.
    full.ShowLED = [&](const QString& readout, const QString& text, const QColor& lit,
                       const QColor& unlit, int style) {
        EXPECT_EQ(lit, QColor(0, 255, 0));
        EXPECT_EQ(unlit, QColor(0, 50, 0));
        EXPECT_EQ(style, 1);
        shown << readout + QLatin1Char('=') + text;
    };
    QStringList idle;
    full.ShowIdle = [&](const QString& readout) { idle << readout; };
    Entry(180, 10, 100);
    Globals::TotalLength = QStringLiteral("01:02:03");
    // The song length is shown from this text in the list's first row, not worked out from the
    // entry's seconds.
    window->PlayListBox->SetCell(0, 2, QStringLiteral("00:03:00"));
    window->counter = QStringLiteral(" 00:00:01");
    window->SetFullScreen(true);
    window->Playing = true;
    // Full screen has a read-out for each time, so this mode must not hide the elapsed one.
    window->ReverseCounter = true;
    window->mp3Player1->SetPosition(40);
    window->QuickUpdateCounter();
    // The trims 10 and 100 apply here too: 40 - 10 = 30 and 100 - 40 = 60, written without sign or
    // leading space.
    EXPECT_EQ(shown.join(QLatin1Char(' ')),
        "ElapsedCounter=00:00:30 RemainCounter=00:01:00 SongLen=00:03:00 TotalLen=01:02:03");
    EXPECT_EQ(window->counter, " 00:00:01"); // the hidden main counter keeps its text

    shown.clear();
    window->Playing = false;
    window->QuickUpdateCounter();
    EXPECT_TRUE(shown.isEmpty());
    // Nothing plays: the read-outs of the song read idle, the list's length stays.
    EXPECT_EQ(idle, (QStringList { "ElapsedCounter", "RemainCounter", "SongLen" }));
    EXPECT_EQ(window->counter, " 00:00:01");
    window->SetFullScreen(false);
}

TEST_F(Counter, PointerHelp)
{
    // Holds pointers to members, so one loop can run the same checks on three controls.
    struct Case {
        const char* name;
        void (MainWin::*enter)();
        void (MainWin::*exit)();
        bool MainWin::*flag;
        const char* help;
        bool exitEmptiesWithHelpOff;
    };
    const Case cases[] = {
        { "Count", &MainWin::Count_MouseEnter, &MainWin::Count_MouseExit, &MainWin::OverCounter,
            "Click to switch between elapsed/remaining time of a song being played", false },
        { "NameField", &MainWin::NameField_MouseEnter, &MainWin::NameField_MouseExit, &MainWin::OverTitle,
            "Click to display additional information about playlist/song", true },
        { "GreenLED", &MainWin::GreenLED_MouseEnter, &MainWin::GreenLED_MouseExit, &MainWin::OverLED,
            "Indicator for playback status", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Globals::Helptexts = true;
        (window.get()->*c.enter)();
        EXPECT_TRUE(window.get()->*c.flag);
        EXPECT_EQ(Globals::HelpText, QLatin1String(c.help));
        (window.get()->*c.exit)();
        EXPECT_FALSE(window.get()->*c.flag);
        EXPECT_EQ(Globals::HelpText, "");
        // One update came from entering and one from leaving.
        EXPECT_EQ(recorder->Take(), "HelpAreaUpdate HelpAreaUpdate");

        Globals::Helptexts = false;
        // A marker text, to show whether a handler touches the help while it is switched off.
        Globals::HelpText = QStringLiteral("kept");
        (window.get()->*c.enter)();
        // The flag follows the pointer even with help texts off.
        EXPECT_TRUE(window.get()->*c.flag);
        EXPECT_EQ(Globals::HelpText, "kept");
        (window.get()->*c.exit)();
        // Leaving the counter keeps the marker, while the other two empty the text and update the
        // area even with help off.
        EXPECT_EQ(Globals::HelpText, c.exitEmptiesWithHelpOff ? "" : "kept");
        EXPECT_EQ(recorder->Take(), c.exitEmptiesWithHelpOff ? "HelpAreaUpdate" : "");
    }
    Globals::Helptexts = true;
    // With this picture set, the lamp's help gains its second half; the loop above ran without it.
    Globals::zAct1off = NewPicture(4, 4);
    window->GreenLED_MouseEnter();
    EXPECT_EQ(Globals::HelpText, "Indicator for playback status - Click to change mode");
}

} // namespace
