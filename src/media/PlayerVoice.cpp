/*
 * Plays one movie's sound block by block. Mix asks Produce for raw frames: those RampOut took
 * ahead come first, then fresh ones from the decoder through the resampler, with silence where the
 * pictures outlast the sound. Filters and gain come after that, so the frames held in m_carry stay
 * raw and can be played again. Positions are seconds of the movie, counted from the last seek;
 * once m_atEnd is set, it holds until a seek short of the end. The atomics let other threads read
 * the outcome of the latest block.
 */
#include "media/PlayerVoice.h"

#include "media/AudioDecoder.h"
#include "media/AudioEngine.h"
#include "media/Balance.h"
#include "media/Movie.h"
#include "media/MovieTrack.h"
#include "media/RampOutVoice.h"
#include "media/SampleMath.h"
#include "media/SteadyClock.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRate = AudioEngine::SampleRate;

// A set end cuts the sound: it ramps to silence over the frames before it. `toEnd`: frames
// from the first of `frames` to the end.
void RampToEnd(float* interleaved, int frames, long long toEnd)
{
    // `toEnd` counts from this block's first frame, so a ramp longer than a block goes on in the
    // next. Were the ramp 100 frames and `toEnd` 300, frame 200 would get 99/100 and frame 299
    // silence.
    const long long ramp = AudioEngine::RampOutFrames;
    for (int i = std::max(0, static_cast<int>(std::min<long long>(frames, toEnd - ramp))); i < frames; ++i) {
        const float gain = std::max(0.0f, static_cast<float>(toEnd - i - 1) / static_cast<float>(ramp));
        interleaved[2 * i] *= gain;
        interleaved[2 * i + 1] *= gain;
    }
}

}

PlayerVoice::PlayerVoice(std::shared_ptr<Movie> movie, std::unique_ptr<AudioDecoder> decoder)
    : m_movie(std::move(movie))
    , m_decoder(std::move(decoder))
{
    m_soundTrack = m_movie->SoundTrack();
    // Tracks are numbered from 1. Every sound track is metered, though only m_soundTrack gives
    // balance, bass and treble.
    for (int i = 1; i <= m_movie->TrackCount(); ++i) {
        auto track = m_movie->Track(i);
        if (track->IsSound())
            m_meteredTracks.push_back(track);
    }
    m_duration = m_movie->Duration();
    m_padToDuration = m_movie->HasVideo() && m_duration > 0.0;
}

// Defined here, where AudioDecoder is complete, as deleting through the unique_ptr needs.
PlayerVoice::~PlayerVoice() = default;

double PlayerVoice::EarlyEnd() const
{
    // With a set end of 8, pictures unreadable from 5 and a duration of 10, the result is 5; a set
    // end of 12 alone gives -1. A duration of 0 rules out no end.
    double end = m_end > 0.0 ? m_end : -1.0;
    if (m_unreadableFrom >= 0.0 && (end < 0.0 || m_unreadableFrom < end))
        end = m_unreadableFrom;
    if (m_duration > 0.0 && end >= m_duration)
        return -1.0;
    return end;
}

double PlayerVoice::End() const
{
    const double early = EarlyEnd();
    return early >= 0.0 ? early : m_duration;
}

double PlayerVoice::ProducedPosition() const
{
    // The resampler's position stops where the sound ends, so the silence after it is counted
    // apart in m_tail; without a decoder only m_tail moves.
    return m_start + (m_decoder ? m_resampler.SourcePosition() / kRate : 0.0) + m_tail;
}

double PlayerVoice::RenderedPosition() const
{
    const size_t carried = m_carry.size() / 2;
    // This also keeps an empty carry from dividing by 0 below. Of 400 carried frames spanning 0.01
    // s, with 100 played, 300 are still to come: the position is 0.0075 s behind the produced one.
    if (m_carryRead >= carried)
        return ProducedPosition();
    return ProducedPosition()
        - m_carrySeconds * static_cast<double>(carried - m_carryRead) / static_cast<double>(carried);
}

long long PlayerVoice::FramesToSetEnd() const
{
    const double rate = m_resampler.Rate();
    const double end = EarlyEnd();
    if (end < 0.0 || rate <= 0.0)
        return -1;
    const double left = std::max(0.0, end - RenderedPosition());
    // Rounded up, so that the frames reach the end: 0.01 s left at rate 2 and 44100 frames a
    // second are 220.5, thus 221 frames.
    return static_cast<long long>(std::ceil(left * kRate / rate));
}

void PlayerVoice::SetEnd(double seconds)
{
    m_end = seconds > 0.0 ? seconds : 0.0;
}

void PlayerVoice::SetUnreadableFrom(double seconds)
{
    m_unreadableFrom = std::max(0.0, seconds);
}

void PlayerVoice::Seek(double seconds)
{
    seconds = std::max(0.0, seconds);
    m_readFailed.store(false, std::memory_order_release);
    m_cutJudged = false;
    m_soundCut = false;
    m_unreadableFrom = -1.0; // read again from here, the pictures tell anew
    m_tail = 0.0;
    m_carry.clear();
    m_carryRead = 0;
    m_resampler.Reset();
    // Asked only after the unreadable place is cleared: still set, it would turn a seek past it
    // into a seek to the end.
    const double end = End();
    if (end > 0.0 && seconds >= end) {
        // A seek to the end ends the media: the next block plays nothing and finishes.
        m_atEnd = true;
        m_start = end;
    } else {
        m_atEnd = false;
        m_start = seconds;
        if (m_decoder)
            m_decoder->Seek(seconds);
    }
    m_position.store(m_start, std::memory_order_release);
}

void PlayerVoice::RiseFromSilence()
{
    ApplySettings();
    m_gain.RiseFromSilence();
}

void PlayerVoice::SetRate(double rate)
{
    m_resampler.SetRate(rate);
    // Read back from the resampler, which limits the rate, so that PresentationPosition reckons
    // with the rate really played.
    m_playRate.store(m_resampler.Rate(), std::memory_order_relaxed);
}

void PlayerVoice::ApplySettings()
{
    // 256 is full level: 128 halves the sound, 510 nearly doubles it.
    const float volume = static_cast<float>(std::clamp(m_movie->Volume(), 0, 510)) / 256.0f;
    BalanceGains balance;
    if (m_soundTrack) {
        balance = BalanceFor(m_soundTrack->SoundBalance());
        m_shelves.SetValues(m_soundTrack->SoundBass(), m_soundTrack->SoundTreble());
    }
    m_gain.SetTarget(volume * balance.left, volume * balance.right);
}

void PlayerVoice::Prepare()
{
    ApplySettings();
    m_readFailed.store(false, std::memory_order_release);
    if (RenderedPosition() > 0.0)
        m_gain.RiseFromSilence();
    else
        m_gain.Settle();
    m_meter.Reset();
    // Without a fresh time, the pause before this start would count as sound already heard in
    // PresentationPosition.
    m_renderedAtNs.store(SteadyClockNs(), std::memory_order_relaxed);
}

void PlayerVoice::ClearLevels()
{
    for (const auto& track : m_meteredTracks)
        track->PublishLevels(0, 0);
}

int PlayerVoice::Produce(float* out, int frames)
{
    const size_t carried = m_carry.size() / 2;
    // The inner minimum keeps the unsigned difference from wrapping. With 200 frames carried and
    // 512 wanted, 200 are copied and 312 produced afresh.
    const int taken = static_cast<int>(std::min<size_t>(static_cast<size_t>(frames),
        carried - std::min(carried, m_carryRead)));
    if (taken > 0) {
        std::copy_n(m_carry.data() + 2 * m_carryRead, 2 * taken, out);
        m_carryRead += static_cast<size_t>(taken);
    }
    return taken + ProduceFresh(out + 2 * taken, frames - taken);
}

int PlayerVoice::ProduceFresh(float* out, int frames)
{
    if (frames <= 0)
        return 0;
    int done = 0;
    if (m_decoder && !m_resampler.Ended()) {
        done = m_resampler.Render(out, frames,
            [this](float* buffer, int count) { return m_decoder->Read(buffer, count); });
    }
    // Silence carries the pictures on past the sound's end, but not past a cut in the file:
    // there the pictures end too.
    if (done < frames && (!m_decoder || (m_padToDuration && !SoundCutShort()))) {
        const double rate = m_resampler.Rate();
        const int wanted = frames - done;
        int count = wanted;
        // At rate 0 the silence fills the block and m_tail stays, so the position stands still.
        // Otherwise only the frames up to the duration are filled, and the short block tells Mix
        // that the media is over.
        if (rate > 0.0) {
            const double position = m_start
                + (m_decoder ? m_resampler.SourcePosition() / kRate : 0.0) + m_tail;
            const double left = std::max(0.0, m_duration - position);
            count = static_cast<int>(std::min<double>(wanted, std::ceil(left * kRate / rate)));
            m_tail += count * rate / kRate;
        }
        std::fill(out + 2 * done, out + 2 * (done + count), 0.0f);
        done += count;
    }
    return done;
}

bool PlayerVoice::SoundCutShort()
{
    // Judged once when the sound runs out: the judgement reads the file's state.
    if (!m_cutJudged && m_decoder->AtEnd()) {
        // Callers check m_decoder first. Until the decoder is at its end nothing is judged and the
        // answer is false; Seek makes the judgement due again.
        m_cutJudged = true;
        m_soundCut = m_decoder->Broken(ProducedPosition(), End());
    }
    return m_soundCut;
}

bool PlayerVoice::Mix(float* mix, float* scratch, int frames)
{
    if (m_atEnd)
        return false;
    ApplySettings();
    // A set end before the movie's own: the block stops at it.
    const long long toSetEnd = FramesToSetEnd();
    const int wanted = toSetEnd >= 0 ? static_cast<int>(std::min<long long>(frames, toSetEnd)) : frames;
    const int produced = Produce(scratch, wanted);
    if (produced > 0) {
        m_shelves.Process(scratch, produced);
        // After the shelves, so that the filters work on the unramped sound and the last frame
        // before the end is truly silent.
        if (toSetEnd >= 0)
            RampToEnd(scratch, produced, toSetEnd);
        // A volume ramp in progress scales its frames here; the rest of the block is scaled,
        // metered and mixed in one pass.
        const int ramped = m_gain.ProcessRamp(scratch, produced);
        bool metering = false;
        for (const auto& track : m_meteredTracks)
            metering = metering || track->SoundLevelMeteringEnabled();
        if (metering) {
            m_meter.ScaleAndMix(scratch, mix, ramped, 1.0f, 1.0f);
            m_meter.ScaleAndMix(scratch + 2 * ramped, mix + 2 * ramped, produced - ramped,
                m_gain.Left(), m_gain.Right());
            const int left = m_meter.Left();
            const int right = m_meter.Right();
            const long long due = AudioEngine::Instance().BlockDueNs();
            for (const auto& track : m_meteredTracks)
                track->PublishLevels(left, right, due);
        } else {
            SampleMath::ScaleAdd(scratch, mix, ramped, 1.0f, 1.0f);
            SampleMath::ScaleAdd(scratch + 2 * ramped, mix + 2 * ramped, produced - ramped,
                m_gain.Left(), m_gain.Right());
        }
    }
    const double position = RenderedPosition();
    m_position.store(position, std::memory_order_release);
    // Only an output with latency places the heard position between blocks by the clock.
    if (AudioEngine::Instance().OutputLatency() > 0.0)
        m_renderedAtNs.store(SteadyClockNs(), std::memory_order_relaxed);
    // An end that falls exactly on the block's last frame is noticed in the next block, which then
    // produces nothing.
    if (produced < frames) {
        m_atEnd = true;
        // The exact comparison holds because End() returns the stored value itself; a set end that
        // comes earlier is no read failure.
        const bool unreadable = (m_unreadableFrom >= 0.0 && End() == m_unreadableFrom)
            || (m_decoder && m_decoder->AtEnd() && m_decoder->Broken(position, End()));
        if (unreadable)
            m_readFailed.store(true, std::memory_order_release);
        m_meter.Reset();
        ClearLevels();
        return false;
    }
    return true;
}

std::shared_ptr<RampOutVoice> PlayerVoice::RampOut()
{
    if (m_atEnd)
        return nullptr;
    ApplySettings();
    const long long toSetEnd = FramesToSetEnd();
    const int wanted = toSetEnd >= 0
        ? static_cast<int>(std::min<long long>(AudioEngine::RampOutFrames, toSetEnd))
        : AudioEngine::RampOutFrames;
    const double from = RenderedPosition();
    std::vector<float> sound(static_cast<size_t>(2 * wanted));
    const int produced = Produce(sound.data(), wanted);
    sound.resize(static_cast<size_t>(2 * produced));
    // The voice itself plays these frames again when it goes on from here.
    m_carry = sound;
    // The carry was copied before shelves and gain, which Mix applies when it plays these frames.
    m_carryRead = 0;
    // Measured as a difference of positions, so rate changes and silence are included;
    // RenderedPosition still gives `from` afterwards.
    m_carrySeconds = ProducedPosition() - from;
    if (produced == 0)
        return nullptr;
    // Through copies of the filters and gain: the voice's own go on from where they were.
    ShelfPair shelves = m_shelves;
    shelves.Process(sound.data(), produced);
    if (toSetEnd >= 0)
        RampToEnd(sound.data(), produced, toSetEnd);
    Gain gain = m_gain;
    gain.Process(sound.data(), produced);
    return std::make_shared<RampOutVoice>(this, std::move(sound));
}

bool PlayerVoice::GoesOnUnbroken()
{
    // A seek since the ramp-out dropped the frames it took: the voice is elsewhere now.
    if (m_carry.empty() || m_carryRead != 0)
        return false;
    // Drops the rise from silence that Prepare may have begun: the sound continues at its level.
    m_gain.Settle();
    return true;
}

double PlayerVoice::PresentationPosition(double latency) const
{
    const double position = Position();
    if (!IsActive() || latency <= 0.0)
        return position;
    const double elapsed
        = static_cast<double>(SteadyClockNs() - m_renderedAtNs.load(std::memory_order_relaxed)) / 1e9;
    const double heard = position - latency + elapsed * m_playRate.load(std::memory_order_relaxed);
    // For position 10, latency 0.2 and rate 1, 0.05 s after the block gives 9.85. The position and
    // its time are separate atomics and a block may come late; the clamp keeps the result within
    // one latency of the position.
    return std::clamp(heard, std::max(0.0, position - latency), position);
}

void PlayerVoice::OutputLost()
{
    m_meter.Reset();
    ClearLevels();
}

void PlayerVoice::Finished()
{
    if (OnFinished) {
        // A copy is called, so that a handler may replace or clear OnFinished without destroying
        // the function that is running.
        auto handler = OnFinished;
        handler();
    }
}
