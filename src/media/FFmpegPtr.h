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

// Opens a media file's container with libavformat, from its header (nothing is decoded), reading
// through a MediaInput: only a regular file is read, nothing in a name selects a protocol, and
// libavformat never parses the file's ID3v2 tags. The reader is the context's `opaque`;
// CloseFileInput (which the pointer's deleter calls) frees it with the context. Null when the
// file does not open.
FormatInputPtr OpenFileInput(const QString& path);
// Closes a context; one that OpenFileInput opened with its reader. No other context of the
// program has an `opaque`.
void CloseFileInput(AVFormatContext* format);

// The first video stream that is not an attached cover picture; null when there is none.
AVStream* FirstVideoStream(AVFormatContext* format);
