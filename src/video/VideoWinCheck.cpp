#include "video/VideoWinCheck.h"

#include "state/Globals.h"

PresentationCheck DecidePresentation(const QString& curType, bool playingOn, const QString& direction,
    bool fullScreenDisplay)
{
    PresentationCheck check;
    QString coming;
    bool hasComing = false;
    if (direction == QLatin1String("NEXT")) {
        coming = Globals::NextType;
        hasComing = true;
    } else if (direction == QLatin1String("PREV")) {
        coming = Globals::PrevType;
        hasComing = true;
    }
    const bool comingFilm = hasComing && coming == QLatin1String("FILM");
    const bool comingPict = hasComing && coming == QLatin1String("PICT");

    if (curType == QLatin1String("PICT")) {
        if (playingOn && ((comingFilm && Globals::FullMovie) || (comingPict && Globals::PictFull)))
            return check; // the presentation stays for the coming entry
        check.closeVideoWin = true;
        if (Globals::PictFull) {
            check.closeBlanker = true;
            check.fadeBackWithBlanker = true;
        }
        check.resetPause = true;
        return check;
    }
    if (curType == QLatin1String("FILM")) {
        if (playingOn && comingPict && Globals::PictFull) {
            check.closeMovieControl = true;
            return check;
        }
        if (!(playingOn && (comingFilm || !hasComing))) {
            check.closeVideoWin = true;
            check.closeMovieControl = !fullScreenDisplay;
        }
        if (Globals::FullMovie) {
            check.closeMovieControl = true;
            check.closeBlanker = true;
            check.fadeBack = true;
        }
        check.resetPause = true;
    }
    return check;
}
