/*
 * Synthesises short interface sounds in memory and returns them as complete WAV files. Each sound
 * is built as floating-point samples, faded at both ends, scaled to a chosen peak and then packed
 * into 16-bit PCM. Fading comes before scaling because a fade can lower the loudest sample, and
 * the peak would then miss its target. No state is kept between calls.
 */
#include "Sounds.h"

#include "Paint.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace Sounds {

namespace {

constexpr double Pi = std::numbers::pi;

// WAV numbers are little-endian whatever the host's order. The explicit length in append matters
// because the bytes may include zeros.
void PutLE32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void PutLE16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

// Raised-cosine fade in over the first `in` samples and out over the last `out` samples, so
// that the sound starts and ends at zero.
void Fade(std::vector<float>& samples, int in, int out)
{
    const int n = int(samples.size());
    for (int i = 0; i < std::min(in, n); ++i)
        samples[size_t(i)] *= float(0.5 - 0.5 * std::cos(Pi * i / in));
    for (int i = 0; i < std::min(out, n); ++i)
        samples[size_t(n - 1 - i)] *= float(0.5 - 0.5 * std::cos(Pi * i / out));
}

// Scales so that the loudest sample, of either sign, lands on peak. Silent or empty input is left
// alone, which avoids dividing by zero.
void Normalise(std::vector<float>& samples, float peak)
{
    float max = 0;
    for (float s : samples)
        max = std::max(max, std::abs(s));
    if (max > 0)
        for (float& s : samples)
            s *= peak / max;
}

// A click: two decaying partials and a very short, softened noise burst.
std::vector<float> Click(double ms, double high, double low, double decayMs, float peak, quint32 seed)
{
    const int n = int(SampleRate * ms / 1000.0);
    std::vector<float> samples(size_t(n), 0.0f);
    const double tau = decayMs / 1000.0;
    float noise = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / SampleRate;
        const double env = std::exp(-t / tau);
        const double envLow = std::exp(-t / (tau * 1.8));
        // A remainder of 0 becomes -1, 1000 becomes 0 and 2000 becomes 1.
        const float white = float(Paint::Hash(seed + quint32(i)) % 2001) / 1000.0f - 1.0f;
        noise = 0.6f * noise + 0.4f * white; // gentle low-pass
        // The noise falls to about a third within 0.8 ms, so it colours only the onset.
        const double burst = std::exp(-t / 0.0008);
        samples[size_t(i)] = float(0.55 * env * std::sin(2 * Pi * high * t)
            + 0.45 * envLow * std::sin(2 * Pi * low * t) + 0.35 * burst * noise);
    }
    Fade(samples, SampleRate / 2000, int(SampleRate * 0.003));
    Normalise(samples, peak);
    return samples;
}

}

QByteArray Wav(const std::vector<float>& samples)
{
    const quint32 dataBytes = quint32(samples.size() * 2);
    QByteArray out;
    out.append("RIFF");
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header gives 36, plus the sample
    // data.
    PutLE32(out, 36 + dataBytes);
    out.append("WAVE");
    out.append("fmt ");
    PutLE32(out, 16);
    PutLE16(out, 1); // PCM
    PutLE16(out, 1); // mono
    PutLE32(out, SampleRate);
    PutLE32(out, SampleRate * 2);
    PutLE16(out, 2);
    PutLE16(out, 16);
    out.append("data");
    PutLE32(out, dataBytes);
    for (float s : samples) {
        // Clamping keeps out-of-range samples from wrapping round in 16 bits; -1 maps to -32767,
        // so the scale is symmetric.
        const int value = int(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        PutLE16(out, quint16(qint16(value)));
    }
    return out;
}

QByteArray ReleaseClick()
{
    return Wav(Click(12, 2900, 1100, 1.6, 0.35f, 1100));
}

QByteArray PressClick()
{
    return Wav(Click(20, 1900, 620, 2.6, 0.45f, 2200));
}

QByteArray Alert()
{
    // Two soft notes, E5 then A5, the second starting as the first dies away.
    const int n = int(SampleRate * 0.30);
    std::vector<float> samples(size_t(n), 0.0f);
    struct Note {
        double start, length, frequency;
    };
    const Note notes[] = { { 0.000, 0.150, 659.26 }, { 0.120, 0.180, 880.00 } };
    for (const Note& note : notes) {
        const int first = int(note.start * SampleRate);
        const int count = int(note.length * SampleRate);
        for (int i = 0; i < count && first + i < n; ++i) {
            const double t = double(i) / SampleRate;
            const double attack = std::min(1.0, t / 0.010);
            const double decay = std::exp(-t / 0.070);
            // Ramps down over the note's last 30 ms. For the first note that begins at 0.120 s,
            // just as the second one enters.
            const double release = std::min(1.0, (note.length - t) / 0.030);
            const double env = (0.5 - 0.5 * std::cos(Pi * attack)) * decay * std::max(0.0, release);
            const double wave = std::sin(2 * Pi * note.frequency * t)
                + 0.12 * std::sin(4 * Pi * note.frequency * t);
            // Adds rather than assigns, because the notes overlap between 0.120 and 0.150 s.
            samples[size_t(first + i)] += float(env * wave);
        }
    }
    Fade(samples, SampleRate / 1000, SampleRate / 100);
    Normalise(samples, 0.35f);
    return Wav(samples);
}

}
