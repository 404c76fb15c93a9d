#pragma once

#include "support/ProgramRunner.h"

#include <string>
#include <utility>
#include <vector>

// What the test sink played, read as the two test tones: a low one (440 Hz) and a high one
// (1 kHz), in windows of 250 ms.
constexpr double kLowTone = 440.0;
constexpr double kHighTone = 1000.0;
constexpr int kWindow = SinkRecorder::kRate / 4; // 250 ms
constexpr double kWindowSeconds = 0.25;
// A tone counts as playing above this amplitude; the songs play at about 0.38 (volume 200 of
// 255, tones of amplitude 0.5), silence and the other tone's leakage stay far below 0.01.
constexpr double kHeard = 0.05;

// One letter for each 250 ms of the recording: '.' silence, 'A' the low tone alone, 'B' both,
// 'C' the high tone alone. `levels` (when given) gets the amplitudes, for messages.
std::string Phases(const std::vector<float>& mono, std::string* levels = nullptr);

// The phases as runs of one letter with their lengths, silence left out, and single stray
// windows inside a longer run (a dropout on a loaded machine) folded into it.
std::vector<std::pair<char, int>> Runs(const std::string& phases);

// "A12 B3 C20 " for messages.
std::string RunText(const std::vector<std::pair<char, int>>& runs);
