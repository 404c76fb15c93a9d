/*
 * Checks that the movie, and for tone and balance its first track, exists, then hands the value on
 * as given.
 */
#include "mixer/QTAudioController.h"

#include "framework/Exceptions.h"
#include "media/Movie.h"
#include "media/MovieTrack.h"

namespace {

std::shared_ptr<MovieTrack> FirstTrack(const std::shared_ptr<Movie>& movie)
{
    if (!movie)
        throw NilObjectException(QStringLiteral("no movie"));
    auto track = movie->Track(1);
    if (!track)
        throw NilObjectException(QStringLiteral("the movie has no track"));
    // The result is never null, so callers use it directly; a missing movie or track throws before
    // any setter runs.
    return track;
}

} // namespace

namespace QTAudioController {

void SetMovieVolume(const std::shared_ptr<Movie>& movie, int value)
{
    // Volume belongs to the movie itself, so no track is looked up and a movie without tracks is
    // accepted.
    if (!movie)
        throw NilObjectException(QStringLiteral("no movie"));
    movie->SetVolume(value);
}

void SetBalance(const std::shared_ptr<Movie>& movie, int value)
{
    FirstTrack(movie)->SetSoundBalance(value);
}

void SetBass(const std::shared_ptr<Movie>& movie, int value)
{
    FirstTrack(movie)->SetSoundBass(value);
}

void SetTreble(const std::shared_ptr<Movie>& movie, int value)
{
    FirstTrack(movie)->SetSoundTreble(value);
}

} // namespace QTAudioController
