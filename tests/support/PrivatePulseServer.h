#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// A PulseAudio server of the test's own, with a null sink, on a socket in a private runtime
// folder, so that a test can stop and start it without touching the server that the other
// tests use. While it exists PULSE_SERVER names its socket (the old value comes back after).
// Kill ends the server as a crash does; Start begins a new one on the same socket.
class PrivatePulseServer {
public:
    static constexpr const char* kSink = "reconnect_sink";

    PrivatePulseServer();
    ~PrivatePulseServer();
    PrivatePulseServer(const PrivatePulseServer&) = delete;
    PrivatePulseServer& operator=(const PrivatePulseServer&) = delete;

    // Starts the server and waits until it answers (at most `limitMs`); false when it did not.
    bool Start(int limitMs = 10000);
    void Kill();
    // The log of the server processes started so far.
    QString Log() const { return m_log; }

    // Records the null sink's monitor (s16le stereo 44.1 kHz) until StopRecording, which
    // returns what was recorded.
    bool StartRecording();
    QByteArray StopRecording();

    // Whether the server holds a playback stream of this process.
    bool HasOwnStream() const;

private:
    QTemporaryDir m_runtime;
    QByteArray m_savedServer;
    bool m_hadServer { false };
    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<QProcess> m_recorder;
    QString m_log;
};

// Amplitude of a sine of `frequency` in the left channel of s16le stereo 44.1 kHz audio
// (Goertzel, no window): about 0.5 for a full-length sine of peak 0.5.
double RecordedToneAmplitude(const QByteArray& recorded, double frequency);

// Runs the event loop until `done` holds or `limitMs` passes, looking every 20 ms (a real
// server's time, not a test clock); the last value of `done`.
bool WaitWithEvents(const std::function<bool()>& done, int limitMs);
