// The real program on the Xvfb display: Ctrl+T opens the track mixer below the main window,
// and a click on each of two playlist rows with different settings shows them.
#include "support/ProgramRunner.h"
#include "support/ToneFixtures.h"
#include "support/TestServices.h"
#include "support/TwoTonePlaylist.h"

#include <gtest/gtest.h>

#include <QFile>

#include <vector>

namespace {

// The main window's position as written to the preferences before the program starts.
constexpr int kLeft = 200;
constexpr int kTop = 60;
// Height of the main window without its menu bar; what the real window has beyond this is taken as
// the menu bar's height.
constexpr int kContentHeight = 254;
// The row offsets count from the top left of the content, so a click must add the menu bar's
// height to the vertical one.
constexpr int kRowsLeft = 10;
constexpr int kRowsTop = 82;
constexpr int kRowHeight = 12;

QString WritePlaylist(const QString& folder, const QString& first, const QString& second)
{
    // The two entries differ in overlap against pause, volume and several other settings, so the
    // mixer's pictures of them cannot come out equal when each is really shown.
    std::vector<Globals::SongEntry> entries = TwoToneEntries(first, second, 4);
    entries[0].xfade = 5.0;
    entries[0].fadeIn = 12;
    entries[0].vol = 180;
    entries[0].bal = -96;
    entries[0].pitch = 150;
    entries[1].xfade = -3.0;
    entries[1].fadeOut = 8;
    entries[1].vol = 40;
    entries[1].bass = 200;
    entries[1].treble = -200;
    return WritePlaylistFile(folder, QStringLiteral("Two settings"), entries);
}

// Clicks a playlist row of two (again, while the handed-over playlist is still loading) and returns
// the mixer's picture once it shows that row's title.
QImage SelectAndGrab(ProgramRunner& program, qulonglong main, int menubar, int row, const QString& title)
{
    qulonglong mixer = 0;
    const auto click = [&](int r) {
        // Aims at the middle of the row: row 1 lies at 82 + 12 + 6 = 100 below the menu bar.
        program.Click(main, kRowsLeft + 40, menubar + kRowsTop + r * kRowHeight + kRowHeight / 2);
    };
    ProgramRunner::WaitUntil([&] {
        // The other row first: a click on the row already selected changes nothing.
        click(1 - row);
        click(row);
        // The mixer takes the title of the selected entry, so finding this title proves that the
        // click arrived and also gives the window to grab.
        mixer = program.WaitForWindow(title, 1000);
        return mixer != 0;
    }, 20000, 200);
    // A null picture tells the caller that the title never came up; the test asserts on it after
    // both rows were tried.
    if (mixer == 0)
        return {};
    // The condition is never true, so this waits its full half second.
    ProgramRunner::WaitUntil([] { return false; }, 500, 100); // the X server catches up
    return ProgramRunner::Grab(mixer);
}

TEST(MixerXvfb, CtrlTOpensTheMixerWhichShowsEachSelectedEntry)
{
    SKIP_WITHOUT_SERVICE(ProgramRunner::MissingServices(false));

    ToneFixtures tones;
    const QString low = tones.Write(ToneFormat::Wav, 440.0, 4.0);
    const QString high = tones.Write(ToneFormat::Wav, 1000.0, 4.0);
    const QString playlist = WritePlaylist(tones.Folder(), low, high);
    ASSERT_FALSE(playlist.isEmpty());

    ProgramRunner program;
    ASSERT_TRUE(program.WritePreferences(kLeft, kTop));
    ASSERT_TRUE(program.Start({ playlist }));
    const qulonglong main = program.WaitForMainWindow(40000);
    ASSERT_NE(main, 0u) << program.Log().toStdString();
    const QRect mainArea = ProgramRunner::Geometry(main);
    const int menubar = mainArea.height() - kContentHeight;
    ASSERT_GE(menubar, 0);

    ASSERT_TRUE(program.Key(main, QStringLiteral("ctrl+t")));
    // With no row selected the title still names the mixer itself; later searches go by the song's
    // title.
    const qulonglong mixer = program.WaitForWindow(QStringLiteral("Audio TrackMixer"), 10000);
    ASSERT_NE(mixer, 0u) << "Ctrl+T opened no mixer\n" << program.Log().toStdString();
    const QRect area = ProgramRunner::Geometry(mixer);
    EXPECT_EQ(area.size(), QSize(359, 215));
    EXPECT_EQ(area.left(), mainArea.left());
    // The mixer must start below the last pixel row of the main window, so the two do not overlap.
    EXPECT_GT(area.top(), mainArea.top() + mainArea.height() - 1);

    const QImage first = SelectAndGrab(program, main, menubar, 0, QStringLiteral(" Low tone "));
    const QImage second = SelectAndGrab(program, main, menubar, 1, QStringLiteral(" High tone "));
    // Pictures are kept only when this variable names a folder. The main window is saved before
    // the assertions, so it is there to look at even when a row could not be shown.
    if (const QByteArray keep = qgetenv("ORVEL_MIXER_SHOTS"); !keep.isEmpty())
        ProgramRunner::Grab(main).save(QString::fromLocal8Bit(keep) + QStringLiteral("/main.png"));
    ASSERT_FALSE(first.isNull()) << program.Log().toStdString();
    ASSERT_FALSE(second.isNull()) << program.Log().toStdString();
    EXPECT_EQ(first.size(), QSize(359, 215));
    EXPECT_NE(first, second);
    if (const QByteArray keep = qgetenv("ORVEL_MIXER_SHOTS"); !keep.isEmpty()) {
        first.save(QString::fromLocal8Bit(keep) + QStringLiteral("/mixer-first.png"));
        second.save(QString::fromLocal8Bit(keep) + QStringLiteral("/mixer-second.png"));
    }

    // Ctrl+T again closes it.
    ASSERT_TRUE(program.Key(main, QStringLiteral("ctrl+t")));
    // The High tone row was selected last, so the mixer carries that title until it closes; a
    // result of 0 means no such window is left.
    EXPECT_TRUE(ProgramRunner::WaitUntil([&] {
        return program.WaitForWindow(QStringLiteral(" High tone "), 100) == 0;
    }, 10000, 200));

    // Read before Quit, which ends the program, so that an earlier crash can be told from a
    // failure to quit.
    const bool ranThrough = program.IsRunning();
    EXPECT_TRUE(program.Quit(main, 15000));
    EXPECT_TRUE(ranThrough) << program.Log().toStdString();
}

} // namespace
