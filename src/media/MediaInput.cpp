#include "media/MediaInput.h"

#include "media/PictureHeader.h"
#include "media/PictureLimit.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// How far libavformat may read: to recognise the container, to learn its streams, and how
// much media time it may analyse for that.
struct MediaInput::Limits {
    int formatBytes;
    int64_t streamBytes;
    int64_t analyseMicroseconds;
};

namespace {

constexpr int kIoBufferSize = 64 * 1024;

// Recognising the container reads at most a quarter of libavformat's own largest probe: that is
// what costs, as every demuxer looks at the bytes again at each doubling of them. The streams
// are learnt within libavformat's own limits (5 MB, 5 s of media); most files tell all in
// their first packets.
constexpr MediaInput::Limits kBounded { 256 * 1024, 5 * 1000 * 1000, 5 * 1000 * 1000 };
// For the rare file that cannot be opened within the bounds above: libavformat's largest
// probe for the container, and twice its limits for the streams.
constexpr MediaInput::Limits kFurther { 1024 * 1024, 10 * 1000 * 1000, 10 * 1000 * 1000 };

std::atomic<long long> g_containerOpenings { 0 };

// The length of the ID3v2 tags at the start of a stream of `length` bytes that `read(offset,
// count)` gives: each tag's ten-byte header ("ID3", two version bytes that are never 0xFF,
// flags, the body size in four bytes of seven bits), its body and, in version 2.4, its footer.
// Of a tag that says it runs past the end only the header counts: its size is damaged, and
// what follows may well be the audio.
template <typename Read>
long long LeadingId3v2Length(long long length, const Read& read)
{
    constexpr long long kHeader = 10;
    constexpr int kMostTags = 64;
    long long end = 0;
    for (int i = 0; i < kMostTags && end + kHeader <= length; ++i) {
        const QByteArray header = read(end, kHeader);
        if (header.size() < kHeader || !header.startsWith("ID3"))
            break;
        const auto byte = [&header](int at) { return static_cast<unsigned char>(header[at]); };
        if (byte(3) == 0xFF || byte(4) == 0xFF || ((byte(6) | byte(7) | byte(8) | byte(9)) & 0x80) != 0)
            break;
        long long body = 0;
        for (int at = 6; at < 10; ++at)
            body = (body << 7) | byte(at);
        const bool footer = byte(3) == 4 && (byte(5) & 0x10) != 0;
        const long long tag = kHeader + body + (footer ? kHeader : 0);
        if (tag > length - end) {
            end += kHeader;
            break;
        }
        end += tag;
    }
    return end;
}

bool HasPositive(int64_t value)
{
    return value != AV_NOPTS_VALUE && value > 0;
}

// Whether the header alone tells what a movie is asked: how long it lasts, what kind every
// stream is and how large its pictures are. Cover art attached to a sound file is no stream
// of the movie and needs no size.
bool HeaderTellsEnough(const AVFormatContext* format)
{
    if (format->nb_streams == 0 || (format->ctx_flags & AVFMTCTX_NOHEADER))
        return false;
    bool lasts = HasPositive(format->duration);
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* stream = format->streams[i];
        if (stream->disposition & AV_DISPOSITION_ATTACHED_PIC)
            continue;
        const AVCodecParameters* codec = stream->codecpar;
        if (codec->codec_id == AV_CODEC_ID_NONE)
            return false;
        if (codec->codec_type == AVMEDIA_TYPE_VIDEO) {
            if (codec->width <= 0 || codec->height <= 0)
                return false;
        } else if (codec->codec_type != AVMEDIA_TYPE_AUDIO) {
            return false;
        }
        lasts = lasts || HasPositive(stream->duration);
    }
    return lasts;
}

// After the streams were analysed: whether every sound stream has a codec and every video
// stream a picture size. A file for which the bounded analysis left this open is analysed
// once more, further.
bool StreamsKnown(const AVFormatContext* format)
{
    if (format->nb_streams == 0)
        return false;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* stream = format->streams[i];
        const AVCodecParameters* codec = stream->codecpar;
        if (stream->disposition & AV_DISPOSITION_ATTACHED_PIC)
            continue;
        if (codec->codec_type == AVMEDIA_TYPE_AUDIO && codec->codec_id == AV_CODEC_ID_NONE)
            return false;
        if (codec->codec_type == AVMEDIA_TYPE_VIDEO && (codec->width <= 0 || codec->height <= 0))
            return false;
    }
    return true;
}

// Where the ID3v2 tags in the "ID3 " chunks of a WAV (RIFF, sizes little-endian) or AIFF (FORM,
// sizes big-endian) file starting at `start` begin.
template <typename Read>
std::vector<long long> ChunkTagOffsets(long long start, long long length, const Read& read)
{
    constexpr int kMostChunks = 4096;
    std::vector<long long> found;
    const QByteArray head = read(start, 12);
    if (head.size() < 12)
        return found;
    const QByteArray form = head.mid(8, 4);
    const bool wave = head.startsWith("RIFF") && form == "WAVE";
    if (!wave && !(head.startsWith("FORM") && (form == "AIFF" || form == "AIFC")))
        return found;
    long long at = start + 12;
    for (int i = 0; i < kMostChunks && at + 8 <= length; ++i) {
        const QByteArray chunk = read(at, 8);
        if (chunk.size() < 8)
            break;
        const auto byte = [&chunk](int i) { return static_cast<unsigned long long>(static_cast<unsigned char>(chunk[i])); };
        const unsigned long long size = wave ? byte(4) | byte(5) << 8 | byte(6) << 16 | byte(7) << 24
                                             : byte(7) | byte(6) << 8 | byte(5) << 16 | byte(4) << 24;
        const QByteArray id = chunk.left(4);
        if ((id == "ID3 " || id == "id3 ") && read(at + 8, 3) == "ID3")
            found.push_back(at + 8);
        at += 8 + static_cast<long long>(size + (size & 1));
    }
    return found;
}

} // namespace

bool MediaInput::IsRegularFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

void MediaInput::HideLeadingTags()
{
    const auto read = [this](long long offset, long long count) {
        return m_fd >= 0 ? ReadAt(offset, count) : m_data.mid(offset, count);
    };
    const long long length = m_fd >= 0 ? m_openedLength : m_data.size();
    m_hidden = LeadingId3v2Length(length, read);
    m_chunkTags = ChunkTagOffsets(m_hidden, length, read);
}

void MediaInput::MaskChunkTags(unsigned char* bytes, long long at, int count) const
{
    for (const long long tag : m_chunkTags) {
        for (long long i = std::max(tag, at); i < std::min(tag + 3, at + count); ++i)
            bytes[i - at] = 0;
    }
}

long long MediaInput::VisibleLength() const
{
    const long long length = m_fd >= 0 ? FileLength() : m_data.size();
    return std::max(0LL, length - m_hidden);
}

long long MediaInput::ContainerOpenings()
{
    return g_containerOpenings.load();
}

std::unique_ptr<MediaInput> MediaInput::AttachFile(const QString& path)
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
    input->m_openedLength = info.st_size;
    input->m_openedModified = info.st_mtim;
    input->m_path = path;
    input->HideLeadingTags();
    return input;
}

std::unique_ptr<MediaInput> MediaInput::Duplicate() const
{
    if (m_fd < 0)
        return nullptr;
    const int fd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return nullptr;
    std::unique_ptr<MediaInput> input(new MediaInput);
    input->m_fd = fd;
    input->m_openedLength = m_openedLength;
    input->m_openedModified = m_openedModified;
    input->m_path = m_path;
    input->m_hidden = m_hidden;
    input->m_chunkTags = m_chunkTags;
    return input;
}

std::unique_ptr<MediaInput> MediaInput::OpenFile(const QString& path, const Options& options)
{
    auto input = AttachFile(path);
    if (!input || !input->Probe(options))
        return nullptr;
    return input;
}

std::unique_ptr<MediaInput> MediaInput::OpenData(const QByteArray& data)
{
    if (data.isEmpty())
        return nullptr;
    std::unique_ptr<MediaInput> input(new MediaInput);
    input->m_data = data;
    input->HideLeadingTags();
    if (!input->Probe())
        return nullptr;
    return input;
}

FormatInputPtr MediaInput::OpenHeader(const QString& path)
{
    std::unique_ptr<MediaInput> input = AttachFile(path);
    if (!input || !(input->OpenContainer(nullptr, kBounded) || input->OpenContainer(nullptr, kFurther)))
        return nullptr;
    AVFormatContext* format = input->m_format.release();
    format->opaque = input.release();
    return FormatInputPtr(format);
}

MediaInput::~MediaInput()
{
    m_format.reset();
    m_io.reset();
    if (m_fd >= 0)
        ::close(m_fd);
}

bool MediaInput::ChangedSinceOpened() const
{
    struct stat info {};
    if (m_fd < 0 || ::fstat(m_fd, &info) != 0)
        return false;
    return info.st_size != m_openedLength || info.st_mtim.tv_sec != m_openedModified.tv_sec
        || info.st_mtim.tv_nsec != m_openedModified.tv_nsec;
}

qint64 MediaInput::FileLength() const
{
    struct stat info {};
    if (m_fd < 0 || ::fstat(m_fd, &info) != 0)
        return 0;
    return info.st_size;
}

QByteArray MediaInput::ReadAt(qint64 offset, qint64 count) const
{
    if (m_fd < 0 || offset < 0 || count <= 0)
        return {};
    QByteArray bytes(count, Qt::Uninitialized);
    qint64 got = 0;
    while (got < count) {
        const ssize_t read = ::pread(m_fd, bytes.data() + got, static_cast<size_t>(count - got),
            static_cast<off_t>(offset + got));
        if (read > 0) {
            got += read;
            continue;
        }
        if (read < 0 && errno == EINTR)
            continue;
        break;
    }
    bytes.truncate(got);
    return bytes;
}

bool MediaInput::Probe(const Options& options)
{
    if (m_format)
        return true;
    // The program reports nothing on the console; a damaged file is simply refused or cut.
    static const bool quiet = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    (void)quiet;

    if (!options.containerHint.isEmpty()) {
        const AVInputFormat* hinted = av_find_input_format(options.containerHint.constData());
        if (hinted && OpenContainer(hinted, kBounded) && LearnStreams(options.headerSuffices))
            return true;
    }
    if (OpenContainer(nullptr, kBounded) && LearnStreams(options.headerSuffices))
        return true;
    // A file that needs more reading to be recognised or understood.
    if (OpenContainer(nullptr, kFurther) && LearnStreams(false))
        return true;
    m_format.reset();
    return false;
}

bool MediaInput::OpenContainer(const AVInputFormat* demuxer, const Limits& limits)
{
    m_format.reset();
    m_io.reset();
    m_position = 0;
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
    av_dict_set_int(&options, "formatprobesize", limits.formatBytes, 0);
    av_dict_set_int(&options, "probesize", limits.streamBytes, 0);
    av_dict_set_int(&options, "analyzeduration", limits.analyseMicroseconds, 0);
    // The name only helps probing by its extension; the bytes come from our own reader.
    const QByteArray url = QFile::encodeName(m_path);
    g_containerOpenings.fetch_add(1);
    const int result = avformat_open_input(&format, url.isEmpty() ? "" : url.constData(),
        demuxer, &options);
    av_dict_free(&options);
    if (result < 0)
        return false; // avformat_open_input freed the context
    m_format.reset(format);
    return true;
}

// The limits given when the container was opened bound the analysis too.
bool MediaInput::LearnStreams(bool headerSuffices)
{
    AVFormatContext* format = m_format.get();
    if (headerSuffices && HeaderTellsEnough(format))
        return true;
    // A picture tells its size in its header; the analysis would decode it whole.
    if (LearnPictureSize())
        return true;
    return PictureLimit::FindStreamInfo(format) >= 0 && StreamsKnown(format);
}

bool MediaInput::LearnPictureSize()
{
    if (!PictureHeader::IsPictureContainer(m_format.get()))
        return false;
    if (m_fd < 0) {
        QBuffer bytes(&m_data);
        return bytes.open(QIODevice::ReadOnly) && PictureHeader::LearnSize(m_format.get(), bytes);
    }
    // The same open file, read from its start (the demuxer reads by position, not through
    // the descriptor's offset).
    QFile file;
    return file.open(m_fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)
        && PictureHeader::LearnSize(m_format.get(), file);
}

int MediaInput::ReadPacket(void* opaque, unsigned char* buffer, int size)
{
    auto* self = static_cast<MediaInput*>(opaque);
    if (size <= 0)
        return 0;
    if (self->m_fd >= 0) {
        for (;;) {
            const ssize_t got = ::pread(self->m_fd, buffer, static_cast<size_t>(size),
                static_cast<off_t>(self->m_hidden + self->m_position));
            if (got > 0) {
                self->MaskChunkTags(buffer, self->m_hidden + self->m_position, static_cast<int>(got));
                self->m_position += got;
                return static_cast<int>(got);
            }
            if (got == 0) {
                if (self->m_hidden + self->m_position < self->m_openedLength)
                    self->m_readFailed = true;
                return AVERROR_EOF;
            }
            if (errno != EINTR) {
                self->m_readFailed = true;
                return AVERROR(errno);
            }
        }
    }
    const long long left = self->VisibleLength() - self->m_position;
    if (left <= 0)
        return AVERROR_EOF;
    const int count = static_cast<int>(std::min<long long>(left, size));
    std::memcpy(buffer, self->m_data.constData() + self->m_hidden + self->m_position,
        static_cast<size_t>(count));
    self->MaskChunkTags(buffer, self->m_hidden + self->m_position, count);
    self->m_position += count;
    return count;
}

int64_t MediaInput::Seek(void* opaque, int64_t offset, int whence)
{
    auto* self = static_cast<MediaInput*>(opaque);
    whence &= ~AVSEEK_FORCE;
    const long long size = self->VisibleLength();
    long long target = 0;
    switch (whence) {
    case AVSEEK_SIZE:
        return size;
    case SEEK_SET:
        target = offset;
        break;
    case SEEK_CUR:
        target = self->m_position + offset;
        break;
    case SEEK_END:
        target = size + offset;
        break;
    default:
        return AVERROR(EINVAL);
    }
    // A file may be read past its end (reads there give EOF); bytes in memory may not.
    if (target < 0 || (self->m_fd < 0 && target > size))
        return AVERROR(EINVAL);
    self->m_position = target;
    return target;
}
