#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Songs as ordinary encoders and taggers write them, made at test time by the ffmpeg
// command-line tool (LAME through libmp3lame, an ID3v2.3 tag, a Xing/Info frame) in a
// temporary folder that lives as long as the SongFixtures object.
//
//   SongFixtures songs;
//   SongSpec spec;
//   spec.seconds = 200; spec.kbps = 256; spec.title = "Song"; spec.picture = true;
//   QString mp3 = songs.Write(spec);
struct SongSpec {
    double seconds { 10.0 };
    int kbps { 192 };        // constant bit rate; 0 for variable (LAME quality vbrQuality)
    int vbrQuality { 2 };
    QString title;           // tag texts; no tag at all when all three are empty and no picture
    QString artist;
    QString album;
    bool picture { false };  // a small JPEG cover in an APIC frame
    QString name;            // file name without extension; generated when empty
};

class SongFixtures {
public:
    SongFixtures();

    // Whether the ffmpeg command-line tool can be run.
    static bool Available();

    QString Folder() const { return m_dir.path(); }

    // Writes the songs (encoded side by side) and returns their absolute paths, in order; an
    // empty path for a song that could not be made.
    QStringList Write(const QList<SongSpec>& specs);
    QString Write(const SongSpec& spec);

private:
    QString Cover();

    QTemporaryDir m_dir;
    QString m_cover;
    int m_counter { 0 };
};
