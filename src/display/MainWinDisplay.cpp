// The main window's displays: the name line, the status lamps, the help line, the position bar
// with its trim marks and the seeking done on it, and the time, bit-rate and total-length texts.
#include "mainwindow/MainWin.h"

#include "display/CounterText.h"
#include "display/FullScreenTexts.h"
#include "display/NameLineText.h"
#include "display/SoundServerMessage.h"
#include "framework/Canvas.h"
#include "framework/Graphics.h"
#include "framework/ListBox.h"
#include "framework/MoviePlayerControl.h"
#include "framework/Picture.h"
#include "framework/ProgressBar.h"
#include "framework/Strings.h"
#include "framework/Timer.h"
#include "mainwindow/MainWinCalls.h"
#include "mainwindow/SkinDrawing.h"
#include "media/AudioEngine.h"
#include "mixer/XfadeWin.h"
#include "state/ChannelMode.h"
#include "state/Globals.h"
#include "state/TimeText.h"
#include "video/VideoWin.h"

#include <cmath>

namespace {

const QString kFilm = QStringLiteral("FILM");
const QString kPict = QStringLiteral("PICT");
const QString kBarHelp = QStringLiteral("Drag the slider to move fast within a song or movie");

// The bar's scale: the entry's whole length spans the 301 pixels from x 5.
constexpr int kBarSpan = 301;
constexpr int kBarStart = 5;

// An off-screen picture of the canvas's size holding the skin background under it.
std::shared_ptr<Picture> OverBackground(const Canvas& canvas)
{
    auto picture = NewPicture(canvas.Width(), canvas.Height(), MainScreenDepth());
    picture->Graphics().DrawPicture(Globals::zBg, -canvas.Left(), -canvas.Top());
    return picture;
}

// The text twice: in the shadow colour one pixel right of and below its place, then in `color`.
void DrawShadowed(Graphics& g, const QString& text, int x, int baseline, const QColor& color)
{
    g.SetForeColor(Globals::ShadowCol);
    g.DrawString(text, x + 1, baseline + 1);
    g.SetForeColor(color);
    g.DrawString(text, x, baseline);
}

// The video window's player while the window is open; never opens it.
MoviePlayerControl* VideoPlayer()
{
    VideoWin* video = TheVideoWin.Instance();
    return video ? video->VideoPlayer : nullptr;
}

MoviePlayerControl* AudioPlayer(MainWin& window)
{
    if (Globals::CurrentPlayer == 1)
        return window.mp3Player1;
    if (Globals::CurrentPlayer == 2)
        return window.mp3Player2;
    return nullptr;
}

// The pair of "I" glyphs that marks a trim point t of an entry of length `length`: the lighter
// of the text and shadow colours on the left, the darker one a pixel to its right.
void DrawTrimMark(Graphics& g, int t, int length)
{
    if (length <= 0)
        return; // an entry without length has no scale to mark on
    g.SetTextFont(QStringLiteral("Geneva"));
    g.SetTextSize(10);
    auto brightness = [](const QColor& c) { return c.red() + c.green() + c.blue(); };
    const bool shadowFirst = brightness(Globals::Textcol) < brightness(Globals::ShadowCol);
    const QColor first = shadowFirst ? Globals::ShadowCol : Globals::Textcol;
    const QColor second = shadowFirst ? Globals::Textcol : Globals::ShadowCol;
    const double at = double(t) / length * kBarSpan;
    g.SetForeColor(first);
    g.DrawString(QStringLiteral("I"), int(at + 3), 9);
    g.SetForeColor(second);
    g.DrawString(QStringLiteral("I"), int(at + 4), 9);
}

// The start and end marks of the entry at `element`, where it is trimmed.
void DrawTrimMarks(Graphics& g, int element)
{
    const int length = Globals::SongDuration[element];
    if (Globals::TrimStart[element] > 0)
        DrawTrimMark(g, Globals::TrimStart[element], length);
    if (Globals::TrimEnd[element] != length)
        DrawTrimMark(g, Globals::TrimEnd[element], length);
}

} // namespace


// ---- Position bar ------------------------------------------------------------------------------

void MainWin::Newbar_MouseEnter()
{
    if (Globals::Helptexts) {
        Globals::HelpText = kBarHelp;
        Calls().HelpAreaUpdate();
    }
}

void MainWin::Newbar_MouseExit()
{
    Globals::HelpText.clear();
    Calls().HelpAreaUpdate();
}

namespace {

// The current entry is the song that sounds: not so while the song of a list that was emptied
// or replaced fades out (the current entry is then a row of the new list, or none).
bool CurrentInList(const MainWin& window)
{
    return !window.SongLeftList && Globals::CurrentSong >= 0 && Globals::CurrentSong < Globals::NrOfSongs;
}

} // namespace

bool MainWin::Newbar_MouseDown(int, int)
{
    // The song of a list emptied or replaced under it has no entry to seek in: its stop fade
    // goes on.
    if (!Playing || !CurrentInList(*this))
        return false;
    const QString type = Globals::SongType[Globals::CurrentSong + 1];
    // A picture is never sought, and the press leaves the players alone: the audio player is
    // then the song before's, whose fade under the picture would end and leave it sounding on
    // at full volume.
    if (StrEqual(type, kPict))
        return false;
    // A press in the user's stop fade ends it and the song plays on: the Play button, drawn
    // normal by the stop, shows it playing again.
    if (Fading > 0 && UserStop && !PauseMode)
        SetPlayKey(2);
    dragHandle = true;
    UserStop = true;
    Fading = 0;
    if (StrEqual(type, kFilm) && VideoWinUp)
        Calls().PlayerStop(0);
    else if (Globals::CurrentPlayer == 1 || Globals::CurrentPlayer == 2)
        Calls().PlayerStop(Globals::CurrentPlayer);
    UserStop = false;
    return true;
}

void MainWin::Newbar_MouseDrag(int x, int)
{
    const bool nothingLoaded = dragHandle && !Globals::p1Status && !Globals::p2Status;
    if (!nothingLoaded && !CounterText::IsIdle(counter)) {
        SliderFunction(x);
        if (Playing && !PauseMode)
            CounterTimer->SetMode(Timer::ModeOff);
    }
    Calls().LEDswitch(QStringLiteral("?"));
}

void MainWin::Newbar_MouseUp(int x, int)
{
    if (!CounterText::IsIdle(counter)) {
        dragHandle = false;
        SliderFunction(x);
        if (Playing && !PauseMode && CurrentInList(*this)) {
            CounterTimer->SetMode(Timer::ModeMultiple);
            const int element = Globals::CurrentSong + 1;
            if (StrEqual(Globals::SongType[element], kFilm) && VideoWinUp) {
                Calls().PlayerPlay(0);
            } else if (MoviePlayerControl* player = AudioPlayer(*this)) {
                const int number = Globals::CurrentPlayer;
                if (player->Position() <= Globals::TrimStart[element] && Globals::FadeIn[element] > 0) {
                    // Back at its start the song fades in again, as at its own start; the tick
                    // raises it from here only for a fade-in that is due.
                    Calls().PlayerVolume(number, 1);
                    FadeInDue = true;
                }
                // A song that had just ended, before the tick moved on, sounds again: its player
                // is in use again (a pause and resume take it along, the lamp shows it), and the
                // tick must not take its end for one still to handle. With no movie left there
                // is nothing to sound, and the tick carries the end through.
                bool& inUse = number == 1 ? Globals::p1Status : Globals::p2Status;
                const bool backInUse = !inUse && player->Movie();
                if (player->Movie()) {
                    inUse = true;
                    Stopped = false;
                }
                Calls().PlayerPlay(number);
                player->SetRate(Globals::xPitch[element] / 100.0);
                if (backInUse)
                    Calls().LEDswitch(QStringLiteral("?"));
            }
        }
    }
    if (Globals::Helptexts) {
        Globals::HelpText = kBarHelp;
        Calls().HelpAreaUpdate();
    }
    Calls().NameFieldUpdate(CurName);
}

void MainWin::SliderFunction(int x)
{
    if (CounterText::IsIdle(counter) || !CurrentInList(*this))
        return;
    if (Playing && Globals::xWinUp) {
        if (XfadeWin* mixer = TheXfadeWin.Instance()) {
            mixer->OutBar->SetValue(0);
            mixer->InBar->SetValue(0);
        }
    }
    const int element = Globals::CurrentSong + 1;
    const QString type = Globals::SongType[element];
    const bool film = StrEqual(type, kFilm);
    const int length = Globals::SongDuration[element];
    MoviePlayerControl* audio = AudioPlayer(*this);

    if (!film && audio)
        Calls().PlayerVolume(Globals::CurrentPlayer, int(Curvolume * (Globals::xVol[element] / 100.0)));

    double p = length * (double(x - kBarStart) / kBarSpan);
    if (p > length)
        p = length;
    if (justclicked == 0 && p > Globals::TrimEnd[element])
        p = Globals::TrimEnd[element];
    if (p < Globals::TrimStart[element])
        p = Globals::TrimStart[element];

    if (film) {
        // A clip is sought only in an open video window; no window is opened for it.
        if (MoviePlayerControl* video = VideoPlayer())
            video->SetPosition(p);
    } else if (audio) {
        audio->SetPosition(p);
    }

    Mixing = false;
    if (Globals::CurrentPlayer == 1 && Globals::p2Status) {
        Calls().PlayerStop(2);
        Globals::p2Status = false;
    } else if (Globals::CurrentPlayer == 2 && Globals::p1Status) {
        Calls().PlayerStop(1);
        Globals::p1Status = false;
    }

    SliderUpdate();

    int s = 0;
    if (film || StrEqual(type, kPict)) {
        if (MoviePlayerControl* video = VideoPlayer())
            s = int(std::floor(video->Position()));
    } else if (audio) {
        s = int(std::floor(audio->Position()));
    }
    int v = ReverseCounter ? length - s : s;
    if (Globals::TrimStart[element] > 0 || Globals::TrimEnd[element] < length)
        v = ReverseCounter ? v - (length - Globals::TrimEnd[element]) : v - Globals::TrimStart[element];
    if (s < Globals::TrimStart[element] || s > Globals::TrimEnd[element])
        v = 0;
    counter = (ReverseCounter ? QStringLiteral("-") : CounterText::kElapsedPrefix) + TimeCnv(v);

    auto picture = OverBackground(*Count);
    Graphics& g = picture->Graphics();
    g.SetTextFont(QStringLiteral("Geneva"));
    g.SetTextSize(10);
    DrawShadowed(g, counter, 5, 10, Globals::Textcol);
    Count->Graphics().DrawPicture(picture, 0, 0);
    ShowDrawn(Count);
}

void MainWin::SliderUpdate()
{
    const int element = Globals::CurrentSong + 1;
    const QString type = Globals::SongType[element];
    const int length = Globals::SongDuration[element];
    auto picture = NewPicture(Newbar->Width(), Newbar->Height(), MainScreenDepth());
    Graphics& g = picture->Graphics();

    double p = 0;
    double f = 0;
    if (Playing) {
        MoviePlayerControl* player = StrEqual(type, kFilm) ? VideoPlayer() : AudioPlayer(*this);
        p = player ? player->Position() : 0.0;
        f = length > 0 ? p / length : 0.0; // no scale for an entry without length
    }
    int pct = int(f * 100);
    if (pct >= 100) {
        pct = 100;
        f = 1.0;
    }
    if (pct < 0) {
        pct = 0;
        f = 0;
    }
    Percentage = pct;

    g.DrawPicture(Globals::zSlider, 0, 0);
    if (!CounterText::IsIdle(counter) && !StrEqual(type, kPict)) {
        const int x = int(f * kBarSpan);
        if (!dragHandle) {
            g.DrawPicture(Globals::zHandle1, x, 0);
        } else {
            if (p < Globals::TrimEnd[element] && Globals::TrimEnd[element] < length)
                justclicked = 0;
            g.DrawPicture(Globals::zHandle2, x, 0);
            const QString word = StrEqual(type, kFilm) ? QStringLiteral("movie") : QStringLiteral("song");
            NameFieldUpdate(QStringLiteral(">> Jump to %1% of %2 - %3% left").arg(pct).arg(word).arg(100 - pct));
        }
    }
    if (PlayListBox->ListIndex() >= 0)
        DrawTrimMarks(g, element);
    if (DrawIfChanged(*Newbar, picture))
        ShowDrawn(Newbar);
}

void MainWin::UpdateTrimMarkers(int row)
{
    auto picture = NewPicture(Newbar->Width(), Newbar->Height(), MainScreenDepth());
    Graphics& g = picture->Graphics();
    g.DrawPicture(Globals::zSlider, 0, 0);
    if (PlayListBox->ListIndex() >= 0)
        DrawTrimMarks(g, row + 1);
    Newbar->Graphics().DrawPicture(picture, 0, 0);
    ShowDrawn(Newbar);
}

// ---- Name line ---------------------------------------------------------------------------------

void MainWin::NameFieldUpdate(const QString& text)
{
    if (FullScreen()) {
        // The full-screen display shows the playing song and its tags instead of the line.
        Calls().CheckAntPlayed();
        FullScreenTexts& fs = FullScreenTexts::Shared();
        const int element = Globals::CurrentSong + 1;
        const int code = Globals::bitrate[element];
        if (code > 0 || code < -1)
            fs.CurPlay = QStringLiteral("CURRENTLY PLAYING:  MPEG-1 Layer III - ")
                + getBitrate(code, Globals::SongPath[element]);
        else if (code == -1)
            fs.CurPlay = QStringLiteral("CURRENTLY PLAYING:  ") + getBitrate(code);
        else
            fs.CurPlay = QStringLiteral("CURRENTLY PLAYING:");
        const bool v2 = Globals::CurrentSong >= 0 && Globals::CurrentSong < PlayListBox->ListCount()
            && StrEqual(PlayListBox->Cell(Globals::CurrentSong, 6), QStringLiteral("v2"));
        const QString version = v2 ? QStringLiteral("ID3(v2) ") : QStringLiteral("ID3(v1) ");
        fs.SongInfo = version + QStringLiteral("SONGNAME:");
        fs.ArtInfo = version + QStringLiteral("ARTIST:");
        fs.AlbumInfo = version + QStringLiteral("ALBUM:");
        fs.AntSongs1 = QStringLiteral("Song %1 (of %2)").arg(Globals::AntPlayed).arg(Globals::NrOfSongs);
        fs.AntSongs2 = fs.AntSongs1;
        const QString none = QStringLiteral("...");
        if (Playing) {
            fs.CurSong = Globals::SongName[element];
            const bool noTags = Globals::IDsong.left(10).compare(QLatin1String("No ID3 tag"), Qt::CaseInsensitive) == 0;
            fs.Name = noTags ? none : Globals::IDsong;
            fs.Artist = noTags ? none : Globals::IDartist;
            fs.Album = noTags ? none : Globals::IDAlbum;
        } else {
            fs.CurSong = fs.Name = fs.Artist = fs.Album = none;
        }
        fs.NextSongName = Calls().CheckNextSong();
        fs.Show();
        return;
    }

    auto picture = OverBackground(*NameField);
    Graphics& g = picture->Graphics();
    g.SetTextFont(QStringLiteral("Geneva"));
    g.SetTextSize(10);
    g.SetBold(NameLineText::IsBold(text));
    const QString shown = NameLineText::Fit(text, g);
    DrawShadowed(g, shown, 5, 10, Globals::Textcol);
    NameField->Graphics().DrawPicture(picture, 0, 0);
    ShowDrawn(NameField);
    iCurName = text;
    if (!text.startsWith(QLatin1String(">>")))
        CurName = text;
}

namespace {

// Longer than other messages: the counter that stands still meanwhile is explained.
constexpr int kSoundServerShownMs = 4000;

} // namespace

void MainWin::SoundOutputChanged(const OutputChange& change)
{
    const bool sounding = Playing && !PauseMode;
    QString text;
    if (change.lost) {
        SoundLostWhileAway = sounding;
        text = SoundServerMessage(change, false);
        SoundServerAwayText = text;
    } else {
        text = SoundServerMessage(change, SoundLostWhileAway || sounding);
        SoundServerAwayText.clear();
        SoundLostWhileAway = false;
    }
    NameFieldUpdate(text);
    ErrTimer->SetPeriod(kSoundServerShownMs);
    ErrTimer->SetMode(Timer::ModeSingle);
}

void MainWin::SoundServerStillAway()
{
    if (SoundServerAwayText.isEmpty() || !AudioEngine::Instance().OutputLost())
        return;
    SoundLostWhileAway = true;
    NameFieldUpdate(SoundServerAwayText);
    ErrTimer->SetPeriod(kSoundServerShownMs);
    ErrTimer->SetMode(Timer::ModeSingle);
}

// ---- Status lamps ------------------------------------------------------------------------------

void MainWin::LEDswitch(const QString& state)
{
    const bool ask = StrEqual(state, QStringLiteral("?"));
    const bool on = StrEqual(state, QStringLiteral("TRUE"));
    auto picture = OverBackground(*GreenLED);
    Graphics& g = picture->Graphics();
    if (Globals::ActUp) {
        // One lamp per audio player; only an active player's lamp lights or changes LEDstatus.
        struct Lamp {
            bool active;
            const std::shared_ptr<Picture>& off;
            const std::shared_ptr<Picture>& lit;
            int x;
        };
        const Lamp lamps[] = { { Globals::p1Status, Globals::zAct1off, Globals::zAct1on, 5 },
            { Globals::p2Status, Globals::zAct2off, Globals::zAct2on, 15 } };
        for (const Lamp& lamp : lamps) {
            const bool lit = lamp.active && (ask || on);
            g.DrawPicture(lit ? lamp.lit : lamp.off, lamp.x, 7);
            if (lamp.active && !ask)
                LEDstatus = on;
        }
    } else {
        const bool lit = ask ? (Globals::p1Status || Globals::p2Status) : on;
        if (!ask)
            LEDstatus = on;
        if (Globals::zLED1)
            g.DrawPicture(lit ? Globals::zLED2 : Globals::zLED1, 0, 0);
        else if (lit)
            g.DrawPicture(Globals::zLED, 9, 5);
    }
    GreenLED->Graphics().DrawPicture(picture, 0, 0);
    ShowDrawn(GreenLED);
}

// ---- Help line ---------------------------------------------------------------------------------

void MainWin::HelpAreaUpdate()
{
    if (!Globals::Helptexts && !Globals::HelpText.contains(QLatin1String("trackmixer"), Qt::CaseInsensitive))
        Globals::HelpText.clear();
    if (!StrEqual(Globals::HelpText, Lasthelp)) {
        auto picture = NewPicture(Helparea->Width(), Helparea->Height(), MainScreenDepth());
        Graphics& g = picture->Graphics();
        g.SetTextFont(QStringLiteral("Geneva"));
        g.SetTextSize(9);
        g.DrawPicture(Globals::zBg, -Helparea->Left(), -Helparea->Top());
        const int width = int(g.StringWidth(Globals::HelpText));
        const int x = (Helparea->Width() - width) / 2;
        DrawShadowed(g, Globals::HelpText, x, 10, Globals::HelpCol);
        Helparea->Graphics().DrawPicture(picture, 0, 0);
        ShowDrawn(Helparea);
        Lasthelp = Globals::HelpText;
    }
    if (Globals::HelpText.isEmpty())
        Globals::HelpText = QStringLiteral(" ");
}

// ---- Time texts --------------------------------------------------------------------------------

void MainWin::CalcTotal()
{
    RecountTotalLength();
    if (StrEqual(CurName.left(13), QStringLiteral("Total playing")))
        NameFieldUpdate(QStringLiteral("Total playing time: ") + Globals::TotalLength);
}

void MainWin::RecountTotalLength()
{
    if (Globals::NrOfSongs < 1) {
        Globals::TotalLength = TimeCnv(0);
    } else {
        int total = 0;
        for (int element = 1; element <= Globals::NrOfSongs; ++element)
            total += Globals::TrimEnd[element] - Globals::TrimStart[element];
        for (int element = 1; element <= Globals::NrOfSongs; ++element)
            total = int(double(total) - Globals::Xfade[element]);
        Globals::TotalLength = TimeCnv(total);
    }
}

QString MainWin::TimeCnv(int seconds)
{
    return Globals::TimeCnv(seconds);
}

QString MainWin::getBitrate(int code, const QString& path)
{
    return Globals::getBitrate(code, Globals::ChannelMode(path));
}
