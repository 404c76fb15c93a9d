#include "media/MovieTrack.h"

MovieTrack::MovieTrack(int index, int streamIndex, const QString& mediaType, int channels,
    int sampleRate)
    : m_index(index)
    , m_streamIndex(streamIndex)
    , m_mediaType(mediaType)
    , m_channels(channels)
    , m_sampleRate(sampleRate)
{
}

bool MovieTrack::IsSound() const
{
    return m_mediaType == QLatin1String("soun") || m_mediaType == QLatin1String("m1a ");
}

void MovieTrack::SetSoundLevelMeteringEnabled(bool on)
{
    m_metering.store(on, std::memory_order_relaxed);
    if (!on)
        PublishLevels(0, 0);
}

int MovieTrack::SoundSetDefaultEqualizerBands()
{
    m_lastError = IsSound() ? 0 : -1;
    return m_lastError;
}

void MovieTrack::SoundLevelMeterInfo(int& numChannels, int& leftMeter, int& rightMeter)
{
    if (!IsSound()) {
        m_lastError = -1;
        numChannels = 0;
        leftMeter = 0;
        rightMeter = 0;
        return;
    }
    m_lastError = 0;
    numChannels = m_channels;
    if (!SoundLevelMeteringEnabled()) {
        leftMeter = 0;
        rightMeter = 0;
        return;
    }
    leftMeter = m_levelLeft.load(std::memory_order_relaxed);
    rightMeter = m_levelRight.load(std::memory_order_relaxed);
}

void MovieTrack::PublishLevels(int left, int right)
{
    m_levelLeft.store(left, std::memory_order_relaxed);
    m_levelRight.store(right, std::memory_order_relaxed);
}
