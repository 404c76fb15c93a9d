/*
 * Runs a PulseAudio daemon as a child process and points this process at it through PULSE_SERVER.
 * The constructor sets the variable before there is a server, Start launches one and polls until
 * it answers, and Kill ends it while the socket's path stays the same for the next Start. A second
 * child, parec, records the null sink, and RecordedToneAmplitude measures the bytes that
 * StopRecording hands back.
 */
#include "support/PrivatePulseServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// PulseAudio puts its native socket here under XDG_RUNTIME_DIR, which Start sets to this folder,
// so client and server meet at one path.
QString SocketPath(const QTemporaryDir& runtime)
{
    return runtime.filePath(QStringLiteral("pulse/native"));
}

// Whether `pactl` reaches the server PULSE_SERVER names within a second.
bool Answers()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), { QStringLiteral("info") });
    return pactl.waitForFinished(1000) && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
}

} // namespace

bool WaitWithEvents(const std::function<bool()>& done, int limitMs)
{
    QElapsedTimer waited;
    waited.start();
    // The condition comes before the limit, so a limit of 0 still looks once, and the check after
    // the loop catches a change during the last wait.
    while (!done() && waited.elapsed() < limitMs) {
        // An event loop rather than a sleep, so that this thread's timers and sockets are served
        // meanwhile.
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

PrivatePulseServer::PrivatePulseServer()
    : m_runtime(QDir::tempPath() + QStringLiteral("/orvel-pulse-XXXXXX"))
{
    // Kept apart from the value, because a variable set to nothing must come back as such and an
    // unset one must be removed.
    m_hadServer = qEnvironmentVariableIsSet("PULSE_SERVER");
    m_savedServer = qgetenv("PULSE_SERVER");
    QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(SocketPath(m_runtime)));
}

PrivatePulseServer::~PrivatePulseServer()
{
    StopRecording();
    Kill();
    if (m_hadServer)
        qputenv("PULSE_SERVER", m_savedServer);
    else
        qunsetenv("PULSE_SERVER");
}

bool PrivatePulseServer::Start(int limitMs)
{
    Kill();
    // The socket a killed server left behind must not pass for the new one.
    QFile::remove(SocketPath(m_runtime));
    m_server = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    // The session bus already has the other tests' server by its name, which would end this
    // one; without a bus (nor a display to start one through) it runs alone.
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("DISPLAY"));
    m_server->setProcessEnvironment(environment);
    m_server->setProcessChannelMode(QProcess::MergedChannels);
    m_server->start(QStringLiteral("pulseaudio"),
        { QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"), QStringLiteral("-n"),
            QStringLiteral("--load=module-null-sink sink_name=%1").arg(QLatin1String(kSink)),
            QStringLiteral("--load=module-native-protocol-unix") });
    if (!m_server->waitForStarted(5000))
        return false;
    return WaitWithEvents(
        [&] {
            // The cheap checks come first, so pactl is run only once the socket is there. A server
            // that dies early does not end the wait, which then lasts the whole limit.
            return m_server->state() == QProcess::Running && QFile::exists(SocketPath(m_runtime)) && Answers();
        },
        limitMs);
}

void PrivatePulseServer::Kill()
{
    if (!m_server)
        return;
    m_server->kill();
    m_server->waitForFinished(5000);
    // Output is collected only here, so Log lacks the lines of a server that is still running.
    m_log += QString::fromLocal8Bit(m_server->readAll());
    m_server.reset();
}

bool PrivatePulseServer::StartRecording()
{
    StopRecording();
    m_recorder = std::make_unique<QProcess>();
    m_recorder->start(QStringLiteral("parec"),
        { QStringLiteral("-d"), QStringLiteral("%1.monitor").arg(QLatin1String(kSink)), QStringLiteral("--raw"),
            QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"), QStringLiteral("--channels=2") });
    return m_recorder->waitForStarted(5000);
}

QByteArray PrivatePulseServer::StopRecording()
{
    if (!m_recorder)
        return {};
    m_recorder->terminate();
    m_recorder->waitForFinished(3000);
    // The recording sits in the QProcess buffer and must be taken before the recorder is dropped.
    QByteArray recorded = m_recorder->readAllStandardOutput();
    m_recorder.reset();
    return recorded;
}

bool PrivatePulseServer::HasOwnStream() const
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), { QStringLiteral("list"), QStringLiteral("sink-inputs") });
    if (!pactl.waitForFinished(5000))
        return false;
    // The closing quote belongs to the search, so process 12 does not match a stream of process
    // 123.
    const QString owner = QStringLiteral("application.process.id = \"%1\"").arg(QCoreApplication::applicationPid());
    return QString::fromLocal8Bit(pactl.readAllStandardOutput()).contains(owner);
}

double RecordedToneAmplitude(const QByteArray& recorded, double frequency)
{
    const auto* samples = reinterpret_cast<const qint16*>(recorded.constData());
    // A stereo frame is 4 bytes and an incomplete last one is dropped: 4099 bytes make 1024
    // frames.
    const qsizetype frames = recorded.size() / 4;
    const double w = 2.0 * M_PI * frequency / 44100.0;
    const double coefficient = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (qsizetype i = 0; i < frames; ++i) {
        const double s0 = samples[2 * i] / 32768.0 + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    // A peak of 0.5 over 44100 frames gives a magnitude of 11025, and 2 * 11025 / 44100 is 0.5
    // again.
    return frames > 0 ? 2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(frames) : 0.0;
}
