// The real program on the Xvfb display and the PulseAudio test sink: a clip with a 1 kHz
// sound track plays in the video window and hands on to a 440 Hz song; the audio full-screen
// display covers the screen with its counters and leaves on Escape while the song plays on;
// the movie controller's pause, seek and next act on a full-screen clip. Set
// ORVEL_E2E_SHOTS to a folder to keep screenshots of what was seen.
#include "playlist/PlaylistFile.h"
#include "state/SongArrays.h"
#include "support/ProgramRunner.h"
#include "support/TempFiles.h"
#include "support/TonePhases.h"
#include "support/ToneFixtures.h"
#include "support/VideoFixtures.h"
#include "support/TestServices.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

namespace {

constexpr int kLeft = 640;
constexpr int kTop = 400;

struct Item {
    QString name;
    QString path;
    QString type;
    int seconds;
};

// Writes the items as a playlist file and returns its path, or an empty string when writing fails,
// which callers must check. The seconds go into both duration and trimEnd, so a 3-second clip is
// listed with 3 in each.
QString WritePlaylist(const QString& folder, const std::vector<Item>& items)
{
    std::vector<Globals::SongEntry> entries(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        entries[i].name = items[i].name;
        entries[i].path = items[i].path;
        entries[i].type = items[i].type;
        entries[i].duration = items[i].seconds;
        entries[i].trimEnd = items[i].seconds;
    }
    const QString path = folder + QStringLiteral("/Video list");
    return WriteBytes(path, PlaylistFile::Format(entries, QString())) ? path : QString();
}

// Writes a clip of one solid colour with a steady tone; an empty result means it failed. The
// length is carried by the number of colours: 3 seconds gives a list of three equal entries. A
// single colour lets a test check one pixel at whatever moment the picture is grabbed.
QString WriteClip(const QString& folder, const QString& name, int seconds, double toneHz, QColor colour)
{
    VideoFixtures::Clip clip;
    clip.size = QSize(160, 120);
    clip.colours.assign(seconds, colour);
    clip.toneHz = toneHz;
    const QString path = folder + QLatin1Char('/') + name;
    return VideoFixtures::WriteMpeg1Clip(path, clip) ? path : QString();
}

// Does nothing unless the variable is set. The folder must already exist, since saving an image
// doesn't create it, and a failed save doesn't fail the test.
void KeepShot(const QImage& shot, const QString& name)
{
    const QString folder = qEnvironmentVariable("ORVEL_E2E_SHOTS");
    if (!folder.isEmpty() && !shot.isNull())
        shot.save(QDir(folder).filePath(name));
}

// Records until `done` holds for the phases heard so far, bounded.
std::string RecordUntil(SinkRecorder& recorder, const std::function<bool(const std::string&)>& done, int timeoutMs)
{
    // Each poll, 250 ms apart, works out the phases again from the whole recording, so positions
    // count from its start and can be compared between calls. On a timeout the last phases are
    // returned as they are; callers have to check them again.
    std::string phases;
    ProgramRunner::WaitUntil([&] {
        phases = Phases(recorder.Mono());
        return done(phases);
    }, timeoutMs, 250);
    return phases;
}

// True when the last `windows` phases are all `tone`. For "CCAAAA" with 'A' and 4 the search
// starts at index 2 and finds nothing else, so it holds; "CCCAAA" has a C at index 2 and fails.
// The size test comes first because the unsigned subtraction would wrap on a shorter string.
bool EndsWith(const std::string& phases, char tone, int windows)
{
    return phases.size() >= size_t(windows)
        && phases.find_first_not_of(tone, phases.size() - windows) == std::string::npos;
}

// Counts strongly green pixels within the area. The loops include bottom() and right(), which in
// QRect are the last row and column, and stop at the image edge; the area must not start at
// negative coordinates. A pixel of (0, 255, 0) counts, while (40, 200, 40) doesn't, since green
// has to be above 200.
int Green(const QImage& shot, const QRect& area)
{
    int lit = 0;
    for (int y = area.top(); y <= area.bottom() && y < shot.height(); ++y)
        for (int x = area.left(); x <= area.right() && x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            lit += c.green() > 200 && c.red() < 80 && c.blue() < 80;
        }
    return lit;
}

TEST(VideoXvfb, AClipHandsOnToTheSongAndTheAudioFullScreenDisplayComesAndGoes)
{
    // Without the display, sound or tools it needs, the test is skipped rather than failed.
    SKIP_WITHOUT_SERVICE(ProgramRunner::MissingServices(true));
    ToneFixtures tones;
    // The clip carries the high tone, heard as 'C' in the phases, and the song the low one, heard
    // as 'A', so the recording alone tells which of the two is playing.
    const QString clip = WriteClip(tones.Folder(), QStringLiteral("clip.mpg"), 3, kHighTone, QColor(40, 80, 220));
    const QString song = tones.Write(ToneFormat::Wav, kLowTone, 12.0);
    ASSERT_FALSE(clip.isEmpty());
    const QString playlist = WritePlaylist(tones.Folder(), { { QStringLiteral("Clip"), clip, QStringLiteral("FILM"), 3 },
                                                               { QStringLiteral("Song"), song, QStringLiteral("MISC"), 12 } });
    ASSERT_FALSE(playlist.isEmpty());

    ProgramRunner program;
    ASSERT_TRUE(program.WritePreferences(kLeft, kTop));
    ASSERT_TRUE(program.Start({ playlist }));
    const qulonglong window = program.WaitForMainWindow(40000);
    ASSERT_NE(window, 0u) << program.Log().toStdString();
    // The condition never holds, so this is a plain pause of 1500 ms; the key press that starts
    // playback must come after the list is in place.
    ProgramRunner::WaitUntil([] { return false; }, 1500); // the handed-over list loads
    ASSERT_TRUE(program.Key(window, QStringLiteral("space")));
    // The recorder attaches to the program's own playback stream, so it can start only once
    // playback has begun. The first moments of the clip may be missed, which is why no check
    // counts how long the high tone lasted.
    SinkRecorder recorder;
    ASSERT_TRUE(recorder.Start(program.Pid(), 15000)) << "no playback stream\n" << program.Log().toStdString();

    const qulonglong video = program.WaitForWindow(QStringLiteral("^Clip "), 10000);
    ASSERT_NE(video, 0u) << "no video window\n" << program.Log().toStdString();
    const QImage shot = ProgramRunner::Grab(video);
    KeepShot(shot, QStringLiteral("video-window.png"));
    ASSERT_FALSE(shot.isNull());
    // The clip is MPEG-1, which is lossy, so the centre pixel is compared with a tolerance of 30
    // and not for equality.
    EXPECT_TRUE(VideoFixtures::ColoursClose(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(40, 80, 220), 30));

    // The clip's sound, then the song's.
    std::string phases = RecordUntil(recorder, [](const std::string& p) {
        // Asking for a 'C' as well as four closing 'A' windows keeps the wait from ending on the
        // song alone when the clip was never heard.
        const size_t high = p.find('C');
        return high != std::string::npos && EndsWith(p, 'A', 4);
    }, 20000);
    const auto runs = Runs(phases);
    // Guards the index below, which would wrap with fewer than two runs. The last two runs must
    // then be C and A, so a separate run of silence between clip and song would fail the test.
    ASSERT_GE(runs.size(), 2u) << phases;
    EXPECT_EQ(runs[runs.size() - 2].first, 'C') << RunText(runs);
    EXPECT_EQ(runs.back().first, 'A') << RunText(runs);
    EXPECT_TRUE(program.VisibleWindows(QStringLiteral("^Clip ")).isEmpty()); // the song needs no video window

    // Ctrl+F: a window over the whole screen, the counters drawn; Escape leaves it.
    ASSERT_TRUE(program.Key(window, QStringLiteral("ctrl+f")));
    const QSize screen = ProgramRunner::DisplaySize();
    qulonglong full = 0;
    // The display is found by its size, not its title: the empty pattern admits every visible
    // window and the one as large as the screen is kept.
    ProgramRunner::WaitUntil([&] {
        for (qulonglong w : program.VisibleWindows(QString()))
            if (ProgramRunner::Geometry(w).size() == screen)
                full = w;
        return full != 0;
    }, 10000, 200);
    ASSERT_NE(full, 0u) << "no full-screen window\n" << program.Log().toStdString();
    ProgramRunner::WaitUntil([] { return false; }, 1200); // a counter tick
    const QImage display = ProgramRunner::Grab(full);
    KeepShot(display, QStringLiteral("audio-full-screen.png"));
    ASSERT_EQ(display.size(), screen);
    // The panel's place is worked out from the screen size: on a 1280 by 800 screen it starts at
    // (370, 192), and the strip searched for counters at (405, 492). The panel is centred across
    // but sits about ten pixels above the middle.
    const QRect panel(screen.width() / 2 - 270, screen.height() / 2 - 208, 540, 397);
    EXPECT_GT(Green(display, QRect(panel.left() + 35, panel.top() + 300, 480, 70)), 200) << "no counters";
    EXPECT_TRUE(program.VisibleWindows(QStringLiteral("ORVEL - ")).isEmpty()); // the main window is hidden

    ASSERT_TRUE(program.Key(full, QStringLiteral("Escape")));
    EXPECT_NE(program.WaitForMainWindow(5000), 0u);
    // Counted after the display has closed. Eight more windows are awaited and the last six must
    // be the song, so all six were recorded after Escape, with two left over for the change
    // itself.
    const size_t before = Phases(recorder.Mono()).size();
    phases = RecordUntil(recorder, [before](const std::string& p) { return p.size() >= before + 8; }, 10000);
    EXPECT_TRUE(EndsWith(phases, 'A', 6)) << "the song did not play on: " << phases;
    program.Kill();
}

// Drives the controller by clicks at fixed places and judges each one by the sound that follows.
// Both clips last fourteen seconds, long enough for a change caused by a click to be told from a
// clip simply running out.
TEST(VideoXvfb, TheMovieControllerPausesSeeksAndSkipsAFullScreenClip)
{
    SKIP_WITHOUT_SERVICE(ProgramRunner::MissingServices(true));
    ToneFixtures tones;
    const QString first = WriteClip(tones.Folder(), QStringLiteral("first.mpg"), 14, kHighTone, QColor(200, 40, 40));
    const QString second = WriteClip(tones.Folder(), QStringLiteral("second.mpg"), 14, kLowTone, QColor(40, 200, 40));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    const QString playlist = WritePlaylist(tones.Folder(), { { QStringLiteral("First"), first, QStringLiteral("FILM"), 14 },
                                                               { QStringLiteral("Second"), second, QStringLiteral("FILM"), 14 } });

    ProgramRunner program;
    // The extra preference line turns on full-screen movies, which the size check and the clicks
    // at the screen's centre rely on.
    ASSERT_TRUE(program.WritePreferences(kLeft, kTop, { { 28, QStringLiteral("[MOVIEFULL: YES]") } }));
    ASSERT_TRUE(program.Start({ playlist }));
    const qulonglong window = program.WaitForMainWindow(40000);
    ASSERT_NE(window, 0u) << program.Log().toStdString();
    ProgramRunner::WaitUntil([] { return false; }, 1500);
    ASSERT_TRUE(program.Key(window, QStringLiteral("space")));
    SinkRecorder recorder;
    ASSERT_TRUE(recorder.Start(program.Pid(), 15000)) << program.Log().toStdString();
    const QSize screen = ProgramRunner::DisplaySize();

    // The clip covers the screen; a click calls up the controller.
    const qulonglong video = program.WaitForWindow(QStringLiteral("First"), 10000);
    ASSERT_NE(video, 0u) << program.Log().toStdString();
    // The result is dropped; the wait only makes sure that the clip is really playing before its
    // window is measured.
    RecordUntil(recorder, [](const std::string& p) { return EndsWith(p, 'C', 4); }, 10000);
    EXPECT_EQ(ProgramRunner::Geometry(video).size(), screen);
    // Clicks the middle of the given clip window and waits up to five seconds for the controller;
    // 0 means that it didn't appear. It is called again for the second clip, which has its own
    // window.
    auto callUp = [&](qulonglong clipWindow) {
        program.Click(clipWindow, screen.width() / 2, screen.height() / 2);
        return program.WaitForWindow(QStringLiteral("Movie-controller"), 5000);
    };
    qulonglong control = callUp(video);
    ASSERT_NE(control, 0u) << program.Log().toStdString();
    ProgramRunner::WaitUntil([] { return false; }, 600);
    KeepShot(ProgramRunner::Grab(control), QStringLiteral("movie-controller.png"));
    KeepShot(ProgramRunner::Grab(video), QStringLiteral("full-screen-clip.png"));

    // Pause: the sound stops; pause again resumes it.
    program.Click(control, 77, 13);
    // A dot stands for a silent window, so four of them at the end mean that the sound has
    // stopped.
    std::string phases = RecordUntil(recorder, [](const std::string& p) { return EndsWith(p, '.', 4); }, 5000);
    EXPECT_TRUE(EndsWith(phases, '.', 4)) << "pause: " << phases;
    program.Click(control, 77, 13);
    // The phases ended in silence just before, so three closing 'C' windows can only come from
    // sound after the second click.
    phases = RecordUntil(recorder, [](const std::string& p) { return EndsWith(p, 'C', 3); }, 5000);
    EXPECT_TRUE(EndsWith(phases, 'C', 3)) << "resume: " << phases;

    // Seek: a click near the slider's right end jumps ten seconds on; the second clip follows
    // well before the first one's fourteen seconds.
    const size_t seekAt = phases.size();
    const int controlWidth = screen.width() - 5;
    program.Click(control, controlWidth - 140, 13);
    phases = RecordUntil(recorder, [](const std::string& p) { return EndsWith(p, 'A', 3); }, 12000);
    ASSERT_TRUE(EndsWith(phases, 'A', 3)) << "no second clip: " << phases;
    // Searching from seekAt gives the number of windows between the click and the second clip, and
    // kWindowSeconds turns it into seconds. With windows of 0.25 s, for example, 20 of them make
    // 5.0 s and pass, while 28 make 7.0 s and fail. The assertion above guarantees that an 'A' is
    // found.
    const size_t secondAt = phases.find('A', seekAt);
    EXPECT_LT((secondAt - seekAt) * kWindowSeconds, 7.0) << phases;

    // Next on the last clip goes round to the first one.
    const qulonglong secondVideo = program.WaitForWindow(QStringLiteral("Second"), 5000);
    ASSERT_NE(secondVideo, 0u);
    control = callUp(secondVideo);
    ASSERT_NE(control, 0u);
    // Taken again just before the click, because the recording already holds the first clip's 'C'
    // windows; a search from the start would find those instead of the new ones.
    const size_t nextAt = Phases(recorder.Mono()).size();
    program.Click(control, 37, 13);
    phases = RecordUntil(recorder, [](const std::string& p) { return EndsWith(p, 'C', 3); }, 8000);
    ASSERT_TRUE(EndsWith(phases, 'C', 3)) << "next: " << phases;
    // The limit of four seconds ties the change to the click, not to the second clip reaching its
    // own end.
    EXPECT_LT((phases.find('C', nextAt) - nextAt) * kWindowSeconds, 4.0) << phases;
    program.Kill();
}

} // namespace
