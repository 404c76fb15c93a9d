/*
 * Drives a VideoFrameSource from a MoviePlayer under a hand-stepped clock and checks which picture
 * it holds and how often it reports one. The fixture writes a clip of three plain colours; a test
 * sets a movie, calls Sync, and compares the mean colour of the current frame as the clock moves
 * on. Sound without a picture, a still picture, no movie at all and a handler that destroys its
 * source are covered as well.
 */
#include "media/VideoFrameSource.h"

#include "framework/ManualClock.h"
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

const QColor kRed(220, 20, 20);
const QColor kGreen(20, 200, 20);
const QColor kBlue(20, 20, 220);

class VideoFrameSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_clip = m_dir.filePath("rgb.mpg");
        VideoFixtures::Clip clip;
        clip.colours = { kRed, kGreen, kBlue };
        ASSERT_TRUE(VideoFixtures::WriteMpeg1Clip(m_clip, clip));
        source.FrameChanged = [this](const QImage&) { ++frames; };
    }

    bool Shows(const QColor& colour) const
    {
        return ColoursClose(MeanColour(source.CurrentFrame()), colour);
    }

    QTemporaryDir m_dir;
    QString m_clip;
    // Members are destroyed in reverse order, so the source goes before the player it refers to,
    // and both scopes go before the clock they were given. Keep this order when adding members.
    ManualClock clock;
    ClockScope scope { clock };
    OfflineAudioScope audio { clock };
    MoviePlayer player;
    VideoFrameSource source { player };
    int frames { 0 };
};

TEST_F(VideoFrameSourceTest, FramesFollowThePlayingPosition)
{
    player.SetMovie(Movie::Open(m_clip));
    source.Sync();
    ASSERT_TRUE(source.HasVideo());
    EXPECT_TRUE(Shows(kRed));
    EXPECT_EQ(source.CurrentFrame().size(), QSize(64, 48));
    EXPECT_EQ(frames, 1);

    player.Play();
    source.Sync();
    // 1.2 s at 25 frames a second makes 30 reports, on top of the one from the first Sync.
    clock.Advance(1200);
    EXPECT_TRUE(Shows(kGreen));
    // One report per new frame (25 a second), not one per look at the position.
    EXPECT_NEAR(frames, 1 + 30, 3);
    clock.Advance(1000);
    EXPECT_TRUE(Shows(kBlue));

    // Stopped and sought: the frame follows the seek at once.
    player.Stop();
    player.SetPosition(0.5);
    source.Sync();
    EXPECT_TRUE(Shows(kRed));
    // Counted only after the seek, which may itself have reported a frame.
    const int seen = frames;
    clock.Advance(1000); // stopped: nothing changes
    EXPECT_EQ(frames, seen);
    EXPECT_TRUE(Shows(kRed));
}

TEST_F(VideoFrameSourceTest, FollowsTheMovieOfThePlayer)
{
    ToneFixtures tones;
    player.SetMovie(Movie::Open(tones.Write(ToneFormat::Wav, 440.0, 0.5)));
    source.Sync();
    EXPECT_FALSE(source.HasVideo());
    EXPECT_TRUE(source.CurrentFrame().isNull());
    // No picture was shown before, so there is no loss of one to report either.
    EXPECT_EQ(frames, 0);

    const QString picture = m_dir.filePath("still.png");
    ASSERT_TRUE(VideoFixtures::WritePicture(picture, QSize(30, 20), kBlue, "PNG"));
    player.SetMovie(Movie::Open(picture));
    source.SetOutputSize(QSize(60, 40));
    source.Sync();
    // A still picture is decoded on the worker and arrives at the clock's next step.
    EXPECT_TRUE(source.HasVideo());
    EXPECT_TRUE(source.PicturePending());
    EXPECT_TRUE(source.CurrentFrame().isNull());
    // A step of 0 ms moves no time but still delivers the decoded picture.
    clock.Advance(0);
    EXPECT_FALSE(source.PicturePending());
    EXPECT_TRUE(Shows(kBlue));
    // The 30 by 20 picture fills the output size, which doubles both its sides.
    EXPECT_EQ(source.CurrentFrame().size(), QSize(60, 40));

    player.SetMovie(nullptr);
    // Taken after SetMovie, so the one extra report must come from Sync.
    const int seen = frames;
    source.Sync();
    EXPECT_FALSE(source.HasVideo());
    EXPECT_TRUE(source.CurrentFrame().isNull());
    EXPECT_EQ(frames, seen + 1); // told that the picture is gone
}

TEST_F(VideoFrameSourceTest, AHandlerMayDeleteTheSource)
{
    auto owned = std::make_unique<VideoFrameSource>(player);
    // The source is destroyed while its own Sync is still running, so Sync must not touch a member
    // once the handler has returned.
    owned->FrameChanged = [&owned](const QImage&) { owned.reset(); };
    player.SetMovie(Movie::Open(m_clip));
    owned->Sync();
    EXPECT_FALSE(owned);
}

} // namespace
