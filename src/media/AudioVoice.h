#pragma once

#include <atomic>
#include <memory>

class RampOutVoice;

// Something the AudioEngine mixes: a movie player's sound or a one-shot sound.
class AudioVoice {
public:
    virtual ~AudioVoice() = default;

    // Engine side, under the engine lock: adds `frames` frames of 44.1 kHz interleaved stereo
    // to `mix`, using `scratch` (room for `frames` frames) as it likes. Returns false once the
    // voice has played out; it then leaves the mix.
    virtual bool Mix(float* mix, float* scratch, int frames) = 0;
    // Main thread, after the voice played out and left the mix.
    virtual void Finished() { }
    // Under the engine lock: the output stopped taking sound (its server went away) and the
    // voice stays in the mix, unheard, until it returns.
    virtual void OutputLost() { }
    // Under the engine lock, for a voice that stops or jumps: what it would sound next, for
    // at most AudioEngine::RampOutFrames frames, ramped to silence as a voice of its own; the
    // voice itself goes on from where it was as if nothing had been taken. nullptr: nothing.
    virtual std::shared_ptr<RampOutVoice> RampOut() { return nullptr; }
    // Under the engine lock: the voice starts again before its ramp-out was heard, so it goes
    // on as if it had never stopped.
    virtual void GoesOnUnbroken() { }

    // Whether the voice is in the engine's mix (kept by the engine).
    bool IsActive() const { return m_active.load(std::memory_order_acquire); }
    void SetActive(bool active) { m_active.store(active, std::memory_order_release); }

private:
    std::atomic<bool> m_active { false };
};
