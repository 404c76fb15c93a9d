#pragma once

#include <QString>

// What the presentation check decides for the clip or picture that ends, is stopped or is
// about to be replaced: which of the video window, the movie controller and the blanker go,
// whether a display faded to black comes back, and whether the pause state is reset.
struct PresentationCheck {
    bool closeVideoWin { false };
    bool closeMovieControl { false };
    bool closeBlanker { false };
    bool fadeBack { false };         // when Globals::Fade2Black is set
    bool fadeBackWithBlanker { false }; // only together with closing an open blanker
    bool resetPause { false };
};

// The decision from the state the check reads (Globals and the main window's flags).
PresentationCheck DecidePresentation(const QString& curType, bool playingOn, const QString& direction,
    bool fullScreenDisplay);
