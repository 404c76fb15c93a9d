#pragma once

// A low or high shelving filter for interleaved stereo (a biquad after the Audio EQ
// Cookbook, shelf slope 1). The program's bass and treble value -256..256 maps linearly to
// -12..+12 dB; 0 passes the sound through untouched.
class ShelfFilter {
public:
    enum class Kind { Low, High };
    static constexpr double LowCorner = 200.0;
    static constexpr double HighCorner = 4000.0;
    static constexpr double MaxGainDb = 12.0;

    explicit ShelfFilter(Kind kind);

    // Sets the program's value (-256..256, clamped); coefficients change only on a new value.
    void SetValue(int value);
    int Value() const { return m_value; }
    void Process(float* interleaved, int frames);
    // Runs `first` then `second` over the sound in one pass (the bass and treble of a voice).
    static void ProcessCascade(ShelfFilter& first, ShelfFilter& second, float* interleaved,
        int frames);
    void Reset();

private:
    void Design(double gainDb);

    Kind m_kind;
    int m_value { 0 };
    struct Stage;

    double m_b0 { 1.0 }, m_b1 { 0.0 }, m_b2 { 0.0 }, m_a1 { 0.0 }, m_a2 { 0.0 };
    // Direct form I history, left and right: inputs x[n-1], x[n-2], outputs y[n-1], y[n-2].
    double m_x1[2] { 0.0, 0.0 };
    double m_x2[2] { 0.0, 0.0 };
    double m_y1[2] { 0.0, 0.0 };
    double m_y2[2] { 0.0, 0.0 };
};
