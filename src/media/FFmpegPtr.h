#pragma once

#include <memory>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;
struct AVStream;
struct SwrContext;
class QString;

// Owning pointers for FFmpeg objects, each released with its matching free function.
struct CodecContextFree { void operator()(AVCodecContext* p) const; };
struct FormatInputClose { void operator()(AVFormatContext* p) const; };
struct FrameFree { void operator()(AVFrame* p) const; };
struct IOContextFree { void operator()(AVIOContext* p) const; };
struct PacketFree { void operator()(AVPacket* p) const; };
struct SwrFree { void operator()(SwrContext* p) const; };

using CodecContextPtr = std::unique_ptr<AVCodecContext, CodecContextFree>;
using FormatInputPtr = std::unique_ptr<AVFormatContext, FormatInputClose>;
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;
using IOContextPtr = std::unique_ptr<AVIOContext, IOContextFree>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFree>;
using SwrPtr = std::unique_ptr<SwrContext, SwrFree>;

// Opens a media file with libavformat. The path goes behind an explicit file: prefix and only
// the file protocol is allowed (and subfile, which we put in front of it), so nothing in a name
// can select another protocol. Null when the file does not open. ID3v2 tags at the start of
// the file are not shown to libavformat: it starts reading after them.
FormatInputPtr OpenFileInput(const QString& path);

// The first video stream that is not an attached cover picture; null when there is none.
AVStream* FirstVideoStream(AVFormatContext* format);
