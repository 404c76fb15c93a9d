// The real program on the Xvfb display: Ctrl+Q ends the process from every window and state a
// user can be in: a full-screen clip or picture (with the screen fades on and off), the audio
// full-screen display, the track mixer, the preferences window and the unsupported-file sheet.
// Set ORVEL_E2E_SHOTS to a folder to keep a screenshot of each state before the quit.
#include "playlist/PlaylistFile.h"
#include "state/SongArrays.h"
#include "support/ProgramRunner.h"
#include "support/TempFiles.h"
#include "support/TestServices.h"
#include "support/ToneFixtures.h"
#include "support/VideoFixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>

#include <functional>
#include <memory>

#include <xcb/xcb.h>

namespace {

constexpr int kLeft = 640;
constexpr int kTop = 400;
// How long the process may take to end after Ctrl+Q (the sanitizers' exit checks included).
constexpr int kEndMs = 8000;

struct Item {
    QString name;
    QString path;
    QString type;
    int seconds;
};

QString WritePlaylist(const QString& folder, const QString& name, const std::vector<Item>& items)
{
    std::vector<Globals::SongEntry> entries(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        entries[i].name = items[i].name;
        entries[i].path = items[i].path;
        entries[i].type = items[i].type;
        entries[i].duration = items[i].seconds;
        entries[i].trimEnd = items[i].seconds;
    }
    const QString path = folder + QLatin1Char('/') + name;
    return WriteBytes(path, PlaylistFile::Format(entries, QString())) ? path : QString();
}

// A visible window of the program that covers the whole display; 0 when none came in time.
// The screen fader's overlay, which has no title and takes no focus, does not count.
qulonglong WaitForFullScreenWindow(const ProgramRunner& program, int timeoutMs)
{
    const QSize screen = ProgramRunner::DisplaySize();
    qulonglong full = 0;
    ProgramRunner::WaitUntil([&] {
        for (qulonglong w : program.VisibleWindows(QStringLiteral(".")))
            if (ProgramRunner::Geometry(w).size() == screen)
                full = w;
        return full != 0;
    }, timeoutMs, 200);
    return full;
}

void Pause(int ms)
{
    ProgramRunner::WaitUntil([] { return false; }, ms);
}

// The files the cases play: a clip with sound, a picture, a song, and a text file that no
// decoder takes.
struct Media {
    ToneFixtures tones;
    QString clip;
    QString picture;
    QString song;
    QString text;

    Media()
    {
        VideoFixtures::Clip c;
        c.size = QSize(160, 120);
        c.colours.assign(10, QColor(40, 80, 220));
        c.toneHz = 1000.0;
        clip = tones.Folder() + QStringLiteral("/clip.mpg");
        if (!VideoFixtures::WriteMpeg1Clip(clip, c))
            clip.clear();
        picture = tones.Folder() + QStringLiteral("/picture.png");
        if (!VideoFixtures::WritePicture(picture, QSize(200, 150), QColor(220, 160, 40), "PNG"))
            picture.clear();
        song = tones.Write(ToneFormat::Wav, 440.0, 20.0);
        text = tones.Folder() + QStringLiteral("/notes.txt");
        if (!WriteBytes(text, QByteArray("not a song\n").repeated(30)))
            text.clear();
    }
};

// What a case does after the main window is up: brings the program into its state and returns
// the window that gets Ctrl+Q (0 when the state never came).
using Setup = std::function<qulonglong(ProgramRunner& program, qulonglong main)>;

// Starts the clip or picture that leads the list and waits until its window covers the display
// (the blanker, shown while it opens, does too for a moment).
qulonglong PlayThenFullScreen(ProgramRunner& program, qulonglong main)
{
    program.Key(main, QStringLiteral("space"));
    const QSize screen = ProgramRunner::DisplaySize();
    qulonglong video = 0;
    ProgramRunner::WaitUntil([&] {
        video = program.WaitForWindow(QStringLiteral("^(Clip|Picture|Image: Picture)"), 200);
        return video != 0 && ProgramRunner::Geometry(video).size() == screen;
    }, 15000, 200);
    Pause(2500); // well into the presentation: the fade back in is over, the clip runs
    return video;
}

struct Case {
    const char* name;
    QMap<int, QString> preferences;
    enum class List { Clip, Picture, Song, None } list; // the playlist handed over
    QStringList extra;                                   // other files handed over
    Setup setup;
};

TEST(QuitXvfb, CtrlQEndsTheProgramFromEveryWindowAndState)
{
    SKIP_WITHOUT_SERVICE(ProgramRunner::MissingServices(false));
    // An X server resets when its last client leaves, and a program that starts just then
    // cannot connect: this test holds a connection of its own between the programs it runs.
    xcb_connection_t* hold = xcb_connect(ProgramRunner::Display().toLocal8Bit().constData(), nullptr);
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> held(hold, xcb_disconnect);
    ASSERT_FALSE(xcb_connection_has_error(hold));
    Media media;
    ASSERT_FALSE(media.clip.isEmpty() || media.picture.isEmpty() || media.song.isEmpty() || media.text.isEmpty());
    const QString folder = media.tones.Folder();
    const Item song { QStringLiteral("Song"), media.song, QStringLiteral("MISC"), 20 };
    const QString clipList = WritePlaylist(folder, QStringLiteral("Clip list"),
        { { QStringLiteral("Clip"), media.clip, QStringLiteral("FILM"), 10 }, song });
    const QString pictureList = WritePlaylist(folder, QStringLiteral("Picture list"),
        { { QStringLiteral("Picture"), media.picture, QStringLiteral("PICT"), 10 }, song });
    const QString songList = WritePlaylist(folder, QStringLiteral("Song list"), { song });
    ASSERT_FALSE(clipList.isEmpty() || pictureList.isEmpty() || songList.isEmpty());

    const QString fullMovie = QStringLiteral("[MOVIEFULL: YES]");
    const QString pictFull = QStringLiteral("[PICTFULL: YES]");
    const QString fadesOff = QStringLiteral("[VFADES: NO]");
    const Case cases[] = {
        { "full-screen clip, screen fades on", { { 28, fullMovie }, { 47, QStringLiteral("500") } }, Case::List::Clip, {},
            PlayThenFullScreen },
        { "full-screen clip, screen fades off", { { 28, fullMovie }, { 46, fadesOff } }, Case::List::Clip, {},
            PlayThenFullScreen },
        { "full-screen picture, screen fades on", { { 24, pictFull }, { 47, QStringLiteral("500") } }, Case::List::Picture, {},
            PlayThenFullScreen },
        { "full-screen picture, screen fades off", { { 24, pictFull }, { 46, fadesOff } }, Case::List::Picture, {},
            PlayThenFullScreen },
        { "audio full-screen display", {}, Case::List::Song, {},
            [](ProgramRunner& program, qulonglong main) {
                program.Key(main, QStringLiteral("space"));
                Pause(1500);
                program.Key(main, QStringLiteral("ctrl+f"));
                return WaitForFullScreenWindow(program, 10000);
            } },
        { "track mixer", {}, Case::List::Song, {},
            [](ProgramRunner& program, qulonglong main) {
                program.Key(main, QStringLiteral("ctrl+t"));
                return program.WaitForWindow(QStringLiteral("TrackMixer|Song"), 10000);
            } },
        { "preferences window", {}, Case::List::Song, {},
            [](ProgramRunner& program, qulonglong main) {
                program.Key(main, QStringLiteral("ctrl+comma"));
                return program.WaitForWindow(QStringLiteral("Preferences for ORVEL"), 10000);
            } },
        { "unsupported-file sheet", {}, Case::List::None, { media.text },
            [](ProgramRunner& program, qulonglong main) {
                // The refused file opens the sheet over the main window.
                qulonglong sheet = 0;
                ProgramRunner::WaitUntil([&] {
                    const QSize screen = ProgramRunner::DisplaySize();
                    for (qulonglong w : program.VisibleWindows(QString())) {
                        const QSize size = ProgramRunner::Geometry(w).size();
                        if (w != main && size.width() > 100 && size != screen)
                            sheet = w;
                    }
                    return sheet != 0;
                }, 15000, 200);
                return sheet;
            } },
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRunner program;
        ASSERT_TRUE(program.WritePreferences(kLeft, kTop, c.preferences));
        QStringList arguments;
        if (c.list != Case::List::None)
            arguments << (c.list == Case::List::Clip ? clipList : c.list == Case::List::Picture ? pictureList : songList);
        arguments << c.extra;
        ASSERT_TRUE(program.Start(arguments));
        const qulonglong main = program.WaitForMainWindow(40000);
        ASSERT_NE(main, 0u) << program.Log().toStdString();
        Pause(1500); // the handed-over files are added
        const qulonglong front = c.setup(program, main);
        if (front == 0) {
            QString seen;
            for (qulonglong w : program.VisibleWindows(QString()))
                seen += QStringLiteral("%1 %2x%3\n").arg(w).arg(ProgramRunner::Geometry(w).width()).arg(ProgramRunner::Geometry(w).height());
            FAIL() << "the state never came; windows:\n" << seen.toStdString() << program.Log().toStdString();
        }
        if (const QString folder = qEnvironmentVariable("ORVEL_E2E_SHOTS"); !folder.isEmpty())
            ProgramRunner::Grab(front).save(QDir(folder).filePath(QStringLiteral("quit-from-%1.png")
                .arg(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char(',')))));

        QElapsedTimer sinceQuit;
        sinceQuit.start();
        program.Key(front, QStringLiteral("ctrl+q"));
        ProgramRunner::Xdotool({ QStringLiteral("keyup"), QStringLiteral("Control_L"), QStringLiteral("q") });
        const bool ended = ProgramRunner::WaitUntil([&] { return !program.IsRunning(); }, kEndMs, 50);
        EXPECT_TRUE(ended) << "still running " << kEndMs << " ms after Ctrl+Q\n" << program.Log().toStdString();
        if (ended) {
            EXPECT_EQ(program.ExitCode(), 0) << program.Log().toStdString();
            std::printf("%s: ended %lld ms after Ctrl+Q\n", c.name, static_cast<long long>(sinceQuit.elapsed()));
        }
        program.Kill();
    }
}

} // namespace
