/*
 * Finds a movie's sound tracks, switches their metering on and reads levels from the first of
 * them. EnableVU goes through the whole track list, while GetVULeft and GetVURight each take a
 * fresh reading through Read, so a left and right pair comes from two separate readings.
 */
#include "display/VULevelSource.h"

#include "framework/Exceptions.h"
#include "media/Movie.h"
#include "media/MovieTrack.h"

namespace {

const Movie& Checked(const std::shared_ptr<Movie>& movie)
{
    if (!movie)
        throw NilObjectException(QStringLiteral("VU level source: no movie"));
    return *movie;
}

// The first sound track from index 1, or nullptr.
std::shared_ptr<MovieTrack> FirstSoundTrack(const Movie& movie)
{
    // Track numbers start at 1, so the count itself is a valid index.
    for (int i = 1; i <= movie.TrackCount(); ++i) {
        auto track = movie.Track(i);
        if (track && track->IsSound())
            return track;
    }
    return nullptr;
}

// Both levels of one reading; 0 and 0 when nothing could be read.
void Read(const std::shared_ptr<Movie>& movie, int& left, int& right)
{
    left = 0;
    right = 0;
    auto track = FirstSoundTrack(Checked(movie));
    if (!track)
        return;
    int channels = 0;
    int l = 0;
    int r = 0;
    track->SoundLevelMeterInfo(channels, l, r);
    // The outputs are still 0 here; values from a failed reading stay in the locals and never
    // reach the caller.
    if (track->LastError() != 0)
        return;
    left = l;
    right = r;
}

} // namespace

namespace VUandEQ {

void EnableVU(const std::shared_ptr<Movie>& movie)
{
    const Movie& m = Checked(movie);
    for (int i = 1; i <= m.TrackCount(); ++i) {
        auto track = m.Track(i);
        if (!track || !track->IsSound())
            continue;
        track->SoundSetDefaultEqualizerBands();
        track->SetSoundLevelMeteringEnabled(true);
    }
}

int GetVULeft(const std::shared_ptr<Movie>& movie)
{
    int left = 0;
    int right = 0;
    Read(movie, left, right);
    return left;
}

int GetVURight(const std::shared_ptr<Movie>& movie)
{
    int left = 0;
    int right = 0;
    Read(movie, left, right);
    return right;
}

} // namespace VUandEQ
