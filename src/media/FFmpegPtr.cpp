#include "media/FFmpegPtr.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
}

void CodecContextFree::operator()(AVCodecContext* p) const { avcodec_free_context(&p); }
void FormatInputClose::operator()(AVFormatContext* p) const { avformat_close_input(&p); }
void FrameFree::operator()(AVFrame* p) const { av_frame_free(&p); }
void PacketFree::operator()(AVPacket* p) const { av_packet_free(&p); }
void SwrFree::operator()(SwrContext* p) const { swr_free(&p); }

void IOContextFree::operator()(AVIOContext* p) const
{
    if (p)
        av_freep(&p->buffer);
    avio_context_free(&p);
}
