#pragma once

#include <QString>

// What the benchmarks share: the song they play and the processor time they measure.

// Writes to `path` a stereo song of `seconds` whose level rises and falls the way music does
// (chords over pink noise, in beats of about half a second), 44.1 kHz, 320 kbps MP3: dense
// enough to keep the encoder and the decoder busy. False when ffmpeg fails.
bool WriteBenchSong(const QString& path, int seconds);

// User plus system processor seconds of this process so far, all its threads.
double ProcessCpuSeconds();
