#pragma once

#include "media/AudioSink.h"
#include "media/Gain.h"
#include "media/Limiter.h"
#include "media/OfflineSink.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class AudioVoice;
class RampOutVoice;
class ManualClock;
class QObject;
class QThread;

// The one audio engine of the process. It mixes every playing MoviePlayer and Sound into
// 44.1 kHz stereo float, runs a limiter over the mix and hands the result to one sink:
// - the default output device of the sound server (PulseAudio/PipeWire), rendered on the
//   server connection's thread when the server asks for sound;
// - a null sink paced in real time on the engine's own thread, when no device exists;
// - the offline sink for tests: the engine hooks a ManualClock and renders exactly the audio
//   of each clock step, synchronously on the main thread, into a buffer the test reads.
// The program does nothing: the first Play picks the device, or the null sink without one.
class AudioEngine {
public:
    static constexpr int SampleRate = 44100;
    static constexpr int Channels = 2;
    // A voice that stops or jumps without a fade sounds on this long, ramping to silence
    // (5 ms), so that the cut never clicks; for the program it has stopped at once.
    static constexpr int RampOutFrames = Gain::RampFrames;
    // The mix goes out this much later than it is mixed (the limiter's look-ahead, 1.45 ms):
    // a voice's sound and its position are this far apart in the offline output.
    static constexpr int MixDelayFrames = Limiter::DelayFrames;

    static AudioEngine& Instance();

    enum class Output { None, Device, Null, Offline };

    // Tests: renders each step of the clock into an OfflineSink (see Offline()). Replaces the
    // current output; voices keep playing. Call StopOutput() before the clock goes away.
    void UseOffline(ManualClock& clock);
    // The default device, or the null sink when there is none or it fails to open.
    void UseDefaultOutput();
    void UseNullOutput();
    // Stops the output and forgets every playing voice (their players read as stopped).
    void StopOutput();
    Output CurrentOutput() const { return m_output; }
    // "offline", "null" or the device's description.
    QString OutputDescription() const;
    // The device output lost its sound server (it went away, or ended the stream) and the
    // connection is being made again. Nothing is mixed meanwhile: playing voices hold their
    // positions and go on from there when the server is back.
    bool OutputLost() const { return m_outputLost.load(std::memory_order_relaxed); }
    // Told on the main thread of a lost output and of its return (none: nothing is told).
    void SetOutputChangeListener(std::function<void(const OutputChange&)> listener);
    // The offline sink while the offline output is in use, else nullptr.
    OfflineSink* Offline() const { return m_offline.get(); }

    // The program's own output volume, 0 (silent) .. 1 (full, the default); ramped.
    double OutputVolume() const { return m_outputVolume.load(std::memory_order_relaxed); }
    void SetOutputVolume(double volume);
    // Seconds of sound between the mix and the speaker: MixDelayFrames and the device's
    // buffers (0 offline, where the sound is MixDelayFrames behind the positions).
    double OutputLatency() const { return m_latency.load(std::memory_order_relaxed); }
    // Frames rendered since the output started: the engine's output clock.
    qint64 RenderedFrames() const { return m_renderedFrames.load(std::memory_order_relaxed); }
    // Nothing has played for a second of output: a real-time sink may stop asking for sound
    // until its Wake (an idle program does not wake for silence).
    bool MixIdle() const { return m_mixIdle.load(std::memory_order_relaxed); }

    // Voices (MoviePlayer and Sound). Start adds a voice to the mix (starting the default
    // output when none is chosen); Remove takes it out and returns whether it was playing.
    // With `rampOut` what the voice was sounding ramps out (AudioVoice::RampOut) in its place.
    void Start(const std::shared_ptr<AudioVoice>& voice);
    bool Remove(const AudioVoice* voice, bool rampOut = false);
    // With the lock held, before a playing voice jumps (a seek): what it was sounding ramps
    // out beside it.
    void RampOutLocked(AudioVoice& voice);
    bool IsPlaying(const AudioVoice* voice) const;
    // The lock that guards every voice's state against the mixing thread.
    std::unique_lock<std::mutex> Lock() const { return std::unique_lock<std::mutex>(m_mutex); }

    // Sinks: mix `frames` frames into `out` (interleaved stereo), then tell the main thread
    // about voices that ended. Safe from the engine thread.
    void Render(float* out, int frames);
    // Sinks: the latency they add, in seconds.
    void SetOutputLatency(double seconds) { m_latency.store(seconds, std::memory_order_relaxed); }
    // Voices, while mixing: when a steady stream would have sent the block being mixed (steady
    // clock, ns), for sound a real-time output takes ahead in one burst; 0 for now.
    long long BlockDueNs() const { return m_blockDueNs; }

    ~AudioEngine();

private:
    AudioEngine();
    bool StartThreadedSink(std::unique_ptr<AudioSink> sink, Output kind);
    void ShutdownSink();
    // `zeroed`: `out` already holds silence (the offline sink's fresh buffer). `startNs`: when
    // a real-time output asked for the audio (steady clock), 0 for the offline output.
    void Render(float* out, int frames, bool zeroed, long long startNs);
    void RenderLocked(float* out, int frames, bool zeroed, long long startNs);
    void NotifyEnded(std::vector<std::shared_ptr<AudioVoice>> ended);
    void OutputChanged(const OutputChange& change, unsigned generation);
    void OfflineStep(long long fromMs, long long toMs);

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<AudioVoice>> m_voices;
    std::vector<std::shared_ptr<RampOutVoice>> m_rampOuts;
    std::vector<std::shared_ptr<AudioVoice>> m_ended;
    std::vector<std::shared_ptr<AudioVoice>> m_offlineEnded;
    std::vector<float> m_scratch;
    Limiter m_limiter;
    Gain m_outputGain;

    Output m_output { Output::None };
    QString m_description;
    std::unique_ptr<OfflineSink> m_offline;
    ManualClock* m_clock { nullptr };
    int m_stepListener { 0 };
    QThread* m_thread { nullptr };
    QObject* m_threadContext { nullptr };
    AudioSink* m_sink { nullptr };
    std::function<void(const OutputChange&)> m_outputListener;
    std::atomic<unsigned> m_sinkGeneration { 0 }; // a new one for each sink started
    long long m_offlineOrigin { 0 };
    long long m_blockDueNs { 0 }; // guarded by m_mutex
    long long m_silentFrames { 0 }; // guarded by m_mutex: frames mixed since a voice last played

    std::atomic<double> m_outputVolume { 1.0 };
    std::atomic<double> m_latency { 0.0 };
    std::atomic<qint64> m_renderedFrames { 0 };
    std::atomic<bool> m_mixIdle { false };
    std::atomic<bool> m_outputLost { false };
};

// Tests: the offline output on a ManualClock for the lifetime of the scope.
class OfflineAudioScope {
public:
    explicit OfflineAudioScope(ManualClock& clock) { AudioEngine::Instance().UseOffline(clock); }
    ~OfflineAudioScope() { AudioEngine::Instance().StopOutput(); }
    OfflineAudioScope(const OfflineAudioScope&) = delete;
    OfflineAudioScope& operator=(const OfflineAudioScope&) = delete;
    OfflineSink& Sink() const { return *AudioEngine::Instance().Offline(); }
};
