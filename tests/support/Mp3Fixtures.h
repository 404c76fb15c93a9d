#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// MP3 files as ordinary encoders and taggers write them, made at test time with the ffmpeg
// command-line tool (libmp3lame, 44.1 kHz joint stereo): a cover picture in an ID3v2.3 tag,
// UTF-16 texts in ID3v2.3, UTF-8 texts in ID3v2.4, a VBR file with its info frame, ID3v2 and
// ID3v1 together, no tag at all, and an ID3v2.3 tag with an extended header and padding (the
// one kind ffmpeg cannot write, made from an ffmpeg file). Each kind is made once per test
// program; tests copy the files they change.
enum class Mp3Kind { Cover, Utf16, Utf8V24, Vbr, WithV1, Untagged, Extended };

struct Mp3Fixture {
    Mp3Kind kind;
    const char* name;   // file name, also the test trace
    QString title;      // the tag's texts; empty for the file without a tag
    QString artist;
    QString album;
    int bits;           // the bit-rate code detection gives: -128 for 128 kbps joint stereo, 0 VBR
    bool hasV1;         // an ID3v1 block ends the file
};

class Mp3Fixtures {
public:
    // Every kind, as described above.
    static const std::vector<Mp3Fixture>& All();
    static const Mp3Fixture& Of(Mp3Kind kind);

    // The path of the file of `kind` (made on first use); empty when ffmpeg failed.
    static QString Path(Mp3Kind kind);
    // A copy of it in `folder`, under its own name.
    static QString CopyTo(Mp3Kind kind, const QString& folder);

    // A copy at `target` of the MP3 file at `mp3` whose info frame (the "Xing" or "Info"
    // header of the first frame) claims `frames` frames, as a damaged or lying encoder leaves
    // it; empty when the file has no info frame with a frame count.
    static QString ClaimingFrames(const QString& mp3, const QString& target, quint32 frames);

    // A minute of VBR sound as `lame -q:a 4` makes it: five seconds of a 440 Hz tone (frames of
    // few bits), then noise that swells and fades (frames of many). With its info frame, or
    // without (`-write_xing 0`): then only the frames tell its length; from the bit rate of its
    // first frames it would last 02:10. Made once per test program; empty when ffmpeg failed.
    static QString VaryingMinute(bool infoFrame);
    static constexpr double kVaryingMinuteSeconds = 60.0;

    // The audio of an MP3 file's bytes: everything after the ID3v2 tag at the start and before
    // an ID3v1 block at the end.
    static QByteArray Audio(const QByteArray& file, bool hasV1);
    // The frames of the ID3v2.3 or 2.4 tag at the start of a file's bytes, each whole, in order.
    static std::vector<QByteArray> TagFrames(const QByteArray& file);
};
