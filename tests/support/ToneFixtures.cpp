/*
 * Synthesises sine tones and encodes them with the FFmpeg libraries into files in the object's
 * temporary folder. Write sets up encoder and container, then works frame by frame: FillFrame
 * computes the samples, the encoder takes them, and Drain moves finished packets into the file. A
 * null frame flushes the encoder before the trailer is written. When a checked step fails, the
 * result is an empty string and the owning pointers release what was opened by then.
 */
#include "ToneFixtures.h"

#include "media/FFmpegPtr.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <memory>

namespace {

struct OutputClose {
    void operator()(AVFormatContext* context) const
    {
        // Freeing the context does not close its file, so that comes first; formats flagged
        // AVFMT_NOFILE do their own I/O and have nothing to close here.
        if (context->pb && !(context->oformat->flags & AVFMT_NOFILE))
            avio_closep(&context->pb);
        avformat_free_context(context);
    }
};
using OutputPtr = std::unique_ptr<AVFormatContext, OutputClose>;

double ToneValue(const ToneSpec& spec, int channel, long long index)
{
    double frequency = spec.frequency;
    // A right frequency of 0 passes this test and reaches the silence case below, while -1 keeps
    // the left one.
    if (channel == 1 && spec.rightFrequency >= 0.0)
        frequency = spec.rightFrequency;
    if (frequency <= 0.0)
        return 0.0;
    // The index counts from the start of the file, not of the frame, so the wave runs on across
    // frame borders without a jump. At 44100 Hz a 441 Hz tone repeats every 100 samples.
    return spec.amplitude * std::sin(2.0 * M_PI * frequency * static_cast<double>(index)
        / spec.sampleRate);
}

void FillFrame(AVFrame* frame, const ToneSpec& spec, long long first)
{
    const auto format = static_cast<AVSampleFormat>(frame->format);
    const bool planar = av_sample_fmt_is_planar(format);
    const int channels = spec.channels;
    for (int i = 0; i < frame->nb_samples; ++i) {
        for (int c = 0; c < channels; ++c) {
            const double v = ToneValue(spec, c, first + i);
            // Planar formats keep each channel in its own plane; packed ones interleave them in
            // plane 0, where sample 3 of channel 1 in stereo is slot 3 * 2 + 1 = 7.
            const int plane = planar ? c : 0;
            const int slot = planar ? i : i * channels + c;
            // Mapping to the packed twin lets four cases serve eight formats; the plane and slot
            // above already took care of the layout.
            switch (av_get_packed_sample_fmt(format)) {
            case AV_SAMPLE_FMT_S16:
                reinterpret_cast<int16_t*>(frame->data[plane])[slot]
                    = static_cast<int16_t>(std::lround(v * 32767.0));
                break;
            case AV_SAMPLE_FMT_S32:
                reinterpret_cast<int32_t*>(frame->data[plane])[slot]
                    = static_cast<int32_t>(std::llround(v * 2147483647.0));
                break;
            case AV_SAMPLE_FMT_FLT:
                reinterpret_cast<float*>(frame->data[plane])[slot] = static_cast<float>(v);
                break;
            case AV_SAMPLE_FMT_DBL:
                reinterpret_cast<double*>(frame->data[plane])[slot] = v;
                break;
            default:
                break;
            }
        }
    }
}

// Writes out the packets the encoder has ready. EAGAIN means it wants another frame first and EOF
// that a flush is complete; both are normal ends, so the same function serves the loop and the
// final flush.
bool Drain(AVCodecContext* codec, AVFormatContext* output, AVStream* stream, AVPacket* packet)
{
    for (;;) {
        const int result = avcodec_receive_packet(codec, packet);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return true;
        if (result < 0)
            return false;
        // The muxer may have replaced the stream's time base when the header was written, so the
        // stamps are converted from the encoder's.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        if (av_interleaved_write_frame(output, packet) < 0)
            return false;
    }
}

}

ToneFixtures::ToneFixtures() = default;

QString ToneFixtures::Extension(ToneFormat format)
{
    switch (format) {
    case ToneFormat::Mp3:
        return QStringLiteral("mp3");
    case ToneFormat::Wav:
        return QStringLiteral("wav");
    case ToneFormat::Flac:
        return QStringLiteral("flac");
    }
    return {};
}

QString ToneFixtures::Write(ToneFormat format, double frequency, double seconds, int sampleRate,
    int channels, double amplitude)
{
    ToneSpec spec;
    spec.frequency = frequency;
    spec.seconds = seconds;
    spec.sampleRate = sampleRate;
    spec.channels = channels;
    spec.amplitude = amplitude;
    return Write(format, spec);
}

QString ToneFixtures::Write(ToneFormat format, const ToneSpec& spec)
{
    if (!m_dir.isValid() || spec.channels < 1 || spec.channels > 2 || spec.sampleRate <= 0)
        return {};
    // The counter is shared with Truncated, so generated names do not repeat. Two specs with the
    // same name and format write to the same path, the later replacing the earlier.
    const QString name = spec.name.isEmpty() ? QStringLiteral("tone%1").arg(++m_counter) : spec.name;
    const QString path = m_dir.filePath(name + QLatin1Char('.') + Extension(format));
    const QByteArray encodedPath = QFile::encodeName(path);

    const char* muxer = format == ToneFormat::Mp3 ? "mp3" : format == ToneFormat::Wav ? "wav" : "flac";
    const char* wavEncoder = spec.floatWav ? "pcm_f32le" : "pcm_s16le";
    const char* encoderName
        = format == ToneFormat::Mp3 ? "libmp3lame" : format == ToneFormat::Wav ? wavEncoder : "flac";
    // Looked up by name, since the spec chooses between two WAV encoders; an FFmpeg built without
    // libmp3lame ends here for MP3.
    const AVCodec* encoder = avcodec_find_encoder_by_name(encoderName);
    if (!encoder)
        return {};

    AVFormatContext* rawOutput = nullptr;
    if (avformat_alloc_output_context2(&rawOutput, nullptr, muxer, encodedPath.constData()) < 0)
        return {};
    OutputPtr output(rawOutput);

    CodecContextPtr codec(avcodec_alloc_context3(encoder));
    if (!codec)
        return {};
    codec->sample_rate = spec.sampleRate;
    av_channel_layout_default(&codec->ch_layout, spec.channels);
    // The encoder's first listed format is taken, planar or packed, which is why FillFrame handles
    // both.
    codec->sample_fmt = encoder->sample_fmts ? encoder->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    // One tick per sample, so a frame's pts is the index of its first sample.
    codec->time_base = AVRational { 1, spec.sampleRate };
    if (format == ToneFormat::Mp3)
        codec->bit_rate = 192000;
    // Such containers keep the codec headers in the file header, and the encoder has to know that
    // before it is opened.
    if (output->oformat->flags & AVFMT_GLOBALHEADER)
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(codec.get(), encoder, nullptr) < 0)
        return {};

    AVStream* stream = avformat_new_stream(output.get(), nullptr);
    if (!stream || avcodec_parameters_from_context(stream->codecpar, codec.get()) < 0)
        return {};
    stream->time_base = codec->time_base;
    if (avio_open(&output->pb, encodedPath.constData(), AVIO_FLAG_WRITE) < 0)
        return {};
    if (avformat_write_header(output.get(), nullptr) < 0)
        return {};

    FramePtr frame(av_frame_alloc());
    PacketPtr packet(av_packet_alloc());
    if (!frame || !packet)
        return {};
    // PCM encoders report 0, meaning that they take frames of varying length.
    const int frameSize = codec->frame_size > 0 ? codec->frame_size : 1024;
    const long long total = std::llround(spec.seconds * spec.sampleRate);
    for (long long position = 0; position < total; position += frameSize) {
        // The last frame holds the remainder: one second at 44100 Hz in frames of 1024 is 43 full
        // ones and one of 68.
        frame->nb_samples = static_cast<int>(std::min<long long>(frameSize, total - position));
        frame->format = codec->sample_fmt;
        frame->sample_rate = spec.sampleRate;
        av_channel_layout_copy(&frame->ch_layout, &codec->ch_layout);
        if (av_frame_get_buffer(frame.get(), 0) < 0)
            return {};
        FillFrame(frame.get(), spec, position);
        frame->pts = position;
        const int sent = avcodec_send_frame(codec.get(), frame.get());
        // The encoder keeps its own reference to the samples. Unref also resets the frame's
        // fields, which is why the loop sets format, rate and layout every time.
        av_frame_unref(frame.get());
        if (sent < 0 || !Drain(codec.get(), output.get(), stream, packet.get()))
            return {};
    }
    avcodec_send_frame(codec.get(), nullptr);
    if (!Drain(codec.get(), output.get(), stream, packet.get()))
        return {};
    // Has to follow the last packet: muxers complete the file here, for example the sizes in a WAV
    // header.
    if (av_write_trailer(output.get()) < 0)
        return {};
    return path;
}

QString ToneFixtures::Truncated(const QString& path, qint64 bytes)
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return {};
    const QFileInfo info(path);
    // The original name stays at the end, so the extension still fits: cut2_tone1.mp3.
    const QString target = m_dir.filePath(QStringLiteral("cut%1_").arg(++m_counter) + info.fileName());
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    // Reads at most that many bytes, so a limit beyond the file's size copies it whole.
    out.write(source.read(bytes));
    return target;
}
