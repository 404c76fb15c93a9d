#include "framework/MoviePlayerControl.h"

#include "framework/Graphics.h"
#include "framework/ManualClock.h"
#include "framework/Window.h"
#include "media/AudioEngine.h"
#include "media/Movie.h"
#include "media/MoviePlayer.h"

#include "support/ToneFixtures.h"
#include "support/VideoFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using VideoFixtures::ColoursClose;
using VideoFixtures::MeanColour;

class MoviePlayerControlTest : public ::testing::Test {
protected:
    MoviePlayerControlTest()
    {
        control->OnPlay = [this] { events += "P"; };
        control->OnStop = [this] { events += "S"; };
    }

    // What the window draws for the control.
    QImage Drawn()
    {
        QImage content(window.Width(), window.Height(), QImage::Format_RGB32);
        content.fill(Qt::white);
        Graphics g(&content);
        control->Draw(g);
        return content.copy(control->Bounds());
    }

    ManualClock clock;
    ClockScope scope { clock };
    OfflineAudioScope audio { clock };
    ToneFixtures tones;
    QTemporaryDir dir;
    Window window;
    MoviePlayerControl* control { new MoviePlayerControl(&window, 10, 5, 64, 48) };
    QString events;
};

TEST_F(MoviePlayerControlTest, RaisesPlayAndStop)
{
    control->SetMovie(Movie::Open(tones.Write(ToneFormat::Wav, 440.0, 0.5)));
    EXPECT_FALSE(control->IsPlaying());
    control->Stop(); // not playing: no event
    EXPECT_EQ(events, "");
    control->Play();
    EXPECT_EQ(events, "P");
    EXPECT_TRUE(control->IsPlaying());
    control->Stop(); // raised inside the call
    EXPECT_EQ(events, "PS");
    EXPECT_FALSE(control->IsPlaying());

    control->Play();
    clock.Advance(1000); // the end of the movie
    EXPECT_EQ(events, "PSPS");

    control->SetPosition(0.1);
    control->Play();
    control->SetMovie(nullptr); // releasing the movie raises nothing
    clock.Advance(1000);
    EXPECT_EQ(events, "PSPSP");
    EXPECT_FALSE(control->Movie());
}

TEST_F(MoviePlayerControlTest, PositionAndRateReachThePlayer)
{
    control->SetMovie(Movie::Open(tones.Write(ToneFormat::Wav, 440.0, 2.0)));
    control->SetRate(2.0);
    EXPECT_DOUBLE_EQ(control->Rate(), 2.0);
    control->SetPosition(0.5);
    control->Play();
    clock.Advance(250);
    EXPECT_NEAR(control->Position(), 1.0, 0.02);
    EXPECT_NEAR(control->Player().Position(), 1.0, 0.02);
}

TEST_F(MoviePlayerControlTest, ShowsTheFrameOfThePosition)
{
    const QString clip = dir.filePath("rb.mpg");
    VideoFixtures::Clip spec;
    spec.colours = { QColor(220, 20, 20), QColor(20, 20, 220) };
    ASSERT_TRUE(VideoFixtures::WriteMpeg1Clip(clip, spec));

    // A sound-only player draws nothing.
    control->SetMovie(Movie::Open(tones.Write(ToneFormat::Wav, 440.0, 0.5)));
    EXPECT_TRUE(ColoursClose(MeanColour(Drawn()), Qt::white, 0));

    control->SetMovie(Movie::Open(clip));
    EXPECT_TRUE(ColoursClose(MeanColour(Drawn()), QColor(220, 20, 20)));
    control->Play();
    clock.Advance(1300);
    EXPECT_TRUE(ColoursClose(MeanColour(Drawn()), QColor(20, 20, 220)));
    EXPECT_EQ(control->CurrentFrame().size(), QSize(64, 48));

    // Frames are scaled to the control.
    control->SetBounds(0, 0, 32, 20);
    EXPECT_EQ(control->CurrentFrame().size(), QSize(32, 20));
    EXPECT_TRUE(ColoursClose(MeanColour(Drawn()), QColor(20, 20, 220)));
}

TEST_F(MoviePlayerControlTest, AStopHandlerMayDeleteTheControl)
{
    control->SetMovie(Movie::Open(tones.Write(ToneFormat::Wav, 440.0, 0.5)));
    control->OnStop = [this] {
        events += "S";
        delete control;
        control = nullptr;
    };
    control->Play();
    clock.Advance(1000);
    EXPECT_EQ(events, "PS");
    EXPECT_EQ(control, nullptr);
}

} // namespace
