#include "support/Spectrum.h"

#include "media/OfflineSink.h"

#include <cmath>
#include <complex>
#include <cstdlib>
#include <utility>

namespace {

double BesselI0(double x)
{
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 60; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
    }
    return sum;
}

void Fft(std::vector<std::complex<double>>& a)
{
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (size_t length = 2; length <= n; length <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2.0 * M_PI / static_cast<double>(length));
        for (size_t i = 0; i < n; i += length) {
            std::complex<double> w = 1.0;
            for (size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> u = a[i + k], v = a[i + k + length / 2] * w;
                a[i + k] = u + v;
                a[i + k + length / 2] = u - v;
                w *= step;
            }
        }
    }
}

}

std::vector<double> SinkSpectrum(const OfflineSink& sink, int channel, long long from, int size)
{
    constexpr double kBeta = 20.0;
    std::vector<std::complex<double>> a(static_cast<size_t>(size));
    double windowSum = 0.0;
    for (int i = 0; i < size; ++i) {
        const double x = 2.0 * i / (size - 1) - 1.0;
        const double w = BesselI0(kBeta * std::sqrt(std::max(0.0, 1.0 - x * x))) / BesselI0(kBeta);
        windowSum += w;
        a[static_cast<size_t>(i)] = w * sink.Sample(from + i, channel);
    }
    Fft(a);
    std::vector<double> amplitude(static_cast<size_t>(size / 2));
    for (size_t k = 0; k < amplitude.size(); ++k)
        amplitude[k] = 2.0 * std::abs(a[k]) / windowSum;
    return amplitude;
}

SpectrumPeaks PeaksAround(const std::vector<double>& spectrum, int bin, int halfWidth,
    double reference, int lowest)
{
    double tone = 0.0, other = 0.0;
    SpectrumPeaks peaks;
    for (int k = lowest; k < static_cast<int>(spectrum.size()); ++k) {
        const double v = spectrum[static_cast<size_t>(k)];
        if (std::abs(k - bin) <= halfWidth) {
            tone = std::max(tone, v);
        } else if (v > other) {
            other = v;
            peaks.otherBin = k;
        }
    }
    peaks.tone = 20.0 * std::log10(tone / reference + 1e-20);
    peaks.other = 20.0 * std::log10(other / reference + 1e-20);
    return peaks;
}
