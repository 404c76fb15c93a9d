#pragma once

#include <functional>
#include <vector>

// Varispeed for interleaved stereo: plays its source at `rate` times normal speed, speed and
// pitch together, with 4-point cubic interpolation. Rate 1 on a whole-frame position copies
// the source untouched; rate 0 gives silence and holds the position.
class Resampler {
public:
    static constexpr double MaxRate = 8.0;

    // Reads up to `frames` source frames into `out`; 0 once the source has ended.
    using Source = std::function<int(float* out, int frames)>;

    void SetRate(double rate);
    double Rate() const { return m_rate; }

    // Fills `frames` output frames; returns fewer (the rest untouched) once the source has
    // ended and its last frame has been played.
    int Render(float* out, int frames, const Source& source);
    // Forgets buffered source frames (after a seek).
    void Reset();
    // Source frames played since the last Reset, with the fraction between two frames.
    double SourcePosition() const { return static_cast<double>(m_base) + m_pos; }
    bool Ended() const { return m_ended; }

private:
    bool Refill(const Source& source);

    double m_rate { 1.0 };
    // Buffered source frames; m_buffer frame k is source frame m_base + k. The buffer starts
    // with one silent frame before source frame 0 (the interpolation's left neighbour).
    std::vector<float> m_buffer;
    long long m_base { -1 };
    int m_frames { 0 };
    double m_pos { 1.0 };
    bool m_sourceEnded { false };
    long long m_sourceLength { -1 }; // source frames in total, once known
    bool m_ended { false };
    bool m_started { false };
};
