#pragma once

#include <functional>
#include <memory>
#include <vector>

// Varispeed for interleaved stereo: plays its source at `rate` times normal speed, speed and
// pitch together. Other rates than 1 go through a polyphase windowed-sinc filter whose cutoff
// follows the rate: it passes up to 20 kHz of what is heard and removes what the rate moves
// past half the sample rate before it can fold back below 20 kHz. A rate change glides over
// one rendered block, and so does the change of filter it brings. Rate 1 from the start (or
// after Reset) copies the source untouched, at no cost; rate 0 gives silence and holds the
// position.
class Resampler {
public:
    static constexpr double MaxRate = 8.0;

    // Reads up to `frames` source frames into `out`; 0 once the source has ended.
    using Source = std::function<int(float* out, int frames)>;

    // The coefficients of one cutoff, shared by every resampler that plays at its rates.
    struct Filter;

    Resampler();
    ~Resampler();
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    // Builds the filter `rate` needs, if it is not at hand: a millisecond or two of work, best
    // done before taking a lock that the sound output waits for. SetRate then finds it ready.
    static void Prepare(double rate);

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
    int Resample(float* out, int frames, const Source& source);
    void StartResampling();
    bool Refill(long long needed, const Source& source);

    double m_rate { 1.0 };
    bool m_resampling { false };
    // The ratio glides from m_glideFrom to m_glideTo over m_glideLength output frames.
    double m_glideFrom { 1.0 };
    double m_glideTo { 1.0 };
    int m_glideLength { 0 };
    int m_glideDone { 0 };

    std::shared_ptr<const Filter> m_wanted;  // for m_rate
    std::shared_ptr<const Filter> m_widest;  // for rates up to 1
    std::shared_ptr<const Filter> m_filter;  // in use
    std::shared_ptr<const Filter> m_fadeFrom; // faded out over the current block

    // Buffered source frames, one array for each channel; index k is source frame m_base + k.
    std::vector<float> m_left;
    std::vector<float> m_right;
    std::vector<float> m_read;
    long long m_base { 0 };
    int m_frames { 0 };
    // The last frames copied at rate 1: the filter's left context when a rate starts.
    std::vector<float> m_history;
    int m_historyFrames { 0 };

    double m_position { 0.0 };
    long long m_sourceFrames { 0 }; // read from the source since the last Reset
    bool m_sourceEnded { false };
    bool m_ended { false };
};
