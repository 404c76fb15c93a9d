#pragma once

#include "media/AudioVoice.h"
#include "media/Gain.h"

#include <vector>

// A decoded one-shot sound in memory (44.1 kHz interleaved stereo) and its play cursor.
// Restart and SetVolume are called with the engine lock held.
class SoundVoice : public AudioVoice {
public:
    explicit SoundVoice(std::vector<float> samples);

    void Restart();
    void SetVolume(float gain);
    int Frames() const { return static_cast<int>(m_samples.size() / 2); }

    bool Mix(float* mix, float* scratch, int frames) override;

private:
    std::vector<float> m_samples;
    size_t m_cursor { 0 }; // in frames
    float m_volume { 1.0f };
    Gain m_gain;
};
