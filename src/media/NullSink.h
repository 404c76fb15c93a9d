#pragma once

#include "media/AudioSink.h"

#include <QElapsedTimer>

#include <memory>
#include <vector>

class QTimer;

// Renders in real time and throws the sound away: the output when no device exists, so that
// players still move, end and raise their events at the pace of real playback. Rests while
// the engine's mix is idle.
class NullSink : public AudioSink {
public:
    NullSink();
    ~NullSink() override;

    bool Start(RenderFunction render) override;
    void Stop() override;
    QString Description() const override { return QStringLiteral("null"); }
    void Wake() override;

private:
    void Tick();

    RenderFunction m_render;
    std::unique_ptr<QTimer> m_timer;
    QElapsedTimer m_elapsed;
    long long m_rendered { 0 };
    std::vector<float> m_buffer;
};
