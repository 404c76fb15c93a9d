/*
 * Checks that QTAudioController hands the volume to the movie itself and balance, bass and treble
 * to the movie's first track, and that each of these calls raises NilObjectException when there is
 * no movie.
 */
#include "support/ToneFixtures.h"

#include "framework/Exceptions.h"
#include "media/Movie.h"
#include "media/MovieTrack.h"
#include "mixer/QTAudioController.h"

#include <gtest/gtest.h>

namespace {

TEST(QTAudioController, SetsTheMovieAndItsFirstTrack)
{
    ToneFixtures tones;
    auto movie = Movie::Open(tones.Write(ToneFormat::Wav, 440.0, 0.5));
    ASSERT_TRUE(movie);
    QTAudioController::SetMovieVolume(movie, 510); // passed on unchanged
    EXPECT_EQ(movie->Volume(), 510);
    QTAudioController::SetMovieVolume(movie, 1);
    EXPECT_EQ(movie->Volume(), 1);
    QTAudioController::SetBalance(movie, -128);
    QTAudioController::SetBass(movie, 256);
    QTAudioController::SetTreble(movie, -100);
    // Tracks count from 1. The values come back exactly as they were set, with no scaling on the
    // way.
    EXPECT_EQ(movie->Track(1)->SoundBalance(), -128);
    EXPECT_EQ(movie->Track(1)->SoundBass(), 256);
    EXPECT_EQ(movie->Track(1)->SoundTreble(), -100);
}

TEST(QTAudioController, MissingMovieRaisesNilObject)
{
    // An empty pointer must end in the exception, not in a dereference.
    const std::shared_ptr<Movie> none;
    EXPECT_THROW(QTAudioController::SetMovieVolume(none, 100), NilObjectException);
    EXPECT_THROW(QTAudioController::SetBalance(none, 0), NilObjectException);
    EXPECT_THROW(QTAudioController::SetBass(none, 0), NilObjectException);
    EXPECT_THROW(QTAudioController::SetTreble(none, 0), NilObjectException);
}

} // namespace
