#include "media/VideoDecoder.h"

#include "media/FFmpegPtr.h"
#include "media/Orientation.h"
#include "media/PictureHeader.h"
#include "media/PictureLimit.h"
#include "media/ScaledPicture.h"

#include <QFile>

#include <sys/stat.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
}

#include <algorithm>
#include <utility>

namespace {

// Times closer than this count as equal (frame times come from rounded time bases).
constexpr double kEpsilon = 0.0005;
// A request further ahead than this seeks instead of decoding every frame in between.
constexpr double kSeekAhead = 3.0;
// Packets read in search of one frame before the file is taken as ended.
constexpr int kMaxPacketsPerFrame = 20000;

bool IsRegularFile(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

void VideoDecoder::FormatCloser::operator()(AVFormatContext* p) const { CloseFileInput(p); }
void VideoDecoder::CodecCloser::operator()(AVCodecContext* p) const { avcodec_free_context(&p); }
void VideoDecoder::FrameFree::operator()(AVFrame* p) const { av_frame_free(&p); }
void VideoDecoder::PacketFree::operator()(AVPacket* p) const { av_packet_free(&p); }

VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const QString& path)
{
    if (path.isEmpty() || !IsRegularFile(path))
        return nullptr;
    if (auto decoder = OpenStream(path))
        return decoder;
    // A picture beyond the limit that is read scaled, at the size it is shown.
    const QSize size = ScaledPicture::SizeOf(path);
    if (size.isEmpty())
        return nullptr;
    std::unique_ptr<VideoDecoder> decoder(new VideoDecoder);
    decoder->m_scaledPath = path;
    decoder->m_width = size.width();
    decoder->m_height = size.height();
    decoder->m_still = true;
    return decoder;
}

std::unique_ptr<VideoDecoder> VideoDecoder::OpenStream(const QString& path)
{
    std::unique_ptr<VideoDecoder> decoder(new VideoDecoder);

    AVFormatContext* format = OpenFileInput(path).release();
    if (!format)
        return nullptr;
    decoder->m_format.reset(format);
    if (format->pb)
        decoder->m_openedLength = avio_size(format->pb);
    const auto firstVideo = [format] { return FirstVideoStream(format); };
    // A size the header gives is known before anything is decoded; a size learnt from the
    // frames stays unknown when it is beyond the limit.
    const auto tooLarge = [](const AVStream* stream) {
        return stream && PictureLimit::Exceeds(stream->codecpar->width, stream->codecpar->height);
    };
    // A picture's header tells its size; the analysis would decode it whole, and then the
    // first frame would be decoded once more.
    const bool sizeKnown = PictureHeader::LearnSize(format, path);
    if (tooLarge(firstVideo()) || (!sizeKnown && PictureLimit::FindStreamInfo(format) < 0))
        return nullptr;
    AVStream* stream = firstVideo();
    if (!stream || stream->codecpar->width <= 0 || stream->codecpar->height <= 0 || tooLarge(stream))
        return nullptr;
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return nullptr;
    decoder->m_codec.reset(avcodec_alloc_context3(codec));
    if (!decoder->m_codec
        || avcodec_parameters_to_context(decoder->m_codec.get(), stream->codecpar) < 0)
        return nullptr;
    decoder->m_codec->thread_count = 1;
    AVDictionary* codecOptions = nullptr;
    PictureLimit::Apply(&codecOptions);
    const int codecOpened = avcodec_open2(decoder->m_codec.get(), codec, &codecOptions);
    av_dict_free(&codecOptions);
    if (codecOpened < 0)
        return nullptr;

    decoder->m_packet.reset(av_packet_alloc());
    decoder->m_current.reset(av_frame_alloc());
    decoder->m_next.reset(av_frame_alloc());
    if (!decoder->m_packet || !decoder->m_current || !decoder->m_next)
        return nullptr;

    decoder->m_stream = stream->index;
    decoder->m_timeBase = av_q2d(stream->time_base);
    decoder->m_startPts = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    decoder->m_frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
    if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
        decoder->m_duration = double(format->duration) / AV_TIME_BASE;
    else if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        decoder->m_duration = stream->duration * decoder->m_timeBase;
    const QByteArray demuxer = format->iformat && format->iformat->name ? format->iformat->name : "";
    decoder->m_still = demuxer == "image2" || demuxer.endsWith("_pipe");
    // A clip turns as its display matrix says, a photo as its EXIF orientation says.
    decoder->m_orientation = decoder->m_still ? Orientation::OfPicture(path) : Orientation::OfStream(stream);
    const QSize shown = decoder->m_orientation.Shown(QSize(stream->codecpar->width, stream->codecpar->height));
    decoder->m_width = shown.width();
    decoder->m_height = shown.height();
    // libavcodec decodes a picture whole, at 16 bits a channel where the file has them, and
    // scales it afterwards; Qt's readers of PNG and JPEG read straight to the shown size.
    if (decoder->m_still && ScaledPicture::ReadsScaled(path))
        decoder->m_scaledPath = path;
    return decoder;
}

void VideoDecoder::SetOutputSize(const QSize& size)
{
    if (size == m_outputSize)
        return;
    m_outputSize = size;
    m_shownSerial = 0; // convert again at the new size
}

double VideoDecoder::FrameSeconds(const AVFrame* frame)
{
    double seconds = 0.0;
    if (frame->best_effort_timestamp != AV_NOPTS_VALUE)
        seconds = double(frame->best_effort_timestamp - m_startPts) * m_timeBase;
    else if (m_lastGuess >= 0.0)
        seconds = m_lastGuess + (m_frameRate > 0.0 ? 1.0 / m_frameRate : 0.04);
    m_lastGuess = seconds;
    return seconds;
}

bool VideoDecoder::DecodeNext()
{
    for (int packets = 0; packets < kMaxPacketsPerFrame; ++packets) {
        const int received = avcodec_receive_frame(m_codec.get(), m_next.get());
        if (received == 0) {
            m_nextTime = FrameSeconds(m_next.get());
            m_hasNext = true;
            return true;
        }
        if (received != AVERROR(EAGAIN) || m_demuxEnded)
            return false; // the end of the stream, or a decoder that cannot go on

        if (av_read_frame(m_format.get(), m_packet.get()) < 0) {
            m_demuxEnded = true;
            m_readFailed = FileReadFailed();
            avcodec_send_packet(m_codec.get(), nullptr); // drain the frames held back
            continue;
        }
        if (m_packet->stream_index == m_stream)
            avcodec_send_packet(m_codec.get(), m_packet.get()); // damaged packets are skipped
        av_packet_unref(m_packet.get());
    }
    return false;
}

bool VideoDecoder::FileReadFailed() const
{
    const AVIOContext* io = m_format->pb;
    if (!io)
        return false;
    if (io->error < 0 && io->error != AVERROR_EOF)
        return true;
    // At the end of the file the reader stands where the file ends now.
    return io->eof_reached && m_openedLength > 0 && io->pos < m_openedLength;
}

double VideoDecoder::ReadableEnd() const
{
    if (!m_hasCurrent)
        return 0.0;
    return m_currentTime + (m_frameRate > 0.0 ? 1.0 / m_frameRate : 0.04);
}

void VideoDecoder::SeekTo(double seconds)
{
    const qint64 target = m_startPts + qint64(std::max(0.0, seconds) / m_timeBase);
    // Bare streams without an index may refuse a seek by time; they start over from the
    // first byte and decode forward.
    if (seconds <= 0.0 || av_seek_frame(m_format.get(), m_stream, target, AVSEEK_FLAG_BACKWARD) < 0)
        if (avformat_seek_file(m_format.get(), m_stream, INT64_MIN, m_startPts, m_startPts, 0) < 0)
            av_seek_frame(m_format.get(), -1, 0, AVSEEK_FLAG_BYTE);
    avcodec_flush_buffers(m_codec.get());
    m_demuxEnded = false;
    m_ended = false;
    m_readFailed = false;
    m_hasCurrent = false;
    m_hasNext = false;
    m_lastGuess = -1.0;
}

bool VideoDecoder::TakeNext(double seconds)
{
    if (!m_hasNext || m_nextTime > seconds + kEpsilon)
        return false;
    std::swap(m_current, m_next);
    av_frame_unref(m_next.get());
    m_currentTime = m_nextTime;
    m_hasCurrent = true;
    m_hasNext = false;
    ++m_currentSerial;
    return true;
}

QImage VideoDecoder::FrameAt(double seconds)
{
    if (!m_scaledPath.isEmpty()) {
        // Read again only when the size asked for changed. A picture within the limit asked
        // for at no size is read at its own.
        if (m_shownSerial == 0) {
            const QSize size = m_outputSize.isEmpty() && m_format ? QSize(m_width, m_height) : m_outputSize;
            m_shown = ScaledPicture::Read(m_scaledPath, size);
            m_shownSerial = 1;
        }
        if (!m_shown.isNull() || !m_format) {
            m_shownTime = 0.0;
            return m_shown;
        }
        // Qt's reader gave up on it (damage it does not forgive, or more memory than it may
        // take): libavcodec decodes it.
        m_scaledPath.clear();
        m_shownSerial = 0;
    }
    if (m_still) {
        // One frame, shown at every time.
        if (!m_hasCurrent && DecodeNext())
            TakeNext(m_nextTime);
    } else {
        const double ahead = m_hasNext ? m_nextTime : (m_hasCurrent ? m_currentTime : 0.0);
        const bool back = m_hasCurrent && seconds + kEpsilon < m_currentTime;
        // Past the last frame (a sound track longer than the pictures): it stays, unsought.
        const bool pastEnd = m_ended && m_hasCurrent && !m_hasNext;
        if (back || (seconds > ahead + kSeekAhead && !pastEnd))
            SeekTo(seconds);
        for (;;) {
            if (!m_hasNext && !m_ended && !DecodeNext())
                m_ended = true;
            if (!TakeNext(seconds))
                break;
        }
        // Before the first frame (or a seek that landed past the time): show the first one.
        if (!m_hasCurrent && m_hasNext)
            TakeNext(m_nextTime);
    }
    if (!m_hasCurrent)
        return m_shown;
    if (m_shownSerial != m_currentSerial || m_shown.isNull()) {
        m_shown = Convert(m_current.get());
        m_shownSerial = m_currentSerial;
    }
    m_shownTime = m_currentTime;
    return m_shown;
}

QImage VideoDecoder::Convert(const AVFrame* frame)
{
    // Scaled as stored, then turned: the output size is the size it is shown at.
    return m_orientation.Apply(m_scaler.Scale(frame, m_orientation.Stored(m_outputSize)));
}

bool VideoDecoder::DecodersAvailable()
{
    return avcodec_find_decoder(AV_CODEC_ID_MP3) && avcodec_find_decoder(AV_CODEC_ID_MPEG1VIDEO)
        && av_find_input_format("mp3") && av_find_input_format("mpeg")
        && avio_find_protocol_name("file:/") != nullptr;
}
