#pragma once

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <vector>

// The real program (ORVEL_BINARY_DIR "/orvel") on the Xvfb display of the test services,
// driven from outside with xdotool: its own preferences folder (XDG_CONFIG_HOME), its output
// in a log file, and its main window found by process id.
//
//   ProgramRunner program;
//   SKIP_WITHOUT_SERVICE(ProgramRunner::MissingServices(true));
//   program.WritePreferences(700, 600);
//   ASSERT_TRUE(program.Start({ playlistPath }));
//   const qulonglong window = program.WaitForMainWindow(30000);
//   program.Key(window, "space");
class ProgramRunner {
public:
    ProgramRunner();
    ~ProgramRunner(); // ends a program still running

    // Why the end-to-end tests cannot run here (no display, no xdotool or parec, no program);
    // empty when they can. `audio`: the PulseAudio test sink is needed too.
    static QString MissingServices(bool audio);
    static QString Display();

    // Waits in short steps until `condition` holds or `timeoutMs` passed; events of this
    // process are handled meanwhile. Returns the last value of the condition.
    static bool WaitUntil(const std::function<bool()>& condition, int timeoutMs, int stepMs = 50);

    // Runs xdotool with `arguments` on the test display; its standard output in `output`.
    static bool Xdotool(const QStringList& arguments, QString* output = nullptr, int timeoutMs = 10000);
    // The window's geometry as xdotool reports it; empty when unknown.
    static QRect Geometry(qulonglong window);
    // What the window shows, read from the screen with ImageMagick's import; null when
    // that failed.
    static QImage Grab(qulonglong window);

    // The environment programs are started with: the test display on the xcb platform, the
    // private preferences folder, no session bus unless `sessionBus`, and the project's leak
    // suppressions unless the caller chose its own.
    QProcessEnvironment Environment(bool sessionBus) const;

    QString ConfigHome() const { return m_config.path(); }
    // The preferences file as the program writes it at its first quit (playlist shown, volume
    // 200 of 255), but with the main window's content area at `left`, `top`, and `lines`
    // (line number from 1 -> text) put over it.
    bool WritePreferences(int left, int top, const QMap<int, QString>& lines = {});

    bool Start(const QStringList& arguments, bool sessionBus = false);
    // Starts this executable instead of the built program (a link to it in another folder,
    // whose Tools and Skins folders it then uses).
    void SetProgram(const QString& path) { m_program = path; }
    // Why the built program cannot be linked (or copied) as `folder`/orvel; empty when it was.
    static QString LinkProgramInto(const QString& folder);
    bool IsRunning();
    qint64 Pid() const { return m_process.processId(); }

    // The program's visible main window once it is mapped; 0 when none came within `timeoutMs`.
    qulonglong WaitForMainWindow(int timeoutMs);
    // The program's visible window whose title matches `name` (an xdotool name pattern).
    qulonglong WaitForWindow(const QString& name, int timeoutMs);
    // All of the program's visible windows whose title matches `name`, as they are now.
    QList<qulonglong> VisibleWindows(const QString& name) const;
    // The size of the test display.
    static QSize DisplaySize();
    // Gives the window the keyboard focus and types `keys` (xdotool key names, "space",
    // "ctrl+q").
    bool Key(qulonglong window, const QString& keys);
    // Types `keys` where the keyboard focus is now, as a user types them.
    static bool Type(const QString& keys);
    // A left click at a point of the window's content area (relative to the window itself).
    bool Click(qulonglong window, int x, int y);

    // Asks the program to quit (ctrl+q) and waits; ends it by force after `timeoutMs`.
    // True when it ended by itself.
    bool Quit(qulonglong window, int timeoutMs);
    // Ends the program by force.
    void Kill();
    // How the program ended: its exit code, or -1 while it runs or after a crash or a kill.
    int ExitCode();

    // Everything the program wrote to its standard output and error so far.
    QString Log() const;

private:
    QTemporaryDir m_config;
    QTemporaryDir m_work;
    QProcess m_process;
    QString m_program;
};

// Records what one program plays into the PulseAudio test sink (other tests may play into
// the same sink meanwhile), with parec on the program's own stream: 44.1 kHz stereo 16-bit
// into a file that is read back on demand.
class SinkRecorder {
public:
    static constexpr int kRate = 44100;

    SinkRecorder();
    ~SinkRecorder();

    // Waits up to `timeoutMs` for a playback stream of process `pid` to appear on the server,
    // then records it.
    bool Start(qint64 pid, int timeoutMs);
    void Stop();
    // The recording so far as mono samples (mean of the two channels), full scale 1.0.
    std::vector<float> Mono() const;
    double Seconds() const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
};

// The index of the sink input (playback stream) that process `pid` has open on the PulseAudio
// server; -1 when none.
int SinkInputOf(qint64 pid);

// The amplitude of a sine of `frequency` in `count` samples (Goertzel over a Hann window,
// scaled so that a full-length sine of amplitude A reads about A).
double ToneAmplitude(const float* samples, int count, int sampleRate, double frequency);
