#include "media/MoviePlayer.h"

#include "media/AudioDecoder.h"
#include "media/AudioEngine.h"
#include "media/MediaInput.h"
#include "media/Movie.h"
#include "media/PlayerVoice.h"
#include "media/Resampler.h"

#include <algorithm>

MoviePlayer::MoviePlayer() = default;

MoviePlayer::~MoviePlayer()
{
    if (m_voice) {
        AudioEngine::Instance().Remove(m_voice.get(), true);
        m_voice->OnFinished = nullptr;
        m_voice->ClearLevels();
    }
}

void MoviePlayer::SetMovie(std::shared_ptr<::Movie> movie)
{
    ++m_generation;
    if (m_voice) {
        AudioEngine::Instance().Remove(m_voice.get(), true);
        m_voice->OnFinished = nullptr;
        m_voice->ClearLevels();
        m_voice.reset();
    }
    m_movie = std::move(movie);
    m_stoppedPosition = 0.0;
    if (!m_movie)
        return;
    std::unique_ptr<AudioDecoder> decoder;
    if (m_movie->HasSound()) {
        decoder = AudioDecoder::FromInput(m_movie->TakeInput(), m_movie->AudioStreamIndex());
        if (!decoder) // the movie's own reader went to an earlier player
            decoder = AudioDecoder::OpenFile(m_movie->Path(), m_movie->AudioStreamIndex());
    }
    m_voice = std::make_shared<PlayerVoice>(m_movie, std::move(decoder));
    m_voice->SetRate(m_rate);
}

double MoviePlayer::Position() const
{
    return m_voice ? m_voice->Position() : 0.0;
}

void MoviePlayer::SetPosition(double seconds)
{
    if (!m_voice)
        return;
    auto lock = AudioEngine::Instance().Lock();
    // A jump while playing: the old place ramps out while the new one ramps in.
    const bool playing = m_voice->IsActive();
    if (playing)
        AudioEngine::Instance().RampOutLocked(*m_voice);
    m_voice->Seek(std::max(0.0, seconds));
    if (playing)
        m_voice->RiseFromSilence();
}

void MoviePlayer::SetEndPosition(double seconds)
{
    if (!m_voice)
        return;
    auto lock = AudioEngine::Instance().Lock();
    // An end the playing sound has already passed cuts it here and now.
    if (seconds > 0.0 && m_voice->Position() >= seconds)
        AudioEngine::Instance().RampOutLocked(*m_voice);
    m_voice->SetEnd(seconds);
}

void MoviePlayer::EndUnreadableAt(double seconds)
{
    if (!m_voice)
        return;
    auto lock = AudioEngine::Instance().Lock();
    const double known = m_voice->UnreadableFrom();
    if (known >= 0.0 && known <= seconds)
        return;
    // A place the playing sound has already passed cuts it here and now.
    if (m_voice->Position() >= seconds)
        AudioEngine::Instance().RampOutLocked(*m_voice);
    m_voice->SetUnreadableFrom(seconds);
}

double MoviePlayer::PresentationPosition() const
{
    return m_voice ? m_voice->PresentationPosition(AudioEngine::Instance().OutputLatency()) : 0.0;
}

double MoviePlayer::Duration() const
{
    return m_movie ? m_movie->Duration() : 0.0;
}

void MoviePlayer::SetRate(double rate)
{
    m_rate = rate > 0.0 ? std::min(rate, 8.0) : 0.0; // NaN counts as 0
    if (!m_voice)
        return;
    // The rate's filter is built here, not while the sound output waits for the lock.
    Resampler::Prepare(m_rate);
    auto lock = AudioEngine::Instance().Lock();
    m_voice->SetRate(m_rate);
}

void MoviePlayer::Play()
{
    if (!m_voice || m_voice->IsActive())
        return;
    const unsigned generation = ++m_generation;
    m_voice->OnFinished = [this, generation] { EndReached(generation); };
    {
        auto lock = AudioEngine::Instance().Lock();
        m_voice->Prepare();
    }
    AudioEngine::Instance().Start(m_voice);
    if (OnPlay)
        OnPlay();
}

void MoviePlayer::Stop()
{
    if (!m_voice || !AudioEngine::Instance().Remove(m_voice.get(), true))
        return;
    ++m_generation; // an end that crossed this call is not reported
    m_voice->ClearLevels();
    if (OnStop)
        OnStop();
}

bool MoviePlayer::IsPlaying() const
{
    return m_voice && m_voice->IsActive();
}

bool MoviePlayer::ReadFailed() const
{
    return m_voice && m_voice->ReadFailed();
}

void MoviePlayer::EndReached(unsigned generation)
{
    if (generation != m_generation)
        return;
    if (OnStop)
        OnStop();
}
