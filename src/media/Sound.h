#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class SoundVoice;

// A one-shot sound (a click, an alert, a welcome jingle), decoded once into memory and mixed
// by the AudioEngine over whatever else plays. Any format the movie layer reads works; the
// program's own sounds are WAV files or Qt resources (":/sounds/click.wav").
class Sound {
public:
    // nullptr when the file or data holds no decodable sound.
    static std::shared_ptr<Sound> FromFile(const QString& path);
    // A Qt resource path (":/...") or a plain file path.
    static std::shared_ptr<Sound> FromResource(const QString& path);
    static std::shared_ptr<Sound> FromData(const QByteArray& data);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Plays from the start; playing again while it plays restarts it. Nothing while the
    // output has lost its sound server: a click is not heard seconds late when it returns.
    void Play();
    void Stop();
    bool IsPlaying() const;

    // 0 silent .. 100 full (the default); clamped.
    int Volume() const { return m_volume; }
    void SetVolume(int volume);

    // Length in seconds.
    double Duration() const;

private:
    Sound() = default;

    std::shared_ptr<SoundVoice> m_voice;
    int m_volume { 100 };
};
