#pragma once

#include <memory>

class Movie;

// The VU meters' source of sound levels: switches level metering on for the sound tracks of a
// movie and reads the current level of its left or right channel, 0 (silence or no reading) to
// 255. No state of its own: metering is a setting of each track. A null movie throws
// NilObjectException.
namespace VUandEQ {

// For every track of type "soun" or "m1a ": installs the default equaliser bands (result not
// used) and switches level metering on. Other tracks are left alone.
void EnableVU(const std::shared_ptr<Movie>& movie);
// The level of the movie's sound: read from its first track when that is a sound track, and
// from the first sound track when the first track is of another kind (a clip whose picture
// track comes first). 0 with no tracks, no sound track, or a failed reading.
int GetVULeft(const std::shared_ptr<Movie>& movie);
int GetVURight(const std::shared_ptr<Movie>& movie);

} // namespace VUandEQ
