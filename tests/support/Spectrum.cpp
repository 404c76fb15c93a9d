/*
 * Judges rendered audio in two independent ways. The spectrum path windows a stretch of frames,
 * transforms it and scales the bins, and PeaksAround then splits those bins into the tone and
 * everything else. The distortion path stays in the time domain: it fits a sine and an offset to
 * the samples and compares what is left over with the fitted sine.
 */
#include "support/Spectrum.h"

#include "media/OfflineSink.h"

#include <cmath>
#include <complex>
#include <cstdlib>
#include <utility>

namespace {

// Power series of the modified Bessel function of order 0, each term made from the one before. For
// x = 20 the factor is (10 / k) squared, so terms shrink once k passes 10 and are negligible long
// before 60.
double BesselI0(double x)
{
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 60; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
    }
    return sum;
}

// In-place radix-2 transform; the halving and doubling steps work only for a power-of-two length.
void Fft(std::vector<std::complex<double>>& a)
{
    const size_t n = a.size();
    // Puts the elements in bit-reversed order, j being i with its bits mirrored: for n = 8, index
    // 1 swaps with 4 and 3 with 6. Testing i < j swaps each pair once; a second swap would undo
    // the first.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    // Joins neighbouring transforms of half the length into one of `length`, doubling until the
    // whole array is covered.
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
        // Maps the frames onto -1 to 1, so the window peaks in the middle; size must be at least
        // 2. The clamp below guards the square root against rounding at both ends.
        const double x = 2.0 * i / (size - 1) - 1.0;
        const double w = BesselI0(kBeta * std::sqrt(std::max(0.0, 1.0 - x * x))) / BesselI0(kBeta);
        windowSum += w;
        a[static_cast<size_t>(i)] = w * sink.Sample(from + i, channel);
    }
    Fft(a);
    std::vector<double> amplitude(static_cast<size_t>(size / 2));
    // Dividing by the window's sum undoes its attenuation, and the factor 2 adds the half of a
    // real sine that lies in the mirrored upper bins, which are dropped.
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
        // Both ends count as tone: bin 100 with halfWidth 10 takes 90 to 110. Bins below `lowest`
        // are never looked at, even when they fall in this range.
        if (std::abs(k - bin) <= halfWidth) {
            tone = std::max(tone, v);
        } else if (v > other) {
            other = v;
            peaks.otherBin = k;
        }
    }
    // The tiny addend keeps the logarithm finite: silence reads -400 dB, the same as the struct's
    // defaults, while a ratio of 0.001 reads -60.
    peaks.tone = 20.0 * std::log10(tone / reference + 1e-20);
    peaks.other = 20.0 * std::log10(other / reference + 1e-20);
    return peaks;
}

double SinkThdN(const OfflineSink& sink, int channel, long long from, int frames, double frequency)
{
    // Least squares over sine, cosine and offset: the normal equations, solved by Cramer's rule.
    const double w = 2.0 * M_PI * frequency / 44100.0;
    double m[3][3] = {};
    double v[3] = {};
    for (int i = 0; i < frames; ++i) {
        const double basis[3] = { std::sin(w * i), std::cos(w * i), 1.0 };
        const double x = sink.Sample(from + i, channel);
        for (int r = 0; r < 3; ++r) {
            v[r] += basis[r] * x;
            for (int c = 0; c < 3; ++c)
                m[r][c] += basis[r] * basis[c];
        }
    }
    const auto determinant = [](const double a[3][3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1])
            - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0])
            + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    // The three basis signals must be independent over the stretch, otherwise this determinant is
    // zero and the divisions below have no meaning.
    const double d = determinant(m);
    double fit[3] = {};
    for (int k = 0; k < 3; ++k) {
        double replaced[3][3];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                replaced[r][c] = c == k ? v[r] : m[r][c];
        fit[k] = determinant(replaced) / d;
    }
    // A second pass sums the actual errors, because a tiny residual taken as the difference of two
    // large sums would drown in rounding.
    double residual = 0.0;
    for (int i = 0; i < frames; ++i) {
        const double x = sink.Sample(from + i, channel);
        const double e = x - fit[0] * std::sin(w * i) - fit[1] * std::cos(w * i) - fit[2];
        residual += e * e;
    }
    // Energy of the fitted sine over the stretch, its mean power being half the squared amplitude;
    // the offset is in neither figure.
    const double tone = (fit[0] * fit[0] + fit[1] * fit[1]) / 2.0 * frames;
    return 10.0 * std::log10(std::max(residual, 1e-300) / std::max(tone, 1e-300));
}
