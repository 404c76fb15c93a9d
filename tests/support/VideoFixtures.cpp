/*
 * Produces clips and pictures for tests and measures what comes back. WriteMpeg1Clip encodes
 * through the FFmpeg libraries: it paints a picture, converts it to YUV and encodes it, then
 * brings ToneTrack up to the same time, so that picture and sound reach the muxer in step. Other
 * clips and photos are left to the ffmpeg tool or to Qt. MeanColour and ColoursClose boil a
 * picture down to one colour and compare it with a tolerance, since lossy codecs shift single
 * pixels.
 */
#include "VideoFixtures.h"

#include "support/FfmpegTool.h"

#include <QFile>
#include <QImage>
#include <QImageWriter>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace VideoFixtures {

namespace {

struct CodecFree { void operator()(AVCodecContext* p) const { avcodec_free_context(&p); } };
struct FrameFree { void operator()(AVFrame* p) const { av_frame_free(&p); } };
struct PacketFree { void operator()(AVPacket* p) const { av_packet_free(&p); } };
struct SwsFree { void operator()(SwsContext* p) const { sws_freeContext(p); } };
struct OutputFree {
    void operator()(AVFormatContext* p) const
    {
        // Null when a step failed before the file was opened.
        if (p->pb)
            avio_closep(&p->pb);
        avformat_free_context(p);
    }
};

// Hands the encoder's finished packets to the muxer, for picture and sound alike. It has to run
// after every frame sent and once more after the flush; EAGAIN and EOF both mean that nothing is
// left for now.
bool Drain(AVCodecContext* codec, AVFormatContext* output, AVStream* stream, AVPacket* packet)
{
    for (;;) {
        const int got = avcodec_receive_packet(codec, packet);
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
            return true;
        if (got < 0)
            return false;
        // The muxer may have changed the stream's time base when it wrote the header.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        if (av_interleaved_write_frame(output, packet) < 0)
            return false;
    }
}

// The sound track of a clip: a sine encoded as MPEG-1 Layer II.
struct ToneTrack {
    std::unique_ptr<AVCodecContext, CodecFree> codec;
    AVStream* stream { nullptr };
    std::unique_ptr<AVFrame, FrameFree> frame;
    double frequency { 0.0 };
    // Also the pts of the next frame, as the time base is one sample.
    qint64 samples { 0 }; // written so far

    // Adds a stream to the output, so it has to be called before the container's header is
    // written.
    bool Open(AVFormatContext* output, double hz)
    {
        frequency = hz;
        const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MP2);
        if (!encoder)
            return false;
        codec.reset(avcodec_alloc_context3(encoder));
        codec->sample_rate = 44100;
        codec->sample_fmt = AV_SAMPLE_FMT_S16;
        codec->bit_rate = 192000;
        av_channel_layout_default(&codec->ch_layout, 2);
        codec->time_base = AVRational { 1, 44100 };
        if (avcodec_open2(codec.get(), encoder, nullptr) < 0)
            return false;
        stream = avformat_new_stream(output, nullptr);
        if (!stream || avcodec_parameters_from_context(stream->codecpar, codec.get()) < 0)
            return false;
        stream->time_base = codec->time_base;
        frame.reset(av_frame_alloc());
        frame->format = codec->sample_fmt;
        // Layer II encodes blocks of a fixed size, 1152 samples, known once the encoder is open.
        // The one buffer allocated here serves the whole track.
        frame->nb_samples = codec->frame_size;
        frame->sample_rate = codec->sample_rate;
        av_channel_layout_copy(&frame->ch_layout, &codec->ch_layout);
        return av_frame_get_buffer(frame.get(), 0) >= 0;
    }

    // Encodes the sound up to `seconds`.
    bool WriteUntil(double seconds, AVFormatContext* output, AVPacket* packet)
    {
        // Goes on from where the last call stopped and writes whole blocks, so the sound may run
        // ahead by less than one. For 0.04 s about 1764 samples are wanted, and two blocks make
        // 2304; the next call then starts at 2304.
        while (samples < qint64(seconds * 44100)) {
            // The encoder may still hold the buffer of the previous block; this gives the frame a
            // private one in that case, so that samples in use are not overwritten.
            if (av_frame_make_writable(frame.get()) < 0)
                return false;
            auto* data = reinterpret_cast<int16_t*>(frame->data[0]);
            for (int i = 0; i < frame->nb_samples; ++i) {
                // Time is taken from the track's start, which keeps the sine continuous from block
                // to block.
                const double t = double(samples + i) / 44100;
                const auto value = int16_t(std::lround(0.5 * 32767 * std::sin(2 * M_PI * frequency * t)));
                data[2 * i] = value;
                data[2 * i + 1] = value;
            }
            frame->pts = samples;
            samples += frame->nb_samples;
            if (avcodec_send_frame(codec.get(), frame.get()) < 0 || !Drain(codec.get(), output, stream, packet))
                return false;
        }
        return true;
    }

    bool Finish(AVFormatContext* output, AVPacket* packet)
    {
        // The null frame makes the encoder give up the packets it still holds.
        return avcodec_send_frame(codec.get(), nullptr) >= 0 && Drain(codec.get(), output, stream, packet);
    }
};

} // namespace

bool WriteMpeg1Clip(const QString& path, const Clip& clip)
{
    const char* muxer = clip.container == Container::ProgramStream ? "mpeg" : "mpeg1video";
    AVFormatContext* rawOutput = nullptr;
    const QByteArray file = QFile::encodeName(path);
    if (avformat_alloc_output_context2(&rawOutput, nullptr, muxer, file.constData()) < 0)
        return false;
    std::unique_ptr<AVFormatContext, OutputFree> output(rawOutput);

    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG1VIDEO);
    if (!encoder)
        return false;
    std::unique_ptr<AVCodecContext, CodecFree> codec(avcodec_alloc_context3(encoder));
    codec->width = clip.size.width();
    codec->height = clip.size.height();
    // One tick per picture, so pts is the picture's number: at 25 per second, 50 stands for 2 s.
    codec->time_base = AVRational { 1, clip.framesPerSecond };
    codec->framerate = AVRational { clip.framesPerSecond, 1 };
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->gop_size = 12;
    // Without B-frames the packets leave the encoder in display order.
    codec->max_b_frames = 0;
    codec->bit_rate = 2'000'000;
    // A low, narrow quantiser range keeps the loss small, so that decoded colours stay near the
    // painted ones.
    codec->qmin = 2;
    codec->qmax = 4;
    if (output->oformat->flags & AVFMT_GLOBALHEADER)
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(codec.get(), encoder, nullptr) < 0)
        return false;

    AVStream* stream = avformat_new_stream(output.get(), nullptr);
    if (!stream || avcodec_parameters_from_context(stream->codecpar, codec.get()) < 0)
        return false;
    stream->time_base = codec->time_base;
    ToneTrack tone;
    // The bare video stream has no place for a second track, so a tone is ignored there.
    const bool sound = clip.toneHz > 0 && clip.container == Container::ProgramStream;
    if (sound && !tone.Open(output.get(), clip.toneHz))
        return false;
    if (avio_open(&output->pb, file.constData(), AVIO_FLAG_WRITE) < 0)
        return false;
    // The header describes the streams, so both tracks have to be set up before it.
    if (avformat_write_header(output.get(), nullptr) < 0)
        return false;

    std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    frame->format = codec->pix_fmt;
    frame->width = codec->width;
    frame->height = codec->height;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return false;
    // Both sides have the same size: this converts RGB to YUV without scaling the picture.
    std::unique_ptr<SwsContext, SwsFree> sws(sws_getContext(codec->width, codec->height,
        AV_PIX_FMT_RGB32, codec->width, codec->height, AV_PIX_FMT_YUV420P, SWS_POINT,
        nullptr, nullptr, nullptr));
    if (!sws)
        return false;

    // Rounds to the nearest count but gives every colour at least one picture: 0.5 s at 25 per
    // second is 12.5, so 13.
    const int framesEach = std::max(1, int(clip.secondsEach * clip.framesPerSecond + 0.5));
    qint64 pts = 0;
    // A fixed start value repeats the same grain in every run.
    quint32 seed = 12345;
    for (const QColor& colour : clip.colours) {
        QImage picture(clip.size, QImage::Format_RGB32);
        // Taken once for all pictures of this colour. It stays valid because the QImage is not
        // shared; a copy made in between would let scanLine detach and leave this pointing at the
        // old pixels.
        const uint8_t* source[4] = { picture.constBits(), nullptr, nullptr, nullptr };
        const int sourceStride[4] = { int(picture.bytesPerLine()), 0, 0, 0 };
        for (int i = 0; i < framesEach; ++i) {
            // The colour with a little grain that changes every frame, so that the clip has
            // the size and timing of real video (every pack carries time stamps).
            for (int y = 0; y < picture.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
                for (int x = 0; x < picture.width(); ++x) {
                    seed = seed * 1664525u + 1013904223u;
                    // The top byte modulo 9, less 4, gives -4 to 4: a byte of 200 leaves 2 and so
                    // -2. The three channels move together, and the clamp keeps 255 + 4 at 255.
                    const int grain = int((seed >> 24) % 9) - 4;
                    line[x] = qRgb(std::clamp(colour.red() + grain, 0, 255),
                        std::clamp(colour.green() + grain, 0, 255),
                        std::clamp(colour.blue() + grain, 0, 255));
                }
            }
            // The encoder may still refer to the previous picture's buffer.
            if (av_frame_make_writable(frame.get()) < 0)
                return false;
            sws_scale(sws.get(), source, sourceStride, 0, codec->height, frame->data,
                frame->linesize);
            frame->pts = pts++;
            if (avcodec_send_frame(codec.get(), frame.get()) < 0
                || !Drain(codec.get(), output.get(), stream, packet.get()))
                return false;
            // The pts has already moved on, so this is the end of the picture just sent: 0.04 s
            // after the first one at 25 per second.
            if (sound && !tone.WriteUntil(double(pts) / clip.framesPerSecond, output.get(), packet.get()))
                return false;
        }
    }
    // Both encoders are flushed before the trailer, as no packet may follow it.
    if (avcodec_send_frame(codec.get(), nullptr) < 0
        || !Drain(codec.get(), output.get(), stream, packet.get()))
        return false;
    if (sound && !tone.Finish(output.get(), packet.get()))
        return false;
    return av_write_trailer(output.get()) == 0;
}

bool WriteMonoPng(const QString& path, const QSize& size)
{
    QImage image(size, QImage::Format_Mono);
    if (image.isNull())
        return false;
    // In a one-bit image the value is a colour index, not an RGB colour.
    image.fill(1);
    QImageWriter writer(path, "png");
    return writer.write(image);
}

bool WritePhotoJpeg(const QString& path, const QSize& size)
{
    // The muxer and encoder are named outright, so the extension of the path does not decide what
    // is written.
    return RunFfmpeg({ QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
        QStringLiteral("color=c=white:s=%1x%2:d=1").arg(size.width()).arg(size.height()),
        QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-pix_fmt"),
        QStringLiteral("yuvj420p"), QStringLiteral("-c:v"), QStringLiteral("mjpeg"),
        QStringLiteral("-q:v"), QStringLiteral("5"), QStringLiteral("-f"), QStringLiteral("image2"), path }, 120000);
}

bool WriteToolClip(const QString& path, const QSize& size, int seconds, double toneHz, bool busy)
{
    QStringList arguments { QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
        QStringLiteral("%1=size=%2x%3:rate=25:duration=%4").arg(QLatin1String(busy ? "testsrc2" : "testsrc"))
            .arg(size.width()).arg(size.height()).arg(seconds) };
    // The sine becomes a second input, and ffmpeg by default takes one video and one audio stream
    // from its inputs. With 0 the clip is silent and has no sound track.
    if (toneHz > 0.0)
        arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                  << QStringLiteral("sine=frequency=%1:duration=%2").arg(toneHz).arg(seconds);
    // The encoders are not named, so the tool picks them by the path's extension.
    arguments << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p") << path;
    return RunFfmpeg(arguments, 120000);
}

bool WritePicture(const QString& path, const QSize& size, const QColor& colour, const char* format)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    // A null format lets Qt go by the extension; 95 is the quality, which matters for lossy
    // formats such as JPEG.
    return picture.save(path, format, 95);
}

QColor MeanColour(const QImage& image)
{
    if (image.isNull())
        return {};
    // Sums need 64 bits: a white picture of 4000 x 3000 adds up to 3,060,000,000 per channel, more
    // than an int holds.
    qint64 red = 0, green = 0, blue = 0;
    // One known layout, so that the lines below can be read as QRgb whatever format came in.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            red += qRed(line[x]);
            green += qGreen(line[x]);
            blue += qBlue(line[x]);
        }
    }
    const qint64 count = qint64(rgb.width()) * rgb.height();
    // The division drops the fraction, so a mean of 127.9 comes out as 127.
    return QColor(int(red / count), int(green / count), int(blue / count));
}

bool ColoursClose(const QColor& a, const QColor& b, int tolerance)
{
    // Each channel has to be within the tolerance by itself; differences are not added up.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace VideoFixtures
