#pragma once

#include "media/AudioVoice.h"

#include <cstdint>
#include <vector>

// The last moments of a voice that stopped or jumped without a fade: the few milliseconds it
// would have sounded next, ramped linearly to silence, so that the cut never clicks. It plays
// once, beside whatever the voice does next, and then leaves the mix.
class RampOutVoice : public AudioVoice {
public:
    // `sound`: interleaved stereo at full level, at most AudioEngine::RampOutFrames frames
    // (what `owner` would have mixed); the ramp is applied here.
    RampOutVoice(const AudioVoice* owner, std::vector<float> sound);

    // The serial of the voice this ramp-out came from (that voice may be gone).
    std::uint64_t OwnerSerial() const { return m_ownerSerial; }
    // Whether any of it has been mixed yet.
    bool Started() const { return m_cursor > 0; }

    bool Mix(float* mix, float* scratch, int frames) override;

private:
    std::uint64_t m_ownerSerial;
    std::vector<float> m_sound;
    size_t m_cursor { 0 }; // in frames
};
