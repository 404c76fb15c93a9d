// The main window's skinned buttons and drawn playlist. This is the least the program needs
// until the buttons and the playlist view are built: the buttons are drawn in their states from
// the skin, the rows show the entries' names, and the hover and press handlers keep the state
// the window's own handlers rely on.
#include "mainwindow/MainWin.h"

#include "framework/Canvas.h"
#include "framework/Graphics.h"
#include "framework/ListBox.h"
#include "framework/Picture.h"
#include "framework/ScrollBar.h"
#include "mainwindow/Docking.h"
#include "mainwindow/MainWinCalls.h"
#include "mainwindow/SkinDrawing.h"
#include "prefs/PrefsWin.h"
#include "state/Globals.h"

namespace {

using PicturePtr = std::shared_ptr<Picture>;

// The picture of a button state: 0 disabled, 1 normal, 2 pressed, 3 pointer over. Buttons
// without a disabled picture show their normal one.
const PicturePtr& StatePicture(int state, const PicturePtr& disabled, const PicturePtr& normal,
    const PicturePtr& pressed, const PicturePtr& over)
{
    switch (state) {
    case 0: return disabled ? disabled : normal;
    case 2: return pressed;
    case 3: return over;
    default: return normal;
    }
}

const PicturePtr kNone;

} // namespace

bool MainWin::BgCanvas_MouseDown(int, int)
{
    if (Globals::HelpText.isEmpty())
        PlayListBox->SetListIndex(-1);
    return false;
}

void MainWin::KnappSave_MouseUp(int, int) {}
bool MainWin::KnappSave_MouseDown(int, int) { return false; }
void MainWin::KnappSave_MouseExit() {}
void MainWin::KnappSave_MouseEnter() {}
void MainWin::KnappLoad_MouseUp(int, int) {}
bool MainWin::KnappLoad_MouseDown(int, int) { return false; }
void MainWin::KnappLoad_MouseExit() {}
void MainWin::KnappLoad_MouseEnter() {}
void MainWin::KnappPrefs_MouseUp(int, int) {}
void MainWin::KnappPrefs_MouseExit() {}
void MainWin::KnappPrefs_MouseEnter() {}
bool MainWin::KnappPrev_MouseDown(int, int) { return false; }
void MainWin::KnappPrev_MouseUp(int, int) {}
void MainWin::KnappPrev_MouseEnter() {}
void MainWin::KnappPrev_MouseExit() {}
void MainWin::KnappNext_MouseUp(int, int) {}
bool MainWin::KnappNext_MouseDown(int, int) { return false; }
void MainWin::KnappNext_MouseExit() {}
void MainWin::KnappNext_MouseEnter() {}
void MainWin::KnappStop_MouseDrag(int, int) {}
void MainWin::KnappStop_MouseUp(int, int) {}
bool MainWin::KnappStop_MouseDown(int, int) { return false; }
void MainWin::KnappStop_MouseExit() {}
void MainWin::KnappStop_MouseEnter() {}
void MainWin::KnappPlay_MouseDrag(int, int) {}
void MainWin::KnappPlay_MouseExit() {}
void MainWin::KnappPlay_MouseEnter() {}
void MainWin::KnappPlay_MouseUp(int, int) {}
bool MainWin::KnappPlay_MouseDown(int, int) { return false; }
void MainWin::Plarea_MouseExit() {}
void MainWin::Plarea_MouseEnter() {}

void MainWin::ShowPrefsBeside()
{
    PrefsWin* prefs = ThePrefsWin.Get();
    prefs->Hide();
    prefs->SetLeft(Docking::PrefsLeft(Left(), Width(), Globals::pwleft));
    prefs->SetTop(Docking::PrefsTop(Top()));
    prefs->Show();
}

bool MainWin::KnappPrefs_MouseDown(int, int)
{
    ShowPrefsBeside();
    return false;
}

void MainWin::Scroller_ValueChanged()
{
    Offset = Scroller->Value();
    UpdatePlaylist();
}

void MainWin::PLRad_MouseExit(int index)
{
    (void)index;
    OverLine = -1;
}

void MainWin::PLRad_MouseMove(int index, int, int)
{
    OverLine = index;
}

void MainWin::SetPlayKey(int state)
{
    using namespace Globals;
    DrawOverBackground(*KnappPlay, StatePicture(state, kNone, zPlay1, zPlay2, zPlay3));
    ShowDrawn(KnappPlay);
}

void MainWin::SetPauseKey(int state)
{
    using namespace Globals;
    DrawOverBackground(*KnappPause, StatePicture(state, kNone, zPause1, zPause2, zPause3));
    ShowDrawn(KnappPause);
}

void MainWin::SetStopKey(int state)
{
    using namespace Globals;
    DrawOverBackground(*KnappStop, StatePicture(state, kNone, zStop1, zStop2, zStop3));
    ShowDrawn(KnappStop);
}

void MainWin::SetNextKey(int state)
{
    using namespace Globals;
    DrawOverBackground(*KnappNext, StatePicture(state, kNone, zNext1, zNext2, zNext3));
    ShowDrawn(KnappNext);
}

void MainWin::SetPrevKey(int state)
{
    using namespace Globals;
    DrawOverBackground(*KnappPrev, StatePicture(state, kNone, zPrev1, zPrev2, zPrev3));
    ShowDrawn(KnappPrev);
}

void MainWin::SetRemoveKey(int state)
{
    using namespace Globals;
    DrawOverBackground(*KnappRemove, StatePicture(state, zRemove0, zRemove1, zRemove2, zRemove3));
    ShowDrawn(KnappRemove);
}

void MainWin::SetPrefsKey(int state)
{
    using namespace Globals;
    DrawOverBackground(*KnappPrefs, StatePicture(state, kNone, zPrefs1, zPrefs2, zPrefs3));
    ShowDrawn(KnappPrefs);
}

void MainWin::SetLoadKey(int state)
{
    using namespace Globals;
    DrawOverBackground(*KnappLoad, StatePicture(state, kNone, zLoad1, zLoad2, zLoad3));
    ShowDrawn(KnappLoad);
}

void MainWin::SetSaveKey(int state)
{
    using namespace Globals;
    DrawOverBackground(*KnappSave, StatePicture(state, zSave0, zSave1, zSave2, zSave3));
    ShowDrawn(KnappSave);
}

void MainWin::SetUpKey(int state)
{
    using namespace Globals;
    DrawOverBackground(*KnappUpp, StatePicture(state, zMoveUp0, zMoveUp1, zMoveUp2, zMoveUp3));
    ShowDrawn(KnappUpp);
}

void MainWin::SetDownKey(int state)
{
    using namespace Globals;
    DrawOverBackground(*KnappNer, StatePicture(state, zMoveDown0, zMoveDown1, zMoveDown2, zMoveDown3));
    ShowDrawn(KnappNer);
}

void MainWin::ButtonUpdate()
{
    SetPrevKey(1);
    SetNextKey(1);
    SetPlayKey(Playing && !PauseMode ? 2 : 1);
    SetPauseKey(PauseMode ? 2 : 1);
    SetStopKey(1);
    SetLoadKey(1);
    SetPrefsKey(Globals::PrefsUp ? 2 : 1);
    UpdateSaveButt();
    if (buttdwn == 0) {
        const int edit = PlayListBox->ListIndex() >= 0 ? 1 : 0;
        SetRemoveKey(edit);
        SetUpKey(edit);
        SetDownKey(edit);
    }
}

void MainWin::UpdateSaveButt()
{
    SetSaveKey(Globals::Changed && Globals::NrOfSongs > 0 ? 1 : 0);
}

void MainWin::TriangleUpdate()
{
    DrawOverBackground(*Triangle, Height() < 201 ? Globals::zArrowR1 : Globals::zArrowD1);
    ShowDrawn(Triangle);
}

void MainWin::UpdateAll()
{
    if (Height() == 19)
        return;
    m_skinDrawn = true;
    BgCanvas->Graphics().DrawPicture(Globals::zBg, 0, 0);
    DrawOverBackground(*UpVol, Globals::zVolUp1);
    DrawOverBackground(*DownVol, Globals::zVolDown1);
    VolPictShow();
    QuickUpdateCounter();
    SliderUpdate();
    ButtonUpdate();
    TriangleUpdate();
    Lasthelp = QStringLiteral("\n"); // draw the help line even when its text is unchanged
    HelpAreaUpdate();
    NameFieldUpdate(CurName);
    ShowDrawn(BgCanvas);
}

void MainWin::UpdatePlaylist()
{
    if (Globals::WhiteBoxOn)
        return;
    const int rows = PlayListBox->ListCount();
    for (int i = 0; i < int(PLRad.size()); ++i) {
        Canvas& line = *PLRad[std::size_t(i)];
        DrawOverBackground(line, nullptr);
        const int row = Offset + i;
        if (row >= rows)
            continue;
        Graphics& g = line.Graphics();
        if (PlayListBox->Selected(row)) {
            g.SetForeColor(Globals::Textcol);
            g.FillRect(0, 0, line.Width(), line.Height());
            g.SetForeColor(Globals::ShadowCol);
        } else {
            g.SetForeColor(Globals::Textcol);
        }
        g.SetTextFont(QStringLiteral("Geneva"));
        g.SetTextSize(9);
        g.DrawString(PlayListBox->Cell(row, 0), 2, 9);
        g.DrawString(PlayListBox->Cell(row, 2), line.Width() - 44, 9);
        ShowDrawn(&line);
    }
}
