#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <ctime>

#include "media/FFmpegPtr.h"

#include <memory>
#include <vector>

struct AVInputFormat;

// How a media container is opened.
struct MediaInputOptions {
    // The libavformat demuxer to try first (e.g. "mp3"), for a caller that has recognised the
    // bytes itself; when it cannot open them the container is probed as usual.
    QByteArray containerHint;
    // Read packets to learn the streams only when the header leaves out what a movie is asked
    // for (duration, stream kinds, picture sizes). The sample rate and channel count of a
    // sound stream may then stay 0; the decoder learns them from the frames.
    bool headerSuffices { false };
};

// An opened, probed media container: libavformat reading through our own I/O, so that only
// regular files (or bytes in memory) are ever read. A path is opened with O_NONBLOCK and
// checked with fstat before anything is read: folders, FIFOs, sockets and devices are refused
// at once; a path is never handed to a protocol, so "concat:a|b" or "http://..." name nothing
// but a (missing) local file. Nested opens by demuxers are limited to the "file" protocol.
//
// A single picture's size is read from its header; its pixels are not decoded to learn it.
//
// ID3v2 tags at the start of a file are the program's to read (it bounds what it unpacks of
// them): libavformat is handed the bytes after them, so that it never parses them. It would
// unpack a compressed frame whole, however large the frame says it unpacks. For the same reason
// the tag in an "ID3 " chunk of a WAV or AIFF file reaches it without its "ID3" mark, as no tag.
//
// Probing is bounded: recognising the container reads at most 256 KiB, learning its streams
// at most 5 MB and 5 s of media, so no file costs seconds to open. Only a file that cannot be
// opened within those bounds is probed once more, further.
class MediaInput {
public:
    using Options = MediaInputOptions;

    // AttachFile and Probe in one.
    static std::unique_ptr<MediaInput> OpenFile(const QString& path, const Options& options = {});
    static std::unique_ptr<MediaInput> OpenData(const QByteArray& data);
    // The regular file at `path`, opened for reading but not yet probed; nullptr when there is
    // no such file.
    static std::unique_ptr<MediaInput> AttachFile(const QString& path);
    ~MediaInput();
    MediaInput(const MediaInput&) = delete;
    MediaInput& operator=(const MediaInput&) = delete;

    // The container of the regular file at `path` opened from its header alone (the streams are
    // not analysed), recognised within the same bounds as Probe. The input that reads for it
    // is handed over with it as its `opaque` (see CloseFileInput); null when it does not open.
    static FormatInputPtr OpenHeader(const QString& path);

    // Another input on the same open file (its descriptor shared, not the file opened again),
    // not yet probed; each input keeps its own position. nullptr for bytes in memory.
    std::unique_ptr<MediaInput> Duplicate() const;

    // Opens the container (once; later calls answer whether it is open).
    bool Probe(const Options& options = {});
    // nullptr until Probe succeeded.
    AVFormatContext* Format() const { return m_format.get(); }
    // The file's path; empty for bytes in memory.
    QString Path() const { return m_path; }

    // The file's length in bytes, and up to `count` of its bytes from `offset`, read without
    // moving the demuxer's position. Files only (empty for bytes in memory).
    qint64 FileLength() const;
    QByteArray ReadAt(qint64 offset, qint64 count) const;

    // A read met the end of the file before the length it had when it was opened (it was cut
    // short since), or failed.
    bool ReadFailed() const { return m_readFailed; }
    // The file is now of another length or was written to since it was opened. Files only.
    bool ChangedSinceOpened() const;

    // The bytes of the ID3v2 tags a file starts with (several may follow one another), as far
    // as the file holds them; libavformat is shown the file from there on. 0 without a tag.
    long long HiddenTagLength() const { return m_hidden; }

    // Whether a path names a regular file (symbolic links followed), without blocking.
    static bool IsRegularFile(const QString& path);

    // How many times a container has been opened by libavformat in this process (tests count
    // the openings an inspection makes).
    static long long ContainerOpenings();

    // How far libavformat may read to recognise a container and learn its streams.
    struct Limits;

private:
    MediaInput() = default;
    bool OpenContainer(const AVInputFormat* demuxer, const Limits& limits);
    bool LearnStreams(bool headerSuffices);
    bool LearnPictureSize();
    static int ReadPacket(void* opaque, unsigned char* buffer, int size);
    static int64_t Seek(void* opaque, int64_t offset, int whence);

    // The stream libavformat reads: the file, or the bytes in memory, after their leading tags.
    long long VisibleLength() const;
    void HideLeadingTags();
    // Clears the "ID3" marks of chunk tags among `count` bytes read from file offset `at`.
    void MaskChunkTags(unsigned char* bytes, long long at, int count) const;

    int m_fd { -1 };
    long long m_openedLength { 0 };
    struct timespec m_openedModified {};
    bool m_readFailed { false };
    QString m_path;
    QByteArray m_data;
    long long m_hidden { 0 };   // leading bytes libavformat is not shown
    std::vector<long long> m_chunkTags; // file offsets of the tags in WAV and AIFF chunks
    long long m_position { 0 }; // in the stream libavformat reads, from the end of m_hidden
    IOContextPtr m_io;
    FormatInputPtr m_format;
};
