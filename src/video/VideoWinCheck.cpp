/*
 * Works out what must close when a clip or picture ends or gives way to another entry, and changes
 * nothing itself. The direction picks the coming entry's type from Globals, and the current type
 * then selects the picture or the clip rules. Other types return with every flag false.
 */
#include "video/VideoWinCheck.h"

#include "framework/Strings.h"
#include "state/Globals.h"

PresentationCheck DecidePresentation(const QString& curType, bool playingOn, const QString& direction,
    bool fullScreenDisplay)
{
    PresentationCheck check;
    QString coming;
    bool hasComing = false;
    if (StrEqual(direction, QStringLiteral("NEXT"))) {
        coming = Globals::NextType;
        hasComing = true;
    } else if (StrEqual(direction, QStringLiteral("PREV"))) {
        coming = Globals::PrevType;
        hasComing = true;
    }
    const bool comingFilm = hasComing && StrEqual(coming, QStringLiteral("FILM"));
    const bool comingPict = hasComing && StrEqual(coming, QStringLiteral("PICT"));

    if (StrEqual(curType, QStringLiteral("PICT"))) {
        // Skipping from one picture to the next with PictFull set returns an empty check, so
        // nothing closes or flickers.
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
    if (StrEqual(curType, QStringLiteral("FILM"))) {
        if (playingOn && comingPict && Globals::PictFull) {
            check.closeMovieControl = true;
            return check;
        }
        // Playback going on to another clip, or with no direction given, keeps the window. A stop,
        // or a skip to audio, closes it.
        if (!(playingOn && (comingFilm || !hasComing))) {
            check.closeVideoWin = true;
            check.closeMovieControl = !fullScreenDisplay;
        }
        // A full-screen clip loses controller and blanker even when the window stays, whatever
        // fullScreenDisplay says.
        if (Globals::FullMovie) {
            check.closeMovieControl = true;
            check.closeBlanker = true;
            check.fadeBack = true;
        }
        check.resetPause = true;
    }
    return check;
}
