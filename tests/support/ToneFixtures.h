#pragma once

#include <QString>
#include <QTemporaryDir>

// Sine-tone media files for tests, encoded at test time with libavcodec into a temporary
// folder that lives as long as the ToneFixtures object.
//
//   ToneFixtures tones;
//   QString mp3 = tones.Write(ToneFormat::Mp3, 440.0, 2.0);            // 2 s, 44.1 kHz stereo
//   QString wav = tones.Write(ToneFormat::Wav, 1000.0, 0.5, 22050, 1); // mono
//   ToneSpec spec; spec.rightFrequency = 0; // silent right channel
//   QString flac = tones.Write(ToneFormat::Flac, spec);
enum class ToneFormat { Mp3, Wav, Flac };

struct ToneSpec {
    double frequency { 440.0 };     // Hz, left channel (and every channel when mono)
    double rightFrequency { -1.0 }; // Hz for the right channel; -1 same as left; 0 silence
    double seconds { 1.0 };
    int sampleRate { 44100 };
    int channels { 2 };             // 1 or 2
    double amplitude { 0.5 };       // peak, 0..1
    bool floatWav { false };        // WAV with 32-bit float samples in place of 16-bit ones
    QString name;                   // file name without extension; generated when empty
};

class ToneFixtures {
public:
    ToneFixtures();

    // The folder the files go into.
    QString Folder() const { return m_dir.path(); }

    // Writes a tone and returns its absolute path; an empty string when encoding failed.
    QString Write(ToneFormat format, const ToneSpec& spec);
    QString Write(ToneFormat format, double frequency, double seconds, int sampleRate = 44100,
        int channels = 2, double amplitude = 0.5);

    // A copy of a file cut to its first `bytes` bytes (a damaged download).
    QString Truncated(const QString& path, qint64 bytes);

    // The extension a format is written with ("mp3", "wav", "flac").
    static QString Extension(ToneFormat format);

private:
    QTemporaryDir m_dir;
    int m_counter { 0 };
};
