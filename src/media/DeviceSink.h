#pragma once

#include "media/AudioSink.h"

#include <QAudioDevice>

#include <memory>

class QAudioSink;
class QIODevice;

// The default output device through Qt Multimedia (PulseAudio or PipeWire underneath). The
// device pulls the mix from the engine's thread about every 20 ms and holds ~100 ms.
class DeviceSink : public AudioSink {
public:
    explicit DeviceSink(const QAudioDevice& device);
    ~DeviceSink() override;

    bool Start(RenderFunction render) override;
    void Stop() override;
    QString Description() const override;
    double Latency() const override;

private:
    QAudioDevice m_device;
    std::unique_ptr<QIODevice> m_source;
    std::unique_ptr<QAudioSink> m_sink;
};
