#include "media/MediaInput.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kIoBufferSize = 64 * 1024;

}

bool MediaInput::IsRegularFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

std::unique_ptr<MediaInput> MediaInput::OpenFile(const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused right after.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    // Regular files never block; reads go back to normal blocking mode.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

    std::unique_ptr<MediaInput> input(new MediaInput);
    input->m_fd = fd;
    if (!input->Open(path))
        return nullptr;
    return input;
}

std::unique_ptr<MediaInput> MediaInput::OpenData(const QByteArray& data)
{
    if (data.isEmpty())
        return nullptr;
    std::unique_ptr<MediaInput> input(new MediaInput);
    input->m_data = data;
    if (!input->Open(QString()))
        return nullptr;
    return input;
}

MediaInput::~MediaInput()
{
    m_format.reset();
    m_io.reset();
    if (m_fd >= 0)
        ::close(m_fd);
}

bool MediaInput::Open(const QString& nameForProbe)
{
    // The program reports nothing on the console; a damaged file is simply refused or cut.
    static const bool quiet = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    (void)quiet;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
    if (!buffer)
        return false;
    m_io.reset(avio_alloc_context(buffer, kIoBufferSize, 0, this, &MediaInput::ReadPacket,
        nullptr, &MediaInput::Seek));
    if (!m_io) {
        av_free(buffer);
        return false;
    }

    AVFormatContext* format = avformat_alloc_context();
    if (!format)
        return false;
    format->pb = m_io.get();
    format->flags |= AVFMT_FLAG_CUSTOM_IO;

    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // The name only helps probing by its extension; the bytes come from our own reader.
    const QByteArray url = QFile::encodeName(nameForProbe);
    const int result = avformat_open_input(&format, url.isEmpty() ? "" : url.constData(),
        nullptr, &options);
    av_dict_free(&options);
    if (result < 0)
        return false; // avformat_open_input freed the context
    m_format.reset(format);
    if (avformat_find_stream_info(format, nullptr) < 0)
        return false;
    return true;
}

int MediaInput::ReadPacket(void* opaque, unsigned char* buffer, int size)
{
    auto* self = static_cast<MediaInput*>(opaque);
    if (size <= 0)
        return 0;
    if (self->m_fd >= 0) {
        for (;;) {
            const ssize_t got = ::read(self->m_fd, buffer, static_cast<size_t>(size));
            if (got > 0)
                return static_cast<int>(got);
            if (got == 0)
                return AVERROR_EOF;
            if (errno != EINTR)
                return AVERROR(errno);
        }
    }
    const long long left = self->m_data.size() - self->m_dataPos;
    if (left <= 0)
        return AVERROR_EOF;
    const int count = static_cast<int>(std::min<long long>(left, size));
    std::memcpy(buffer, self->m_data.constData() + self->m_dataPos, static_cast<size_t>(count));
    self->m_dataPos += count;
    return count;
}

int64_t MediaInput::Seek(void* opaque, int64_t offset, int whence)
{
    auto* self = static_cast<MediaInput*>(opaque);
    whence &= ~AVSEEK_FORCE;
    if (self->m_fd >= 0) {
        if (whence == AVSEEK_SIZE) {
            struct stat info {};
            return ::fstat(self->m_fd, &info) == 0 ? static_cast<long long>(info.st_size) : -1;
        }
        const off_t result = ::lseek(self->m_fd, static_cast<off_t>(offset), whence);
        return result < 0 ? AVERROR(errno) : static_cast<long long>(result);
    }
    const long long size = self->m_data.size();
    long long target = 0;
    switch (whence) {
    case AVSEEK_SIZE:
        return size;
    case SEEK_SET:
        target = offset;
        break;
    case SEEK_CUR:
        target = self->m_dataPos + offset;
        break;
    case SEEK_END:
        target = size + offset;
        break;
    default:
        return AVERROR(EINVAL);
    }
    if (target < 0 || target > size)
        return AVERROR(EINVAL);
    self->m_dataPos = target;
    return target;
}
