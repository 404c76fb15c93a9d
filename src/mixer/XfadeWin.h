#pragma once

#include "framework/WindowAccessor.h"
#include "state/Globals.h"

#include <QColor>
#include <QString>

#include <memory>
#include <vector>

class BevelButton;
class Canvas;
class Control;
class LineControl;
class MainWin;
class MoviePlayerControl;
class Movie;
class Picture;
class ProgressBar;
class RangeControl;
class RectangleControl;
class ScrollBar;
class Slider;
class StaticText;
class Timer;
class VUCanvas;

// The track mixer: a floating window below the main window that shows and edits the per-song
// settings of the playlist row selected in the main window (overlap or pause, fade-in,
// fade-out, rate, volume, balance, bass, treble, trim points). Every value control stores its
// value into that entry the moment it changes, and the audible ones reach the playing song at
// once when that entry is the one playing. Setting a control from code runs its handler as a
// user's change does; `Userset` keeps loads from storing anything.
//
// Other parts of the program reach the window only while Globals::xWinUp is set (TheXfadeWin.Get()
// would open it): the playback engine drives the lamp, the fade bars, the wheel and the rate
// parking; the VU feed the four meters; the skin loader the colours.
class XfadeWin : public Window {
public:
    XfadeWin();
    ~XfadeWin() override;

    // The content size; the main window docks the window before it exists.
    static constexpr int kWidth = 359;
    static constexpr int kHeight = 215;

    // ---- Window events (XfadeWin.cpp, XfadeWinHotSpots.cpp) ------------------------------------
    void Event_Open() override;
    void Event_Close() override;
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;

    // ---- Drawing and colours ---------------------------------------------------------------
    void UpdateWheel(bool active);
    // Draws the wheel again when whether a bend would act has changed since it was drawn (a
    // pause, a resume, a stop fade); the playback timers call it.
    void FollowWheel();
    void VisualizerUpdate();
    void XWinApplyColors();

    // ---- Loading and the value handlers (XfadeWinValues.cpp) -------------------------------
    void UpdateXWin();
    void DisplaySec();
    void xfadeBar_ValueChanged();
    void xfine_ValueChanged();
    void FadeInBar_ValueChanged();
    void FadeOutBar_ValueChanged();
    void VolBar_ValueChanged();
    void BalanceSlider_ValueChanged();
    void BassSlider_ValueChanged();
    void TrebleSlider_ValueChanged();
    void CenterButton_Action();
    void Apply2AllButton_Action();
    void tsbutt_Action();
    void tebutt_Action();
    void Timer1_Action();
    void Timer2_Action();

    // ---- Rates (XfadeWinRate.cpp) ----------------------------------------------------------
    void PitchBar_ValueChanged();
    void StepPitch_ValueChanged();
    void ScrollPitch_ValueChanged();
    bool PitchCanvas_MouseDown(int x, int y);
    void PitchCanvas_MouseDrag(int x, int y);
    void PitchCanvas_MouseUp(int x, int y);

    // ---- What the playback engine does to the open mixer ------------------------------------
    // An audio entry (element n) starts: active wheel, trim buttons, temporary rate enabled,
    // the rate parked for the previous song given back to that song's entry and dropped; the
    // volume and rate sliders show the started entry's values when it is the entry shown.
    void SongStarted(int element);
    // Playback stops: inactive wheel, trim buttons as their read-outs, the parked rate given
    // back to the entry it was taken from.
    void PlaybackStopped();

    // ---- Playlist rows inserted or removed while the mixer is open -------------------------
    // The loaded entry keeps its row number in CurItem as rows come and go around it; once it
    // is gone itself (or the rows are reordered) no entry is loaded until the next load.
    void PlaylistRowInserted(int row);
    void PlaylistRowRemoved(int row);
    void PlaylistRowsReordered(); // also when every row went
    // The row's entry was given another name (a relink, a rename from its tag): the title,
    // which names the entry the mixer edits, follows at once.
    void PlaylistRowRenamed(int row);
    QColor Lamp() const;
    void SetLamp(const QColor& colour);

    // ---- Properties ------------------------------------------------------------------------
    bool wheelstate { false };
    int LivePitchValue { 0 };
    int LastX { 0 };
    bool Userset { false };
    // The row that UpdateXWin loaded: what the mixer shows and where its edits go.
    int CurItem { -1 };
    QString Overwhat;
    bool NoVisUpdt { false };
    int MemPitch { 0 };
    // Where MemPitch was taken from: its row and that row's file. The rate goes back only to
    // that entry, and only while the row still holds that file.
    int MemPitchRow { -1 };
    QString MemPitchPath;

    // ---- Controls, by name -----------------------------------------------------------------
    RectangleControl *tebox {}, *speedrect {}, *outrect {}, *Trebrect {}, *Bassrect {}, *Balrect {},
        *volrect {}, *inrect {}, *Overrect {}, *Rectangle2 {}, *Rectangle1 {}, *tsbox {},
        *sprect1 {}, *sprect2 {}, *pbrect1 {}, *pbrect2 {}, *olrect1 {}, *olrect2 {};
    StaticText *speedtext {}, *trebletext {}, *basstext {}, *baltext {}, *voltext {}, *intext {},
        *overtext {}, *Mixtext {}, *sec {}, *fIn {}, *outtext {}, *StaticText10 {}, *fOut {},
        *StaticText11 {}, *PitchVal {}, *currtext {}, *nexttext {}, *E1 {}, *LR1 {}, *E2 {},
        *LR2 {}, *reverttext {}, *applytext {}, *endtext {}, *te {}, *ts {}, *sptext1 {},
        *sptext2 {}, *pbtext1 {}, *pbtext2 {}, *oltext1 {}, *oltext2 {};
    LineControl *Border4 {}, *Line1 {}, *Line3 {}, *Line4 {}, *Line5 {}, *Border1 {}, *Border2 {},
        *Border3 {};
    ProgressBar *InBar {}, *OutBar {};
    Canvas *PitchCanvas {}, *Visualizer {};
    Slider *FadeInBar {}, *xfadeBar {}, *FadeOutBar {}, *PitchBar {}, *BassSlider {},
        *TrebleSlider {}, *VolBar {}, *BalanceSlider {};
    ScrollBar *ScrollPitch {}, *StepPitch {}, *xfine {};
    VUCanvas *VULeft1 {}, *VURight1 {}, *VULeft2 {}, *VURight2 {};
    BevelButton *CenterButton {}, *Apply2AllButton {}, *tsbutt {}, *tebutt {};
    std::unique_ptr<Timer> Timer1;
    std::unique_ptr<Timer> Timer2;

    // Video clips and pictures ("FILM", "PICT" in any letter case): the mixer does not edit them.
    static bool IsVisualType(const QString& type);

    // A control by its name, nullptr when there is none.
    Control* ControlNamed(const QString& name) const;

    // One hot spot: a caption lying on a rectangle that changes its bevel.
    struct HotSpot {
        const char* code;
        StaticText* XfadeWin::*caption;
        RectangleControl* XfadeWin::*rect;
        Slider* XfadeWin::*gate;
        const char* help;
        bool label;
    };

    // The fourteen hot spots.
    static const std::vector<HotSpot>& HotSpots();

private:
    // Layout (XfadeWinLayout.cpp).
    void Layout();
    void CreateControls();
    void WireHandlers();

    // Hot spots (XfadeWinHotSpots.cpp).
    const HotSpot* HotSpotByCode(const QString& code) const;
    bool GateOpen(const HotSpot& spot) const;
    bool PlayingCondition() const;
    void HotSpotPress(const HotSpot& spot);
    void OverlapChanged(bool fromSlider);
    void HotSpotHover(const HotSpot& spot, bool entering);
    void TrimChanged(const QString& help);
    void WireTrimHelp();

    // Shared by the handlers.
    MainWin* Main() const;
    int SelectedRow() const;           // the playlist's selection, which UpdateXWin loads
    // A press on the pitch wheel would bend the playing song: the mixer shows the current
    // audio entry, which plays, unpaused, and is not being stopped by the user's stop fade.
    // The wheel is drawn active exactly then.
    bool WheelLive() const;
    int LoadedElement() const;         // the loaded entry; 0 (no entry) when none is loaded
    bool LoadedIsLive() const;         // the loaded row plays (also while paused)
    void MarkChanged();                // Globals::Changed and the Save button
    // The value handlers' common part: nothing without an entry or during a load; else the
    // playlist is marked changed and the value stored for the loaded entry. True when stored.
    bool StoreSetting(Globals::SongArray<int>& setting, int value);
    void ShowHelp(const QString& text);
    void ApplyToPlayingMovie(void (*apply)(const std::shared_ptr<Movie>&, int), int value);
    MoviePlayerControl* CurrentAudioPlayer() const;
    void ApplyStoredRate();
    void ParkRate(int row);
    void RestoreParkedRate();
    void DrawWheel(const std::shared_ptr<Picture>& frame);
    void NextWheelFrame(bool show);

    bool m_painting { false };
    bool m_wheelActive { false }; // the wheel was last drawn active
    const HotSpot* m_pressedSpot { nullptr };
};

// The one track mixer window (Get() creates and opens it when none is open).
inline WindowAccessor<XfadeWin> TheXfadeWin;
