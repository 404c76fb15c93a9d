#pragma once

#include "media/AudioSink.h"

#include <vector>

// The test output: renders exactly as many frames as it is asked for (the AudioEngine asks
// for the audio of each ManualClock step) and keeps everything in a buffer the test reads.
class OfflineSink : public AudioSink {
public:
    bool Start(RenderFunction render) override;
    void Stop() override;
    QString Description() const override { return QStringLiteral("offline"); }

    // Renders `frames` frames and appends them to the buffer (the render function writes into
    // silence: the new part of the buffer starts zeroed).
    void Pull(int frames);

    // Interleaved stereo samples rendered since the start or the last Clear.
    const std::vector<float>& Samples() const { return m_samples; }
    long long FrameCount() const { return static_cast<long long>(m_samples.size() / 2); }
    float Sample(long long frame, int channel) const;
    void Clear() { m_samples.clear(); }
    // Drops all but the last `frames` frames (a long run that reads only its latest sound
    // keeps the buffer small).
    void KeepLast(long long frames);

    // Largest magnitude and RMS of one channel over frames [from, to) (clamped to the buffer).
    float Peak(int channel, long long from = 0, long long to = -1) const;
    float Rms(int channel, long long from = 0, long long to = -1) const;
    // Frames between the start of the buffer and time t in seconds.
    static long long FrameAt(double seconds);

private:
    RenderFunction m_render;
    std::vector<float> m_samples;
};
