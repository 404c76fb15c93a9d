#pragma once

#include <QString>

#include <atomic>
#include <mutex>

// One track of a Movie: its media type and, for any track, the sound settings the program
// puts on it (bass, treble, balance) and the level meter the audio engine feeds while the
// track's sound plays. The engine applies the settings of the movie's sound track.
//
// Setters and meter reads are safe from the main thread while the engine plays.
class MovieTrack {
public:
    MovieTrack(int index, int streamIndex, const QString& mediaType, int channels = 0,
        int sampleRate = 0);

    // Position among the movie's tracks, from 1.
    int Index() const { return m_index; }
    // The FFmpeg stream index of the track.
    int StreamIndex() const { return m_streamIndex; }
    // Four characters: "soun", "m1a ", "vide", "MPEG", "text" or "data".
    QString MediaType() const { return m_mediaType; }
    // "soun" or "m1a ", compared on all four characters.
    bool IsSound() const;
    int Channels() const { return m_channels; }
    int SampleRate() const { return m_sampleRate; }

    // Low shelf near 200 Hz: -256 (-12 dB) .. 0 (flat) .. 256 (+12 dB); clamped when played.
    int SoundBass() const { return m_bass.load(std::memory_order_relaxed); }
    void SetSoundBass(int value) { m_bass.store(value, std::memory_order_relaxed); }
    // High shelf near 4 kHz, same scale as the bass.
    int SoundTreble() const { return m_treble.load(std::memory_order_relaxed); }
    void SetSoundTreble(int value) { m_treble.store(value, std::memory_order_relaxed); }
    // -128 full left .. 0 centred .. 128 full right; clamped when played.
    int SoundBalance() const { return m_balance.load(std::memory_order_relaxed); }
    void SetSoundBalance(int value) { m_balance.store(value, std::memory_order_relaxed); }

    // Level metering. Off by default; while off the levels read 0.
    bool SoundLevelMeteringEnabled() const { return m_metering.load(std::memory_order_relaxed); }
    void SetSoundLevelMeteringEnabled(bool on);
    // Kept for the program's metering set-up; the engine has no per-track equaliser bands.
    // Returns 0 (no error) on a sound track, -1 otherwise.
    int SoundSetDefaultEqualizerBands();
    // Channel count and the current left and right level, 0..255 each: the peak of the last
    // ~25 ms of this track's sound as it was sent to the output (after volume, balance, bass
    // and treble). A one-channel track reports the same level on both sides. LastError() is
    // 0 after a reading of a sound track and -1 after a reading of any other track (levels 0).
    void SoundLevelMeterInfo(int& numChannels, int& leftMeter, int& rightMeter);
    int LastError() const { return m_lastError; }

    // Called by the audio engine with the levels of what it just sent to the output.
    void PublishLevels(int left, int right);
    // The same for sound the output took ahead, in one burst with the sound before it: the
    // levels show from `dueNs` on (steady clock), when a steady stream would have sent that
    // sound, so that the meters move on at the pace of the sound and miss none of it. A
    // later publication replaces levels that are not due yet.
    void PublishLevels(int left, int right, long long dueNs);

private:
    int m_index;
    int m_streamIndex;
    QString m_mediaType;
    int m_channels;
    int m_sampleRate;
    std::atomic<int> m_bass { 0 };
    std::atomic<int> m_treble { 0 };
    std::atomic<int> m_balance { 0 };
    std::atomic<bool> m_metering { false };
    std::mutex m_levelMutex;
    int m_levelLeft { 0 };
    int m_levelRight { 0 };
    int m_dueLeft { 0 };
    int m_dueRight { 0 };
    long long m_dueNs { 0 }; // 0: nothing waits
    int m_lastError { 0 };
};
