#include "media/FFmpegPtr.h"

#include "media/MediaInput.h"

#include <QByteArray>
#include <QFile>
#include <QString>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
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

FormatInputPtr OpenFileInput(const QString& path)
{
    QByteArray url = "file:" + QFile::encodeName(path);
    // ID3v2 tags at the start are left out of what libavformat reads, as MediaInput leaves
    // them out: it would unpack a compressed frame whole.
    const long long tags = MediaInput::LeadingTagLength(path);
    if (tags > 0)
        url = "subfile,,start," + QByteArray::number(tags) + ",,:" + url;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "subfile,file", 0);
    AVFormatContext* format = nullptr;
    const int opened = avformat_open_input(&format, url.constData(), nullptr, &options);
    av_dict_free(&options);
    return FormatInputPtr(opened < 0 ? nullptr : format); // a failed open freed the context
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
