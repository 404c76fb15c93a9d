// The main window's skinned buttons: the painters that show a button in a state, the states
// the program derives from its own state, the press protocol of the transport and file
// buttons, the background press, and the full repaint of the window.
#include "mainwindow/MainWin.h"

#include "app/App.h"
#include "app/BuiltinResources.h"
#include "display/VUCanvas.h"
#include "framework/Canvas.h"
#include "framework/Dialogs.h"
#include "framework/Graphics.h"
#include "framework/Keyboard.h"
#include "framework/ListBox.h"
#include "framework/ListBoxView.h"
#include "framework/MoviePlayerControl.h"
#include "framework/Picture.h"
#include "framework/ScrollBar.h"
#include "framework/Strings.h"
#include "framework/Timer.h"
#include "mainwindow/Docking.h"
#include "mainwindow/MainWinCalls.h"
#include "mainwindow/SkinDrawing.h"
#include "media/SystemVolume.h"
#include "prefs/PrefsWin.h"
#include "state/Globals.h"
#include "video/VideoWin.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

using PicturePtr = std::shared_ptr<Picture>;

// One button: its canvas and its picture per state (0 disabled, 1 normal, 2 pressed, 3 pointer
// over); a state without a picture member is one the button does not know.
struct ButtonPictures {
    Canvas* MainWin::*canvas;
    PicturePtr* states[4];
};

enum Button { kPrev, kNext, kPlay, kPause, kStop, kRemove, kUp, kDown, kSave, kLoad, kPrefs };

const ButtonPictures kButtons[] = {
    { &MainWin::KnappPrev, { nullptr, &Globals::zPrev1, &Globals::zPrev2, &Globals::zPrev3 } },
    { &MainWin::KnappNext, { nullptr, &Globals::zNext1, &Globals::zNext2, &Globals::zNext3 } },
    { &MainWin::KnappPlay, { nullptr, &Globals::zPlay1, &Globals::zPlay2, &Globals::zPlay3 } },
    { &MainWin::KnappPause, { nullptr, &Globals::zPause1, &Globals::zPause2, &Globals::zPause3 } },
    { &MainWin::KnappStop, { nullptr, &Globals::zStop1, &Globals::zStop2, &Globals::zStop3 } },
    { &MainWin::KnappRemove,
        { &Globals::zRemove0, &Globals::zRemove1, &Globals::zRemove2, &Globals::zRemove3 } },
    { &MainWin::KnappUpp,
        { &Globals::zMoveUp0, &Globals::zMoveUp1, &Globals::zMoveUp2, &Globals::zMoveUp3 } },
    { &MainWin::KnappNer,
        { &Globals::zMoveDown0, &Globals::zMoveDown1, &Globals::zMoveDown2, &Globals::zMoveDown3 } },
    { &MainWin::KnappSave, { &Globals::zSave0, &Globals::zSave1, &Globals::zSave2, &Globals::zSave3 } },
    { &MainWin::KnappLoad, { nullptr, &Globals::zLoad1, &Globals::zLoad2, &Globals::zLoad3 } },
    { &MainWin::KnappPrefs, { nullptr, &Globals::zPrefs1, &Globals::zPrefs2, &Globals::zPrefs3 } },
};

const PicturePtr kNoPicture;

// A state the button does not know copies the blank off-screen picture; a picture the skin
// lacks is left out.
void PaintButton(MainWin& window, Button button, int state)
{
    const ButtonPictures& row = kButtons[button];
    Canvas* canvas = window.*row.canvas;
    const PicturePtr* picture = state >= 0 && state <= 3 ? row.states[state] : nullptr;
    DrawOpaque(*canvas, picture ? *picture : kNoPicture);
    window.ShowDrawn(canvas);
}

const QString kPrevHelp = QStringLiteral("The Previous-button skips between items in the playlist");
const QString kNextHelp = QStringLiteral("The Next-button skips between items in the playlist");
const QString kStopHelp = QStringLiteral("The Stop-button ends playback of the songlist");
const QString kPlayHelp = QStringLiteral("The Play-button is used to start playback of the playlist");
const QString kPlayPictHelp = QStringLiteral("Images are shown in Pausemode, so this key is currently disabled");
const QString kSaveHelp = QStringLiteral("Click this button to save the items in the playlistbox as a playlist");
const QString kLoadHelp = QStringLiteral("Click this button to load a previously saved playlist");
const QString kPrefsHelp = QStringLiteral("This button brings up the Preferences-window");

bool SaveEnabled()
{
    return Globals::NrOfSongs > 0 && Globals::Changed;
}

// The video window's player while the window is open, else nullptr.
MoviePlayerControl* OpenVideoPlayer()
{
    VideoWin* video = TheVideoWin.Instance();
    return video ? video->VideoPlayer : nullptr;
}

// Moves a paused clip one step (a tenth of a second; back with Shift).
void StepVideo()
{
    if (MoviePlayerControl* player = OpenVideoPlayer())
        player->SetPosition(player->Position() + (Keyboard::AsyncShiftKey() ? -0.1 : 0.1));
}

} // namespace

// ---- Hover help -------------------------------------------------------------------------------

namespace {

void ShowHelp(MainWin& window, const QString& text)
{
    if (!Globals::Helptexts)
        return;
    Globals::HelpText = text;
    window.Calls().HelpAreaUpdate();
}

void ClearHelp(MainWin& window)
{
    Globals::HelpText.clear();
    window.Calls().HelpAreaUpdate();
}

} // namespace

// ---- Painters ---------------------------------------------------------------------------------

void MainWin::SetPrevKey(int state) { PaintButton(*this, kPrev, state); }
void MainWin::SetNextKey(int state) { PaintButton(*this, kNext, state); }
void MainWin::SetPlayKey(int state) { PaintButton(*this, kPlay, state); }
void MainWin::SetPauseKey(int state) { PaintButton(*this, kPause, state); }
void MainWin::SetStopKey(int state) { PaintButton(*this, kStop, state); }
void MainWin::SetUpKey(int state) { PaintButton(*this, kUp, state); }
void MainWin::SetDownKey(int state) { PaintButton(*this, kDown, state); }
void MainWin::SetSaveKey(int state) { PaintButton(*this, kSave, state); }
void MainWin::SetLoadKey(int state) { PaintButton(*this, kLoad, state); }
void MainWin::SetPrefsKey(int state) { PaintButton(*this, kPrefs, state); }

void MainWin::SetRemoveKey(int state)
{
    PaintButton(*this, kRemove, state);
    CalcTotal();
}

void MainWin::ButtonUpdate()
{
    SetPrevKey(1);
    SetNextKey(1);
    SetPlayKey(Playing ? 2 : 1);
    SetPauseKey(PauseMode ? 2 : 1);
    SetStopKey(1);
    if (buttdwn == 0) {
        const bool selected = Globals::NrOfSongs > 0 && PlayListBox->ListIndex() >= 0;
        SetRemoveKey(selected ? 1 : 0);
        const int move = Globals::NrOfSongs >= 2 && selected ? 1 : 0;
        SetUpKey(move);
        SetDownKey(move);
    }
    SetSaveKey(SaveEnabled() ? 1 : 0);
    SetLoadKey(1);
    SetPrefsKey(Globals::PrefsUp ? 2 : 1);
}

void MainWin::UpdateSaveButt()
{
    SetSaveKey(SaveEnabled() ? 1 : 0);
}

void MainWin::TriangleUpdate()
{
    DrawOverBackground(*Triangle, Height() > 200 ? Globals::zArrowD1 : Globals::zArrowR1);
    ShowDrawn(Triangle);
}

// ---- Full repaint -----------------------------------------------------------------------------

void MainWin::UpdateAll()
{
    // The window's top has no look of its own to draw (active or inactive), so a 19-pixel
    // window shows nothing and the rest draws the same in front and behind.
    if (Height() == 19)
        return;
    m_skinDrawn = true;

    auto background = NewPicture(BgCanvas->Width(), BgCanvas->Height(), MainScreenDepth());
    background->Graphics().DrawPicture(Globals::zBg, 0, 0);
    if (!Globals::WhiteBoxOn && Globals::PLFrame)
        background->Graphics().DrawPicture(Builtin::box(), 8, 80);
    BgCanvas->Graphics().DrawPicture(background, 0, 0);
    ShowDrawn(BgCanvas);

    DrawOverBackground(*DownVol, Globals::zVolDown1);
    ShowDrawn(DownVol);
    DrawOverBackground(*UpVol, Globals::zVolUp1);
    ShowDrawn(UpVol);
    Calls().VolPictShow();
    Calls().QuickUpdateCounter();
    SliderUpdate();
    ButtonUpdate();
    Calls().TriangleUpdate();
    Lasthelp = QStringLiteral("\n"); // the help line lies on the new background: draw it again
    Calls().HelpAreaUpdate();
    Calls().NameFieldUpdate(CurName);
    if (PlayListBoxView)
        PlayListBoxView->SetFocus();
    Calls().LEDswitch(QStringLiteral("?"));
    // The meters are repainted empty over the new background; the next VU tick redraws them.
    for (VUCanvas* meter : { VURgt, VULft }) {
        if (meter && meter->Visible()) {
            meter->VUScale2(0);
            ShowDrawn(meter);
        }
    }
    if (Globals::WhiteBoxOn) {
        if (PlayListBoxView)
            PlayListBoxView->SetVisible(true);
    } else {
        Plarea->SetLeft(9);
        Scroller->SetLeft(257);
        for (Canvas* row : PLRad)
            row->SetLeft(10);
    }
}

// ---- Background -------------------------------------------------------------------------------

bool MainWin::BgCanvas_MouseDown(int, int)
{
    if (Globals::HelpText.isEmpty())
        PlayListBox->SetListIndex(-1);
    return false;
}

// ---- Transport buttons ------------------------------------------------------------------------

void MainWin::KnappPrev_MouseEnter()
{
    SetPrevKey(3);
    ShowHelp(*this, kPrevHelp);
}

void MainWin::KnappPrev_MouseExit()
{
    SetPrevKey(1);
    ClearHelp(*this);
}

bool MainWin::KnappPrev_MouseDown(int, int)
{
    SetPrevKey(2);
    Calls().PlayClick(2);
    if (Globals::NrOfSongs > 0) {
        ErrTimer->SetMode(Timer::ModeOff);
        Calls().GotoPrevious();
    }
    return true;
}

void MainWin::KnappPrev_MouseUp(int, int)
{
    SetPrevKey(3);
    Calls().PlayClick(1);
}

void MainWin::KnappNext_MouseEnter()
{
    SetNextKey(3);
    ShowHelp(*this, kNextHelp);
}

void MainWin::KnappNext_MouseExit()
{
    SetNextKey(1);
    ClearHelp(*this);
}

bool MainWin::KnappNext_MouseDown(int, int)
{
    Calls().PlayClick(2);
    Calls().GotoNext(); // draws the button pressed itself
    return true;
}

void MainWin::KnappNext_MouseUp(int, int)
{
    Calls().PlayClick(1);
    SetNextKey(3);
}

void MainWin::KnappPlay_MouseEnter()
{
    if (!Playing)
        Calls().SetPlayKey(3);
    ShowHelp(*this, PauseMode && StrEqual(CurrentType(), "PICT") ? kPlayPictHelp : kPlayHelp);
}

void MainWin::KnappPlay_MouseExit()
{
    if (!Playing)
        Calls().SetPlayKey(1);
    ClearHelp(*this);
}

bool MainWin::KnappPlay_MouseDown(int, int)
{
    if (!Playing || PauseMode)
        Calls().PlayClick(2);
    if (!Playing && Keyboard::AsyncCommandKey() && StrEqual(CurrentType(), "MP3"))
        InitFullscreen();
    if (!Playing && Keyboard::AsyncShiftKey())
        SetRandomPlay(!Globals::RandomPlay);
    Calls().SetPlayKey(2);
    if (InUserStopFade()) {
        Fading = -1;
        Calls().StopPlaying();
    }
    if (Globals::NrOfSongs > 0) {
        if (!Playing && DCTimer->Period() != 550) {
            const int selected = PlayListBox->ListIndex();
            Globals::CurrentSong = selected >= 0 ? selected : 0;
            Calls().StartPlaying();
        } else if (PauseMode && !StrEqual(CurrentType(), "PICT")) {
            if (StrEqual(CurrentType(), "FILM")) {
                StepVideo();
            } else {
                Calls().ResumeAudio();
                Calls().LEDswitch(QStringLiteral("TRUE"));
                PauseMode = false;
                Calls().SetPauseKey(1);
                PauseTimer->SetMode(Timer::ModeOff);
                CounterTimer->SetMode(Timer::ModeMultiple);
                UserStop = false;
            }
        }
    }
    if (FullScreen())
        Calls().NameFieldUpdate(CurName);
    return true;
}

void MainWin::KnappPlay_MouseDrag(int, int)
{
    if (PauseMode && StrEqual(CurrentType(), "FILM"))
        StepVideo();
}

void MainWin::KnappPlay_MouseUp(int, int)
{
    if (Playing)
        return;
    Calls().PlayClick(1);
    Calls().SetPlayKey(3);
}

void MainWin::KnappStop_MouseEnter()
{
    Calls().SetStopKey(3);
    ShowHelp(*this, kStopHelp);
}

void MainWin::KnappStop_MouseExit()
{
    Calls().SetStopKey(1);
    ClearHelp(*this);
    Calls().NameFieldUpdate(CurName);
    ButtExec = 0;
}

void MainWin::UserStopPlaying()
{
    // A second stop during a stop fade (or after one was cut short) stops at once.
    if (Fading != 0)
        Fading = -1;
    UserStop = true;
    Calls().StopPlaying();
}

void MainWin::StopSongOfOldList()
{
    if (!Playing)
        return;
    UserStopPlaying();
    SongLeftList = Playing;
}

bool MainWin::InUserStopFade() const
{
    // While paused, UserStop stands for the pause: a stop fade then is a skip's, left to run.
    // Once the stop is complete its marks stay until the next start (the players' stop events
    // leave Fading at -1): nothing fades while nothing plays.
    return Playing && Fading != 0 && UserStop && !PauseMode;
}

bool MainWin::CompleteUserStopFade()
{
    if (!InUserStopFade())
        return false;
    Fading = -1;
    Calls().StopPlaying();
    return true;
}

bool MainWin::KnappStop_MouseDown(int, int)
{
    Calls().SetStopKey(2);
    Calls().PlayClick(2);
    Globals::xmprev.clear();
    if (!Playing) {
        ButtExec = 0;
        if (PlayListBox->ListCount() > 0) {
            for (int row = 0; row < PlayListBox->ListCount(); ++row)
                PlayListBox->SetCell(row, 1, QString());
            PlayListBox->SetListIndex(-1);
        }
        Calls().NameFieldUpdate(QStringLiteral("Playlist: ")
            + (PlayListName.isEmpty() ? QStringLiteral("<no name>") : PlayListName));
    } else {
        UserStopPlaying();
        Calls().SetPlayKey(1);
        Calls().SetPauseKey(1);
        ButtExec = 1;
    }
    SliderUpdate();
    return true;
}

void MainWin::KnappStop_MouseDrag(int, int)
{
    if (ButtExec == 1)
        Calls().NameFieldUpdate(QStringLiteral(">> Playback stopped"));
}

void MainWin::KnappStop_MouseUp(int, int)
{
    Calls().SetStopKey(3);
    Calls().PlayClick(1);
}

// ---- File buttons -----------------------------------------------------------------------------

void MainWin::KnappSave_MouseEnter()
{
    if (SaveEnabled())
        SetSaveKey(3);
    ShowHelp(*this, kSaveHelp);
}

void MainWin::KnappSave_MouseExit()
{
    if (SaveEnabled())
        SetSaveKey(1);
    ClearHelp(*this);
}

bool MainWin::KnappSave_MouseDown(int, int)
{
    if (!SaveEnabled())
        return false;
    SetSaveKey(2);
    Calls().PlayClick(2);
    SaveList(PlayListName.isEmpty() ? QStringLiteral("ASK") : QStringLiteral("DONTASK"));
    return true;
}

void MainWin::KnappSave_MouseUp(int, int)
{
    UpdateSaveButt();
}

void MainWin::KnappLoad_MouseEnter()
{
    SetLoadKey(3);
    ShowHelp(*this, kLoadHelp);
}

void MainWin::KnappLoad_MouseExit()
{
    SetLoadKey(1);
    ClearHelp(*this);
}

bool MainWin::KnappLoad_MouseDown(int, int)
{
    SetLoadKey(2);
    Calls().PlayClick(2);
    LoadPlaylistAndReinspect();
    return true;
}

void MainWin::KnappLoad_MouseUp(int, int)
{
    SetLoadKey(3);
}

void MainWin::KnappPrefs_MouseEnter()
{
    if (!Globals::PrefsUp)
        SetPrefsKey(3);
    Globals::HelpText = kPrefsHelp; // the preferences window's close reads it
    if (Globals::Helptexts)
        Calls().HelpAreaUpdate();
}

void MainWin::KnappPrefs_MouseExit()
{
    if (!Globals::PrefsUp)
        SetPrefsKey(1);
    ClearHelp(*this);
}

bool MainWin::KnappPrefs_MouseDown(int, int)
{
    if (Globals::PrefsUp) {
        SetPrefsKey(1);
        Calls().ClosePrefs();
        Globals::HelpText = kPrefsHelp;
        Calls().HelpAreaUpdate();
        return false;
    }
    SetPrefsKey(2);
    Calls().PlayClick(2);
    SavedVolume = SystemVolume::Tenths();
    ShowPrefsBeside();
    return true;
}

void MainWin::KnappPrefs_MouseUp(int, int)
{
    if (!Globals::PrefsUp)
        SetPrefsKey(3);
}

void MainWin::ShowPrefsBeside()
{
    PrefsWin* prefs = ThePrefsWin.Get();
    prefs->Hide();
    prefs->SetLeft(Docking::PrefsLeft(Left(), Width(), Globals::pwleft));
    prefs->SetTop(Docking::PrefsTop(Top()));
    prefs->Show();
}

// ---- Playlist view ----------------------------------------------------------------------------

namespace {

const QString kPlayedMark = QStringLiteral("\u25CA");
const QString kPlarea = QStringLiteral("This is the playlistbox. Drag songs to be played here...");
const QString kFatalUpdatePlaylist = QStringLiteral(
    "There was a fatal error in the routine 'UpdatePlaylist' - please report this to support@orvel.example");

// Where a row's name starts, and where its played mark and its length stand.
constexpr int kNameLeft = 9;
constexpr int kMarkLeft = 185;
constexpr int kLengthLeft = 198;

// The name as it fits before the played-mark column, in the graphics' font: a name too wide
// for it (a long name read from a playlist file or kept by a relink, wide letters) is cut at a
// letter boundary and ends in an ellipsis, as names shortened on entry do.
QString RowName(const Graphics& g, const QString& name)
{
    const double room = kMarkLeft - 2 - kNameLeft;
    if (g.StringWidth(name) <= room)
        return name;
    const QString ellipsis = QStringLiteral("\u2026");
    // The letter boundaries, then the longest beginning that fits with the ellipsis.
    QList<int> cuts;
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, name);
    for (qsizetype at = letters.toNextBoundary(); at > 0 && at < name.size(); at = letters.toNextBoundary())
        cuts << int(at);
    const auto cut = [&](qsizetype k) {
        QString text = name.left(k == 0 ? 0 : cuts[k - 1]);
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        return text + ellipsis;
    };
    qsizetype low = 0, high = cuts.size(); // cut(low) fits, cut(high + 1) does not
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (g.StringWidth(cut(middle)) <= room)
            low = middle;
        else
            high = middle - 1;
    }
    return cut(low);
}

// One row canvas: the skin background under it (or the selection fill), then, for a song row,
// its mark, the selection arrow, the name and the length, composed off screen and copied once.
void DrawRow(MainWin& window, Canvas& canvas, int row, bool selected)
{
    auto picture = NewPicture(canvas.Width(), canvas.Height(), MainScreenDepth());
    Graphics& g = picture->Graphics();
    g.SetTextFont(QStringLiteral("Geneva"));
    g.SetTextSize(9);
    if (row >= 0 && selected) {
        g.SetForeColor(Globals::ShadowCol);
        g.FillRect(0, 0, canvas.Width(), canvas.Height());
    } else {
        g.DrawPicture(Globals::zBg, -canvas.Left(), -canvas.Top());
    }
    if (row >= 0) {
        const ListBox& list = *window.PlayListBox;
        g.SetForeColor(Globals::Textcol);
        if (list.Cell(row, 1) == kPlayedMark) {
            if (row == Globals::CurrentSong && window.Playing)
                g.DrawString(QStringLiteral("\u2022"), kMarkLeft + 1, 9);
            else
                g.DrawString(kPlayedMark, kMarkLeft, 9);
        }
        if (selected)
            g.DrawString(QStringLiteral(">"), 2, 9);
        g.DrawString(RowName(g, list.Cell(row, 0)), kNameLeft, 9);
        g.DrawString(list.Cell(row, 2), kLengthLeft, 9);
    }
    canvas.Graphics().DrawPicture(picture, 0, 0);
    window.ShowDrawn(&canvas);
}

void DrawPlaylist(MainWin& window)
{
    const int rowsShown = int(window.PLRad.size());
    const int songs = std::min(Globals::NrOfSongs, window.PlayListBox->ListCount());
    if (songs <= 0) {
        for (Canvas* canvas : window.PLRad)
            DrawRow(window, *canvas, -1, false);
        return;
    }
    int n = songs;
    if (songs > rowsShown) {
        window.Scroller->SetEnabled(true);
        window.Scroller->SetMaximum(songs - rowsShown);
        n = rowsShown;
    } else {
        window.Scroller->SetEnabled(false);
    }
    // Every row drawn must exist: a list that shrank while scrolled shows its last rows, and
    // the scroll bar shows where the view now stands (its change handler draws the rows).
    window.Offset = std::clamp(window.Offset, 0, std::max(0, songs - rowsShown));
    if (window.Scroller->Value() != window.Offset)
        window.Scroller->SetValue(window.Offset);
    const int selected = window.PlayListBox->ListIndex();
    for (int i = 0; i < rowsShown; ++i) {
        Canvas& canvas = *window.PLRad[std::size_t(i)];
        const int row = window.Offset + i;
        DrawRow(window, canvas, i < n ? row : -1, i < n && selected - window.Offset == i);
    }
}

} // namespace

void MainWin::UpdatePlaylist()
{
    if (Globals::WhiteBoxOn)
        return;
    try {
        DrawPlaylist(*this);
    } catch (const std::exception&) {
        // Quitting goes through the window's close request, which offers to save the list.
        Dialogs::MsgBox(kFatalUpdatePlaylist);
        if (App* app = App::Current(); app && !app->QuitRequested())
            app->RequestQuit();
    }
}

void MainWin::Scroller_ValueChanged()
{
    Offset = Scroller->Value();
    UpdatePlaylist();
}

void MainWin::PLRad_MouseMove(int index, int, int)
{
    OverLine = index;
}

void MainWin::PLRad_MouseExit(int)
{
    OverLine = -1;
}

void MainWin::Plarea_MouseEnter()
{
    Globals::HelpText = kPlarea;
    Calls().HelpAreaUpdate();
}

void MainWin::Plarea_MouseExit()
{
    Globals::HelpText.clear();
    Calls().HelpAreaUpdate();
}
