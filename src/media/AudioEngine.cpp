/*
 * Mixes the playing voices into stereo blocks for whichever output is in use and looks after that
 * output's thread and lifetime. A threaded sink, or a step of the manual clock, calls into Render,
 * which sums voices and ramp-outs under the engine mutex, then applies the limiter and the output
 * volume. Voices that played out are collected during the mix and told so on the main thread after
 * the lock is released. Switching outputs goes through ShutdownSink first and leaves the voice
 * list alone, whereas StopOutput also empties it.
 */
#include "media/AudioEngine.h"

#include "framework/ManualClock.h"
#include "media/AudioVoice.h"
#include "media/DeviceSink.h"
#include "media/NullSink.h"
#include "media/OfflineSink.h"
#include "media/RampOutVoice.h"
#include "media/SteadyClock.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

namespace {

// The largest piece mixed in one go; longer requests are split, so the scratch buffer needs room
// for just this many frames.
constexpr int kBlockFrames = 1024;
constexpr double kMixDelay = static_cast<double>(AudioEngine::MixDelayFrames) / AudioEngine::SampleRate;

void ShutDownAtExit()
{
    AudioEngine::Instance().StopOutput();
}

}

AudioEngine& AudioEngine::Instance()
{
    // Never destroyed: players and sounds held in static state may still call in while the
    // process exits. Its thread is stopped when the application object goes away.
    static AudioEngine* engine = new AudioEngine;
    return *engine;
}

AudioEngine::AudioEngine()
{
    m_scratch.assign(static_cast<size_t>(kBlockFrames) * Channels, 0.0f);
    // Voices that end are pushed here while mixing, so the room is made ahead to spare the mixing
    // thread an allocation.
    m_ended.reserve(16);
    // The engine thread must be gone before Qt tears itself down.
    qAddPostRoutine(&ShutDownAtExit);
}

AudioEngine::~AudioEngine()
{
    StopOutput();
}

QString AudioEngine::OutputDescription() const
{
    return m_description;
}

void AudioEngine::UseOffline(ManualClock& clock)
{
    ShutdownSink();
    m_offline = std::make_unique<OfflineSink>();
    // The offline sink hands over a buffer of silence.
    m_offline->Start([this](float* out, int frames) { Render(out, frames, true, 0); });
    m_clock = &clock;
    // Frame positions are counted from this clock time, so a clock that is already running does
    // not produce a burst of audio for the time before.
    m_offlineOrigin = clock.NowMs();
    m_stepListener = clock.AddStepListener(
        [this](qint64 fromMs, qint64 toMs) { OfflineStep(fromMs, toMs); });
    m_output = Output::Offline;
    m_description = QStringLiteral("offline");
    m_latency.store(0.0);
    m_renderedFrames.store(0);
}

void AudioEngine::UseDefaultOutput()
{
    ShutdownSink();
    // Read after ShutdownSink has raised the number, so notices from this device match until the
    // next shutdown raises it again.
    const unsigned generation = m_sinkGeneration.load();
    auto device = std::make_unique<DeviceSink>(
        [this, generation](const OutputChange& change) { OutputChanged(change, generation); });
    if (StartThreadedSink(std::move(device), Output::Device))
        return;
    StartThreadedSink(std::make_unique<NullSink>(), Output::Null);
}

void AudioEngine::UseNullOutput()
{
    ShutdownSink();
    StartThreadedSink(std::make_unique<NullSink>(), Output::Null);
}

// Starts the sink on a fresh thread and waits for the result. On success the engine owns sink,
// thread and context until ShutdownSink; on failure the thread is ended and the sink is deleted
// here with its unique_ptr, leaving the members untouched.
bool AudioEngine::StartThreadedSink(std::unique_ptr<AudioSink> sink, Output kind)
{
    auto* thread = new QThread;
    thread->setObjectName(QStringLiteral("orvel-audio"));
    thread->start(QThread::TimeCriticalPriority);
    auto* context = new QObject;
    // Calls invoked on this object run on the new thread's event loop, which is how the sink gets
    // started and later stopped there.
    context->moveToThread(thread);

    AudioSink* raw = sink.get();
    bool started = false;
    // The call must block: the lambda writes to the local `started`, and the result decides who
    // owns the sink.
    QMetaObject::invokeMethod(
        context,
        [this, raw, &started] {
            started = raw->Start([this, raw](float* out, int frames) {
                // The limiter's look-ahead holds the mix back before the sink does.
                const double held = raw->Latency();
                // A sink that reports no latency is stored as 0, without the mix delay; one that
                // reports 20 ms gives about 21.45 ms.
                m_latency.store(held > 0.0 ? held + kMixDelay : 0.0, std::memory_order_relaxed);
                Render(out, frames);
            });
            if (!started)
                raw->Stop();
        },
        Qt::BlockingQueuedConnection);
    if (!started) {
        thread->quit();
        thread->wait();
        delete context;
        delete thread;
        return false;
    }
    m_thread = thread;
    m_threadContext = context;
    m_sink = sink.release();
    m_output = kind;
    m_description = raw->Description();
    m_renderedFrames.store(0);
    return true;
}

void AudioEngine::ShutdownSink()
{
    // The step listener goes first, so no clock step can reach a sink that is being taken down.
    // This calls into the clock, which must therefore still exist.
    if (m_offline) {
        if (m_clock)
            m_clock->RemoveStepListener(m_stepListener);
        m_offline->Stop();
        m_offline.reset();
        m_clock = nullptr;
        // Voices still waiting here are dropped without their Finished call.
        m_offlineEnded.clear();
    }
    if (m_thread) {
        AudioSink* sink = m_sink;
        m_sink = nullptr;
        // The sink is stopped and deleted on the thread that started it, while its event loop
        // still runs; the thread is ended after that. Calling this with the engine lock held could
        // deadlock, since that thread takes the lock to render.
        QMetaObject::invokeMethod(
            m_threadContext,
            [sink] {
                sink->Stop();
                delete sink;
            },
            Qt::BlockingQueuedConnection);
        m_thread->quit();
        m_thread->wait();
        delete m_threadContext;
        delete m_thread;
        m_threadContext = nullptr;
        m_thread = nullptr;
    }
    m_output = Output::None;
    m_description.clear();
    m_latency.store(0.0);
    m_outputLost.store(false);
    // What a sink that is gone still had to tell is not told.
    ++m_sinkGeneration;
}

void AudioEngine::StopOutput()
{
    ShutdownSink();
    // Declared outside the locked scope so that last references are released after the unlock; the
    // mutex is not recursive, and a voice's destructor that took it would hang.
    std::vector<std::shared_ptr<AudioVoice>> forgotten;
    {
        auto lock = Lock();
        for (const auto& voice : m_voices)
            voice->SetActive(false);
        forgotten.swap(m_voices);
        forgotten.insert(forgotten.end(), m_rampOuts.begin(), m_rampOuts.end());
        m_rampOuts.clear();
        m_limiter.Reset();
    }
}

void AudioEngine::SetOutputVolume(double volume)
{
    m_outputVolume.store(std::clamp(volume, 0.0, 1.0), std::memory_order_relaxed);
}

void AudioEngine::Start(const std::shared_ptr<AudioVoice>& voice)
{
    if (!voice)
        return;
    // Done before taking the lock, because choosing an output waits on a sink thread whose
    // rendering needs the same lock.
    if (m_output == Output::None)
        UseDefaultOutput();
    {
        auto lock = Lock();
        // A voice that resumes before its ramp-out was heard goes on from where it stopped
        // as if it had never stopped (it sounds again what the ramp-out holds), unless it has
        // moved since. Voices are told apart by serial: a new voice may take the address of
        // one that went away, whose ramp-out must still sound.
        const auto unheard = [&voice](const std::shared_ptr<RampOutVoice>& rampOut) {
            return rampOut->OwnerSerial() == voice->Serial() && !rampOut->Started();
        };
        if (std::any_of(m_rampOuts.begin(), m_rampOuts.end(), unheard) && voice->GoesOnUnbroken())
            std::erase_if(m_rampOuts, unheard);
        // Starting a voice that is already in the mix must not add it twice, or it would be mixed
        // twice per block.
        if (std::find(m_voices.begin(), m_voices.end(), voice) == m_voices.end())
            m_voices.push_back(voice);
        voice->SetActive(true);
        m_silentFrames = 0;
        m_mixIdle.store(false, std::memory_order_relaxed);
    }
    // Outside the lock: a sink wakes under its own lock, which its thread holds while it
    // waits for this one to render.
    if (m_sink)
        m_sink->Wake();
}

bool AudioEngine::Remove(const AudioVoice* voice, bool rampOut)
{
    auto lock = Lock();
    const auto it = std::find_if(m_voices.begin(), m_voices.end(),
        [voice](const std::shared_ptr<AudioVoice>& v) { return v.get() == voice; });
    if (it == m_voices.end())
        return false;
    // Must come before SetActive(false): RampOutLocked ignores a voice that is not active.
    if (rampOut)
        RampOutLocked(**it);
    (*it)->SetActive(false);
    m_voices.erase(it);
    return true;
}

void AudioEngine::RampOutLocked(AudioVoice& voice)
{
    if (!voice.IsActive())
        return;
    if (std::shared_ptr<RampOutVoice> rampOut = voice.RampOut()) {
        rampOut->SetActive(true);
        m_rampOuts.push_back(std::move(rampOut));
    }
}

bool AudioEngine::IsPlaying(const AudioVoice* voice) const
{
    return voice && voice->IsActive();
}

void AudioEngine::Render(float* out, int frames)
{
    Render(out, frames, false, SteadyClockNs());
}

void AudioEngine::Render(float* out, int frames, bool zeroed, long long startNs)
{
    // Copied out under the lock and reported after it. Clearing m_ended then keeps its reserved
    // room and drops no last reference while the lock is held.
    std::vector<std::shared_ptr<AudioVoice>> ended;
    {
        auto lock = Lock();
        RenderLocked(out, frames, zeroed, startNs);
        if (!m_ended.empty()) {
            ended.assign(m_ended.begin(), m_ended.end());
            m_ended.clear();
        }
    }
    if (!ended.empty())
        NotifyEnded(std::move(ended));
}

void AudioEngine::RenderLocked(float* out, int frames, bool zeroed, long long startNs)
{
    const float outputVolume = static_cast<float>(m_outputVolume.load(std::memory_order_relaxed));
    m_outputGain.SetTarget(outputVolume, outputVolume);
    for (int offset = 0; offset < frames; offset += kBlockFrames) {
        const int count = std::min(kBlockFrames, frames - offset);
        // With 2048 frames requested at once, the second block starts at offset 1024 and is due
        // 23,219,954 ns after startNs. The first block, and every offline block, gets 0.
        m_blockDueNs = startNs != 0 && offset > 0
            ? startNs + static_cast<long long>(offset) * 1'000'000'000LL / SampleRate
            : 0;
        float* block = out + static_cast<size_t>(offset) * Channels;
        if (!zeroed)
            std::fill(block, block + count * Channels, 0.0f);
        // The index stays put after an erase, since the next voice has moved into that slot. What
        // the voice added in its last Mix call remains in the block.
        for (size_t i = 0; i < m_voices.size();) {
            if (m_voices[i]->Mix(block, m_scratch.data(), count)) {
                ++i;
                continue;
            }
            m_voices[i]->SetActive(false);
            m_ended.push_back(std::move(m_voices[i]));
            m_voices.erase(m_voices.begin() + static_cast<long>(i));
        }
        for (size_t i = 0; i < m_rampOuts.size();) {
            if (m_rampOuts[i]->Mix(block, m_scratch.data(), count)) {
                ++i;
                continue;
            }
            // Released on the main thread, with the voices that ended.
            m_rampOuts[i]->SetActive(false);
            m_ended.push_back(std::move(m_rampOuts[i]));
            m_rampOuts.erase(m_rampOuts.begin() + static_cast<long>(i));
        }
        // The volume is applied after the limiter, so turning it down does not change how the mix
        // is limited.
        m_limiter.Process(block, count);
        m_outputGain.Process(block, count);
    }
    m_blockDueNs = 0;
    m_renderedFrames.fetch_add(frames, std::memory_order_relaxed);
    // Anything left in the mix sets the count back to 0. With calls of 1024 frames the mix turns
    // idle at the 44th silent one (45,056 frames, against 44,100 needed).
    m_silentFrames = m_voices.empty() && m_rampOuts.empty() ? m_silentFrames + frames : 0;
    m_mixIdle.store(m_silentFrames >= SampleRate, std::memory_order_relaxed);
}

void AudioEngine::NotifyEnded(std::vector<std::shared_ptr<AudioVoice>> ended)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread()) {
        // The offline output renders on the main thread: reported once the step's audio is
        // rendered (OfflineStep).
        m_offlineEnded.insert(m_offlineEnded.end(), ended.begin(), ended.end());
        return;
    }
    // The queued call holds shared references, so the voices stay alive until the main thread has
    // run their Finished.
    QMetaObject::invokeMethod(
        application,
        [ended = std::move(ended)] {
            for (const auto& voice : ended)
                voice->Finished();
        },
        Qt::QueuedConnection);
}

void AudioEngine::SetOutputChangeListener(std::function<void(const OutputChange&)> listener)
{
    m_outputListener = std::move(listener);
}

// On the sink's thread, with its lock held (which it also holds while it renders).
void AudioEngine::OutputChanged(const OutputChange& change, unsigned generation)
{
    if (generation != m_sinkGeneration.load())
        return;
    m_outputLost.store(change.lost);
    if (change.lost) {
        // The sink's lock is already held here, so the order is sink lock, then engine lock;
        // taking them the other way round elsewhere could deadlock.
        auto lock = Lock();
        for (const auto& voice : m_voices)
            voice->OutputLost();
    }
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    QMetaObject::invokeMethod(
        application,
        [this, change, generation] {
            // Checked again on delivery, because the output may have been replaced while the call
            // was queued.
            if (generation == m_sinkGeneration.load() && m_outputListener)
                m_outputListener(change);
        },
        Qt::QueuedConnection);
}

void AudioEngine::OfflineStep(long long fromMs, long long toMs)
{
    if (!m_offline)
        return;
    // Subtracting two positions measured from the origin keeps rounding from building up: steps of
    // 16 ms are 705.6 frames long, and the first two give 705 and 706.
    const auto frameAt = [this](long long ms) {
        return (ms - m_offlineOrigin) * SampleRate / 1000;
    };
    const long long frames = frameAt(toMs) - frameAt(fromMs);
    for (long long done = 0; done < frames;) {
        // Long steps are pulled in pieces of at most 1,048,576 frames, which keeps the count
        // within an int.
        const int count = static_cast<int>(std::min<long long>(frames - done, 1 << 20));
        m_offline->Pull(count);
        done += count;
    }
    std::vector<std::shared_ptr<AudioVoice>> ended;
    // Swapped out first, so a Finished that stops or replaces the output cannot change the list
    // being walked.
    ended.swap(m_offlineEnded);
    for (const auto& voice : ended)
        voice->Finished();
}
