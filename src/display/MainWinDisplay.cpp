// The main window's displays: name line, status LED, help line, position bar and the time
// texts. This is the least the program needs until the displays are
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

} // namespace


void MainWin::Newbar_MouseExit() {}

void MainWin::Newbar_MouseEnter() {}

void MainWin::Newbar_MouseUp(int, int) {}

void MainWin::Newbar_MouseDrag(int, int) {}

bool MainWin::Newbar_MouseDown(int, int) { return false; }

void MainWin::SliderFunction(int) {}

void MainWin::SliderUpdate() {}

void MainWin::UpdateTrimMarkers(int) {}

void MainWin::NameFieldUpdate(const QString& text)
{
    iCurName = text;
    if (!text.startsWith(QLatin1String(">>")))
        CurName = text;
    DrawText(*NameField, text, 2, 10);
    ShowDrawn(NameField);
}

void MainWin::LEDswitch(const QString& state)
{
    const bool lit = state == QLatin1String("TRUE")
        || (state == QLatin1String("?") && (Globals::p1Status || Globals::p2Status));
    LEDstatus = lit;
    DrawOverBackground(*GreenLED, lit ? Globals::zLED : nullptr);
    ShowDrawn(GreenLED);
}

void MainWin::HelpAreaUpdate()
{
    if (!Globals::Helptexts && !Globals::HelpText.contains(QLatin1String("trackmixer"), Qt::CaseInsensitive))
        Globals::HelpText.clear();
    if (Globals::HelpText != Lasthelp) {
        Lasthelp = Globals::HelpText;
        DrawOverBackground(*Helparea, nullptr);
        Graphics& g = Helparea->Graphics();
        g.SetTextFont(QStringLiteral("Geneva"));
        g.SetTextSize(9);
        const int x = int(std::lround((Helparea->Width() - g.StringWidth(Globals::HelpText)) / 2));
        g.SetForeColor(Globals::ShadowCol);
        g.DrawString(Globals::HelpText, x + 1, 11);
        g.SetForeColor(Globals::HelpCol);
        g.DrawString(Globals::HelpText, x, 10);
        ShowDrawn(Helparea);
    }
    if (Globals::HelpText.isEmpty())
        Globals::HelpText = QStringLiteral(" ");
}

void MainWin::CalcTotal()
{
    double total = 0;
    for (int element = 1; element <= Globals::NrOfSongs; ++element)
        total += Globals::TrimEnd[element] - Globals::TrimStart[element] - Globals::Xfade[element];
    Globals::TotalLength = TimeCnv(int(total));
}

QString MainWin::TimeCnv(int seconds)
{
    return Globals::TimeCnv(seconds);
}

QString MainWin::getBitrate(int code)
{
    return Globals::getBitrate(code);
}
