#include "media/DeviceSink.h"

#include "media/AudioEngine.h"

#include <pulse/pulseaudio.h>

#include <algorithm>

namespace {

constexpr size_t kBytesPerFrame = AudioEngine::Channels * sizeof(float);
// What the server holds for us, and how much room it waits for before it asks again. Each
// request wakes the client library's thread and the server, and costs more than the audio it
// moves: so requests come seldom and each fills everything there is room for, while the rest
// of the buffer (~80 ms) covers a late answer.
constexpr size_t kTargetMs = 120;
constexpr size_t kRequestMs = 40;
// A server that does not answer a step of setting up within this time counts as absent.
constexpr pa_usec_t kSetupTimeoutUs = 5 * PA_USEC_PER_SEC;
// How often a lost connection is tried again while the server is away.
constexpr pa_usec_t kRetryUs = PA_USEC_PER_SEC;

size_t BytesFor(size_t ms)
{
    return AudioEngine::SampleRate * ms / 1000 * kBytesPerFrame;
}

struct SetupTimeout {
    pa_threaded_mainloop* loop;
    bool expired { false };
};

void TimeoutExpired(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* data)
{
    auto* timeout = static_cast<SetupTimeout*>(data);
    timeout->expired = true;
    pa_threaded_mainloop_signal(timeout->loop, 0);
}

// Waits, with the loop locked, until `settled` holds or the set-up time is over.
template <typename Settled>
bool WaitLocked(pa_threaded_mainloop* loop, pa_context* context, Settled settled)
{
    SetupTimeout timeout { loop };
    pa_time_event* event = pa_context_rttime_new(context, pa_rtclock_now() + kSetupTimeoutUs,
        &TimeoutExpired, &timeout);
    while (!settled() && !timeout.expired)
        pa_threaded_mainloop_wait(loop);
    if (event)
        pa_threaded_mainloop_get_api(loop)->time_free(event);
    return !timeout.expired;
}

}

DeviceSink::DeviceSink(ChangeFunction changed)
    : m_changed(std::move(changed))
{
}

DeviceSink::~DeviceSink()
{
    Stop();
}

bool DeviceSink::Start(RenderFunction render)
{
    Stop();
    m_render = std::move(render);
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop)
        return false;
    pa_threaded_mainloop_set_name(m_loop, "orvel-output");
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "ORVEL");
    if (!m_context) {
        Stop();
        return false;
    }
    m_link = Link::SettingUp;
    pa_context_set_state_callback(m_context, &DeviceSink::ContextStateChanged, this);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0
        || pa_threaded_mainloop_start(m_loop) < 0) {
        Stop();
        return false;
    }

    pa_threaded_mainloop_lock(m_loop);
    bool ready = WaitForContext() && OpenStream() && WaitForStream();
    if (ready) {
        const pa_buffer_attr* granted = pa_stream_get_buffer_attr(m_stream);
        m_targetBytes = granted ? granted->tlength : BytesFor(kTargetMs);
        ReadDescription();
        m_link = Link::Live;
    }
    pa_threaded_mainloop_unlock(m_loop);
    if (!ready)
        Stop();
    return ready;
}

// With the lock held, on a ready context: a playback stream on the default device, connecting.
bool DeviceSink::OpenStream()
{
    const pa_sample_spec spec { PA_SAMPLE_FLOAT32NE, AudioEngine::SampleRate,
        static_cast<uint8_t>(AudioEngine::Channels) };
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "music");
    m_stream = pa_stream_new_with_proplist(m_context, "Playback", &spec, nullptr, properties);
    pa_proplist_free(properties);
    if (!m_stream)
        return false;
    m_corked = false;
    pa_stream_set_state_callback(m_stream, &DeviceSink::StreamStateChanged, this);
    pa_stream_set_write_callback(m_stream, &DeviceSink::StreamWantsData, this);
    pa_buffer_attr attributes;
    attributes.maxlength = static_cast<uint32_t>(-1);
    attributes.tlength = static_cast<uint32_t>(BytesFor(kTargetMs));
    attributes.prebuf = static_cast<uint32_t>(-1);
    attributes.minreq = static_cast<uint32_t>(BytesFor(kRequestMs));
    attributes.fragsize = static_cast<uint32_t>(-1);
    return pa_stream_connect_playback(m_stream, nullptr, &attributes, PA_STREAM_ADJUST_LATENCY,
               nullptr, nullptr) >= 0;
}

bool DeviceSink::WaitForContext()
{
    const bool answered = WaitLocked(m_loop, m_context, [&] {
        const pa_context_state_t state = pa_context_get_state(m_context);
        return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
    });
    return answered && pa_context_get_state(m_context) == PA_CONTEXT_READY;
}

bool DeviceSink::WaitForStream()
{
    const bool answered = WaitLocked(m_loop, m_context, [&] {
        const pa_stream_state_t state = pa_stream_get_state(m_stream);
        return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
    });
    return answered && pa_stream_get_state(m_stream) == PA_STREAM_READY;
}

void DeviceSink::ReadDescription()
{
    struct Query {
        pa_threaded_mainloop* loop;
        QString description;
        bool done { false };
    } query { m_loop, {} };
    const char* device = pa_stream_get_device_name(m_stream);
    m_description = QString::fromUtf8(device ? device : "default");
    pa_operation* operation = pa_context_get_sink_info_by_name(m_context, device,
        [](pa_context*, const pa_sink_info* info, int last, void* data) {
            auto* query = static_cast<Query*>(data);
            if (info && info->description)
                query->description = QString::fromUtf8(info->description);
            if (last)
                query->done = true;
            pa_threaded_mainloop_signal(query->loop, 0);
        },
        &query);
    if (!operation)
        return;
    WaitLocked(m_loop, m_context, [&] {
        return query.done || pa_operation_get_state(operation) != PA_OPERATION_RUNNING;
    });
    // A query still running when the wait gave up must not write into `query` later.
    pa_operation_cancel(operation);
    pa_operation_unref(operation);
    if (!query.description.isEmpty())
        m_description = query.description;
}

void DeviceSink::AskServerName()
{
    // The name only words the messages about the connection: nobody waits for it.
    if (pa_operation* operation = pa_context_get_server_info(m_context,
            [](pa_context*, const pa_server_info* info, void* self) {
                if (info && info->server_name)
                    static_cast<DeviceSink*>(self)->m_serverName = QString::fromUtf8(info->server_name);
            },
            this))
        pa_operation_unref(operation);
}

// The callbacks below run on the client library's thread with its lock held.
void DeviceSink::ContextStateChanged(pa_context* context, void* data)
{
    auto* self = static_cast<DeviceSink*>(data);
    pa_threaded_mainloop_signal(self->m_loop, 0);
    const pa_context_state_t state = pa_context_get_state(context);
    if (state == PA_CONTEXT_READY)
        self->AskServerName();
    if (self->m_link == Link::Live && !PA_CONTEXT_IS_GOOD(state)) {
        self->Lose();
    } else if (self->m_link == Link::Lost) {
        if (state == PA_CONTEXT_READY && !self->OpenStream())
            self->ScheduleRetry(kRetryUs);
        else if (!PA_CONTEXT_IS_GOOD(state))
            self->ScheduleRetry(kRetryUs);
    }
}

void DeviceSink::StreamStateChanged(pa_stream* stream, void* data)
{
    auto* self = static_cast<DeviceSink*>(data);
    pa_threaded_mainloop_signal(self->m_loop, 0);
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (self->m_link == Link::Live && !PA_STREAM_IS_GOOD(state)) {
        self->Lose();
    } else if (self->m_link == Link::Lost) {
        if (state == PA_STREAM_READY)
            self->Restored();
        else if (!PA_STREAM_IS_GOOD(state))
            self->ScheduleRetry(kRetryUs);
    }
}

void DeviceSink::Lose()
{
    m_link = Link::Lost;
    OutputChange change;
    change.lost = true;
    change.serverGone = !PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context));
    change.server = m_serverName;
    change.reason = QString::fromUtf8(pa_strerror(pa_context_errno(m_context)));
    // The server that went away is not the one that may come back.
    m_serverName.clear();
    if (m_changed)
        m_changed(change);
    // The old connection is closed by the first attempt, outside its own callbacks.
    ScheduleRetry(kRetryUs);
}

void DeviceSink::RetryDue(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* data)
{
    auto* self = static_cast<DeviceSink*>(data);
    if (self->m_link == Link::Lost)
        self->Reconnect();
}

// A fresh connection each attempt. An attempt that the server neither takes nor refuses is
// given up after the set-up time; a refused one is tried again at the steady pace.
void DeviceSink::Reconnect()
{
    pa_context* fresh = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "ORVEL");
    if (!fresh) {
        ScheduleRetry(kRetryUs);
        return;
    }
    CloseConnection();
    m_context = fresh;
    pa_context_set_state_callback(m_context, &DeviceSink::ContextStateChanged, this);
    ScheduleRetry(kSetupTimeoutUs);
    // A server that went away is brought back by whoever ran it, never started from here.
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        ScheduleRetry(kRetryUs);
}

void DeviceSink::Restored()
{
    m_link = Link::Live;
    ScheduleRetry(PA_USEC_INVALID);
    const pa_buffer_attr* granted = pa_stream_get_buffer_attr(m_stream);
    m_targetBytes = granted ? granted->tlength : BytesFor(kTargetMs);
    OutputChange change;
    change.server = m_serverName;
    if (m_changed)
        m_changed(change);
}

// PA_USEC_INVALID: no retry. The timer lives on the loop; any context of it can set it.
void DeviceSink::ScheduleRetry(unsigned long long delayUs)
{
    const pa_usec_t due = delayUs == PA_USEC_INVALID ? PA_USEC_INVALID : pa_rtclock_now() + delayUs;
    if (m_retry)
        pa_context_rttime_restart(m_context, m_retry, due);
    else if (due != PA_USEC_INVALID)
        m_retry = pa_context_rttime_new(m_context, due, &DeviceSink::RetryDue, this);
}

void DeviceSink::StreamWantsData(pa_stream*, size_t bytes, void* self)
{
    static_cast<DeviceSink*>(self)->Write(bytes);
}

// On the client library's thread, with its lock held.
void DeviceSink::Write(size_t bytes)
{
    // The last frame of this write is heard once the server has played what it still holds
    // (the target less the room it asks to fill) and the write itself: the players place the
    // heard position back from the end of what they rendered by that much.
    const size_t queued = std::max(m_targetBytes, bytes);
    m_latency.store(static_cast<double>(queued / kBytesPerFrame) / AudioEngine::SampleRate,
        std::memory_order_relaxed);
    while (bytes >= kBytesPerFrame) {
        void* data = nullptr;
        size_t size = bytes - bytes % kBytesPerFrame;
        if (pa_stream_begin_write(m_stream, &data, &size) < 0 || !data)
            return;
        const size_t frames = std::min(size, bytes) / kBytesPerFrame;
        if (frames == 0) {
            pa_stream_cancel_write(m_stream);
            return;
        }
        m_render(static_cast<float*>(data), static_cast<int>(frames));
        if (pa_stream_write(m_stream, data, frames * kBytesPerFrame, nullptr, 0, PA_SEEK_RELATIVE) < 0)
            return;
        bytes -= frames * kBytesPerFrame;
    }
    if (AudioEngine::Instance().MixIdle())
        SetCorked(true);
}

void DeviceSink::SetCorked(bool corked)
{
    if (!m_stream || corked == m_corked)
        return;
    if (pa_operation* operation = pa_stream_cork(m_stream, corked ? 1 : 0, nullptr, nullptr)) {
        pa_operation_unref(operation);
        m_corked = corked;
    }
}

void DeviceSink::Wake()
{
    if (!m_loop)
        return;
    pa_threaded_mainloop_lock(m_loop);
    SetCorked(false);
    pa_threaded_mainloop_unlock(m_loop);
}

void DeviceSink::CloseConnection()
{
    if (m_stream) {
        pa_stream_set_write_callback(m_stream, nullptr, nullptr);
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
        m_stream = nullptr;
        m_corked = false;
    }
    if (m_context) {
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }
}

void DeviceSink::Stop()
{
    if (!m_loop)
        return;
    pa_threaded_mainloop_lock(m_loop);
    m_link = Link::SettingUp;
    if (m_retry) {
        pa_threaded_mainloop_get_api(m_loop)->time_free(m_retry);
        m_retry = nullptr;
    }
    CloseConnection();
    pa_threaded_mainloop_unlock(m_loop);
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
    m_loop = nullptr;
}

QString DeviceSink::Description() const
{
    return m_description;
}

double DeviceSink::Latency() const
{
    return m_latency.load(std::memory_order_relaxed);
}
