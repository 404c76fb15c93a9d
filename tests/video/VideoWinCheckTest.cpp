// The presentation check: what stays and what goes when a clip or picture ends, is stopped or
// is about to be replaced, as a table of the cases; and its effects on the main window.
#include "support/PrintQString.h"

#include "framework/ManualClock.h"
#include "framework/Timer.h"
#include "mainwindow/MainWin.h"
#include "media/DisplayFader.h"
#include "state/Globals.h"
#include "state/SongArrays.h"
#include "video/Blanker.h"
#include "video/VideoWin.h"
#include "video/VideoWinCheck.h"

#include <gtest/gtest.h>

namespace {

// One row of the decision table: the situation first, then the six answers expected for it. Rows
// are filled in by position and end in nine bare booleans, three inputs and six results, so a new
// or moved field means changing every row; the compiler won't notice two swapped flags.
struct Case {
    const char* what;
    const char* curType;
    bool playing;
    const char* direction;
    const char* nextType;
    const char* prevType;
    bool fullMovie;
    bool pictFull;
    bool fullScreenDisplay;
    // Expected: video window, controller, blanker closed; fade back (always / with the
    // blanker); pause reset.
    bool video, control, blanker, fade, fadeWithBlanker, pause;
};

// Reading a row: "full-screen picture to audio" has only pictFull set among the inputs, then
// expects the video window and blanker closed, the controller left alone, a fade back only with
// the blanker, and the pause reset. The "going back" row names different types in nextType and
// prevType, so it fails if PREV looks at the wrong one.
const Case kCases[] = {
    { "picture to full-screen movie", "PICT", true, "NEXT", "FILM", "", true, false, false, false, false, false, false, false, false },
    { "picture to full-screen picture", "PICT", true, "NEXT", "PICT", "", false, true, false, false, false, false, false, false, false },
    { "windowed picture to picture", "PICT", true, "NEXT", "PICT", "", false, false, false, true, false, false, false, false, true },
    { "full-screen picture to audio", "PICT", true, "NEXT", "MP3", "", false, true, false, true, false, true, false, true, true },
    { "picture going back to a movie", "PICT", true, "PREV", "MP3", "FILM", true, false, false, false, false, false, false, false, false },
    { "picture stopped", "PICT", false, "", "PICT", "", false, true, false, true, false, true, false, true, true },
    { "movie to full-screen picture", "FILM", true, "NEXT", "PICT", "", true, true, false, false, true, false, false, false, false },
    { "full-screen movie to movie", "FILM", true, "NEXT", "FILM", "", true, false, false, false, true, true, true, false, true },
    { "windowed movie to movie", "FILM", true, "NEXT", "FILM", "", false, false, false, false, false, false, false, false, true },
    { "movie playing on without a direction", "FILM", true, "", "MP3", "", true, false, false, false, true, true, true, false, true },
    { "windowed movie to audio", "FILM", true, "NEXT", "MP3", "", false, false, false, true, true, false, false, false, true },
    { "movie stopped under the audio display", "FILM", false, "", "", "", false, false, true, true, false, false, false, false, true },
    { "full-screen movie stopped under the audio display", "FILM", false, "", "", "", true, false, true, true, true, true, true, false, true },
    { "a row picked directly: no coming type", "FILM", true, "DIR", "PICT", "", false, true, false, false, false, false, false, false, true },
    { "audio", "MP3", true, "NEXT", "FILM", "", true, true, false, false, false, false, false, false, false },
    { "nothing", "", false, "", "", "", true, true, false, false, false, false, false, false, false },
};

TEST(VideoWinCheck, DecidesWhatStaysForTheComingEntry)
{
    // Types and directions are read with letter case ignored: each case again in lower case.
    for (const bool lower : { false, true }) {
        // Lowering leaves empty strings empty, so the rows without a type or direction mean the
        // same in both passes.
        auto text = [lower](const char* s) { return lower ? QString::fromLatin1(s).toLower() : QString::fromLatin1(s); };
        for (const Case& c : kCases) {
            SCOPED_TRACE(lower ? "lower case" : "as written");
            // The coming types and the two full-screen settings reach the decision through
            // Globals, not as arguments, so they must be set before the call. Each row sets all
            // four, which keeps values from the row before out of the result.
            Globals::NextType = text(c.nextType);
            Globals::PrevType = text(c.prevType);
            Globals::FullMovie = c.fullMovie;
            Globals::PictFull = c.pictFull;
            const PresentationCheck check = DecidePresentation(text(c.curType), c.playing, text(c.direction),
                c.fullScreenDisplay);
            // These are EXPECT checks, so one wrong answer doesn't stop the rest of the table; the
            // message names the row and the trace above tells which spelling was in use.
            EXPECT_EQ(check.closeVideoWin, c.video) << c.what;
            EXPECT_EQ(check.closeMovieControl, c.control) << c.what;
            EXPECT_EQ(check.closeBlanker, c.blanker) << c.what;
            EXPECT_EQ(check.fadeBack, c.fade) << c.what;
            EXPECT_EQ(check.fadeBackWithBlanker, c.fadeWithBlanker) << c.what;
            EXPECT_EQ(check.resetPause, c.pause) << c.what;
        }
    }
    // Globals outlive a test within the same process, so the last row's values are cleared for
    // whatever runs next.
    Globals::ResetAll();
}

TEST(VideoWinCheck, TheFullScreenRuleIgnoresLetterCase)
{
    Globals::ResetAll();
    // The entries become indices 0 and 1, which CurrentSong selects below. A failed append ends
    // the test here, before an index could point at nothing.
    ASSERT_TRUE(Globals::AppendSongEntry(Globals::NewSongEntry(QStringLiteral("Clip"), QStringLiteral("/v/clip.mpg"),
        QStringLiteral("film"), 3, 0)));
    ASSERT_TRUE(Globals::AppendSongEntry(Globals::NewSongEntry(QStringLiteral("Picture"), QStringLiteral("/v/p.png"),
        QStringLiteral("Pict"), 3, 0)));
    Globals::FullMovie = true;
    Globals::PictFull = true;
    Globals::CurrentSong = 0;
    EXPECT_TRUE(VideoWin::CurrentIsFullScreen());
    Globals::CurrentSong = 1;
    EXPECT_TRUE(VideoWin::CurrentIsFullScreen());
    // Only the picture setting is turned off while FullMovie stays on, so the false result shows
    // that a picture follows its own setting and not the movie one.
    Globals::PictFull = false;
    EXPECT_FALSE(VideoWin::CurrentIsFullScreen());
    Globals::ResetAll();
}

// Runs the check against a real main window under a hand-driven clock. The clock members are built
// before SetUp runs, so the fader and the window are created with the manual clock already in
// place.
class VideoWinCheckEffects : public ::testing::Test {
protected:
    void SetUp() override
    {
        Globals::ResetAll();
        Globals::mDisp = std::make_shared<DisplayFader>();
        window = std::make_unique<MainWin>();
    }
    void TearDown() override
    {
        // The blanker is closed while the window and Globals still exist; then the window goes,
        // and the shared state is reset last. Instance() can give null when a test never showed a
        // blanker.
        if (Blanker* blanker = TheBlanker.Instance())
            blanker->Close();
        window.reset();
        Globals::ResetAll();
    }

    ManualClock clock;
    ClockScope scope { clock };
    std::unique_ptr<MainWin> window;
};

// Calls the check twice, with an open blanker as the difference that decides the fade: the first
// call resets the pause but leaves the screen black, the second closes the blanker and fades back.
TEST_F(VideoWinCheckEffects, AFullScreenPictureToAudioFadesBackOnlyWithAnOpenBlanker)
{
    Globals::CurType = QStringLiteral("PICT");
    Globals::PictFull = true;
    Globals::Fade2Black = true;
    // Starting from level 0.0 makes the final 1.0 proof that a fade ran to its end.
    Globals::mDisp->SetLevel(0.0);
    window->PauseMode = true;
    window->PauseTimer->SetMode(Timer::ModeMultiple);
    window->VideoWinCheck(); // no blanker: the screen stays black
    EXPECT_TRUE(Globals::Fade2Black);
    EXPECT_FALSE(window->PauseMode);
    EXPECT_EQ(window->PauseTimer->Mode(), Timer::ModeOff);

    TheBlanker.Get()->Show();
    window->VideoWinCheck();
    EXPECT_FALSE(Globals::BlankUp);
    EXPECT_FALSE(Globals::Fade2Black);
    // Time moves only when advanced here; the extra 20 goes past the nominal fade length so that
    // the last step is reached too.
    clock.Advance(Globals::fadeval + 20);
    EXPECT_DOUBLE_EQ(Globals::mDisp->Level(), 1.0);
}

// Pause mode and the blanker are both set up beforehand, so the test would notice either one being
// reset.
TEST_F(VideoWinCheckEffects, AudioEntriesTouchNothing)
{
    Globals::CurType = QStringLiteral("MP3");
    window->PauseMode = true;
    TheBlanker.Get()->Show();
    window->VideoWinCheck();
    EXPECT_TRUE(window->PauseMode);
    EXPECT_TRUE(Globals::BlankUp);
}

} // namespace
