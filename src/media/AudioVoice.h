#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

class RampOutVoice;

// Something the AudioEngine mixes: a movie player's sound or a one-shot sound.
class AudioVoice {
public:
    AudioVoice() : m_serial(NextSerial()) { }
    virtual ~AudioVoice() = default;
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Tells this voice from every other one ever made: a voice made after another one went
    // away may be built at the same address, so an address names no voice for long.
    std::uint64_t Serial() const { return m_serial; }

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
    // Under the engine lock: the voice starts again before its ramp-out was heard. True when it
    // goes on from exactly where the ramp-out took its sound, as if it had never stopped (the
    // ramp-out is then dropped); false when it has moved since (a seek): the ramp-out plays
    // and the voice comes in over its own ramp.
    virtual bool GoesOnUnbroken() { return false; }

    // Whether the voice is in the engine's mix (kept by the engine).
    bool IsActive() const { return m_active.load(std::memory_order_acquire); }
    void SetActive(bool active) { m_active.store(active, std::memory_order_release); }

private:
    static std::uint64_t NextSerial()
    {
        static std::atomic<std::uint64_t> next { 1 };
        return next.fetch_add(1, std::memory_order_relaxed);
    }

    const std::uint64_t m_serial;
    std::atomic<bool> m_active { false };
};
