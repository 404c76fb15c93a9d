/*
 * Runs the built program on an X display as a child process and works it from outside: xdotool
 * finds its windows and sends keys and clicks, and ImageMagick's import takes pictures of them.
 * WritePreferences has to come before Start if the program is to find its lines at startup; after
 * Start, WaitForMainWindow gives the window id that input and Quit need. SinkRecorder finds the
 * program's sound stream by process id and records it with parec into a file, from which Mono
 * makes the samples that ToneAmplitude measures.
 */
#include "support/ProgramRunner.h"

#include "support/TestServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <cmath>
#include <numbers>

#include <unistd.h>

namespace {

// The path is fixed when the tests are compiled, so the environment at run time cannot change it.
QString ProgramPath()
{
    return QStringLiteral(ORVEL_BINARY_DIR "/orvel");
}

QString LogPath(const QTemporaryDir& dir)
{
    return dir.filePath(QStringLiteral("program.log"));
}

} // namespace

// ---- ProgramRunner ----------------------------------------------------------------------------

ProgramRunner::ProgramRunner() = default;

ProgramRunner::~ProgramRunner()
{
    // This runs before the members go, so the program has ended by the time its settings and work
    // folders are let go.
    Kill();
}

QString ProgramRunner::Display()
{
    // A variable of its own, so the child processes get this display even when DISPLAY names
    // another.
    return qEnvironmentVariable("ORVEL_TEST_XVFB_DISPLAY");
}

// Returns the first reason found, and an empty string when everything needed is there; the sound
// tools count only when `audio` is set.
QString ProgramRunner::MissingServices(bool audio)
{
    if (const QString missing = TestServices::MissingDisplay(); !missing.isEmpty())
        return missing;
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return QStringLiteral("xdotool is not installed");
    if (QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty())
        return QStringLiteral("ImageMagick's import is not installed");
    if (audio) {
        if (const QString missing = TestServices::MissingPulseSink(); !missing.isEmpty())
            return missing;
        if (QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty())
            return QStringLiteral("parec or pactl is not installed");
    }
    if (!QFileInfo(ProgramPath()).isExecutable())
        return QStringLiteral("the program is not built: ") + ProgramPath();
    return {};
}

bool ProgramRunner::WaitUntil(const std::function<bool()>& condition, int timeoutMs, int stepMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        // The limit is looked at between rounds only, so a slow condition can overrun it. At the
        // limit the condition is asked once more, which catches a change during the last sleep.
        if (waited.elapsed() >= timeoutMs)
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, stepMs);
        QThread::msleep(stepMs);
    }
    return true;
}

bool ProgramRunner::Xdotool(const QStringList& arguments, QString* output, int timeoutMs)
{
    QProcess xdotool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), Display());
    xdotool.setProcessEnvironment(env);
    xdotool.start(QStringLiteral("xdotool"), arguments);
    if (!xdotool.waitForFinished(timeoutMs)) {
        xdotool.kill();
        xdotool.waitForFinished(1000);
        return false;
    }
    // The output is handed over even when the exit code makes the result false; after a timeout it
    // stays untouched.
    if (output)
        *output = QString::fromLocal8Bit(xdotool.readAllStandardOutput());
    return xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

QRect ProgramRunner::Geometry(qulonglong window)
{
    QString text;
    if (!Xdotool({ QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(window) }, &text))
        return {};
    QMap<QString, int> values;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const int equals = line.indexOf(QLatin1Char('='));
        // With --shell the answer is lines such as "WIDTH=300"; a line without a name before the
        // sign is passed over.
        if (equals > 0)
            values[line.left(equals)] = line.mid(equals + 1).toInt();
    }
    // A missing size gives a null rectangle, while a missing X or Y would count as 0.
    if (!values.contains(QStringLiteral("WIDTH")) || !values.contains(QStringLiteral("HEIGHT")))
        return {};
    return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
        values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
}

QImage ProgramRunner::Grab(qulonglong window)
{
    QProcess import;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), Display());
    import.setProcessEnvironment(env);
    import.start(QStringLiteral("import"),
        { QStringLiteral("-silent"), QStringLiteral("-window"), QString::number(window), QStringLiteral("png:-") });
    // A timeout, a failed exit and bytes that are no PNG all end in a null image, so isNull tells
    // a caller that the grab failed.
    if (!import.waitForFinished(15000)) {
        import.kill();
        import.waitForFinished(1000);
        return {};
    }
    if (import.exitStatus() != QProcess::NormalExit || import.exitCode() != 0)
        return {};
    return QImage::fromData(import.readAllStandardOutput(), "PNG");
}

QProcessEnvironment ProgramRunner::Environment(bool sessionBus) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), Display());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
    if (!sessionBus)
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    // A value that is already set is left whole, so the suppressions file is not added to it.
    if (!env.contains(QStringLiteral("LSAN_OPTIONS")))
        env.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=" ORVEL_SOURCE_DIR "/tools/lsan.supp"));
    return env;
}

bool ProgramRunner::WritePreferences(int left, int top, const QMap<int, QString>& lines)
{
    if (!QDir().mkpath(m_config.filePath(QStringLiteral("ORVEL"))))
        return false;
    // What the program writes at its first quit, but for the window's place.
    QStringList text = {
        QStringLiteral("[ORVEL VERSION: 1.9]"), QStringLiteral("[HELPTEXTS: YES]"),
        QStringLiteral("[AUTOPLAY: NO]"), QStringLiteral("0"), QStringLiteral("[RANDOM PLAY: NO]"),
        QStringLiteral("[LOOP PLAY: NO]"), QStringLiteral("[SHOW VIDEO: NO]"),
        QStringLiteral("[DOUBLE-SIZE: NO]"), QStringLiteral("[HALF-SIZE: NO]"),
        QStringLiteral("[ACTUAL SIZE: NO]"), QStringLiteral("ORVEL Original skin"),
        QStringLiteral("[LED MODE: NORMAL]"), QStringLiteral("[SAVEPROMPT: NO]"),
        QStringLiteral("[WINMEM: YES]"), QStringLiteral("254"), QString::number(top),
        QString::number(left), QStringLiteral("0"), QStringLiteral("[CLICK: NO]"),
        QStringLiteral("[SYSVOLSET: NO]"), QStringLiteral("0"), QStringLiteral("Chicago"),
        QStringLiteral("[SYMBOLS: YES]"), QStringLiteral("[PICTFULL: NO]"),
        QStringLiteral("[SLIDESHOW: NO]"), QStringLiteral("10"), QStringLiteral("[HIDE MENUBAR: NO]"),
        QStringLiteral("[MOVIEFULL: NO]"), QStringLiteral("200"),
        QStringLiteral("[PICT DOUBLE-SIZE: NO]"), QStringLiteral("[PICT HALF-SIZE: NO]"),
        QStringLiteral("[PICT HALF-SIZE: NO]"), QStringLiteral("[SET FILETYPE: NO]"),
        QStringLiteral("<no playlist>"), QStringLiteral("[AUTOLOAD LIST: NO]"), QStringLiteral("2"),
        QStringLiteral("1"), QStringLiteral("[AUTO ID3: NO]"), QStringLiteral("[DISABLE FADES: NO]"),
        QStringLiteral("[WHITEBOX: NO]"), QStringLiteral("[ALPHA ADD: NO]"),
        QStringLiteral("[SMOOTHFADE: NO]"), QStringLiteral("-1"), QStringLiteral("-1"),
        QStringLiteral("[VU OFF: NO]"), QStringLiteral("[VFADES: YES]"), QStringLiteral("0"),
        QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0"),
    };
    // Lines are replaced by their position, so an entry added or lost above would shift every key
    // after it; a wrong count stops here.
    if (text.size() != 51)
        return false;
    // Keys count from 1: key 16 replaces text[15], the window's top, and so wins over the `top`
    // argument. Keys outside 1 to 51 are ignored.
    for (auto it = lines.begin(); it != lines.end(); ++it)
        if (it.key() >= 1 && it.key() <= 51)
            text[it.key() - 1] = it.value();
    QFile file(m_config.filePath(QStringLiteral("ORVEL/ORVEL Preferences")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write((text.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) > 0;
}

bool ProgramRunner::Start(const QStringList& arguments, bool sessionBus)
{
    // A folder that could not be made has an empty path, and by the XDG rules an empty
    // XDG_CONFIG_HOME means the user's own settings.
    if (!m_config.isValid() || !m_work.isValid())
        return false;
    m_process.setProcessEnvironment(Environment(sessionBus));
    m_process.setWorkingDirectory(m_work.path());
    // Into a file: a pipe nobody reads could fill and stop the program.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // Each start empties this file, so Log shows the latest run only.
    m_process.setStandardOutputFile(LogPath(m_work));
    // A read from standard input ends at once instead of waiting for a test to type.
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.start(m_program.isEmpty() ? ProgramPath() : m_program, arguments);
    return m_process.waitForStarted(20000);
}

// Returns an empty string on success and the reason otherwise. Neither the link nor the copy
// replaces a file, so a folder that already holds an "orvel" gives the error.
QString ProgramRunner::LinkProgramInto(const QString& folder)
{
    const QString target = QDir(folder).filePath(QStringLiteral("orvel"));
    // A hard link keeps the folder the program's own; a copy where links cannot be made.
    if (::link(QFile::encodeName(ProgramPath()).constData(), QFile::encodeName(target).constData()) == 0)
        return {};
    if (!QFile::copy(ProgramPath(), target))
        return QStringLiteral("cannot link or copy the program into ") + folder;
    QFile::setPermissions(target, QFile::permissions(ProgramPath()));
    return {};
}

bool ProgramRunner::IsRunning()
{
    if (m_process.state() == QProcess::NotRunning)
        return false;
    // QProcess notices an exit only while it handles events or waits. The wait of 0 ms makes it
    // look now, so a loop without events still sees the program end.
    return !m_process.waitForFinished(0);
}

qulonglong ProgramRunner::WaitForMainWindow(int timeoutMs)
{
    return WaitForWindow(QStringLiteral("ORVEL - "), timeoutMs);
}

// `name` is a pattern that xdotool looks for in the titles, so part of a title is enough. A failed
// search gives an empty list, the same as no match.
QList<qulonglong> ProgramRunner::VisibleWindows(const QString& name) const
{
    QString ids;
    QList<qulonglong> windows;
    // --all makes the process id and the name hold together; a match on either alone could bring
    // in another program's window.
    if (Xdotool({ QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
            QStringLiteral("--pid"), QString::number(Pid()), QStringLiteral("--name"), name }, &ids))
        for (const QString& id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            windows << id.trimmed().toULongLong();
    return windows;
}

QSize ProgramRunner::DisplaySize()
{
    QString text;
    Xdotool({ QStringLiteral("getdisplaygeometry") }, &text);
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // "1024 768" becomes 1024 by 768. When xdotool fails without output there are no two parts and
    // the size is invalid, which is why its result is not checked above.
    return parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].trimmed().toInt()) : QSize();
}

qulonglong ProgramRunner::WaitForWindow(const QString& name, int timeoutMs)
{
    qulonglong found = 0;
    WaitUntil([&] {
        // A program that has ended can show no window, so the wait stops at once and 0 is returned
        // instead of using up the timeout.
        if (!IsRunning())
            return true;
        const QList<qulonglong> windows = VisibleWindows(name);
        // Where several windows match, the last one listed is taken.
        found = windows.isEmpty() ? 0 : windows.last();
        return found != 0;
    }, timeoutMs, 100);
    return found;
}

bool ProgramRunner::Key(qulonglong window, const QString& keys)
{
    const QString id = QString::number(window);
    // No window manager: the focus is given directly, and the keys go where the focus is.
    if (!Xdotool({ QStringLiteral("windowfocus"), QStringLiteral("--sync"), id }))
        return false;
    QThread::msleep(100);
    return Type(keys);
}

// Sends to whichever window has the focus, so Key sets that first. `keys` goes over as a single
// argument such as "ctrl+q"; blanks in it do not split it into several keys.
bool ProgramRunner::Type(const QString& keys)
{
    return Xdotool({ QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys });
}

bool ProgramRunner::Click(qulonglong window, int x, int y)
{
    const QString id = QString::number(window);
    // x and y count from the window's top left corner. The click below names no window and lands
    // where the pointer is, so the move must come first.
    if (!Xdotool({ QStringLiteral("mousemove"), QStringLiteral("--window"), id, QString::number(x), QString::number(y) }))
        return false;
    QThread::msleep(150);
    return Xdotool({ QStringLiteral("click"), QStringLiteral("1") });
}

bool ProgramRunner::Quit(qulonglong window, int timeoutMs)
{
    // Also true for a program that crashed earlier; ExitCode tells the two apart.
    if (!IsRunning())
        return true;
    // With window 0 no key is sent, and the call only waits for the program to end by itself.
    if (window)
        Key(window, QStringLiteral("ctrl+q"));
    if (WaitUntil([&] { return !IsRunning(); }, timeoutMs))
        return true;
    // False therefore means that the program had to be killed, and it is gone in that case too.
    Kill();
    return false;
}

void ProgramRunner::Kill()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(10000);
}

int ProgramRunner::ExitCode()
{
    // A running, crashed or killed program gives -1, so a result of 0 or more is the program's own
    // exit code.
    if (IsRunning() || m_process.exitStatus() != QProcess::NormalExit)
        return -1;
    return m_process.exitCode();
}

QString ProgramRunner::Log() const
{
    QFile file(LogPath(m_work));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readAll());
}

// ---- SinkRecorder -----------------------------------------------------------------------------

SinkRecorder::SinkRecorder() = default;

SinkRecorder::~SinkRecorder()
{
    // parec must end before the folder it writes into goes.
    Stop();
}

int SinkInputOf(qint64 pid)
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), { QStringLiteral("list"), QStringLiteral("sink-inputs") });
    if (!pactl.waitForFinished(5000)) {
        pactl.kill();
        pactl.waitForFinished(1000);
        return -1;
    }
    // The listing is read from top to bottom: each header line sets the stream number, and the
    // first owner line that matches belongs to the header last seen.
    int current = -1;
    const QString owner = QStringLiteral("application.process.id = \"%1\"").arg(pid);
    for (const QString& raw : QString::fromLocal8Bit(pactl.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        // The prefix is 12 characters long, so "Sink Input #42" gives 42.
        if (line.startsWith(QLatin1String("Sink Input #")))
            current = line.mid(12).toInt();
        else if (line == owner)
            return current;
    }
    return -1;
}

bool SinkRecorder::Start(qint64 pid, int timeoutMs)
{
    if (!m_dir.isValid())
        return false;
    int stream = -1;
    // parec is told one stream by number, so the program must be playing already. What it played
    // before this point is not in the recording.
    if (!ProgramRunner::WaitUntil([&] { return (stream = SinkInputOf(pid)) >= 0; }, timeoutMs, 20))
        return false;
    m_process.setStandardOutputFile(m_dir.filePath(QStringLiteral("sink.raw")));
    m_process.setStandardErrorFile(m_dir.filePath(QStringLiteral("parec.log")));
    m_process.start(QStringLiteral("parec"),
        { QStringLiteral("--monitor-stream=%1").arg(stream), QStringLiteral("--format=s16le"),
            QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--channels=2"), QStringLiteral("--raw"),
            QStringLiteral("--latency-msec=50") });
    if (!m_process.waitForStarted(10000))
        return false;
    // Recording has begun once the first samples are in the file.
    return ProgramRunner::WaitUntil([&] { return Seconds() > 0.05; }, 10000, 20);
}

void SinkRecorder::Stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // parec is asked to end first and killed only after 3 seconds. The file stays, so Mono and
    // Seconds still work after a stop.
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

double SinkRecorder::Seconds() const
{
    // Two channels of 2 bytes make 4 bytes a frame. The size is taken from the disk on each call,
    // so this grows during a recording, and a missing file counts as 0 seconds.
    return QFileInfo(m_dir.filePath(QStringLiteral("sink.raw"))).size() / 4.0 / kRate;
}

std::vector<float> SinkRecorder::Mono() const
{
    QFile file(m_dir.filePath(QStringLiteral("sink.raw")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const qsizetype frames = bytes.size() / 4;
    std::vector<float> mono(static_cast<size_t>(frames));
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (qsizetype i = 0; i < frames; ++i) {
        // The bytes are joined low byte first, whatever the machine's own order, and the cast
        // restores the sign: 0x00 0x80 makes 32768, which becomes -32768.
        const auto left = static_cast<int16_t>(data[4 * i] | (data[4 * i + 1] << 8));
        const auto right = static_cast<int16_t>(data[4 * i + 2] | (data[4 * i + 3] << 8));
        // One division averages the channels and scales them to -1..1: 16384 on both sides gives
        // 32768 / 65536 = 0.5.
        mono[static_cast<size_t>(i)] = (left + right) / 65536.0f;
    }
    return mono;
}

// ---- Tone analysis ----------------------------------------------------------------------------

double ToneAmplitude(const float* samples, int count, int sampleRate, double frequency)
{
    // A single sample would make the window below divide by count - 1 = 0.
    if (count < 2)
        return 0.0;
    const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * frequency / sampleRate);
    double s1 = 0.0;
    double s2 = 0.0;
    for (int i = 0; i < count; ++i) {
        // The window falls to zero at both ends, so a span that cuts the tone in mid-period
        // spreads less of it to other frequencies.
        const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (count - 1));
        const double s0 = samples[i] * hann + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // For 1000 samples of a sine of peak 0.5 the root of this is about 125, and 4 * 125 / 1000
    // gives 0.5.
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    // A Hann window keeps half of a sine's sum: |X| = A * count / 4.
    return 4.0 * std::sqrt(std::max(power, 0.0)) / count;
}
