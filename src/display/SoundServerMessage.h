#pragma once

#include <QString>

struct OutputChange;

// The name line's message about the sound server: that it went away or stopped the sound, or
// that it is back (after sound was lost while it was away, when `soundWasLost`). Short enough
// for the line.
QString SoundServerMessage(const OutputChange& change, bool soundWasLost);
