#pragma once

#include <memory>

class Movie;

// The one place where the program changes the sound of a movie that a player holds: its
// volume, balance, bass and treble. No state: every call looks the movie's first track up
// again. A missing movie (or a movie without tracks, for the track settings) throws
// NilObjectException and changes nothing.
namespace QTAudioController {

// Volume of the whole movie: 0 silent, 1 barely audible, 256 unity, up to 510 amplified.
// Passed on unchanged.
void SetMovieVolume(const std::shared_ptr<Movie>& movie, int value);
// Balance of the first track: -128 left .. 0 centred .. 128 right.
void SetBalance(const std::shared_ptr<Movie>& movie, int value);
// Bass and treble of the first track: -256 cut .. 0 unchanged .. 256 boost.
void SetBass(const std::shared_ptr<Movie>& movie, int value);
void SetTreble(const std::shared_ptr<Movie>& movie, int value);

} // namespace QTAudioController
