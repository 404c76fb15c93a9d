#include "mixer/XfadeWin.h"

#include "app/AppMenuBar.h"
#include "app/BuiltinResources.h"
#include "display/MeterPanels.h"
#include "display/VUCanvas.h"
#include "framework/BevelButton.h"
#include "framework/Canvas.h"
#include "framework/Graphics.h"
#include "framework/LineControl.h"
#include "framework/ListBox.h"
#include "framework/MenuItem.h"
#include "framework/MoviePlayerControl.h"
#include "framework/Picture.h"
#include "framework/RectangleControl.h"
#include "framework/ScrollBar.h"
#include "framework/Slider.h"
#include "framework/StaticText.h"
#include "framework/Strings.h"
#include "framework/Timer.h"
#include "mainwindow/MainWin.h"
#include "media/Sound.h"
#include "mixer/MixerTexts.h"
#include "state/Globals.h"

#include <cmath>

namespace {

const QColor kLampOff(0, 75, 0);
const QColor kFlat(153, 153, 153);

// The canvas's image for drawing. While the window paints, the image is drawn into directly
// (asking the canvas for its graphics would schedule yet another paint).
Graphics& CanvasGraphics(Canvas& canvas, bool painting)
{
    if (painting && canvas.Image())
        return canvas.Image()->Graphics();
    return canvas.Graphics();
}

} // namespace

XfadeWin::XfadeWin()
    : Window(Frame::Floating)
{
    Layout();
    CreateControls();
}

XfadeWin::~XfadeWin() = default;

// ---- Opening, closing, painting ---------------------------------------------------------------

void XfadeWin::Event_Open()
{
    if (Globals::ClickSound && Globals::zClick2)
        Globals::zClick2->Play();
    Globals::xWinUp = true;
    UpdateXWin();
    if (AppMenuBarExists())
        WindowsMix().SetText(QStringLiteral("Close Trackmixer"));
    ShowHelp(QStringLiteral("Trackmixer opened..."));
    Rectangle1->SetFillColor(kLampOff);
    for (RectangleControl* rect : { volrect, Balrect, Bassrect, Trebrect, olrect1, olrect2, pbrect1,
             pbrect2, sprect1, sprect2, Overrect, inrect, outrect, speedrect }) {
        rect->SetTopLeftColor(kFlat);
        rect->SetBottomRightColor(kFlat);
    }
    MeterPanels::Mixer& meters = MeterPanels::MixerMeters();
    meters = MeterPanels::Mixer { VULeft1, VURight1, VULeft2, VURight2 };
    for (VUCanvas* meter : { VULeft1, VURight1, VULeft2, VURight2 })
        meter->SetPeakHold(true);
    XWinApplyColors();
    if (!Globals::OSX) {
        for (ScrollBar* holder : { xfine, StepPitch, ScrollPitch })
            holder->SetWidth(21);
        ts->SetBounds(135, 23, ts->Width(), ts->Height());
        te->SetBounds(218, 23, te->Width(), te->Height());
    }
}

void XfadeWin::Event_Close()
{
    if (Globals::ClickSound && Globals::zClick1)
        Globals::zClick1->Play();
    Globals::xWinUp = false;
    MeterPanels::ClearMixer();
    ShowHelp(QStringLiteral("Trackmixer closed..."));
    if (AppMenuBarExists())
        WindowsMix().SetText(QStringLiteral("Open Trackmixer"));
}

void XfadeWin::Event_Paint(Graphics& g)
{
    // The wheel of the loaded entry: a paint shows what the mixer holds and never changes which
    // entry that is (only a load does, so the values shown and the entry edited stay one).
    const bool active = WheelLive();
    // Only what the repaint covers is composed again (the meters repaint many times a second).
    const QRect dirty = g.Clip();
    m_painting = true;
    if (dirty.intersects(PitchCanvas->Bounds()) || !PitchCanvas->Image())
        UpdateWheel(active);
    if (!NoVisUpdt && (dirty.intersects(Visualizer->Bounds()) || !Visualizer->Image()))
        VisualizerUpdate();
    m_painting = false;
    NoVisUpdt = false;
}

void XfadeWin::Timer1_Action()
{
    Close();
}

// ---- The wheel, the timeline and the colours --------------------------------------------------

void XfadeWin::DrawWheel(const std::shared_ptr<Picture>& frame)
{
    auto picture = std::make_shared<Picture>(PitchCanvas->Width(), PitchCanvas->Height());
    if (frame)
        picture->Graphics().DrawPicture(*frame, 0, 0);
    CanvasGraphics(*PitchCanvas, m_painting).DrawPicture(*picture, 0, 0);
}

void XfadeWin::UpdateWheel(bool active)
{
    m_wheelActive = active;
    DrawWheel(active ? Builtin::wheel1() : Builtin::wheel0());
}

void XfadeWin::FollowWheel()
{
    const bool live = WheelLive();
    if (live != m_wheelActive)
        UpdateWheel(live);
}

void XfadeWin::VisualizerUpdate()
{
    Picture strip(Visualizer->Width(), Visualizer->Height());
    Graphics& g = strip.Graphics();
    if (auto back = Builtin::xback())
        g.DrawPicture(*back, 0, 0);
    const int row = LoadedElement() - 1;
    if (row >= 0) {
        const auto fadeIn = [](int s) { return s == 0 ? Builtin::full() : Builtin::in(s); };
        const auto fadeOut = [](int s) { return s == 0 ? Builtin::full() : Builtin::out(s); };
        const auto draw = [&g](const std::shared_ptr<Picture>& picture, int x) {
            if (picture)
                g.DrawPicture(*picture, x, 0);
        };
        const int n = static_cast<int>(fIn->Text().toDouble());
        const int m = static_cast<int>(fOut->Text().toDouble());
        const int d = static_cast<int>(std::floor(xfadeBar->Value() / 100.0));
        draw(Builtin::full(), 76);
        draw(fadeIn(n), 0);
        draw(fadeOut(m), m == 0 ? 152 : 151);
        const bool last = row + 1 >= Globals::NrOfSongs;
        draw(last ? Builtin::full() : fadeIn(Globals::FadeIn[row + 2]), 229 - 4 * d);
        draw(Builtin::full(), 305 - 4 * d);
        draw(Builtin::full(), 305);
    }
    CanvasGraphics(*Visualizer, m_painting).DrawPicture(strip, 0, 0);
}

void XfadeWin::XWinApplyColors()
{
    const QColor& back = Globals::ShadowMix;
    const QColor& text = Globals::TextMix;
    const QColor& lines = Globals::HelpMix;
    for (LineControl* border : { Border1, Border2, Border3, Border4 })
        border->SetBorderColor(lines);
    SetBackColor(back);
    for (StaticText* label : { E1, E2, LR1, LR2, reverttext, currtext, endtext, applytext, nexttext,
             fIn, fOut, sec, PitchVal, StaticText10, StaticText11 })
        label->SetTextColor(text);
    ts->SetTextColor(back);
    te->SetTextColor(back);
    tsbox->SetFillColor(text);
    tebox->SetFillColor(text);
    for (const HotSpot& spot : HotSpots()) {
        (this->*spot.caption)->SetTextColor(text);
        (this->*spot.rect)->SetFillColor(back);
    }
    for (LineControl* line : { Line1, Line3, Line4, Line5 })
        line->SetBorderColor(lines);
}

// ---- What the playback engine does to the open mixer -------------------------------------------

void XfadeWin::SongStarted(int element)
{
    UpdateWheel(true);
    tsbutt->SetVisible(true);
    tebutt->SetVisible(true);
    ScrollPitch->SetEnabled(true);
    if (Globals::xPitch[element] == 100)
        PitchVal->SetText(QStringLiteral("+/-0"));
    // The song that was bent is left behind: its entry gets its own rate back.
    RestoreParkedRate();
    MemPitch = 0;
    // The start stores a volume or rate too low to be used as 100: the mixer showing the entry
    // shows what it plays at, so that the next edit of that slider is a change again.
    if (element == LoadedElement()) {
        const bool wasSet = Userset;
        Userset = true;
        VolBar->SetValue(Globals::xVol[element]);
        PitchBar->SetValue(Globals::xPitch[element]);
        StepPitch->SetValue(Globals::xPitch[element]);
        Userset = wasSet;
    }
}

void XfadeWin::PlaybackStopped()
{
    // Hiding the trim buttons repaints the window while the song still counts as playing:
    // the inactive wheel is drawn after it.
    tsbutt->SetVisible(ts->Visible());
    tebutt->SetVisible(te->Visible());
    UpdateWheel(false);
    RestoreParkedRate();
}

void XfadeWin::RestoreParkedRate()
{
    const int row = MemPitchRow;
    MemPitchRow = -1;
    if (MemPitch == 0 || row < 0 || row >= Globals::NrOfSongs)
        return;
    const int element = row + 1;
    if (Globals::SongPath[element] != MemPitchPath || Globals::xPitch[element] != 100)
        return;
    Globals::xPitch[element] = MemPitch;
    if (CurItem != row)
        return;
    // The slider and its holders follow without a store or a change of the playing speed.
    const bool wasSet = Userset;
    Userset = true;
    ScrollPitch->SetValue(100);
    PitchBar->SetValue(MemPitch);
    StepPitch->SetValue(MemPitch);
    Userset = wasSet;
}

void XfadeWin::ParkRate(int row)
{
    if (MemPitch != 0)
        return;
    MemPitch = PitchBar->Value();
    MemPitchRow = row;
    MemPitchPath = row >= 0 && row < Globals::NrOfSongs ? Globals::SongPath[row + 1] : QString();
}

QColor XfadeWin::Lamp() const
{
    return Rectangle1->FillColor();
}

void XfadeWin::SetLamp(const QColor& colour)
{
    Rectangle1->SetFillColor(colour);
}

// ---- Shared by the handlers ---------------------------------------------------------------

bool XfadeWin::IsVisualType(const QString& type)
{
    return StrEqual(type, QStringLiteral("FILM")) || StrEqual(type, QStringLiteral("PICT"));
}

MainWin* XfadeWin::Main() const
{
    return MainWin::InstanceIfOpen();
}

int XfadeWin::SelectedRow() const
{
    const MainWin* main = Main();
    return main && main->PlayListBox ? main->PlayListBox->ListIndex() : -1;
}

int XfadeWin::LoadedElement() const
{
    return CurItem >= 0 && CurItem < Globals::NrOfSongs ? CurItem + 1 : 0;
}

bool XfadeWin::LoadedIsLive() const
{
    const MainWin* main = Main();
    return main && main->Playing && LoadedElement() > 0 && CurItem == Globals::CurrentSong;
}

void XfadeWin::PlaylistRowInserted(int row)
{
    if (CurItem >= row)
        ++CurItem;
}

void XfadeWin::PlaylistRowRemoved(int row)
{
    if (CurItem > row)
        --CurItem;
    else if (CurItem == row)
        CurItem = -1;
}

void XfadeWin::PlaylistRowsReordered()
{
    CurItem = -1;
}

void XfadeWin::PlaylistRowRenamed(int row)
{
    const int element = LoadedElement();
    if (element > 0 && row == CurItem && !IsVisualType(Globals::SongType[element]))
        SetTitle(QLatin1Char(' ') + Globals::SongName[element] + QLatin1Char(' '));
}

void XfadeWin::MarkChanged()
{
    Globals::Changed = true;
    if (MainWin* main = Main())
        main->UpdateSaveButt();
}

void XfadeWin::ShowHelp(const QString& text)
{
    Globals::HelpText = text;
    if (MainWin* main = Main())
        main->HelpAreaUpdate();
}

MoviePlayerControl* XfadeWin::CurrentAudioPlayer() const
{
    MainWin* main = Main();
    if (!main)
        return nullptr;
    if (Globals::CurrentPlayer == 1)
        return main->mp3Player1;
    if (Globals::CurrentPlayer == 2)
        return main->mp3Player2;
    return nullptr;
}
