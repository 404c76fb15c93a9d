#pragma once

#include "media/AudioSink.h"

#include <QAudioDevice>

#include <memory>
#include <vector>

class QAudioSink;
class QIODevice;
class QTimer;

// The default output device through Qt Multimedia (PulseAudio or PipeWire underneath). The
// engine's thread tops the device's buffer up about every 40 ms, with everything the device
// can take in one write; the buffer holds ~120 ms.
class DeviceSink : public AudioSink {
public:
    explicit DeviceSink(const QAudioDevice& device);
    ~DeviceSink() override;

    bool Start(RenderFunction render) override;
    void Stop() override;
    QString Description() const override;
    double Latency() const override;

private:
    void Feed();

    QAudioDevice m_device;
    RenderFunction m_render;
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice* m_output { nullptr }; // owned by m_sink
    std::unique_ptr<QTimer> m_timer;
    std::vector<float> m_buffer;
    double m_latency { 0.0 };
};
