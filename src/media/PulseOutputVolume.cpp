#include "media/PulseOutputVolume.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

namespace {

using SteadyTime = std::chrono::steady_clock::time_point;

// One connection to the server on a loop of its own, run on the calling thread until a
// deadline. Callbacks run only inside RunUntil, so nothing they write can outlive a call that
// gave up.
class Session {
public:
    Session(const QByteArray& server, int timeoutMs)
        : m_deadline(std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs))
    {
        m_loop = pa_mainloop_new();
        if (!m_loop)
            return;
        m_context = pa_context_new(pa_mainloop_get_api(m_loop), "ORVEL");
        if (!m_context)
            return;
        // A volume query never starts a server of its own.
        if (pa_context_connect(m_context, server.isEmpty() ? nullptr : server.constData(),
                PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return;
        const bool settled = RunUntil([this] {
            const pa_context_state_t state = pa_context_get_state(m_context);
            return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
        });
        m_ready = settled && pa_context_get_state(m_context) == PA_CONTEXT_READY;
    }

    ~Session()
    {
        if (m_context) {
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
        }
        if (m_loop)
            pa_mainloop_free(m_loop);
    }

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool Ready() const { return m_ready; }
    pa_context* Context() const { return m_context; }

    // Whether the server let the time limit pass without an answer.
    bool TimedOut() const { return m_timedOut; }

    // Runs the loop until `done` holds; false when the deadline passed first or the loop failed.
    template <typename Done>
    bool RunUntil(Done done)
    {
        while (!done()) {
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
                m_deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0) {
                m_timedOut = true;
                return false;
            }
            if (pa_mainloop_prepare(m_loop, int(std::min<long long>(left, 1'000'000))) < 0
                || pa_mainloop_poll(m_loop) < 0 || pa_mainloop_dispatch(m_loop) < 0)
                return false;
        }
        return true;
    }

    // Runs `operation` to its end; false when it could not start, did not end in time or was
    // cancelled by a failing connection. A running operation is cancelled, so that its
    // callback never runs after this.
    template <typename Done>
    bool Finish(pa_operation* operation, Done done)
    {
        if (!operation)
            return false;
        const bool ended = RunUntil([&] { return done() || pa_operation_get_state(operation) != PA_OPERATION_RUNNING; });
        pa_operation_cancel(operation);
        pa_operation_unref(operation);
        return ended && done();
    }

private:
    SteadyTime m_deadline;
    pa_mainloop* m_loop { nullptr };
    pa_context* m_context { nullptr };
    bool m_ready { false };
    bool m_timedOut { false };
};

// The default sink as the server reports it.
struct DefaultSink {
    bool answered { false };
    bool found { false };
    std::string name;
    pa_cvolume volume {};
};

void SinkInfoArrived(pa_context*, const pa_sink_info* info, int last, void* data)
{
    auto* sink = static_cast<DefaultSink*>(data);
    if (last != 0 || !info) {
        sink->answered = true;
        return;
    }
    sink->found = true;
    sink->name = info->name ? info->name : "";
    sink->volume = info->volume;
}

DefaultSink ReadDefaultSink(Session& session)
{
    DefaultSink sink;
    if (!session.Ready())
        return sink;
    // The server resolves the name of its default sink itself.
    const bool answered = session.Finish(
        pa_context_get_sink_info_by_name(session.Context(), "@DEFAULT_SINK@", &SinkInfoArrived, &sink),
        [&] { return sink.answered; });
    if (!answered || !pa_cvolume_valid(&sink.volume))
        sink.found = false;
    return sink;
}

struct Outcome {
    bool answered { false };
    bool succeeded { false };
};

void SuccessArrived(pa_context*, int success, void* data)
{
    auto* outcome = static_cast<Outcome*>(data);
    outcome->answered = true;
    outcome->succeeded = success != 0;
}

} // namespace

PulseOutputVolume::PulseOutputVolume(QByteArray server, int timeoutMs)
    : m_server(std::move(server))
    , m_timeoutMs(timeoutMs)
{
}

bool PulseOutputVolume::Quiet() const
{
    return std::chrono::steady_clock::now() < m_quietUntil;
}

void PulseOutputVolume::NoteSilence(bool timedOut)
{
    if (timedOut)
        m_quietUntil = std::chrono::steady_clock::now() + kQuietTime;
}

std::optional<double> PulseOutputVolume::Read()
{
    if (Quiet())
        return std::nullopt;
    Session session(m_server, m_timeoutMs);
    const DefaultSink sink = ReadDefaultSink(session);
    NoteSilence(session.TimedOut());
    if (!sink.found)
        return std::nullopt;
    return double(pa_cvolume_max(&sink.volume)) / PA_VOLUME_NORM;
}

bool PulseOutputVolume::Write(double level)
{
    if (std::isnan(level) || Quiet())
        return false;
    Session session(m_server, m_timeoutMs);
    DefaultSink sink = ReadDefaultSink(session);
    if (!sink.found) {
        NoteSilence(session.TimedOut());
        return false;
    }
    const auto target = pa_volume_t(std::lround(std::clamp(level, 0.0, 1.0) * PA_VOLUME_NORM));
    // Scaling keeps the channels' shares; a sink with every channel silent has none to keep.
    if (pa_cvolume_max(&sink.volume) == PA_VOLUME_MUTED)
        pa_cvolume_set(&sink.volume, sink.volume.channels, target);
    else
        pa_cvolume_scale(&sink.volume, target);
    Outcome outcome;
    const bool answered = session.Finish(
        pa_context_set_sink_volume_by_name(session.Context(), sink.name.c_str(), &sink.volume, &SuccessArrived, &outcome),
        [&] { return outcome.answered; });
    NoteSilence(session.TimedOut());
    return answered && outcome.succeeded;
}
