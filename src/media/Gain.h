#pragma once

// A stereo gain whose changes ramp linearly over a few milliseconds, so that stepped volume
// changes (fades done in steps by the program) never click. Works on interleaved stereo.
class Gain {
public:
    static constexpr int RampFrames = 221; // 5 ms at 44.1 kHz

    // Sets the target gains; the next Process ramps towards them.
    void SetTarget(float left, float right);
    // Jumps to the target at once (a voice that starts).
    void Settle();
    // Starts from silence and ramps to the target (a voice that jumps while it plays).
    void RiseFromSilence();
    void Process(float* interleaved, int frames);
    // Scales only the frames of a ramp in progress and returns how many it scaled; the rest
    // of the block then takes the settled Left() and Right() gains.
    int ProcessRamp(float* interleaved, int frames);

    float Left() const { return m_left; }
    float Right() const { return m_right; }

private:
    float m_left { 1.0f };
    float m_right { 1.0f };
    float m_targetLeft { 1.0f };
    float m_targetRight { 1.0f };
    float m_stepLeft { 0.0f };
    float m_stepRight { 0.0f };
    int m_rampLeft { 0 };
};
