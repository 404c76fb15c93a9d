#pragma once

#include <QMargins>
#include <QRect>
#include <QString>

#include <vector>

// Where a video clip or a picture goes: the video window's size and place, the player's
// rectangle inside it, the title, and what happens around a full-screen presentation. Worked
// out by OpenSong from the movie's size, the preferences and the screen.
struct VideoLayout {
    bool fullScreen { false };
    bool hideCursor { false };
    bool picture { false };
    int windowWidth { 0 };
    int windowHeight { 0 };
    int windowLeft { 0 };
    int windowTop { 0 };
    int playerWidth { 0 };
    int playerHeight { 0 };
    int playerLeft { 0 };
    int playerTop { 0 };
    bool playerVisible { true };
    QString title;
};

// What the layout is worked out from.
struct VideoLayoutInput {
    bool picture { false };        // "PICT", else a "FILM" clip
    QString songName;
    int movieWidth { 0 };          // the size to show (MovieW, MovieH)
    int movieHeight { 0 };
    int screenWidth { 1024 };
    int screenHeight { 768 };
    // The part of the main screen that windows may take (without panels); an empty
    // rectangle means nothing is known of the screen, and the window is left where it goes.
    QRect available;
    // The same for the other screens, on which a remembered place may lie.
    std::vector<QRect> otherAvailable;
    // The frame the window manager puts around the window (title bar, borders): a windowed
    // presentation stands on the screen with its frame.
    QMargins frame;
    int mainWindowTop { 0 };
    bool previousWasPicture { false }; // Globals::xmprev == "PICT"
};

// Fills in VScale / PScale when 0 and vtop when below 40 (stored, as the preferences keep
// them), and returns the layout. Reads the preferences in Globals.
VideoLayout ComputeVideoLayout(const VideoLayoutInput& input, int& vScale, int& pScale);
