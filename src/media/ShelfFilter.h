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

// The bass (low shelf) and treble (high shelf) of one voice together: the same response as
// running the two shelves one after the other, computed as two second-order sections side by
// side on the same input (a partial-fraction split of the pair), so that both shelves and
// both channels take one pass over the block, in double precision. Coefficients are worked
// out again only when a value changes; 0 and 0 pass the sound through untouched.
class ShelfPair {
public:
    // The program's values (-256..256, clamped).
    void SetValues(int bass, int treble);
    int Bass() const { return m_bass; }
    int Treble() const { return m_treble; }
    void Process(float* interleaved, int frames);
    void Reset();

private:
    void Design();

    int m_bass { 0 };
    int m_treble { 0 };
    // Per lane: left and right of the first section, left and right of the second.
    double m_b0[4] {}, m_b1[4] {}, m_b2[4] {}, m_a1[4] {}, m_a2[4] {};
    // Input history (the same for both sections) and each section's own output history.
    double m_x1[4] {}, m_x2[4] {}, m_y1[4] {}, m_y2[4] {};
};
