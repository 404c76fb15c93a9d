// Smoke test of the real program on the Xvfb display of the test services: a child process
// (this executable again, on the xcb platform) starts the program, waits for its main window
// and grabs the screen into a PNG in the build folder; the parent checks that picture: the
// menubar above a 359 x 254 content area drawn from the built-in skin, placed where the
// preferences file remembered it.
#include "support/XvfbChild.h"
#include "support/TestServices.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>

namespace {

const char* ChildVariable = "ORVEL_XVFB_STARTUP_OUTPUT";

QString OutputPath()
{
    return QStringLiteral(ORVEL_BINARY_DIR "/xvfb-startup-screen.png");
}

// Where the main window's content area is put, through the preferences file's remembered
// position, on a display without a window manager: clear of the windows of other smoke tests
// that may share the display.
constexpr int kLeft = 700;
constexpr int kTop = 600;

void WritePreferences(const QString& configHome)
{
    QDir().mkpath(configHome + QStringLiteral("/ORVEL"));
    QFile file(configHome + QStringLiteral("/ORVEL/ORVEL Preferences"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QStringList lines;
    for (int n = 1; n <= 51; ++n)
        lines << QString();
    lines[0] = QStringLiteral("[ORVEL VERSION: 1.9]");
    lines[13] = QStringLiteral("[WINMEM: YES]");
    lines[14] = QStringLiteral("254");
    lines[15] = QString::number(kTop);
    lines[16] = QString::number(kLeft);
    lines[28] = QStringLiteral("200");
    file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

int MatchingBackground(const QImage& screen, const QImage& background)
{
    int same = 0;
    for (int y = 0; y < background.height(); ++y)
        for (int x = 0; x < background.width(); ++x)
            same += (screen.pixel(kLeft + x, kTop + y) & 0xFFFFFF) == (background.pixel(x, y) & 0xFFFFFF);
    return same;
}

TEST(XvfbStartup, ChildRunsTheProgramAndGrabsTheScreen)
{
    const QString output = qEnvironmentVariable(ChildVariable);
    if (output.isEmpty())
        GTEST_SKIP() << "runs in the child process of XvfbStartup.MainWindowAppearsWithItsSkin";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");

    QTemporaryDir config;
    WritePreferences(config.path());
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    // Alone on the display, and never handing its start to another running player.
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(ORVEL_BINARY_DIR "/orvel"), {});
    ASSERT_TRUE(program.waitForStarted(20000));

    const QImage background(QStringLiteral(":/skins/original/129.png"));
    ASSERT_FALSE(background.isNull());
    QImage shot;
    QElapsedTimer waited;
    waited.start();
    // Wait until most of the window's background is on the screen, then a little longer.
    while (waited.elapsed() < 60000 && program.state() == QProcess::Running) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        if (MatchingBackground(shot, background) > background.width() * background.height() / 3)
            break;
    }
    XvfbChild::ProcessEventsFor(500);
    shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const bool running = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished(10000);
    ASSERT_TRUE(running) << program.readAll().toStdString();
    ASSERT_TRUE(shot.save(output, "PNG"));
}

TEST(XvfbStartup, MainWindowAppearsWithItsSkin)
{
    SKIP_WITHOUT_SERVICE(TestServices::MissingDisplay());
    if (!qEnvironmentVariableIsEmpty(ChildVariable))
        GTEST_SKIP() << "already the child";
    ASSERT_TRUE(QFile::exists(QStringLiteral(ORVEL_BINARY_DIR "/orvel"))) << "build the program first";

    QFile::remove(OutputPath());
    const XvfbChild::Result child = XvfbChild::Run(ChildVariable, OutputPath(),
        QStringLiteral("XvfbStartup.ChildRunsTheProgramAndGrabsTheScreen"), 180000);
    ASSERT_TRUE(child.Succeeded()) << child.Report();

    const QImage shot(OutputPath());
    ASSERT_FALSE(shot.isNull()) << child.log.toStdString();
    const QImage background(QStringLiteral(":/skins/original/129.png"));
    ASSERT_EQ(background.size(), QSize(359, 254));
    ASSERT_GE(shot.width(), kLeft + 359);
    ASSERT_GE(shot.height(), kTop + 254);

    // The content area shows the skin (controls draw over parts of it).
    EXPECT_GT(MatchingBackground(shot, background), 359 * 254 / 3);
    // Nothing of the window lies below its 254 rows or right of its 359 columns.
    const QRgb root = shot.pixel(shot.width() - 1, shot.height() - 1) & 0xFFFFFF;
    for (int x = kLeft; x < kLeft + 359; x += 7)
        EXPECT_EQ(shot.pixel(x, kTop + 254 + 2) & 0xFFFFFF, root) << x;
    for (int y = kTop; y < kTop + 254; y += 7)
        EXPECT_EQ(shot.pixel(kLeft + 359 + 2, y) & 0xFFFFFF, root) << y;
    // The menubar sits right above the content area, drawn across the window's width, with
    // the dark letters of its titles.
    int barPixels = 0;
    int dark = 0;
    for (int y = kTop - 14; y < kTop; ++y)
        for (int x = kLeft; x < kLeft + 359; ++x) {
            const QRgb p = shot.pixel(x, y) & 0xFFFFFF;
            barPixels += p != root;
            dark += qGray(p) < 90 && p != root;
        }
    EXPECT_GT(barPixels, 359 * 14 * 3 / 4);
    EXPECT_GT(dark, 20);
}

} // namespace
