#pragma once

#include <functional>
#include <vector>

typedef struct soxr* soxr_t;

// Varispeed for interleaved stereo: plays its source at `rate` times normal speed, speed and
// pitch together. Other rates than 1 go through a band-limited variable-rate resampler
// (libsoxr): nothing a rate moves past the output's Nyquist frequency folds back, and a rate
// change glides over one rendered block. Rate 1 from the start (or after Reset) copies the
// source untouched, at no cost; rate 0 gives silence and holds the position.
class Resampler {
public:
    static constexpr double MaxRate = 8.0;

    // Reads up to `frames` source frames into `out`; 0 once the source has ended.
    using Source = std::function<int(float* out, int frames)>;

    Resampler();
    ~Resampler();
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    void SetRate(double rate);
    double Rate() const { return m_rate; }

    // Fills `frames` output frames; returns fewer (the rest untouched) once the source has
    // ended and its last frame has been played.
    int Render(float* out, int frames, const Source& source);
    // Forgets buffered source frames (after a seek).
    void Reset();
    // Source frames played since the last Reset, with the fraction between two frames.
    double SourcePosition() const { return m_position; }
    bool Ended() const { return m_ended; }

private:
    int Copy(float* out, int frames, const Source& source);
    int Filter(float* out, int frames, const Source& source);
    void StartFiltering();
    void Advance(int frames);

    soxr_t m_soxr { nullptr };
    double m_rate { 1.0 };
    bool m_filtering { false };
    // The ratio the resampler glides to, and the glide still running: it began at
    // m_glideFrom and reaches m_glideTo after m_glideLength output frames.
    double m_glideFrom { 1.0 };
    double m_glideTo { 1.0 };
    int m_glideLength { 0 };
    int m_glideDone { 0 };
    int m_discard { 0 };   // output frames still to drop (the history replayed on starting)

    // Source frames read but not yet taken by the resampler.
    std::vector<float> m_input;
    int m_inputFrames { 0 };
    int m_inputTaken { 0 };
    // The last frames copied at rate 1: the resampler's left context when a rate starts.
    std::vector<float> m_history;
    int m_historyFrames { 0 };

    double m_position { 0.0 };
    long long m_sourceFrames { 0 }; // read from the source since the last Reset
    bool m_sourceEnded { false };
    bool m_ended { false };
};
