#pragma once

#include "media/AudioVoice.h"

#include <vector>

// The last moments of a voice that stopped or jumped without a fade: the few milliseconds it
// would have sounded next, ramped linearly to silence, so that the cut never clicks. It plays
// once, beside whatever the voice does next, and then leaves the mix.
class RampOutVoice : public AudioVoice {
public:
    // `sound`: interleaved stereo at full level, at most AudioEngine::RampOutFrames frames
    // (what `owner` would have mixed); the ramp is applied here.
    RampOutVoice(const AudioVoice* owner, std::vector<float> sound);

    // The voice this ramp-out came from (compared, never used).
    const AudioVoice* Owner() const { return m_owner; }
    // Whether any of it has been mixed yet.
    bool Started() const { return m_cursor > 0; }

    bool Mix(float* mix, float* scratch, int frames) override;

private:
    const AudioVoice* m_owner;
    std::vector<float> m_sound;
    size_t m_cursor { 0 }; // in frames
};
