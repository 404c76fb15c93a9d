#pragma once

#include <QByteArray>
#include <vector>

// Sounds as 44.1 kHz 16-bit mono WAV files.
namespace Sounds {

constexpr int SampleRate = 44100;

QByteArray Wav(const std::vector<float>& samples); // samples in -1..1
QByteArray ReleaseClick();  // short, bright
QByteArray PressClick();    // a little lower and fuller
QByteArray Alert();         // two soft sine notes

}
