#include "media/DeviceSink.h"

#include "media/AudioEngine.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>

namespace {

constexpr int kBytesPerFrame = AudioEngine::Channels * static_cast<int>(sizeof(float));
constexpr int kBufferFrames = AudioEngine::SampleRate / 10;

// The device reads the mix from here; every read renders exactly what was asked for.
class MixSource : public QIODevice {
public:
    explicit MixSource(AudioSink::RenderFunction render)
        : m_render(std::move(render))
    {
    }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return kBufferFrames * kBytesPerFrame; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const int frames = static_cast<int>(maxSize / kBytesPerFrame);
        if (frames <= 0)
            return 0;
        m_render(reinterpret_cast<float*>(data), frames);
        return static_cast<qint64>(frames) * kBytesPerFrame;
    }

    qint64 writeData(const char*, qint64) override { return -1; }

private:
    AudioSink::RenderFunction m_render;
};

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

    m_source = std::make_unique<MixSource>(std::move(render));
    m_source->open(QIODevice::ReadOnly);
    m_sink = std::make_unique<QAudioSink>(m_device, format);
    m_sink->setBufferSize(kBufferFrames * kBytesPerFrame);
    m_sink->start(m_source.get());
    if (m_sink->error() != QAudio::NoError || m_sink->state() == QAudio::StoppedState) {
        Stop();
        return false;
    }
    return true;
}

void DeviceSink::Stop()
{
    if (m_sink) {
        m_sink->stop();
        m_sink.reset();
    }
    m_source.reset();
}

QString DeviceSink::Description() const
{
    return m_device.description();
}

double DeviceSink::Latency() const
{
    if (!m_sink)
        return 0.0;
    const qint64 buffered = m_sink->bufferSize() - m_sink->bytesFree();
    return static_cast<double>(std::max<qint64>(buffered, 0)) / kBytesPerFrame
        / AudioEngine::SampleRate;
}
