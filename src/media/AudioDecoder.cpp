/*
 * Decodes one audio stream of a media input into interleaved stereo float at 44100 Hz. The open
 * functions hand out a decoder only after Init has succeeded. Read copies from a FIFO and calls
 * DecodeMore when it is empty; DecodeMore pulls packets and frames and passes them through
 * SetUpResampler and AppendConverted, which fill the FIFO again. Seek resets all of that state
 * together, and the first frame decoded afterwards settles how much sound is skipped to reach the
 * exact time.
 */
#include "media/AudioDecoder.h"

#include "media/MediaInput.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Frames handed out by Read and frames still to be skipped are both counted at this rate, not at
// the stream's own.
constexpr int kOutRate = 44100;
// A stream that fails this many packets in a row is treated as ended: damage, not a glitch.
constexpr int kMaxErrorRun = 64;
// The most frames one conversion makes; what a frame gives beyond that waits in the
// resampler. A frame of a stream at a very low rate (a WAV at 1 Hz) would otherwise become
// hours of sound in memory at once.
constexpr int kMaxConvertFrames = 16384;

// An unknown timestamp gives 0.0, which looks like a real time, so callers test for AV_NOPTS_VALUE
// first. Example: 132300 in a base of 1/44100 is 3.0 seconds.
double Seconds(int64_t ts, AVRational base)
{
    return ts == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(ts) * av_q2d(base);
}

}

std::unique_ptr<AudioDecoder> AudioDecoder::OpenFile(const QString& path, int streamIndex)
{
    auto input = MediaInput::OpenFile(path);
    if (!input)
        return nullptr;
    std::unique_ptr<AudioDecoder> decoder(new AudioDecoder);
    if (!decoder->Init(std::move(input), streamIndex))
        return nullptr;
    return decoder;
}

std::unique_ptr<AudioDecoder> AudioDecoder::OpenData(const QByteArray& data)
{
    auto input = MediaInput::OpenData(data);
    if (!input)
        return nullptr;
    std::unique_ptr<AudioDecoder> decoder(new AudioDecoder);
    if (!decoder->Init(std::move(input), -1))
        return nullptr;
    return decoder;
}

// Takes over the input, which is destroyed with the decoder when Init fails.
std::unique_ptr<AudioDecoder> AudioDecoder::FromInput(std::unique_ptr<MediaInput> input,
    int streamIndex)
{
    if (!input)
        return nullptr;
    std::unique_ptr<AudioDecoder> decoder(new AudioDecoder);
    if (!decoder->Init(std::move(input), streamIndex))
        return nullptr;
    return decoder;
}

AudioDecoder::~AudioDecoder() = default;

// A negative index lets FFmpeg choose the best audio stream; an explicit index must exist and be
// audio. On false the object is only half set up and must be dropped, as the open functions do.
bool AudioDecoder::Init(std::unique_ptr<MediaInput> input, int streamIndex)
{
    m_input = std::move(input);
    AVFormatContext* format = m_input->Format();
    if (streamIndex < 0) {
        streamIndex = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        if (streamIndex < 0)
            return false;
    }
    if (streamIndex >= static_cast<int>(format->nb_streams))
        return false;
    AVStream* stream = format->streams[streamIndex];
    if (stream->codecpar->codec_type != AVMEDIA_TYPE_AUDIO)
        return false;
    // Lets the demuxer drop the packets of other streams early; DecodeMore still checks the stream
    // index of what arrives.
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        if (static_cast<int>(i) != streamIndex)
            format->streams[i]->discard = AVDISCARD_ALL;
    }

    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return false;
    m_codec.reset(avcodec_alloc_context3(codec));
    if (!m_codec || avcodec_parameters_to_context(m_codec.get(), stream->codecpar) < 0)
        return false;
    // The decoder needs the packets' time base to interpret their timestamps.
    m_codec->pkt_timebase = stream->time_base;
    if (avcodec_open2(m_codec.get(), codec, nullptr) < 0)
        return false;
    m_packet.reset(av_packet_alloc());
    m_frame.reset(av_frame_alloc());
    if (!m_packet || !m_frame)
        return false;

    m_stream = streamIndex;
    // Kept so that positions count from 0 even when the stream's first timestamp does not.
    if (stream->start_time != AV_NOPTS_VALUE)
        m_startTime = Seconds(stream->start_time, stream->time_base);
    // The stream's own length is preferred; the container's, in AV_TIME_BASE units, is the
    // fallback. With neither, m_duration keeps its initial value.
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        m_duration = Seconds(stream->duration, stream->time_base);
    else if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
        m_duration = static_cast<double>(format->duration) / AV_TIME_BASE;
    return true;
}

// Called for each decoded frame, because rate, sample format or channels can change in mid-stream.
// The existing resampler is kept while they match; otherwise a new one is built. On false there is
// no resampler and the caller drops the frame.
bool AudioDecoder::SetUpResampler(const AVFrame* frame)
{
    // A layout without a known channel order is replaced by the default one for its channel count,
    // and the codec's count serves when the frame has none. The copy may own memory, hence the
    // uninit on each path after this.
    AVChannelLayout layout {};
    if (frame->ch_layout.order != AV_CHANNEL_ORDER_UNSPEC && frame->ch_layout.nb_channels > 0)
        av_channel_layout_copy(&layout, &frame->ch_layout);
    else if (frame->ch_layout.nb_channels > 0)
        av_channel_layout_default(&layout, frame->ch_layout.nb_channels);
    else if (m_codec->ch_layout.nb_channels > 0)
        av_channel_layout_default(&layout, m_codec->ch_layout.nb_channels);
    else
        return false;

    const unsigned long long mask
        = layout.order == AV_CHANNEL_ORDER_NATIVE ? layout.u.mask : 0;
    if (m_swr && frame->sample_rate == m_swrInRate && frame->format == m_swrInFormat
        && layout.nb_channels == m_swrInChannels && mask == m_swrInLayoutMask) {
        av_channel_layout_uninit(&layout);
        return true;
    }

    // Mono stays mono through the resampler; AppendConverted writes each sample to both channels.
    m_monoIn = layout.nb_channels == 1;
    AVChannelLayout outLayout {};
    if (m_monoIn)
        av_channel_layout_from_mask(&outLayout, AV_CH_LAYOUT_MONO);
    else
        av_channel_layout_from_mask(&outLayout, AV_CH_LAYOUT_STEREO);
    SwrContext* swr = nullptr;
    const int result = swr_alloc_set_opts2(&swr, &outLayout, AV_SAMPLE_FMT_FLT, kOutRate,
        &layout, static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&outLayout);
    m_swr.reset(swr);
    m_swrInRate = frame->sample_rate;
    m_swrInFormat = frame->format;
    m_swrInChannels = layout.nb_channels;
    m_swrInLayoutMask = mask;
    av_channel_layout_uninit(&layout);
    // A down-mix keeps its sum within full scale, as libswresample does for integer output:
    // the default matrix (centre and surrounds at -3 dB, no LFE) scaled so that no output
    // channel's coefficients add up to more than 1. For float it would not scale them.
    if (m_swr && av_opt_set_double(m_swr.get(), "rematrix_maxval", 1.0, 0) < 0)
        m_swr.reset();
    if (result < 0 || !m_swr || swr_init(m_swr.get()) < 0) {
        m_swr.reset();
        return false;
    }
    return true;
}

// Converts one frame, or with a null frame fetches what the resampler still holds, and appends it
// to the FIFO. FIFO positions count floats, two per frame. m_swrPending tells DecodeMore to call
// again before it decodes anything new.
void AudioDecoder::AppendConverted(const AVFrame* frame, bool flush)
{
    m_swrPending = false;
    if (!m_swr)
        return;
    const int capacity = std::min(swr_get_out_samples(m_swr.get(), frame ? frame->nb_samples : 0),
        kMaxConvertFrames);
    if (capacity <= 0)
        return;
    // Compact the FIFO and make room without initialising what the resampler overwrites.
    if (m_fifoRead > 0) {
        std::memmove(m_fifo.data(), m_fifo.data() + m_fifoRead,
            sizeof(float) * (m_fifoWrite - m_fifoRead));
        m_fifoWrite -= m_fifoRead;
        m_fifoRead = 0;
    }
    // Example: 1000 frames of capacity need 2000 floats beyond the write position. Growing to at
    // least double the size keeps reallocations rare.
    const size_t needed = m_fifoWrite + static_cast<size_t>(capacity) * 2;
    if (m_fifo.size() < needed)
        m_fifo.resize(std::max(needed, m_fifo.size() * 2));
    float* target = m_fifo.data() + m_fifoWrite;
    if (m_monoIn) {
        m_convert.resize(static_cast<size_t>(capacity));
        target = m_convert.data();
    }
    auto* out = reinterpret_cast<uint8_t*>(target);
    // No input at all flushes the resampler; an empty input takes what it holds back.
    const uint8_t* none[64] = {}; // one per channel the resampler may take
    const uint8_t** input = frame ? const_cast<const uint8_t**>(frame->extended_data)
                                  : (flush ? nullptr : none);
    const int got = swr_convert(m_swr.get(), &out, capacity, input, frame ? frame->nb_samples : 0);
    if (got <= 0)
        return;
    // A completely filled target means more may be waiting. This is set before the skipping below,
    // so the rest is still fetched when all of this output is skipped.
    m_swrPending = got >= capacity;

    // Skipped frames are converted first and dropped here, so the count can span several calls:
    // with 20000 to skip and 16384 converted, 3616 remain for the next one.
    int first = 0;
    if (m_skipFrames > 0) {
        const long long skip = std::min<long long>(m_skipFrames, got);
        m_skipFrames -= skip;
        first = static_cast<int>(skip);
    }
    const int count = got - first;
    if (count <= 0)
        return;
    float* dst = m_fifo.data() + m_fifoWrite;
    if (m_monoIn) {
        const float* src = m_convert.data() + first;
        for (int i = 0; i < count; ++i) {
            dst[2 * i] = src[i];
            dst[2 * i + 1] = src[i];
        }
    } else if (first > 0) {
        // Stereo was converted directly into the FIFO, so the frames kept move down over the
        // skipped ones; the ranges may overlap.
        std::memmove(dst, dst + 2 * first, sizeof(float) * 2 * count);
    }
    m_fifoWrite += static_cast<size_t>(count) * 2;
}

// Runs until the FIFO holds sound or m_eof is set, so Read can simply loop on it. The order
// matters: leftover resampler output first, then finished frames, and a new packet only when the
// decoder asks for one.
void AudioDecoder::DecodeMore()
{
    AVFormatContext* format = m_input->Format();
    while (m_fifoRead >= m_fifoWrite && !m_eof) {
        if (m_swrPending) { // the rest of the last frame, or of the flush
            AppendConverted(nullptr, m_flushing);
            continue;
        }
        // The flush has been emptied by now, so nothing is left to come.
        if (m_flushing) {
            m_eof = true;
            break;
        }
        const int received = avcodec_receive_frame(m_codec.get(), m_frame.get());
        if (received == 0) {
            m_errorRun = 0;
            // A seek lands at or before the target, and the first frame's time gives the rest.
            // Example: target 10.0 and frame at 9.98 skip 0.02 * 44100 = 882 frames. A frame
            // without a timestamp plays from where it starts.
            if (m_seekTarget >= 0.0) {
                const int64_t ts = m_frame->best_effort_timestamp != AV_NOPTS_VALUE
                    ? m_frame->best_effort_timestamp
                    : m_frame->pts;
                if (ts != AV_NOPTS_VALUE) {
                    const double at
                        = Seconds(ts, format->streams[m_stream]->time_base) - m_startTime;
                    if (at < m_seekTarget)
                        m_skipFrames = std::llround((m_seekTarget - at) * kOutRate);
                }
                m_seekTarget = -1.0;
            }
            if (SetUpResampler(m_frame.get()))
                AppendConverted(m_frame.get(), false);
            av_frame_unref(m_frame.get());
            continue;
        }
        if (received == AVERROR_EOF) {
            m_flushing = true;
            AppendConverted(nullptr, true); // what the resampler still holds
            continue;
        }
        // EAGAIN only means that the decoder wants input. Other errors count towards the run,
        // which a decoded frame sets back to 0.
        if (received != AVERROR(EAGAIN)) {
            if (++m_errorRun > kMaxErrorRun) {
                m_eof = true;
                m_errorEnded = true;
            }
            continue;
        }
        if (m_drainSent) { // a decoder that neither drains nor ends
            m_eof = true;
            break;
        }
        const int read = av_read_frame(format, m_packet.get());
        // The end of the file and a read error both end up here; Broken tells them apart later.
        // The null packet makes the decoder give out the frames it still holds back.
        if (read < 0) {
            avcodec_send_packet(m_codec.get(), nullptr);
            m_drainSent = true;
            continue;
        }
        if (m_packet->stream_index != m_stream) {
            av_packet_unref(m_packet.get());
            continue;
        }
        const int sent = avcodec_send_packet(m_codec.get(), m_packet.get());
        av_packet_unref(m_packet.get());
        // Ends through the drain rather than at once, so frames already inside the decoder are
        // still heard.
        if (sent < 0 && sent != AVERROR(EAGAIN) && ++m_errorRun > kMaxErrorRun) {
            avcodec_send_packet(m_codec.get(), nullptr);
            m_drainSent = true;
            m_errorEnded = true;
        }
    }
}

// Tells a damaged or altered input from a normal end. A failed read counts wherever it happened;
// the other signs count only when sound stopped over two seconds early: with 180 expected, an end
// at 100 qualifies and one at 179 does not.
bool AudioDecoder::Broken(double endedAt, double expectedEnd) const
{
    // A length measured a little long is no sign of damage.
    constexpr double kShortBy = 2.0;
    if (m_input->ReadFailed())
        return true;
    return endedAt < expectedEnd - kShortBy && (m_errorEnded || m_input->ChangedSinceOpened());
}

// `out` must have room for 2 * frames floats. Fewer frames than asked for are returned only at the
// end of the stream.
int AudioDecoder::Read(float* out, int frames)
{
    int done = 0;
    while (done < frames) {
        if (m_fifoRead >= m_fifoWrite) {
            if (m_eof)
                break;
            DecodeMore();
            continue;
        }
        const int available = static_cast<int>((m_fifoWrite - m_fifoRead) / 2);
        const int count = std::min(available, frames - done);
        std::memcpy(out + 2 * done, m_fifo.data() + m_fifoRead, sizeof(float) * 2 * count);
        m_fifoRead += static_cast<size_t>(count) * 2;
        done += count;
    }
    return done;
}

// Replaces the count of output frames still to be dropped; it does not add to it.
void AudioDecoder::Discard(long long frames)
{
    m_skipFrames = frames;
}

// True means the container could seek. False means either a restart from the beginning with the
// sound before the time skipped, or that not even this worked, in which case the decoding state is
// left as it was.
bool AudioDecoder::Seek(double seconds)
{
    seconds = std::max(0.0, seconds);
    AVFormatContext* format = m_input->Format();
    AVStream* stream = format->streams[m_stream];
    // Example: 2.5 s with a start time of 0.5 s is 3000000 in AV_TIME_BASE units, or 132300 in a
    // base of 1/44100.
    const int64_t target
        = av_rescale_q(std::llround((seconds + m_startTime) * AV_TIME_BASE), AV_TIME_BASE_Q,
            stream->time_base);
    bool exact = av_seek_frame(format, m_stream, target, AVSEEK_FLAG_BACKWARD) >= 0;
    if (!exact) {
        // Containers that cannot seek: start over and skip the decoded frames up to the time.
        if (av_seek_frame(format, -1, 0, AVSEEK_FLAG_BYTE) < 0)
            return false;
    }
    // Drops frames from the old position and lets a decoder that was already drained take packets
    // again.
    avcodec_flush_buffers(m_codec.get());
    // The resampler holds back samples from the old position; the next frame builds a new one.
    m_swr.reset();
    m_swrPending = false;
    m_flushing = false;
    m_fifoRead = 0;
    m_fifoWrite = 0;
    m_eof = false;
    m_drainSent = false;
    m_errorRun = 0;
    m_errorEnded = false;
    if (exact) {
        m_skipFrames = 0;
        m_seekTarget = seconds;
    } else {
        m_seekTarget = -1.0;
        // From the start, 2.5 s means decoding and dropping 110250 frames, so a late target takes
        // longer to reach.
        Discard(std::llround(seconds * kOutRate));
    }
    return exact;
}
