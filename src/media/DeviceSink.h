#pragma once

#include "media/AudioSink.h"

#include <atomic>
#include <functional>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;
struct pa_time_event;
struct pa_mainloop_api;
struct timeval;

// The default output device, through the sound server's own client library (PulseAudio, or
// PipeWire's PulseAudio service). The server asks for sound when its buffer of ~120 ms has
// room for ~40 ms more; the request is answered at once on the client library's thread, by
// rendering straight into the server's memory. So the output costs one wake per request and
// no timer of its own. While the engine's mix is idle the stream is paused (corked): the
// server stops asking until a voice starts.
//
// A connection that the server drops (it quit, crashed or restarted; or it ended the stream)
// is reported, and made again once a second until the server answers; nothing is rendered
// meanwhile, so the players hold their positions and go on from there on the new stream.
class DeviceSink : public AudioSink {
public:
    using ChangeFunction = std::function<void(const OutputChange&)>;

    // `changed` hears of a lost and a re-made connection, on the client library's thread
    // with its lock held: it must not wait for anything.
    explicit DeviceSink(ChangeFunction changed = {});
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
    static void RetryDue(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self);
    bool OpenStream();
    bool WaitForContext();
    bool WaitForStream();
    void AskServerName();
    void Lose();
    void Reconnect();
    void Restored();
    void ScheduleRetry(unsigned long long delayUs);
    void CloseConnection();
    void ReadDescription();
    void Write(size_t bytes);
    void SetCorked(bool corked);

    pa_threaded_mainloop* m_loop { nullptr };
    pa_context* m_context { nullptr };
    pa_stream* m_stream { nullptr };
    pa_time_event* m_retry { nullptr };
    RenderFunction m_render;
    ChangeFunction m_changed;
    // Under the client library's lock. Setting up: Start waits for the server; Live: sound
    // flows; Lost: the connection is being made again.
    enum class Link { SettingUp, Live, Lost } m_link { Link::SettingUp };
    QString m_serverName;
    size_t m_targetBytes { 0 };
    bool m_corked { false }; // under the client library's lock
    QString m_description;
    std::atomic<double> m_latency { 0.0 };
};
