#include "support/PlaybackRig.h"
#include "support/VideoFixtures.h"

#include "playback/OpenSong.h"
#include "playback/VideoLayout.h"
#include "state/Globals.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// The full-screen fit of a 640 x 480 clip on a 1024 x 768 screen.
TEST(VideoLayout, FullScreenFit)
{
    PlaybackRig rig; // resets Globals
    Globals::FullMovie = true;
    VideoLayoutInput in;
    in.movieWidth = 640;
    in.movieHeight = 480;
    in.songName = QStringLiteral("Clip");
    int vScale = 0, pScale = 0;
    const VideoLayout layout = ComputeVideoLayout(in, vScale, pScale);
    EXPECT_TRUE(layout.fullScreen);
    EXPECT_EQ(layout.windowWidth, 1024);
    EXPECT_EQ(layout.windowHeight, 768);
    EXPECT_EQ(layout.playerHeight, 768);
    EXPECT_EQ(layout.playerWidth, 990);
    EXPECT_EQ(layout.playerTop, 6);
    EXPECT_EQ(layout.playerLeft, 17);
    EXPECT_EQ(vScale, 0); // untouched in full screen
}

// Zoom percentages that are not set are filled in and kept; windowed items are centred.
TEST(VideoLayout, ZoomDefaultsAndTitles)
{
    struct Case {
        bool picture, half, doubled;
        int expectedScale;
        QString title;
        int windowWidth;
    };
    const Case cases[] = {
        { false, false, false, 100, QStringLiteral("Item (320x240)"), 320 },
        { false, true, false, 50, QStringLiteral("Item (320x240)"), 160 },
        { true, false, true, 200, QStringLiteral("Item (640x480)"), 640 },
        { true, true, true, 50, QStringLiteral("Item (160x120)"), 160 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        PlaybackRig rig;
        Globals::HSize = c.half && !c.picture;
        Globals::PictHSize = c.half && c.picture;
        Globals::PictDSize = c.doubled && c.picture;
        VideoLayoutInput in;
        in.picture = c.picture;
        in.movieWidth = 320;
        in.movieHeight = 240;
        in.songName = QStringLiteral("Item");
        int vScale = 0, pScale = 0;
        const VideoLayout layout = ComputeVideoLayout(in, vScale, pScale);
        EXPECT_EQ(c.picture ? pScale : vScale, c.expectedScale);
        EXPECT_EQ(layout.title, c.title);
        EXPECT_EQ(layout.windowWidth, c.windowWidth);
        EXPECT_EQ(layout.playerHeight, layout.windowHeight + 16);
        EXPECT_EQ(layout.windowLeft, 512 - c.windowWidth / 2);
    }
}

// A window that would be larger than the screen's free area is made as large as fits, in the
// picture's proportions, centred in that area; the title keeps the size asked for. Windows
// that fit are left as they are.
TEST(VideoLayout, WindowsStayWithinTheFreeScreenArea)
{
    struct Case {
        const char* name;
        bool picture;
        QSize movie;
        QRect available;
        QRect window;
        QString title;
    };
    const QRect screen(0, 0, 1024, 768);
    const QRect belowPanel(0, 28, 1024, 740);
    const Case cases[] = {
        { "giant clip", false, QSize(16000, 16000), screen, QRect(128, 0, 768, 768), QStringLiteral("Item (16000x16000)") },
        { "wide picture", true, QSize(4000, 1000), screen, QRect(0, 256, 1024, 256), QStringLiteral("Item (4000x1000)") },
        { "tall clip under a panel", false, QSize(740, 1480), belowPanel, QRect(327, 28, 370, 740), QStringLiteral("Item (740x1480)") },
        { "fitting clip, held below the panel", false, QSize(1024, 740), belowPanel, QRect(0, 28, 1024, 740), QStringLiteral("Item (1024x740)") },
        { "no area given", false, QSize(2000, 2000), QRect(), QRect(-488, -616, 2000, 2000), QStringLiteral("Item (2000x2000)") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaybackRig rig;
        VideoLayoutInput in;
        in.picture = c.picture;
        in.movieWidth = c.movie.width();
        in.movieHeight = c.movie.height();
        in.available = c.available;
        in.songName = QStringLiteral("Item");
        int vScale = 0, pScale = 0;
        const VideoLayout layout = ComputeVideoLayout(in, vScale, pScale);
        EXPECT_EQ(QRect(layout.windowLeft, layout.windowTop, layout.windowWidth, layout.windowHeight), c.window);
        EXPECT_EQ(layout.playerWidth, layout.windowWidth);
        EXPECT_EQ(layout.playerHeight, layout.windowHeight + 16);
        EXPECT_EQ(layout.title, c.title);
    }

    // At a remembered place, a window made as large as the free area goes wholly into it.
    PlaybackRig rig;
    Globals::WinMem = true;
    Globals::vleft = 500;
    Globals::vtop = 300;
    VideoLayoutInput in;
    in.movieWidth = 16000;
    in.movieHeight = 16000;
    in.available = belowPanel;
    int vScale = 0, pScale = 0;
    const VideoLayout layout = ComputeVideoLayout(in, vScale, pScale);
    EXPECT_EQ(QRect(layout.windowLeft, layout.windowTop, layout.windowWidth, layout.windowHeight), QRect(284, 28, 740, 740));
}

// Wherever its place comes from (centred, remembered, or by the main window when none is
// remembered), a windowed clip or picture stands wholly on the screen it opens on, its frame
// included, at its own proportions; shrunk only when it does not fit with its frame.
TEST(VideoLayout, WindowsStandWhollyOnTheirScreenWithTheirFrame)
{
    struct Case {
        const char* name;
        bool picture;
        QSize movie;
        int vleft, vtop;       // remembered place (-1, -1: none); window memory is on
        QMargins frame;
        QRect window;          // content area
    };
    const QMargins none;
    const QMargins titled(1, 24, 1, 1);
    const Case cases[] = {
        // After the first quit: no place remembered, the main window's top is 45.
        { "tall picture, no frame", true, QSize(600, 1000), -1, -1, none, QRect(0, 24, 600, 1000) },
        { "tall picture, title bar", true, QSize(600, 1000), -1, -1, titled, QRect(1, 24, 599, 999) },
        { "tall clip, title bar", false, QSize(480, 1200), -1, -1, titled, QRect(1, 24, 399, 999) },
        { "remembered below the screen", true, QSize(320, 240), 1200, 1000, titled, QRect(959, 783, 320, 240) },
        { "remembered left of the screen", false, QSize(320, 240), -300, 300, titled, QRect(1, 300, 320, 240) },
        { "remembered in place", true, QSize(320, 240), 200, 300, titled, QRect(200, 300, 320, 240) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaybackRig rig;
        Globals::WinMem = true;
        Globals::vleft = c.vleft;
        Globals::vtop = c.vtop;
        VideoLayoutInput in;
        in.picture = c.picture;
        in.movieWidth = c.movie.width();
        in.movieHeight = c.movie.height();
        in.screenWidth = 1280;
        in.screenHeight = 1024;
        in.available = QRect(0, 0, 1280, 1024);
        in.frame = c.frame;
        in.mainWindowTop = 45;
        in.songName = QStringLiteral("Item");
        int vScale = 0, pScale = 0;
        const VideoLayout layout = ComputeVideoLayout(in, vScale, pScale);
        const QRect window(layout.windowLeft, layout.windowTop, layout.windowWidth, layout.windowHeight);
        EXPECT_EQ(window, c.window);
        EXPECT_TRUE(in.available.contains(window.marginsAdded(c.frame)));
        EXPECT_NEAR(double(window.width()) / window.height(), double(c.movie.width()) / c.movie.height(), 0.005);
        EXPECT_EQ(layout.playerWidth, layout.windowWidth);
        EXPECT_EQ(layout.playerHeight, layout.windowHeight + 16);
    }

    // A place remembered on a second screen stays there, held to that screen; one on no
    // screen comes to the main screen.
    const QRect second(1280, 0, 800, 600);
    for (const auto& [vleft, expected] : { std::pair { 1900, QRect(1759, 300, 320, 240) }, std::pair { 5000, QRect(959, 300, 320, 240) } }) {
        SCOPED_TRACE(vleft);
        PlaybackRig rig;
        Globals::WinMem = true;
        Globals::vleft = vleft;
        Globals::vtop = 300;
        VideoLayoutInput in;
        in.movieWidth = 320;
        in.movieHeight = 240;
        in.available = QRect(0, 0, 1280, 1024);
        in.otherAvailable = { second };
        in.frame = titled;
        int vScale = 0, pScale = 0;
        const VideoLayout layout = ComputeVideoLayout(in, vScale, pScale);
        EXPECT_EQ(QRect(layout.windowLeft, layout.windowTop, layout.windowWidth, layout.windowHeight), expected);
    }
}

// With remembered positions on and none stored, the window goes below the main window's top.
TEST(VideoLayout, RememberedPosition)
{
    PlaybackRig rig;
    Globals::WinMem = true;
    Globals::vleft = -1;
    Globals::vtop = -1;
    VideoLayoutInput in;
    in.movieWidth = 320;
    in.movieHeight = 240;
    in.mainWindowTop = 100;
    int vScale = 0, pScale = 0;
    const VideoLayout layout = ComputeVideoLayout(in, vScale, pScale);
    EXPECT_EQ(Globals::vtop, 94);
    EXPECT_EQ(layout.windowTop, 94);
    EXPECT_EQ(layout.windowLeft, -1);
}

// A 352 x 288 MPEG clip without the stream-size preference opens 320 x 240; an audio entry
// leaves the video sizes alone; the player alternates for every entry.
TEST(OpenSong, VideoAndAudioEntries)
{
    PlaybackRig rig;
    VideoFixtures::Clip spec;
    spec.size = QSize(352, 288);
    ASSERT_GE(rig.AddClip(spec, 1), 0);
    rig.AddTone(440.0, 3);

    Globals::CurrentSong = 0;
    ASSERT_TRUE(Globals::OpenSong(rig, true, rig.VScale, rig.PScale));
    EXPECT_EQ(Globals::CurrentPlayer, 1);
    EXPECT_EQ(Globals::MovieW, 320);
    EXPECT_EQ(Globals::MovieH, 240);
    EXPECT_TRUE(rig.videoOpen);
    EXPECT_EQ(rig.videoTitle, QStringLiteral("Clip (320x240)"));
    EXPECT_EQ(rig.VScale, 100);
    EXPECT_FALSE(rig.player1.Movie());

    Globals::CurrentSong = 1;
    ASSERT_TRUE(Globals::OpenSong(rig, true, rig.VScale, rig.PScale));
    EXPECT_EQ(Globals::CurrentPlayer, 2);
    EXPECT_TRUE(rig.player2.Movie());
    EXPECT_EQ(Globals::MovieW, 320);
    EXPECT_TRUE(Globals::Filnamn.endsWith(QLatin1String(".wav")));
    EXPECT_DOUBLE_EQ(Globals::LengthOfSong, 3.0);

    // Not playing: the player stays.
    ASSERT_TRUE(Globals::OpenSong(rig, false, rig.VScale, rig.PScale));
    EXPECT_EQ(Globals::CurrentPlayer, 2);
}

// A clip starts through the delayed start timer, 25 ms after it was opened.
TEST(OpenSong, ClipStartsAfterTheDelayedStart)
{
    PlaybackRig rig;
    VideoFixtures::Clip spec;
    spec.secondsEach = 2.0;
    ASSERT_GE(rig.AddClip(spec, 2), 0);
    rig.Play(0);
    EXPECT_TRUE(rig.Playing);
    EXPECT_TRUE(Globals::p1Status);
    EXPECT_FALSE(rig.video.IsPlaying());
    EXPECT_EQ(rig.smooth.Mode(), Timer::ModeSingle);
    rig.Advance(25);
    EXPECT_TRUE(rig.video.IsPlaying());
    EXPECT_EQ(rig.vu.Period(), 50);
}

} // namespace
