#include "video/VideoWinCheck.h"

#include "framework/Timer.h"
#include "mainwindow/MainWin.h"
#include "media/DisplayFader.h"
#include "state/Globals.h"
#include "video/VideoWin.h"

void VideoWinCheckStandIn(MainWin& window)
{
    QString coming;
    if (Globals::Direction == QLatin1String("NEXT"))
        coming = Globals::NextType;
    else if (Globals::Direction == QLatin1String("PREV"))
        coming = Globals::PrevType;
    const bool keep = coming == QLatin1String("FILM") || coming == QLatin1String("PICT");
    if (!keep) {
        if (VideoWin* video = TheVideoWin.Instance())
            video->Close();
        Globals::MControlUp = false;
        Globals::BlankUp = false;
        if (Globals::Fade2Black) {
            Globals::Fade2Black = false;
            if (Globals::mDisp)
                Globals::mDisp->FadeTo(1.0, Globals::fadeval);
        }
    }
    window.PauseMode = false;
    window.SetPauseKey(1);
    window.PauseTimer->SetMode(Timer::ModeOff);
}
