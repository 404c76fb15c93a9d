#include "media/DeviceSink.h"

#include "media/AudioEngine.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kBytesPerFrame = AudioEngine::Channels * static_cast<int>(sizeof(float));
// What the device holds, and how often it is topped up. Each wake of the engine's thread and
// of the sound server's connection costs far more than the audio it moves, so the wakes are
// few and each moves everything there is room for; the buffer keeps 80 ms in hand when a
// top-up is late.
constexpr int kBufferFrames = AudioEngine::SampleRate * 120 / 1000;
constexpr int kFeedMs = 40;

}

DeviceSink::DeviceSink(const QAudioDevice& device)
    : m_device(device)
{
}

DeviceSink::~DeviceSink()
{
    Stop();
}

bool DeviceSink::Start(RenderFunction render)
{
    QAudioFormat format;
    format.setSampleRate(AudioEngine::SampleRate);
    format.setChannelCount(AudioEngine::Channels);
    format.setSampleFormat(QAudioFormat::Float);
    if (m_device.isNull() || !m_device.isFormatSupported(format))
        return false;

    m_render = std::move(render);
    m_sink = std::make_unique<QAudioSink>(m_device, format);
    m_sink->setBufferSize(kBufferFrames * kBytesPerFrame);
    m_output = m_sink->start();
    if (!m_output || m_sink->error() != QAudio::NoError || m_sink->state() == QAudio::StoppedState) {
        Stop();
        return false;
    }
    m_timer = std::make_unique<QTimer>();
    // Qt's output wakes this thread every 20 ms on a coarse timer of its own: a coarse timer
    // here fires in the same wakes instead of adding its own.
    m_timer->setTimerType(Qt::CoarseTimer);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] { Feed(); });
    m_timer->start(kFeedMs);
    Feed();
    return true;
}

void DeviceSink::Feed()
{
    if (!m_sink || !m_output)
        return;
    const qsizetype room = m_sink->bytesFree();
    const int frames = static_cast<int>(room / kBytesPerFrame);
    if (frames <= 0)
        return;
    // The last frame of this write is heard once the device has played what it holds and
    // the rest of the write: the players place the heard position back from the end of what
    // they rendered by that much.
    const qsizetype held = std::max<qsizetype>(m_sink->bufferSize() - room, 0);
    m_latency = static_cast<double>(held / kBytesPerFrame + frames) / AudioEngine::SampleRate;
    m_buffer.resize(static_cast<size_t>(frames) * AudioEngine::Channels);
    m_render(m_buffer.data(), frames);
    m_output->write(reinterpret_cast<const char*>(m_buffer.data()),
        static_cast<qint64>(frames) * kBytesPerFrame);
}

void DeviceSink::Stop()
{
    m_timer.reset();
    if (m_sink) {
        m_sink->stop();
        m_sink.reset();
    }
    m_output = nullptr;
}

QString DeviceSink::Description() const
{
    return m_device.description();
}

double DeviceSink::Latency() const
{
    return m_latency;
}
