#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class MediaInput;
class Movie;

// A file opened once for the inspection of one playlist entry. The bytes that the MPEG audio
// check and the tag reader look at are read once into a bounded buffer: the start of the file
// (its ID3v2 tag and the first frames after it) and its last 128 bytes. The movie the media
// layer makes of the file is opened on the first ask, on the same open file, and shared by the
// length, video and picture checks.
class InspectedFile {
public:
    // Opens the file at `path` and reads its buffer. A path that names no regular file that
    // can be read gives a file with nothing to read and no movie, so that every check answers
    // for it as for a missing, empty or unplayable file.
    static std::unique_ptr<InspectedFile> Open(const QString& path);
    ~InspectedFile();
    InspectedFile(const InspectedFile&) = delete;
    InspectedFile& operator=(const InspectedFile&) = delete;

    QString Path() const { return m_path; }
    // 0 for a missing file, a folder or the like.
    qint64 Length() const { return m_length; }

    // The first bytes of the file: an ID3v2 tag at its start (as much as the tag reader asks
    // for) and the 64 KiB after it, or the whole file when it is shorter.
    const QByteArray& Head() const { return m_head; }
    // The last 128 bytes (the whole file when it is shorter).
    const QByteArray& Tail() const { return m_tail; }
    // Up to `count` bytes from `offset`: from the buffer where it holds them, else read.
    QByteArray Read(qint64 offset, qint64 count) const;

    // The movie, opened once on the first call; nullptr when the media layer cannot open the
    // file, or finds in it neither a sound nor a picture (subtitles, lyrics, other text). Of an MPEG audio file whose first frame gives its length, the header is all that
    // is read.
    std::shared_ptr<Movie> OpenedMovie();

    // True when the media layer identifies the file as a container other than MPEG audio (MP4,
    // Ogg, FLAC, WAV, Matroska, a picture, ...). Such a file is never MPEG audio, however many
    // of its bytes happen to read as frames: the noise of compressed audio often does.
    bool IsOtherFormat();

private:
    InspectedFile() = default;
    // Whether the file is an MPEG audio stream: frames follow one another from the end of its
    // ID3v2 tags on.
    bool StartsWithMpegFrames() const;

    QString m_path;
    qint64 m_length { 0 };
    QByteArray m_head;
    QByteArray m_tail;
    std::unique_ptr<MediaInput> m_input;
    bool m_movieAsked { false };
    std::shared_ptr<Movie> m_movie;
};
