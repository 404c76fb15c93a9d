/*
 * Releases FFmpeg objects for the owning pointers, and opens, closes and searches file containers.
 * A context from OpenFileInput carries its MediaInput in opaque, so it must be released through
 * CloseFileInput, not by avformat_close_input alone.
 */
#include "media/FFmpegPtr.h"

#include "media/MediaInput.h"

#include <QString>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
}

void CodecContextFree::operator()(AVCodecContext* p) const { avcodec_free_context(&p); }
void FormatInputClose::operator()(AVFormatContext* p) const { CloseFileInput(p); }
void FrameFree::operator()(AVFrame* p) const { av_frame_free(&p); }
void PacketFree::operator()(AVPacket* p) const { av_packet_free(&p); }
void SwrFree::operator()(SwrContext* p) const { swr_free(&p); }

void IOContextFree::operator()(AVIOContext* p) const
{
    // avio_context_free leaves the buffer alone; it is taken from the context because libavformat
    // may have replaced the one first allocated.
    if (p)
        av_freep(&p->buffer);
    avio_context_free(&p);
}

FormatInputPtr OpenFileInput(const QString& path)
{
    return MediaInput::OpenHeader(path);
}

void CloseFileInput(AVFormatContext* format)
{
    if (!format)
        return;
    // Fetched before closing frees the context, and deleted after it, since the demuxer may still
    // use the reader's I/O context while closing.
    auto* reader = static_cast<MediaInput*>(format->opaque);
    avformat_close_input(&format);
    delete reader;
}

AVStream* FirstVideoStream(AVFormatContext* format)
{
    for (unsigned i = 0; format && i < format->nb_streams; ++i) {
        AVStream* stream = format->streams[i];
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
            return stream;
    }
    return nullptr;
}
