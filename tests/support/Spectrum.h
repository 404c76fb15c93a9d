#pragma once

#include <vector>

class OfflineSink;

// Amplitude spectrum of `size` frames (a power of two) of one channel of what the offline
// output rendered, from frame `from`: Kaiser-windowed (side lobes far below 150 dB, main lobe
// about 7 bins either side), scaled so that a sine of peak A reads A at its bin. Bin k is
// k * sample rate / size Hz.
std::vector<double> SinkSpectrum(const OfflineSink& sink, int channel, long long from, int size);

// The strongest bin of `spectrum` within `halfWidth` bins of `bin`, and the strongest one
// outside that range (bins below `lowest` left out), in dB relative to `reference`.
struct SpectrumPeaks {
    double tone { -400.0 };
    double other { -400.0 };
    int otherBin { -1 };
};
SpectrumPeaks PeaksAround(const std::vector<double>& spectrum, int bin, int halfWidth,
    double reference, int lowest = 8);

// THD+N of a sine of `frequency` in `frames` frames of one channel from frame `from`, in dB:
// everything but the best-fitting sine of that frequency (and any offset), relative to that
// sine, in power. A pure sine in float reads about -150 dB.
double SinkThdN(const OfflineSink& sink, int channel, long long from, int frames, double frequency);
