#include "playback/OpenSong.h"

#include "framework/FolderItem.h"
#include "framework/Strings.h"
#include "media/DisplayFader.h"
#include "media/Movie.h"
#include "media/MoviePlayer.h"
#include "playback/PlaybackHost.h"
#include "state/Globals.h"
#include "state/SongInspection.h"

#include <algorithm>
#include <cmath>

namespace {

int Whole(double value)
{
    return static_cast<int>(value);
}

// Fits the player into the screen-sized window, keeping its proportions, and centres it.
void FitToScreen(VideoLayout& layout, int screenWidth, int screenHeight, double* factor)
{
    const double rh = static_cast<double>(screenHeight) / layout.playerHeight;
    const double rw = static_cast<double>(screenWidth) / layout.playerWidth;
    const double f = rh < rw ? rh : rw;
    layout.playerHeight = Whole(f * layout.playerHeight);
    layout.playerWidth = Whole(f * layout.playerWidth);
    layout.playerTop = Whole((screenHeight - layout.playerHeight) / 2.0 + 6);
    layout.playerLeft = Whole((screenWidth - layout.playerWidth) / 2.0);
    if (factor)
        *factor = f;
}

// The window `percent` of the picture's size (the player 16 pixels taller), centred on the screen.
void ScaleWindowed(VideoLayout& layout, int w, int h, int percent, int screenWidth, int screenHeight)
{
    const double s = percent / 100.0;
    layout.playerHeight = Whole(h * s + 16);
    layout.playerWidth = Whole(w * s);
    layout.windowWidth = Whole(w * s);
    layout.windowHeight = Whole(h * s);
    layout.windowLeft = Whole(screenWidth / 2.0 - layout.windowWidth / 2.0);
    layout.windowTop = Whole(screenHeight / 2.0 - layout.windowHeight / 2.0);
}

// A window larger than the screen's free area is made smaller, keeping its proportions, and
// centred in that area: however large a file's pictures, they are shown (and decoded) within
// the screen. True when the window was made smaller.
bool KeepWithin(VideoLayout& layout, const QRect& area)
{
    if (area.isEmpty() || (layout.windowWidth <= area.width() && layout.windowHeight <= area.height()))
        return false;
    const double f = std::min(static_cast<double>(area.width()) / layout.windowWidth,
        static_cast<double>(area.height()) / layout.windowHeight);
    layout.windowWidth = std::max(Whole(layout.windowWidth * f), 1);
    layout.windowHeight = std::max(Whole(layout.windowHeight * f), 1);
    layout.playerWidth = layout.windowWidth;
    layout.playerHeight = layout.windowHeight + 16;
    layout.windowLeft = area.left() + (area.width() - layout.windowWidth) / 2;
    layout.windowTop = area.top() + (area.height() - layout.windowHeight) / 2;
    return true;
}

// The window covering the screen, the player fitted into it.
void FillScreen(VideoLayout& layout, int screenWidth, int screenHeight, double* factor)
{
    layout.windowWidth = screenWidth;
    layout.windowHeight = screenHeight;
    layout.windowLeft = 0;
    layout.windowTop = 0;
    FitToScreen(layout, screenWidth, screenHeight, factor);
}

// The title with a size: "name (640x480)".
QString SizedTitle(const QString& name, int width, int height)
{
    return name + QStringLiteral(" (") + QString::number(width) + QStringLiteral("x")
        + QString::number(height) + QStringLiteral(")");
}

} // namespace

VideoLayout ComputeVideoLayout(const VideoLayoutInput& in, int& vScale, int& pScale)
{
    VideoLayout layout;
    layout.picture = in.picture;
    layout.fullScreen = in.picture ? Globals::PictFull : Globals::FullMovie;
    layout.hideCursor = layout.fullScreen;
    const int w = std::max(in.movieWidth, 1);
    const int h = std::max(in.movieHeight, 1);
    bool shrunk = false;

    // Common sizing: the player is 16 pixels taller than the picture.
    layout.windowWidth = w;
    layout.windowHeight = h;
    layout.playerWidth = w;
    layout.playerHeight = h + 16;

    if (!in.picture) {
        if (!layout.fullScreen) {
            if (vScale == 0)
                vScale = Globals::HSize ? 50 : 100;
            ScaleWindowed(layout, w, h, vScale, in.screenWidth, in.screenHeight);
            layout.title = SizedTitle(in.songName, in.movieWidth, in.movieHeight);
            shrunk = KeepWithin(layout, in.available);
        } else {
            FillScreen(layout, in.screenWidth, in.screenHeight, nullptr);
            layout.title = in.songName;
        }
        layout.playerVisible = true;
    } else {
        if (pScale == 0) {
            pScale = 100;
            if (Globals::PictDSize)
                pScale = 200;
            if (Globals::PictHSize)
                pScale = 50;
        }
        if (!layout.fullScreen) {
            ScaleWindowed(layout, w, h, pScale, in.screenWidth, in.screenHeight);
            layout.title = SizedTitle(in.songName, layout.windowWidth, layout.windowHeight);
            shrunk = KeepWithin(layout, in.available);
            layout.playerVisible = true;
        } else {
            double f = 1.0;
            FillScreen(layout, in.screenWidth, in.screenHeight, &f);
            layout.title = QStringLiteral("Image: ") + in.songName + QStringLiteral(" (scaled ")
                + QString::number(std::lround(100.0 * f)) + QStringLiteral("%)");
            layout.playerVisible = in.previousWasPicture;
        }
    }

    // Remembered position, windowed only.
    if (!layout.fullScreen && Globals::WinMem) {
        if (Globals::vtop < 40)
            Globals::vtop = in.mainWindowTop - 6;
        if (!(Globals::vleft < 0 && Globals::vtop < 0)) {
            layout.windowLeft = Globals::vleft;
            layout.windowTop = Globals::vtop;
        }
        // A window made as large as the free area goes wholly into it, wherever it was kept.
        if (shrunk) {
            const QRect& area = in.available;
            layout.windowLeft = std::clamp(layout.windowLeft, area.left(), area.left() + area.width() - layout.windowWidth);
            layout.windowTop = std::clamp(layout.windowTop, area.top(), area.top() + area.height() - layout.windowHeight);
        }
    }
    return layout;
}

namespace Globals {

bool OpenSong(PlaybackHost& host, bool playing, int& vScale, int& pScale)
{
    const int n = CurrentSong + 1;
    const QString type = SongType[n];
    const bool picture = StrEqual(type, QStringLiteral("PICT"));
    const bool video = StrEqual(type, QStringLiteral("FILM"));

    if (playing)
        CurrentPlayer = CurrentPlayer == 2 ? 1 : 2;
    vsetup = true;
    FolderItem file(SongPath[n]);
    Filnamn = file.Name();
    LengthOfSong = static_cast<double>(SongDuration[n]);

    if (!picture && !video) {
        auto movie = Movie::Open(SongPath[n]);
        host.AudioPlayer(CurrentPlayer == 1 ? 1 : 2).SetMovie(movie);
        vsetup = false;
        return movie != nullptr;
    }

    auto movie = Movie::Open(SongPath[n]);
    if (!movie) {
        vsetup = false;
        return false;
    }

    // Full-screen preparation.
    const bool full = picture ? PictFull : FullMovie;
    if (full) {
        host.HidePrefsAndMixer();
        const bool fade = vFades && fadeval > 0 && !Fade2Black;
        if (picture && fade) {
            Fade2Black = true;
            if (mDisp)
                mDisp->FadeTo(0.0, fadeval);
        }
        host.ShowBlanker();
        if (video && fade) {
            Fade2Black = true;
            if (mDisp)
                mDisp->FadeTo(0.0, fadeval);
        }
    }
    if (host.FullScreen())
        host.LeaveAudioFullScreen();

    // Loading and sizing.
    MovieH = movie->NaturalHeight();
    MovieW = movie->NaturalWidth();
    if (video) {
        if (aSize) {
            auto item = FolderItem::FromPath(SongPath[n]);
            if (!CheckMPEGVideo(item, 1).isEmpty()) {
                MovieH = aHeight;
                MovieW = aWidth;
            }
        } else {
            if (MovieW == 352 && MovieH == 288) {
                MovieW = 320;
                MovieH = 240;
            }
            if (MovieW == 352 && MovieH == 240) {
                MovieW = 320;
                MovieH = 240;
            }
        }
    } else {
        SlideShowCounter = 0;
    }

    VideoLayoutInput input;
    input.picture = picture;
    input.songName = SongName[n];
    input.movieWidth = MovieW;
    input.movieHeight = MovieH;
    input.screenWidth = host.ScreenWidth();
    input.screenHeight = host.ScreenHeight();
    input.available = host.AvailableArea();
    input.mainWindowTop = host.WindowTop();
    input.previousWasPicture = StrEqual(xmprev, QStringLiteral("PICT"));
    const VideoLayout layout = ComputeVideoLayout(input, vScale, pScale);
    vsetup = false;
    host.PresentVideo(movie, layout);
    return true;
}

} // namespace Globals
