#pragma once

class OfflineSink;

// Amplitude of a sine of `frequency` in frames [from, to) of one channel of what the offline
// output rendered (Goertzel, no window): 0.5 for a full-length sine of peak 0.5.
double SinkToneAmplitude(const OfflineSink& sink, double frequency, long long from, long long to, int channel = 0);
