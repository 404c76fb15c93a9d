// The real program, end to end, on the Xvfb display and the PulseAudio test sink of the test
// services, driven from outside like a user would: a playlist handed over on the command line
// plays with its crossfade after a press of the space bar (what the sink plays is recorded and
// its tones measured); files dragged from another program and dropped on the main window
// become playlist rows; a click on the collapse triangle changes the window's height.
#include "state/SongArrays.h"
#include "support/ProgramRunner.h"
#include "support/TonePhases.h"
#include "support/ToneFixtures.h"
#include "support/TestServices.h"
#include "support/TwoTonePlaylist.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDrag>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QThread>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Where the main window's content area is put (through the preferences file), clear of the
// drag source below.
constexpr int kLeft = 640;
constexpr int kTop = 400;
// The content area's size with the playlist shown, and where its rows begin.
constexpr int kContentHeight = 254;
constexpr int kRowsLeft = 10;
constexpr int kRowsTop = 82;
constexpr int kRowHeight = 12;
constexpr int kRowsShown = 12;

const char* DragChildVariable = "ORVEL_E2E_DRAG_FILES";

// ---- What the main window shows ---------------------------------------------------------------

// The playlist rows that show text: the rows' letters are light green on a dark ground.
int RowsWithText(const QImage& shot)
{
    if (shot.isNull() || shot.height() < kContentHeight)
        return -1;
    const int top = shot.height() - kContentHeight + kRowsTop; // below the menubar
    int rows = 0;
    for (int row = 0; row < kRowsShown; ++row) {
        int lit = 0;
        for (int y = top + row * kRowHeight; y < top + (row + 1) * kRowHeight; ++y)
            for (int x = kRowsLeft; x < kRowsLeft + 240 && x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                lit += c.green() > 120 && c.green() > c.red() + 40;
            }
        rows += lit > 20;
    }
    return rows;
}

// Waits until the window shows `rows` playlist rows; the last count seen.
int WaitForRows(qulonglong window, int rows, int timeoutMs)
{
    int seen = -1;
    ProgramRunner::WaitUntil([&] {
        seen = RowsWithText(ProgramRunner::Grab(window));
        return seen == rows;
    }, timeoutMs, 200);
    return seen;
}

TEST(EndToEndXvfb, HandedOverPlaylistPlaysWithItsCrossfade)
{
    SKIP_WITHOUT_SERVICE(ProgramRunner::MissingServices(true));
    if (!qEnvironmentVariableIsEmpty(DragChildVariable))
        GTEST_SKIP() << "the drag child";

    ToneFixtures tones;
    const QString low = tones.Write(ToneFormat::Wav, kLowTone, 8.0);
    const QString high = tones.Write(ToneFormat::Wav, kHighTone, 8.0);
    ASSERT_FALSE(low.isEmpty());
    ASSERT_FALSE(high.isEmpty());
    std::vector<Globals::SongEntry> entries = TwoToneEntries(low, high, 8);
    entries[0].xfade = 3.0; // overlaps the next song by three seconds
    const QString playlist = WritePlaylistFile(tones.Folder(), QStringLiteral("Two tones"), entries);
    ASSERT_FALSE(playlist.isEmpty());

    ProgramRunner program;
    // The finest fade accuracy: the overlap starts within a quarter of a second of its time.
    ASSERT_TRUE(program.WritePreferences(kLeft, kTop, { { 36, QStringLiteral("0") } }));
    ASSERT_TRUE(program.Start({ playlist }));
    const qulonglong window = program.WaitForMainWindow(40000);
    ASSERT_NE(window, 0u) << program.Log().toStdString();
    ASSERT_EQ(WaitForRows(window, 2, 20000), 2) << "the handed-over playlist was not loaded\n"
                                                << program.Log().toStdString();

    // The program opens its playback stream when the first song starts; only that stream is
    // recorded (the first moments of the low tone may be missed).
    ASSERT_TRUE(program.Key(window, QStringLiteral("space")));
    SinkRecorder recorder;
    ASSERT_TRUE(recorder.Start(program.Pid(), 15000)) << "no playback stream\n" << program.Log().toStdString();

    // Both songs take 13 s; the recording ends once the high tone has been heard and then
    // silence followed (or the sink stopped delivering), bounded.
    std::string phases;
    double lastLength = -1.0;
    QElapsedTimer unchanged;
    unchanged.start();
    ProgramRunner::WaitUntil([&] {
        const double length = recorder.Seconds();
        if (length != lastLength) {
            lastLength = length;
            unchanged.restart();
        }
        phases = Phases(recorder.Mono());
        const size_t high = phases.find_last_of('C');
        if (high == std::string::npos)
            return false;
        return phases.size() - 1 - high >= 6 || unchanged.elapsed() > 1500 || !program.IsRunning();
    }, 45000, 500);
    recorder.Stop();
    const bool ranThrough = program.IsRunning();
    EXPECT_TRUE(program.Quit(window, 15000));
    ASSERT_TRUE(ranThrough) << program.Log().toStdString();
    EXPECT_EQ(program.ExitCode(), 0) << program.Log().toStdString();

    std::string levels;
    phases = Phases(recorder.Mono(), &levels);
    const auto runs = Runs(phases);
    const std::string report = "phases: " + phases + "\nruns: " + RunText(runs) + "\nlevels: " + levels;
    // The low tone alone, then both together, then the high tone alone: nothing else.
    ASSERT_EQ(runs.size(), 3u) << report;
    EXPECT_EQ(runs[0].first, 'A') << report;
    EXPECT_EQ(runs[1].first, 'B') << report;
    EXPECT_EQ(runs[2].first, 'C') << report;
    // About three seconds of overlap, and each song heard for about its eight seconds.
    const double overlap = runs[1].second * kWindowSeconds;
    EXPECT_GE(overlap, 2.0) << report;
    EXPECT_LE(overlap, 4.0) << report;
    const double lowHeard = (runs[0].second + runs[1].second) * kWindowSeconds;
    const double highHeard = (runs[1].second + runs[2].second) * kWindowSeconds;
    EXPECT_GE(lowHeard, 6.5) << report;
    EXPECT_LE(lowHeard, 9.5) << report;
    EXPECT_GE(highHeard, 6.5) << report;
    EXPECT_LE(highHeard, 9.5) << report;
}

// ---- Drop ---------------------------------------------------------------------------------------

// The drag source: a small window that starts a drag of file URLs when the button goes down
// on it, as a file manager does.
class DragSource : public QWidget {
public:
    explicit DragSource(const QStringList& paths)
        : m_paths(paths)
    {
    }

    bool dragged { false };
    Qt::DropAction result { Qt::IgnoreAction };

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton || dragged)
            return;
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const QString& path : m_paths)
            urls << QUrl::fromLocalFile(path);
        data->setUrls(urls);
        drag->setMimeData(data);
        std::printf("DRAGGING\n");
        std::fflush(stdout);
        result = drag->exec(Qt::CopyAction);
        dragged = true;
        std::printf("DROPPED %d\n", int(result));
        std::fflush(stdout);
    }

private:
    QStringList m_paths;
};

// Where the drag source's window is put on the display.
constexpr int kSourceLeft = 60;
constexpr int kSourceTop = 60;
constexpr int kSourceSize = 120;

// Runs only inside the child process.
TEST(EndToEndXvfb, ChildDragsFiles)
{
    const QString files = qEnvironmentVariable(DragChildVariable);
    if (files.isEmpty())
        GTEST_SKIP() << "runs in the child process of EndToEndXvfb.DroppedFilesBecomePlaylistRows";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");

    DragSource source(files.split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    source.setWindowTitle(QStringLiteral("Drag source"));
    source.setGeometry(kSourceLeft, kSourceTop, kSourceSize, kSourceSize);
    source.show();
    ASSERT_TRUE(ProgramRunner::WaitUntil([&] {
        return source.windowHandle() && source.windowHandle()->isExposed();
    }, 10000, 20));
    std::printf("READY\n");
    std::fflush(stdout);
    // The drag, then a while for the drop target to fetch the data and finish.
    ASSERT_TRUE(ProgramRunner::WaitUntil([&] { return source.dragged; }, 40000, 10));
    QElapsedTimer after;
    after.start();
    while (after.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(source.result, Qt::CopyAction);
}

TEST(EndToEndXvfb, DroppedFilesBecomePlaylistRows)
{
    SKIP_WITHOUT_SERVICE(ProgramRunner::MissingServices(false));
    if (!qEnvironmentVariableIsEmpty(DragChildVariable))
        GTEST_SKIP() << "already the child";

    ToneFixtures tones;
    const QString first = tones.Write(ToneFormat::Wav, kLowTone, 2.0);
    const QString second = tones.Write(ToneFormat::Wav, kHighTone, 2.0);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());

    ProgramRunner program;
    ASSERT_TRUE(program.WritePreferences(kLeft, kTop));
    ASSERT_TRUE(program.Start({}));
    const qulonglong window = program.WaitForMainWindow(40000);
    ASSERT_NE(window, 0u) << program.Log().toStdString();
    ASSERT_EQ(WaitForRows(window, 0, 10000), 0);

    QProcess child;
    QProcessEnvironment env = program.Environment(false);
    env.insert(QString::fromLatin1(DragChildVariable), first + QLatin1Char('\n') + second);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--gtest_filter=EndToEndXvfb.ChildDragsFiles") });
    ASSERT_TRUE(child.waitForStarted(20000));
    QString childLog;
    const auto childSays = [&](const char* word) {
        return ProgramRunner::WaitUntil([&] {
            childLog += QString::fromLocal8Bit(child.readAll());
            return childLog.contains(QLatin1String(word)) || child.state() == QProcess::NotRunning;
        }, 30000, 20) && childLog.contains(QLatin1String(word));
    };
    ASSERT_TRUE(childSays("READY")) << childLog.toStdString();

    // Press on the source, move over the main window's playlist in steps, let go.
    const auto xdo = [](const QStringList& arguments) { return ProgramRunner::Xdotool(arguments); };
    const int fromX = kSourceLeft + kSourceSize / 2;
    const int fromY = kSourceTop + kSourceSize / 2;
    const QRect frame = ProgramRunner::Geometry(window);
    ASSERT_FALSE(frame.isEmpty());
    const int toX = frame.x() + 130;
    const int toY = frame.bottom() - kContentHeight + 150;
    ASSERT_TRUE(xdo({ QStringLiteral("mousemove"), QString::number(fromX), QString::number(fromY) }));
    QThread::msleep(200);
    ASSERT_TRUE(xdo({ QStringLiteral("mousedown"), QStringLiteral("1") }));
    EXPECT_TRUE(childSays("DRAGGING")) << childLog.toStdString();
    QThread::msleep(300);
    constexpr int kSteps = 12;
    for (int step = 1; step <= kSteps; ++step) {
        xdo({ QStringLiteral("mousemove"), QString::number(fromX + (toX - fromX) * step / kSteps),
            QString::number(fromY + (toY - fromY) * step / kSteps) });
        QThread::msleep(60);
    }
    // A last small move once over the window, so that its answer to the drag has arrived.
    QThread::msleep(400);
    xdo({ QStringLiteral("mousemove"), QString::number(toX + 3), QString::number(toY + 3) });
    QThread::msleep(400);
    ASSERT_TRUE(xdo({ QStringLiteral("mouseup"), QStringLiteral("1") }));
    EXPECT_TRUE(childSays("DROPPED")) << childLog.toStdString();

    const int rows = WaitForRows(window, 2, 20000);
    child.waitForFinished(20000);
    childLog += QString::fromLocal8Bit(child.readAll());
    const bool ranThrough = program.IsRunning();
    EXPECT_TRUE(program.Quit(window, 15000));
    EXPECT_TRUE(ranThrough) << program.Log().toStdString();
    EXPECT_EQ(program.ExitCode(), 0) << program.Log().toStdString();
    EXPECT_EQ(rows, 2) << "child:\n" << childLog.toStdString() << "\nprogram:\n" << program.Log().toStdString();
    EXPECT_TRUE(childLog.contains(QLatin1String("DROPPED 1"))) << childLog.toStdString(); // a copy
}

// A second start with files on its command line hands them over the session bus to the
// program already running, and ends without a window of its own.
TEST(EndToEndXvfb, SecondStartHandsItsFilesToTheRunningProgram)
{
    SKIP_WITHOUT_SERVICE(ProgramRunner::MissingServices(false));
    SKIP_WITHOUT_SERVICE(TestServices::MissingSessionBus());
    if (!qEnvironmentVariableIsEmpty(DragChildVariable))
        GTEST_SKIP() << "the drag child";

    ToneFixtures tones;
    const QString first = tones.Write(ToneFormat::Wav, kLowTone, 2.0);
    const QString second = tones.Write(ToneFormat::Wav, kHighTone, 2.0);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());

    ProgramRunner program;
    ASSERT_TRUE(program.WritePreferences(kLeft, kTop));
    ASSERT_TRUE(program.Start({}, true));
    const qulonglong window = program.WaitForMainWindow(40000);
    ASSERT_NE(window, 0u) << program.Log().toStdString();
    ASSERT_EQ(WaitForRows(window, 0, 10000), 0);

    ProgramRunner later;
    ASSERT_TRUE(later.WritePreferences(kLeft, kTop));
    ASSERT_TRUE(later.Start({ first, second }, true));
    EXPECT_TRUE(ProgramRunner::WaitUntil([&] { return !later.IsRunning(); }, 30000)) << later.Log().toStdString();
    EXPECT_EQ(later.ExitCode(), 0) << later.Log().toStdString();

    const int rows = WaitForRows(window, 2, 20000);
    const bool ranThrough = program.IsRunning();
    EXPECT_TRUE(program.Quit(window, 15000));
    EXPECT_TRUE(ranThrough) << program.Log().toStdString();
    EXPECT_EQ(program.ExitCode(), 0) << program.Log().toStdString();
    EXPECT_EQ(rows, 2) << program.Log().toStdString();
}

// ---- Click --------------------------------------------------------------------------------------

TEST(EndToEndXvfb, ClickOnTheTriangleCollapsesAndExpands)
{
    SKIP_WITHOUT_SERVICE(ProgramRunner::MissingServices(false));
    if (!qEnvironmentVariableIsEmpty(DragChildVariable))
        GTEST_SKIP() << "the drag child";

    ProgramRunner program;
    ASSERT_TRUE(program.WritePreferences(kLeft, kTop));
    ASSERT_TRUE(program.Start({}));
    const qulonglong window = program.WaitForMainWindow(40000);
    ASSERT_NE(window, 0u) << program.Log().toStdString();
    const QRect expanded = ProgramRunner::Geometry(window);
    ASSERT_FALSE(expanded.isEmpty());
    const int menubar = expanded.height() - kContentHeight;
    ASSERT_GE(menubar, 0);

    // The triangle left of the name field; its press and release toggle the playlist.
    const int triangleX = 12;
    const int triangleY = menubar + 58;
    QRect collapsed;
    ASSERT_TRUE(program.Click(window, triangleX, triangleY));
    ProgramRunner::WaitUntil([&] {
        collapsed = ProgramRunner::Geometry(window);
        return collapsed.height() != expanded.height();
    }, 10000, 100);
    EXPECT_LT(collapsed.height(), expanded.height());
    EXPECT_GT(collapsed.height(), triangleY); // the triangle stays in the window
    EXPECT_EQ(collapsed.topLeft(), expanded.topLeft());

    QRect again;
    ASSERT_TRUE(program.Click(window, triangleX, triangleY));
    ProgramRunner::WaitUntil([&] {
        again = ProgramRunner::Geometry(window);
        return again.height() == expanded.height();
    }, 10000, 100);
    EXPECT_EQ(again, expanded);

    const bool ranThrough = program.IsRunning();
    EXPECT_TRUE(program.Quit(window, 15000));
    EXPECT_TRUE(ranThrough) << program.Log().toStdString();
    EXPECT_EQ(program.ExitCode(), 0) << program.Log().toStdString();
}

// ---- Menus --------------------------------------------------------------------------------------

// The first opening of the Tools menu, while the main window is not (yet) the active window,
// as when the first click of a new user lands on the menubar before the window manager has
// activated the window: the tool item is enabled and choosing it runs the tool.
TEST(EndToEndXvfb, FirstOpeningOfTheToolsMenuRunsATool)
{
    SKIP_WITHOUT_SERVICE(ProgramRunner::MissingServices(false));
    if (!qEnvironmentVariableIsEmpty(DragChildVariable))
        GTEST_SKIP() << "the drag child";

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString linked = ProgramRunner::LinkProgramInto(folder.path());
    if (!linked.isEmpty())
        GTEST_SKIP() << linked.toStdString();
    QDir(folder.path()).mkpath(QStringLiteral("Tools"));
    QDir(folder.path()).mkpath(QStringLiteral("Skins"));
    // A tool starts in its own folder: it leaves its mark there.
    const QString tool = folder.filePath(QStringLiteral("Tools/Marker"));
    {
        QFile script(tool);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ntouch ran\n");
    }
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString mark = folder.filePath(QStringLiteral("Tools/ran"));

    ProgramRunner program;
    program.SetProgram(folder.filePath(QStringLiteral("orvel")));
    ASSERT_TRUE(program.WritePreferences(kLeft, kTop));
    ASSERT_TRUE(program.Start({}));
    const qulonglong window = program.WaitForMainWindow(40000);
    ASSERT_NE(window, 0u) << program.Log().toStdString();
    const QRect geometry = ProgramRunner::Geometry(window);
    const int menubar = geometry.height() - kContentHeight;
    ASSERT_GT(menubar, 0);

    // No window manager here: the keyboard focus goes to the root window, so that no window
    // of the program is active.
    QString root;
    ASSERT_TRUE(ProgramRunner::Xdotool({ QStringLiteral("search"), QStringLiteral("--maxdepth"),
        QStringLiteral("0"), QStringLiteral("--name"), QString() }, &root));
    const QString rootId = root.split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(0).trimmed();
    if (!rootId.isEmpty())
        ProgramRunner::Xdotool({ QStringLiteral("windowfocus"), QStringLiteral("--sync"), rootId });
    QThread::msleep(300);

    // File opens with a click; Left wraps to the last menu, Tools, with its first item
    // highlighted; Return chooses it.
    ASSERT_TRUE(program.Click(window, 20, menubar / 2));
    QThread::msleep(500);
    ASSERT_TRUE(ProgramRunner::Xdotool({ QStringLiteral("key"), QStringLiteral("Left") }));
    QThread::msleep(500);
    ASSERT_TRUE(ProgramRunner::Xdotool({ QStringLiteral("key"), QStringLiteral("Return") }));
    EXPECT_TRUE(ProgramRunner::WaitUntil([&] { return QFileInfo::exists(mark); }, 10000))
        << program.Log().toStdString();

    const bool ranThrough = program.IsRunning();
    EXPECT_TRUE(program.Quit(window, 15000));
    EXPECT_TRUE(ranThrough) << program.Log().toStdString();
}

} // namespace
