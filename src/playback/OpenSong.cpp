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

// A window that with its frame would be larger than `area` is made smaller, keeping its
// proportions, until it fits: however large a file's pictures, they are shown (and decoded)
// within the screen. True when the window was made smaller.
bool ShrinkToFit(VideoLayout& layout, const QRect& area, const QMargins& frame)
{
    const int roomWidth = std::max(area.width() - frame.left() - frame.right(), 1);
    const int roomHeight = std::max(area.height() - frame.top() - frame.bottom(), 1);
    if (layout.windowWidth <= roomWidth && layout.windowHeight <= roomHeight)
        return false;
    const double f = std::min(static_cast<double>(roomWidth) / layout.windowWidth,
        static_cast<double>(roomHeight) / layout.windowHeight);
    layout.windowWidth = std::clamp(Whole(layout.windowWidth * f), 1, roomWidth);
    layout.windowHeight = std::clamp(Whole(layout.windowHeight * f), 1, roomHeight);
    layout.playerWidth = layout.windowWidth;
    layout.playerHeight = layout.windowHeight + 16;
    return true;
}

// The window and its frame centred in `area`.
void CentreIn(VideoLayout& layout, const QRect& area, const QMargins& frame)
{
    const int outerWidth = layout.windowWidth + frame.left() + frame.right();
    const int outerHeight = layout.windowHeight + frame.top() + frame.bottom();
    layout.windowLeft = area.left() + (area.width() - outerWidth) / 2 + frame.left();
    layout.windowTop = area.top() + (area.height() - outerHeight) / 2 + frame.top();
}

// Moved the least needed for the window and its frame to stand wholly in `area` (which it
// fits into).
void HoldIn(VideoLayout& layout, const QRect& area, const QMargins& frame)
{
    const int firstLeft = area.left() + frame.left();
    const int lastLeft = std::max(area.left() + area.width() - frame.right() - layout.windowWidth, firstLeft);
    const int firstTop = area.top() + frame.top();
    const int lastTop = std::max(area.top() + area.height() - frame.bottom() - layout.windowHeight, firstTop);
    layout.windowLeft = std::clamp(layout.windowLeft, firstLeft, lastLeft);
    layout.windowTop = std::clamp(layout.windowTop, firstTop, lastTop);
}

// The free area of the screen the window opens on: the screen that holds the middle of the
// window with its frame, else the main screen.
QRect AreaHolding(const VideoLayout& layout, const VideoLayoutInput& in)
{
    const QRect outer(layout.windowLeft - in.frame.left(), layout.windowTop - in.frame.top(),
        layout.windowWidth + in.frame.left() + in.frame.right(),
        layout.windowHeight + in.frame.top() + in.frame.bottom());
    const QPoint middle(outer.left() + outer.width() / 2, outer.top() + outer.height() / 2);
    for (const QRect& area : in.otherAvailable) {
        if (area.contains(middle))
            return area;
    }
    return in.available;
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
    // Nothing known of the screen: the window goes where it is put.
    const bool screenKnown = !in.available.isEmpty();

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
            if (screenKnown && ShrinkToFit(layout, in.available, in.frame))
                CentreIn(layout, in.available, in.frame);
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
            if (screenKnown && ShrinkToFit(layout, in.available, in.frame))
                CentreIn(layout, in.available, in.frame);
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
    }
    // Wherever its place came from, a windowed presentation stands wholly, frame and all, on
    // the screen it opens on; made smaller still when that screen is smaller than the main one.
    if (!layout.fullScreen && screenKnown) {
        const QRect area = AreaHolding(layout, in);
        ShrinkToFit(layout, area, in.frame);
        HoldIn(layout, area, in.frame);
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
        // A file that has become one with nothing to hear or see (subtitles, other text) is
        // refused like one the media layer cannot open.
        if (movie && !movie->HasSound() && !movie->HasVideo())
            movie.reset();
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
                // The header gives the size as stored; the clip is shown turned.
                const bool turned = movie->PictureOrientation().SwapsSides();
                MovieH = turned ? aWidth : aHeight;
                MovieW = turned ? aHeight : aWidth;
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
    input.otherAvailable = host.OtherAvailableAreas();
    input.frame = host.VideoWindowFrame();
    input.mainWindowTop = host.WindowTop();
    input.previousWasPicture = StrEqual(xmprev, QStringLiteral("PICT"));
    const VideoLayout layout = ComputeVideoLayout(input, vScale, pScale);
    vsetup = false;
    host.PresentVideo(movie, layout);
    return true;
}

} // namespace Globals
