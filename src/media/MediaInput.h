#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

#include "media/FFmpegPtr.h"

#include <memory>

// An opened, probed media container: libavformat reading through our own I/O, so that only
// regular files (or bytes in memory) are ever read. A path is opened with O_NONBLOCK and
// checked with fstat before anything is read: folders, FIFOs, sockets and devices are refused
// at once; a path is never handed to a protocol, so "concat:a|b" or "http://..." name nothing
// but a (missing) local file. Nested opens by demuxers are limited to the "file" protocol.
class MediaInput {
public:
    static std::unique_ptr<MediaInput> OpenFile(const QString& path);
    static std::unique_ptr<MediaInput> OpenData(const QByteArray& data);
    ~MediaInput();
    MediaInput(const MediaInput&) = delete;
    MediaInput& operator=(const MediaInput&) = delete;

    AVFormatContext* Format() const { return m_format.get(); }

    // Whether a path names a regular file (symbolic links followed), without blocking.
    static bool IsRegularFile(const QString& path);

private:
    MediaInput() = default;
    bool Open(const QString& nameForProbe);
    static int ReadPacket(void* opaque, unsigned char* buffer, int size);
    static int64_t Seek(void* opaque, int64_t offset, int whence);

    int m_fd { -1 };
    QByteArray m_data;
    long long m_dataPos { 0 };
    IOContextPtr m_io;
    FormatInputPtr m_format;
};
