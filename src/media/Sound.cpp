/*
 * Each factory passes its file or bytes through Decode, which gathers the samples into one
 * SoundVoice, and returns no Sound when that fails, so the playing methods use m_voice without a
 * null check. Play hands the voice to the engine; Stop and the destructor take it out again.
 * Restarts and volume changes reach the voice under the engine's lock.
 */
#include "media/Sound.h"

#include "media/AudioDecoder.h"
#include "media/AudioEngine.h"
#include "media/SoundVoice.h"

#include <QFile>

#include <algorithm>

namespace {

// Longest one-shot sound kept in memory: a minute.
constexpr int kMaxFrames = 60 * AudioEngine::SampleRate;

std::shared_ptr<SoundVoice> Decode(std::unique_ptr<AudioDecoder> decoder)
{
    if (!decoder)
        return nullptr;
    std::vector<float> samples;
    std::vector<float> block(4096 * 2);
    for (;;) {
        const int got = decoder->Read(block.data(), 4096);
        samples.insert(samples.end(), block.begin(), block.begin() + 2 * got);
        // A block short of 4096 frames is taken as the end of the sound.
        if (got < 4096 || static_cast<int>(samples.size() / 2) >= kMaxFrames)
            break;
    }
    if (samples.empty())
        return nullptr;
    // The limit is tested only after a whole block is added, so the last one can overshoot: at
    // 44.1 kHz, 646 blocks make 2646016 frames, and the 16 beyond the minute are cut here.
    samples.resize(std::min<size_t>(samples.size(), static_cast<size_t>(kMaxFrames) * 2));
    return std::make_shared<SoundVoice>(std::move(samples));
}

}

std::shared_ptr<Sound> Sound::FromFile(const QString& path)
{
    auto voice = Decode(AudioDecoder::OpenFile(path));
    if (!voice)
        return nullptr;
    std::shared_ptr<Sound> sound(new Sound);
    sound->m_voice = std::move(voice);
    return sound;
}

std::shared_ptr<Sound> Sound::FromResource(const QString& path)
{
    if (!path.startsWith(QLatin1Char(':')))
        return FromFile(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    return FromData(file.readAll());
}

std::shared_ptr<Sound> Sound::FromData(const QByteArray& data)
{
    auto voice = Decode(AudioDecoder::OpenData(data));
    if (!voice)
        return nullptr;
    std::shared_ptr<Sound> sound(new Sound);
    sound->m_voice = std::move(voice);
    return sound;
}

Sound::~Sound()
{
    if (m_voice)
        AudioEngine::Instance().Remove(m_voice.get());
}

void Sound::Play()
{
    AudioEngine& engine = AudioEngine::Instance();
    if (engine.OutputLost())
        return;
    {
        auto lock = engine.Lock();
        // The volume goes first, since Restart settles the gain on whatever volume the voice holds
        // then.
        m_voice->SetVolume(static_cast<float>(m_volume) / 100.0f);
        m_voice->Restart();
    }
    engine.Start(m_voice);
}

void Sound::Stop()
{
    AudioEngine::Instance().Remove(m_voice.get());
}

bool Sound::IsPlaying() const
{
    return m_voice->IsActive();
}

void Sound::SetVolume(int volume)
{
    m_volume = std::clamp(volume, 0, 100);
    auto lock = AudioEngine::Instance().Lock();
    m_voice->SetVolume(static_cast<float>(m_volume) / 100.0f);
}

double Sound::Duration() const
{
    return static_cast<double>(m_voice->Frames()) / AudioEngine::SampleRate;
}
