#pragma once

// The peak limiter on the engine's mix: no sample leaves it above Ceiling in magnitude. Gain
// reduction comes in at once on a peak and recovers over about 50 ms; below the ceiling the
// sound passes unchanged.
class Limiter {
public:
    static constexpr float Ceiling = 0.98f;

    void Process(float* interleaved, int frames);
    float GainReduction() const { return m_gain; }
    void Reset() { m_gain = 1.0f; }

private:
    float m_gain { 1.0f };
};
