#pragma once

#include "media/AudioSink.h"

#include <atomic>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

// The default output device, through the sound server's own client library (PulseAudio, or
// PipeWire's PulseAudio service). The server asks for sound when its buffer of ~120 ms has
// room for ~40 ms more; the request is answered at once on the client library's thread, by
// rendering straight into the server's memory. So the output costs one wake per request and
// no timer of its own. While the engine's mix is idle the stream is paused (corked): the
// server stops asking until a voice starts.
class DeviceSink : public AudioSink {
public:
    DeviceSink();
    ~DeviceSink() override;

    // Connects to the server and opens a playback stream on its default device; false (and
    // nothing left open) when there is no server or it refuses the stream.
    bool Start(RenderFunction render) override;
    void Stop() override;
    QString Description() const override;
    double Latency() const override;
    void Wake() override;

private:
    static void ContextStateChanged(pa_context* context, void* self);
    static void StreamStateChanged(pa_stream* stream, void* self);
    static void StreamWantsData(pa_stream* stream, size_t bytes, void* self);
    bool WaitForContext();
    bool WaitForStream();
    void ReadDescription();
    void Write(size_t bytes);
    void SetCorked(bool corked);

    pa_threaded_mainloop* m_loop { nullptr };
    pa_context* m_context { nullptr };
    pa_stream* m_stream { nullptr };
    RenderFunction m_render;
    size_t m_targetBytes { 0 };
    bool m_corked { false }; // under the client library's lock
    QString m_description;
    std::atomic<double> m_latency { 0.0 };
};
