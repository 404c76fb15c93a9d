#include "media/NullSink.h"

#include "media/AudioEngine.h"

#include <QTimer>

#include <algorithm>

namespace {

constexpr int kTickMs = 10;
constexpr int kMaxBlock = 2048;

}

NullSink::NullSink() = default;

NullSink::~NullSink()
{
    Stop();
}

bool NullSink::Start(RenderFunction render)
{
    m_render = std::move(render);
    m_buffer.assign(static_cast<size_t>(kMaxBlock) * 2, 0.0f);
    m_rendered = 0;
    m_elapsed.start();
    m_timer = std::make_unique<QTimer>();
    m_timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] { Tick(); });
    m_timer->start(kTickMs);
    return true;
}

void NullSink::Stop()
{
    m_timer.reset();
}

void NullSink::Tick()
{
    const long long due = m_elapsed.elapsed() * AudioEngine::SampleRate / 1000;
    // After a long stall, catch up by at most a second instead of rendering the whole gap.
    m_rendered = std::max(m_rendered, due - AudioEngine::SampleRate);
    while (m_rendered < due) {
        const int frames = static_cast<int>(std::min<long long>(kMaxBlock, due - m_rendered));
        m_render(m_buffer.data(), frames);
        m_rendered += frames;
    }
    // Nothing to pace while the mix is idle: the timer rests until Wake.
    if (AudioEngine::Instance().MixIdle())
        m_timer->stop();
}

void NullSink::Wake()
{
    QTimer* timer = m_timer.get();
    if (!timer)
        return;
    // The timer belongs to the engine's thread: restarted there.
    QMetaObject::invokeMethod(timer, [this, timer] {
        if (timer->isActive())
            return;
        m_rendered = 0;
        m_elapsed.start();
        timer->start();
    });
}
