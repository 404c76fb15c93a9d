/*
 * Keeps one current pair of levels and at most one pair waiting for its time. Publishing fills one
 * or the other, and a reading moves the waiting pair over once the clock has reached it. Both
 * sides hold m_levelMutex while they touch the pairs.
 */
#include "media/MovieTrack.h"

#include "media/SteadyClock.h"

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
    // Publishing does not look at this switch, so levels that arrive while metering is off are
    // stored but read as 0.
    if (!SoundLevelMeteringEnabled()) {
        leftMeter = 0;
        rightMeter = 0;
        return;
    }
    std::lock_guard lock(m_levelMutex);
    // Only a reading promotes the waiting pair: with m_dueNs at 5000, a reading at 4999 still
    // gives the old levels and one at 5000 the new.
    if (m_dueNs != 0 && SteadyClockNs() >= m_dueNs) {
        m_levelLeft = m_dueLeft;
        m_levelRight = m_dueRight;
        m_dueNs = 0;
    }
    leftMeter = m_levelLeft;
    rightMeter = m_levelRight;
}

void MovieTrack::PublishLevels(int left, int right)
{
    PublishLevels(left, right, 0);
}

void MovieTrack::PublishLevels(int left, int right, long long dueNs)
{
    std::lock_guard lock(m_levelMutex);
    if (dueNs != 0 && dueNs > SteadyClockNs()) {
        m_dueLeft = left;
        m_dueRight = right;
        m_dueNs = dueNs;
        return;
    }
    m_levelLeft = left;
    m_levelRight = right;
    // Forgets an older waiting pair, which would otherwise overwrite these newer levels at a later
    // reading.
    m_dueNs = 0;
}
