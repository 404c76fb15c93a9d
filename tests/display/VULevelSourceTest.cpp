// The VU level source: metering switched on for sound tracks only, and the levels of a movie
// that plays on the offline output.
#include "display/VULevelSource.h"

#include "framework/Exceptions.h"
#include "media/Movie.h"
#include "media/MovieTrack.h"
#include "support/PlaybackRig.h"
#include "support/VideoFixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(VULevelSource, ReadsThePlayingPlayer)
{
    PlaybackRig rig;
    ToneSpec spec;
    spec.seconds = 2;
    spec.amplitude = 0.5;
    spec.rightFrequency = 0; // silent right channel
    auto movie = Movie::Open(rig.tones.Write(ToneFormat::Wav, spec));
    ASSERT_TRUE(movie);
    rig.player1.SetMovie(movie);
    rig.player1.Play();
    rig.Advance(100);
    EXPECT_EQ(VUandEQ::GetVULeft(movie), 0); // metering is off until switched on

    VUandEQ::EnableVU(movie);
    EXPECT_TRUE(movie->Track(1)->SoundLevelMeteringEnabled());
    rig.Advance(100);
    EXPECT_NEAR(VUandEQ::GetVULeft(movie), 128, 6);
    EXPECT_EQ(VUandEQ::GetVURight(movie), 0);

    movie->SetVolume(128); // the levels are those of what is sent to the output
    rig.Advance(100);
    EXPECT_NEAR(VUandEQ::GetVULeft(movie), 64, 6);
    rig.player1.Stop();
    rig.player1.SetMovie(nullptr);
}

TEST(VULevelSource, OnlySoundTracksAreMetered)
{
    PlaybackRig rig;
    const QString clipPath = rig.tones.Folder() + QStringLiteral("/clip.mpg");
    ASSERT_TRUE(VideoFixtures::WriteMpeg1Clip(clipPath, VideoFixtures::Clip {}));
    auto clip = Movie::Open(clipPath);
    ASSERT_TRUE(clip);
    VUandEQ::EnableVU(clip); // a picture-only movie: nothing to switch on, nothing to read
    for (int i = 1; i <= clip->TrackCount(); ++i)
        EXPECT_FALSE(clip->Track(i)->SoundLevelMeteringEnabled()) << i;
    EXPECT_EQ(VUandEQ::GetVULeft(clip), 0);
    EXPECT_EQ(VUandEQ::GetVURight(clip), 0);

    auto mono = Movie::Open(rig.tones.Write(ToneFormat::Mp3, 440.0, 1.0, 44100, 1));
    ASSERT_TRUE(mono);
    VUandEQ::EnableVU(mono);
    ASSERT_TRUE(mono->SoundTrack());
    EXPECT_TRUE(mono->SoundTrack()->SoundLevelMeteringEnabled());
    EXPECT_EQ(VUandEQ::GetVULeft(mono), 0); // not playing: silent
}

TEST(VULevelSource, MissingMovieThrows)
{
    EXPECT_THROW(VUandEQ::EnableVU(nullptr), NilObjectException);
    EXPECT_THROW(VUandEQ::GetVULeft(nullptr), NilObjectException);
    EXPECT_THROW(VUandEQ::GetVURight(nullptr), NilObjectException);
}

} // namespace
