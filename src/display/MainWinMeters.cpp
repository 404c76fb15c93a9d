// The main window's meters and read-outs: the volume picture and buttons, the counter, the
// pointer over the name line and status LED, and the VU meters. This is the least the program needs until the displays are
// built: the texts and flags the rest of the program relies on, drawn plainly over the skin.
#include "mainwindow/MainWin.h"

#include "framework/Canvas.h"
#include "framework/Graphics.h"
#include "framework/MoviePlayerControl.h"
#include "framework/Picture.h"
#include "framework/Timer.h"
#include "mainwindow/MainWinCalls.h"
#include "mainwindow/SkinDrawing.h"
#include "mixer/QTAudioController.h"
#include "state/Globals.h"
#include "state/TimeText.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kNoCounter = QStringLiteral(" --:--:--");

// The skin background under the canvas, then the text at its baseline in the skin's text colour.
void DrawText(Canvas& canvas, const QString& text, int x, int baseline)
{
    DrawOverBackground(canvas, nullptr);
    Graphics& g = canvas.Graphics();
    g.SetTextFont(QStringLiteral("Geneva"));
    g.SetTextSize(9);
    g.SetForeColor(Globals::Textcol);
    g.DrawString(text, x, baseline);
}

MoviePlayerControl* CurrentPlayer(MainWin& window)
{
    if (Globals::CurrentPlayer == 1)
        return window.mp3Player1;
    if (Globals::CurrentPlayer == 2)
        return window.mp3Player2;
    return nullptr;
}

bool IsCurrentEntry(int element)
{
    return element >= 1 && element <= Globals::MaxSongs;
}

} // namespace


void MainWin::VolPict_MouseExit() {}

void MainWin::VolPict_MouseEnter() {}

void MainWin::UpVol_MouseDrag(int, int) {}

void MainWin::UpVol_MouseMove(int, int) {}

void MainWin::UpVol_MouseExit() {}

void MainWin::UpVol_MouseUp(int, int) {}

bool MainWin::UpVol_MouseDown(int, int) { return false; }

void MainWin::DownVol_MouseMove(int, int) {}

void MainWin::DownVol_MouseDrag(int, int) {}

void MainWin::DownVol_MouseExit() {}

void MainWin::DownVol_MouseUp(int, int) {}

bool MainWin::DownVol_MouseDown(int, int) { return false; }

void MainWin::VUTimer_Action() {}

void MainWin::Count_MouseEnter()
{
    OverCounter = true;
    if (Globals::Helptexts) {
        Globals::HelpText = QStringLiteral("Click to switch between elapsed/remaining time of a song being played");
        Calls().HelpAreaUpdate();
    }
}

void MainWin::Count_MouseExit()
{
    OverCounter = false;
}

bool MainWin::Count_MouseDown(int, int)
{
    Calls().PlayClick(2);
    if (counter != kNoCounter) {
        ReverseCounter = !ReverseCounter;
        Calls().QuickUpdateCounter();
    }
    return true;
}

void MainWin::NameField_MouseEnter()
{
    OverTitle = true;
    if (Globals::Helptexts) {
        Globals::HelpText = QStringLiteral("Click to display additional information about playlist/song");
        Calls().HelpAreaUpdate();
    }
}

void MainWin::NameField_MouseExit()
{
    OverTitle = false;
}

void MainWin::GreenLED_MouseEnter()
{
    OverLED = true;
    if (Globals::Helptexts) {
        Globals::HelpText = QStringLiteral("Indicator for playback status");
        if (Globals::zAct1off)
            Globals::HelpText += QStringLiteral(" - Click to change mode");
        Calls().HelpAreaUpdate();
    }
}

void MainWin::GreenLED_MouseExit()
{
    OverLED = false;
}

void MainWin::VolPictShow()
{
    static const char* const names[8] = { "SILENT", "LOWEST", "LOWER", "LOW", "MEDIUM", "HIGH",
        "HIGHER", "HIGHEST" };
    const int level = std::clamp(int(std::lround(Curvolume / 36.5)), 0, 7);
    if (level != MemVol || ChangedVol != QLatin1String("FINE")) {
        auto picture = NewPicture(VolPict->Width(), VolPict->Height(), MainScreenDepth());
        Graphics& g = picture->Graphics();
        g.DrawPicture(Globals::zBg, -VolPict->Left(), -VolPict->Top());
        g.DrawPicture(Globals::zVolEmpty, 0, 0);
        if (Globals::zVolFull && level > 0) {
            const int width = Globals::zVolFull->Width() * level / 7;
            g.DrawPicture(Globals::zVolFull, 0, 0, width, Globals::zVolFull->Height(), 0, 0, width,
                Globals::zVolFull->Height());
        }
        VolPict->Graphics().DrawPicture(picture, 0, 0);
        ShowDrawn(VolPict);
    }
    MemVol = level;
    if (!ChangedVol.isEmpty()) {
        if (ChangedVol != QLatin1String("DIR")) {
            const QString message = ChangedVol == QLatin1String("FINE")
                ? QStringLiteral(">> Fine-adjust master volume: %1%").arg(std::lround(Curvolume / 2.55))
                : QStringLiteral(">> Master volume: ") + QLatin1String(names[level]);
            NameFieldUpdate(message);
            ErrTimer->SetPeriod(2000);
            ErrTimer->SetMode(Timer::ModeSingle);
        }
        const int element = Globals::CurrentSong + 1;
        MoviePlayerControl* player = CurrentPlayer(*this);
        if (Playing && player && player->Movie() && IsCurrentEntry(element))
            QTAudioController::SetMovieVolume(player->Movie(), int(Curvolume * Globals::xVol[element] / 100));
    }
    ChangedVol.clear();
}

void MainWin::QuickUpdateCounter()
{
    const int element = Globals::CurrentSong + 1;
    MoviePlayerControl* player = CurrentPlayer(*this);
    QString text = kNoCounter;
    if (Playing && player && IsCurrentEntry(element)) {
        const int position = int(player->Position());
        text = ReverseCounter ? QStringLiteral("-") + TimeCnv(std::max(0, Globals::SongDuration[element] - position))
                              : QStringLiteral(" ") + TimeCnv(position);
    }
    counter = text;
    DrawText(*Count, text, 2, 11);
    ShowDrawn(Count);
}
