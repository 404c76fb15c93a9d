#pragma once

#include "media/FrameScaler.h"
#include "media/Orientation.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;

// Decodes the first video stream of a file (a clip, or a still picture as a one-frame movie)
// with libavcodec and scales its frames to RGB32 images (FrameScaler). Frames are asked for
// by time: FrameAt(t) gives the frame that shows at t seconds from the start of the stream.
// Frames come turned as the stream's display matrix (a clip) or the file's EXIF orientation
// (a photo) says, and every size here is the turned one.
// Asking for increasing times decodes forward; a jump back, or far ahead, seeks.
//
// Only regular files are opened, through the file protocol alone. A damaged or truncated file
// yields no decoder or ends early; it never crashes or hangs.
class VideoDecoder {
public:
    // nullptr when the file is not a regular file, cannot be opened or has no video stream
    // (a cover picture attached to an audio file does not count as video), or when its
    // pictures are beyond PictureLimit. A picture beyond it that is read scaled
    // (ScaledPicture) opens as a still picture read at the output size, never whole.
    static std::unique_ptr<VideoDecoder> Open(const QString& path);
    ~VideoDecoder();

    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // The picture size in pixels as it is shown, turned as the file says.
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // How the pictures stored in the file are turned to be shown.
    Orientation PictureOrientation() const { return m_orientation; }
    // Frames per second (0 when unknown) and the stream's length in seconds (0 when unknown).
    double FrameRate() const { return m_frameRate; }
    double Duration() const { return m_duration; }
    // A picture file: one frame that shows at every time.
    bool IsStillPicture() const { return m_still; }

    // Size of the images returned; an empty size (the default) means the natural size.
    QSize OutputSize() const { return m_outputSize; }
    void SetOutputSize(const QSize& size);

    // The frame showing at `seconds` (the last frame at or before it; the first frame for times
    // before it; the last frame for times past the end). A null image when nothing decodes.
    QImage FrameAt(double seconds);
    // The start time in seconds of the frame FrameAt returned last (-1 before the first call).
    double FrameTime() const { return m_shownTime; }
    // The frames ran out, not at the stream's end, but because the file could not be read
    // further: a read met the end of the file before the length it had when it was opened (it
    // was cut short since) or failed. False again after a seek.
    bool ReadFailed() const { return m_ended && m_readFailed; }
    // Where the frames that could be read stop showing: the end of the last one decoded, 0
    // when none was.
    double ReadableEnd() const;

    // True when the decoders and demuxers the program relies on are present in this build of
    // the media libraries (MPEG audio and video, and the file protocol).
    static bool DecodersAvailable();

private:
    VideoDecoder() = default;
    static std::unique_ptr<VideoDecoder> OpenStream(const QString& path);

    bool DecodeNext();   // one more frame into m_next; false at the end or on a hard error
    bool FileReadFailed() const; // the demuxer's reads met a cut in the file, or an error
    void SeekTo(double seconds);
    double FrameSeconds(const AVFrame* frame);
    QImage Convert(const AVFrame* frame);
    bool TakeNext(double seconds); // moves m_next to m_current when it shows by `seconds`

    struct FormatCloser { void operator()(AVFormatContext* p) const; };
    struct CodecCloser { void operator()(AVCodecContext* p) const; };
    struct FrameFree { void operator()(AVFrame* p) const; };
    struct PacketFree { void operator()(AVPacket* p) const; };

    std::unique_ptr<AVFormatContext, FormatCloser> m_format;
    std::unique_ptr<AVCodecContext, CodecCloser> m_codec;
    std::unique_ptr<AVPacket, PacketFree> m_packet;
    std::unique_ptr<AVFrame, FrameFree> m_current;  // last frame at or before the asked time
    std::unique_ptr<AVFrame, FrameFree> m_next;     // decoded ahead, not shown yet
    FrameScaler m_scaler;
    Orientation m_orientation;
    int m_stream { -1 };
    int m_width { 0 };
    int m_height { 0 };
    double m_frameRate { 0.0 };
    double m_duration { 0.0 };
    double m_timeBase { 0.0 };
    qint64 m_startPts { 0 };
    bool m_still { false };
    bool m_demuxEnded { false };
    bool m_ended { false };          // no frame follows m_current/m_next until a seek
    bool m_readFailed { false };     // the demuxer ended at a cut in the file or a failed read
    qint64 m_openedLength { -1 };    // the file's length in bytes when it was opened
    bool m_hasCurrent { false };
    bool m_hasNext { false };
    double m_currentTime { 0.0 };
    double m_nextTime { 0.0 };
    double m_lastGuess { -1.0 };
    quint64 m_currentSerial { 0 };
    QSize m_outputSize;
    QString m_scaledPath; // a picture read scaled instead of decoded by libavcodec
    QImage m_shown;
    double m_shownTime { -1.0 };
    quint64 m_shownSerial { 0 };
};
