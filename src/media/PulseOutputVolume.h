#pragma once

#include "media/SystemOutputVolume.h"

#include <QByteArray>

#include <chrono>

// The volume of the sound server's default output (sink), as the desktop's volume control shows
// it, through libpulse (PulseAudio, or PipeWire's PulseAudio service). A level maps linearly to
// the sink's volume: 1 is PA_VOLUME_NORM (100 %), 0.5 is 50 %. Writing sets every channel and
// keeps the sink's balance (the loudest channel takes the level, the others keep their share).
// Each call connects, asks and disconnects on the calling thread, within a short time limit: a
// server that is not running, refuses or does not answer in time leaves the call without
// effect, and one that let the time pass is not asked again for a while, so that opening the
// preferences (a few calls) waits for it once. The program calls it only at start-up, at quit
// and from the preferences.
class PulseOutputVolume : public SystemOutputVolume {
public:
    static constexpr int kTimeoutMs = 500;
    static constexpr std::chrono::seconds kQuietTime { 10 };

    // `server` names the server as PULSE_SERVER does ("unix:/run/user/1000/pulse/native");
    // empty for the one the environment and the client configuration name.
    explicit PulseOutputVolume(QByteArray server = {}, int timeoutMs = kTimeoutMs);

    std::optional<double> Read() override;
    bool Write(double level) override;

private:
    bool Quiet() const;
    void NoteSilence(bool timedOut);

    QByteArray m_server;
    int m_timeoutMs;
    std::chrono::steady_clock::time_point m_quietUntil {};
};
