#pragma once

#include <QByteArray>
#include <QString>

#include "media/FFmpegPtr.h"

#include <memory>
#include <vector>

class MediaInput;

// Decodes one audio stream of a media file into the engine's format: 44.1 kHz, two channels,
// interleaved float. Mono is copied to both sides at full level; more channels are mixed down
// by libswresample with a normalised matrix (no side louder than full scale). A damaged stream is decoded up to its damage; decoding errors in single
// packets are skipped, and the stream ends after too many of them in a row.
class AudioDecoder {
public:
    // streamIndex -1 picks the best audio stream. nullptr when there is none to decode.
    static std::unique_ptr<AudioDecoder> OpenFile(const QString& path, int streamIndex = -1);
    static std::unique_ptr<AudioDecoder> OpenData(const QByteArray& data);
    // Decodes from a container that is already open and probed.
    static std::unique_ptr<AudioDecoder> FromInput(std::unique_ptr<MediaInput> input,
        int streamIndex = -1);
    ~AudioDecoder();
    AudioDecoder(const AudioDecoder&) = delete;
    AudioDecoder& operator=(const AudioDecoder&) = delete;

    // Fills up to `frames` frames; fewer (0 at last) only at the end of the stream.
    int Read(float* out, int frames);
    bool AtEnd() const { return m_eof && m_fifoRead >= m_fifoWrite; }
    // Once AtEnd(): the stream ended because its file could not be read further, not at its
    // end. Either a read met the end of the file before the length it had when it was opened
    // (it was cut short since) or failed; or the sound stops at `endedAt` seconds, short of
    // `expectedEnd`, after too many packets in a row failed to decode or with the file's bytes
    // changed while it played.
    bool Broken(double endedAt, double expectedEnd) const;

    // Goes to a time in seconds from the start of the stream, exactly to the frame where the
    // container's timestamps allow. Returns false when the container cannot seek (the
    // decoder then restarts from the beginning and skips forward).
    bool Seek(double seconds);

    // Duration of the stream in seconds as the container reports it (0 when unknown).
    double Duration() const { return m_duration; }

private:
    AudioDecoder() = default;
    bool Init(std::unique_ptr<MediaInput> input, int streamIndex);
    bool SetUpResampler(const AVFrame* frame);
    // Decodes until more converted frames are in the FIFO or the stream ends.
    void DecodeMore();
    // Converts a frame (nullptr: what the resampler holds, all of it when `flush`).
    void AppendConverted(const AVFrame* frame, bool flush);
    void Discard(long long frames);

    std::unique_ptr<MediaInput> m_input;
    CodecContextPtr m_codec;
    PacketPtr m_packet;
    FramePtr m_frame;
    SwrPtr m_swr;
    int m_stream { -1 };
    int m_swrInRate { 0 };
    int m_swrInFormat { -1 };
    unsigned long long m_swrInLayoutMask { 0 };
    int m_swrInChannels { 0 };
    bool m_monoIn { false };
    double m_duration { 0.0 };
    double m_startTime { 0.0 };
    bool m_eof { false };
    bool m_drainSent { false };
    bool m_swrPending { false }; // the resampler holds more than the last conversion took
    bool m_flushing { false };   // the decoder has ended; the resampler gives out the rest
    int m_errorRun { 0 };
    bool m_errorEnded { false }; // too many errors in a row ended the stream
    // Frames still to drop after a seek, counted in output frames; -1 when the first decoded
    // frame's timestamp decides.
    long long m_skipFrames { 0 };
    double m_seekTarget { -1.0 };
    std::vector<float> m_fifo;
    size_t m_fifoRead { 0 };
    size_t m_fifoWrite { 0 };
    std::vector<float> m_convert;
};
