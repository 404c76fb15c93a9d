#pragma once

#include <QString>

#include <functional>

// What a sink whose sound server can go away tells about its connection: lost (the server went
// away, or ended the stream) or made again. `server` is the server's own name ("pulseaudio"),
// empty when it is not known; `reason` the client library's words for the loss.
struct OutputChange {
    bool lost { false };
    bool serverGone { false };
    QString server;
    QString reason;
};

// Where the engine's mix goes. A sink pulls audio through the render function it was started
// with: 44.1 kHz interleaved stereo float, `frames` frames at a time. Device and null sinks are
// started and stopped on the engine's thread; the offline sink on the main thread.
class AudioSink {
public:
    using RenderFunction = std::function<void(float* interleaved, int frames)>;

    virtual ~AudioSink() = default;
    virtual bool Start(RenderFunction render) = 0;
    virtual void Stop() = 0;
    virtual QString Description() const = 0;
    // Seconds between a frame being rendered and it being heard.
    virtual double Latency() const { return 0.0; }
    // A real-time sink may stop asking for sound while the engine's mix is idle (nothing has
    // played for a while: AudioEngine::MixIdle); the engine calls Wake, on the main thread,
    // when a voice starts, and the sink asks again.
    virtual void Wake() {}
};
