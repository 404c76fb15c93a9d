// The mixer's pointer handling: hover help, the fourteen hot spots (labels that revert their
// value, small step buttons) with their looks, and the window's press, drag and release that
// act on the hot spot whose caption is under the pointer.
#include "mixer/XfadeWin.h"

#include "framework/BevelButton.h"
#include "framework/Canvas.h"
#include "framework/RectangleControl.h"
#include "framework/ScrollBar.h"
#include "framework/Slider.h"
#include "framework/StaticText.h"
#include "mainwindow/MainWin.h"
#include "state/Globals.h"

namespace {

// Wires the mixer's controls to their handlers and turns pointer events into hot spot actions. A
// hot spot's rectangle supplies hover look and help, while its caption writes the spot's code into
// `Overwhat`. Press and drag look that code up in the shared table and check the spot's gate
// slider. They then change a slider or scroll bar with SetValue, leaving storing and playback to
// the value handlers. `m_pressedSpot` carries the pressed spot to the release, which puts its look
// and caption back. WireHandlers needs the control members bound beforehand.
const QColor kFlat(153, 153, 153);
const QColor kLight(253, 253, 253);
const QColor kDark(59, 59, 59);
const char* const kRevert = "Click to revert to default value";
const char* const kTemporary = "Temporarily fine-adjust playback rate (during playback)";
const char* const kRateStep = "Click to fine-adjust the playback rate of the song";

// The two edge colours make the bevel: light over dark looks raised, dark over light looks pressed
// in, and the same colour twice looks flat.
void SetLook(RectangleControl* rect, const QColor& topLeft, const QColor& bottomRight)
{
    rect->SetTopLeftColor(topLeft);
    rect->SetBottomRightColor(bottomRight);
}

// Tests only the first letter, so a new code in the table that starts with S would also be tied to
// playback. At present that letter belongs to SP1 and SP2 alone.
bool IsTemporaryRate(const XfadeWin::HotSpot& spot)
{
    return spot.code[0] == 'S';
}

} // namespace

// The table is built once and never altered, so pointers to its elements stay valid in the hover
// callbacks and in `m_pressedSpot`. It holds member pointers, which are resolved through `this` at
// use. For a label, the gate is also the slider that a press resets; for the small step spots it
// only tells whether they may act.
const std::vector<XfadeWin::HotSpot>& XfadeWin::HotSpots()
{
    static const std::vector<HotSpot> spots = {
        { "PIT", &XfadeWin::speedtext, &XfadeWin::speedrect, &XfadeWin::PitchBar, kRevert, true },
        { "TRE", &XfadeWin::trebletext, &XfadeWin::Trebrect, &XfadeWin::TrebleSlider, kRevert, true },
        { "BAS", &XfadeWin::basstext, &XfadeWin::Bassrect, &XfadeWin::BassSlider, kRevert, true },
        { "BAL", &XfadeWin::baltext, &XfadeWin::Balrect, &XfadeWin::BalanceSlider, kRevert, true },
        { "VOL", &XfadeWin::voltext, &XfadeWin::volrect, &XfadeWin::VolBar, kRevert, true },
        { "FIN", &XfadeWin::intext, &XfadeWin::inrect, &XfadeWin::FadeInBar, kRevert, true },
        { "LAP", &XfadeWin::overtext, &XfadeWin::Overrect, &XfadeWin::xfadeBar, kRevert, true },
        { "FUT", &XfadeWin::outtext, &XfadeWin::outrect, &XfadeWin::FadeOutBar, kRevert, true },
        { "SP1", &XfadeWin::sptext1, &XfadeWin::sprect1, &XfadeWin::FadeOutBar, kTemporary, false },
        { "SP2", &XfadeWin::sptext2, &XfadeWin::sprect2, &XfadeWin::FadeOutBar, kTemporary, false },
        { "PB1", &XfadeWin::pbtext1, &XfadeWin::pbrect1, &XfadeWin::FadeOutBar, kRateStep, false },
        { "PB2", &XfadeWin::pbtext2, &XfadeWin::pbrect2, &XfadeWin::FadeOutBar, kRateStep, false },
        { "OL1", &XfadeWin::oltext1, &XfadeWin::olrect1, &XfadeWin::FadeOutBar,
            "Click to decrease the overlap", false },
        { "OL2", &XfadeWin::oltext2, &XfadeWin::olrect2, &XfadeWin::FadeOutBar,
            "Click to increase the overlap", false },
    };
    return spots;
}

// Compares the code with each row in turn. A null result is the normal case of a pointer that is
// over no caption, so callers test for it.
const XfadeWin::HotSpot* XfadeWin::HotSpotByCode(const QString& code) const
{
    for (const HotSpot& spot : HotSpots()) {
        if (code == QLatin1String(spot.code))
            return &spot;
    }
    return nullptr;
}

// The gate is read afresh at each event, so enabling or disabling the slider opens or closes the
// spot without any rewiring.
bool XfadeWin::GateOpen(const HotSpot& spot) const
{
    return (this->*spot.gate)->Enabled();
}

// The mixer shows the entry that plays (also while paused).
bool XfadeWin::PlayingCondition() const
{
    const MainWin* main = Main();
    // The null test on the main window has to come first, since `Playing` is read through it.
    return main && main->Playing && CurItem == Globals::CurrentSong;
}

// ---- Wiring -----------------------------------------------------------------------------------

void XfadeWin::WireHandlers()
{
    // Code that calls SetValue reaches these handlers too. The hot spots rely on this: a press
    // only sets a value and the handler does the rest.
    xfadeBar->ValueChanged = [this] { xfadeBar_ValueChanged(); };
    xfine->ValueChanged = [this] { xfine_ValueChanged(); };
    FadeInBar->ValueChanged = [this] { FadeInBar_ValueChanged(); };
    FadeOutBar->ValueChanged = [this] { FadeOutBar_ValueChanged(); };
    PitchBar->ValueChanged = [this] { PitchBar_ValueChanged(); };
    StepPitch->ValueChanged = [this] { StepPitch_ValueChanged(); };
    ScrollPitch->ValueChanged = [this] { ScrollPitch_ValueChanged(); };
    VolBar->ValueChanged = [this] { VolBar_ValueChanged(); };
    BalanceSlider->ValueChanged = [this] { BalanceSlider_ValueChanged(); };
    BassSlider->ValueChanged = [this] { BassSlider_ValueChanged(); };
    TrebleSlider->ValueChanged = [this] { TrebleSlider_ValueChanged(); };
    CenterButton->Action = [this] { CenterButton_Action(); };
    Apply2AllButton->Action = [this] { Apply2AllButton_Action(); };
    tsbutt->Action = [this] { tsbutt_Action(); };
    tebutt->Action = [this] { tebutt_Action(); };
    // Unlike drag and release, the press hands the handler's answer back to the canvas.
    PitchCanvas->MouseDown = [this](int x, int y) { return PitchCanvas_MouseDown(x, y); };
    PitchCanvas->MouseDrag = [this](int x, int y) { PitchCanvas_MouseDrag(x, y); };
    PitchCanvas->MouseUp = [this](int x, int y) { PitchCanvas_MouseUp(x, y); };

    // Hover help: most texts only while an editable entry is loaded (BalanceSlider enabled);
    // leaving always empties the help line.
    const struct {
        Control* control;
        const char* text;
        bool gated;
    } help[] = {
        { BalanceSlider, "Drag slider to change stereo balance of the song", true },
        { BassSlider, "Drag slider to change the amount of Bass in the song", true },
        { TrebleSlider, "Drag slider to change the amount of Treble in the song", true },
        { xfadeBar, "Drag slider to change the amount of overlap to the next song", true },
        { FadeInBar, "Drag slider to adjust the FadeIn-value", true },
        { FadeOutBar, "Drag slider to adjust the FadeOut-value", true },
        { VolBar, "Drag slider to adjust the individual track volume", true },
        { PitchBar, "Drag slider to change the playback rate of the song", true },
        { CenterButton, "Click to reset all values to default", true },
        { Apply2AllButton, "Applies current values to all songs in the playlist", true },
        { tsbox, "This area displays the Trim Start point - adjustable during playback", true },
        { tebox, "This area displays the Trim End point - adjustable during playback", true },
        { PitchCanvas, "Drag wheel to bend playback rate (during playback)", true },
        { Visualizer, "Graphic display of the current Crossfade/FadeIn-Out values", false },
    };
    for (const auto& entry : help) {
        // Text and flag are copied into the callback, because the `help` array is local and gone
        // by the time the pointer enters a control.
        const QString text = QString::fromLatin1(entry.text);
        const bool gated = entry.gated;
        entry.control->MouseEnter = [this, text, gated] {
            // The slider's state is asked at the moment of hovering, not when the callback is
            // wired.
            if (!gated || BalanceSlider->Enabled())
                ShowHelp(text);
        };
        // Leaving has no gate, so a help text is removed even if the sliders were disabled while
        // it was showing.
        entry.control->MouseExit = [this] { ShowHelp(QString()); };
    }
    for (BevelButton* button : { tsbutt, tebutt })
        button->MouseExit = [this] { ShowHelp(QString()); };
    WireTrimHelp();

    for (const HotSpot& spot : HotSpots()) {
        RectangleControl* rect = this->*spot.rect;
        StaticText* caption = this->*spot.caption;
        // The callbacks capture this pointer by value; it points into the static table, which
        // outlives them.
        const HotSpot* s = &spot;
        rect->MouseEnter = [this, s] { HotSpotHover(*s, true); };
        rect->MouseExit = [this, s] { HotSpotHover(*s, false); };
        // A press finds its target through this code, so the caption, not the rectangle around it,
        // decides what gets pressed.
        caption->MouseMove = [this, s](int, int) { Overwhat = QString::fromLatin1(s->code); };
        caption->MouseExit = [this] { Overwhat.clear(); };
    }
}

// ---- Hover -----------------------------------------------------------------------------------

void XfadeWin::HotSpotHover(const HotSpot& spot, bool entering)
{
    if (!GateOpen(spot))
        return;
    // The temporary rate spots rise only while the shown entry plays, but their help appears
    // regardless and tells the user that playback is needed.
    const bool look = !IsTemporaryRate(spot) || PlayingCondition();
    if (look) {
        NoVisUpdt = true;
        if (entering)
            SetLook(this->*spot.rect, kLight, kDark);
        else
            SetLook(this->*spot.rect, kFlat, kFlat);
    }
    ShowHelp(entering ? QString::fromLatin1(spot.help) : QString());
}

// ---- Press, drag and release ------------------------------------------------------------------

bool XfadeWin::Event_MouseDown(int x, int y)
{
    (void)x;
    (void)y;
    NoVisUpdt = true;
    // Cleared before the tests below, so a press that is turned down leaves the release nothing to
    // undo.
    m_pressedSpot = nullptr;
    const HotSpot* spot = HotSpotByCode(Overwhat);
    // The null test guards the two checks after it, which dereference the spot. The event returns
    // true on this path as well.
    if (!spot || !GateOpen(*spot) || (IsTemporaryRate(*spot) && !PlayingCondition()))
        return true;
    m_pressedSpot = spot;
    SetLook(this->*spot->rect, kDark, kLight);
    StaticText* caption = this->*spot->caption;
    // The caption sinks one pixel down and right with the bevel, sptext1 for example from (209,
    // 126) to (210, 127). Event_MouseUp takes off the same amount, so the two must change
    // together.
    caption->SetTop(caption->Top() + 1);
    caption->SetLeft(caption->Left() + 1);
    HotSpotPress(*spot);
    return true;
}

// Acts once per press, for the labels and the overlap steps. The PB and SP codes match no branch
// here, because their steps are made in Event_MouseDrag.
void XfadeWin::HotSpotPress(const HotSpot& spot)
{
    const QString code = QString::fromLatin1(spot.code);
    if (spot.label) {
        if (code == QLatin1String("PIT")) {
            // The rate has three controls, and all of them go back to 100, their starting value in
            // the layout table.
            PitchBar->SetValue(100);
            ScrollPitch->SetValue(100);
            StepPitch->SetValue(100);
        } else {
            Slider* slider = this->*spot.gate;
            // Volume is neutral at 100, the other sliders reached here at 0; both agree with the
            // starting values in the layout table.
            slider->SetValue(code == QLatin1String("VOL") ? 100 : 0);
        }
    } else if (code == QLatin1String("OL1")) {
        // Lowering stops at zero: 25 becomes 0, and a further press does nothing. Negative values
        // are left alone by both overlap steps.
        if (xfine->Value() > 0)
            xfine->SetValue(xfine->Value() - 25);
    } else if (code == QLatin1String("OL2")) {
        // The last step up goes from 1875 to 1900, the maximum given to `xfine` in the layout.
        if (xfine->Value() >= 0 && xfine->Value() < 1900)
            xfine->SetValue(xfine->Value() + 25);
    }
}

void XfadeWin::Event_MouseDrag(int x, int y)
{
    (void)x;
    (void)y;
    // Looks at the caption under the pointer now, not at `m_pressedSpot`, so sliding from one step
    // spot to its neighbour changes the direction.
    const HotSpot* spot = HotSpotByCode(Overwhat);
    if (!spot || !GateOpen(*spot))
        return;
    const QString code = QString::fromLatin1(spot->code);
    ScrollBar* holder = nullptr;
    if (code.startsWith(QLatin1String("PB")))
        holder = StepPitch;
    else if (code.startsWith(QLatin1String("SP")) && PlayingCondition())
        holder = ScrollPitch;
    // Labels and overlap spots have no drag action, and an SP spot has none unless the shown entry
    // plays.
    if (!holder)
        return;
    // The last character of the code gives the direction: 1 lowers, 2 raises. Each call moves one
    // unit, so 100 becomes 101 over PB2. The limits 0 and 800 repeat the range set in the layout.
    if (code.endsWith(QLatin1Char('1')) && holder->Value() > 0)
        holder->SetValue(holder->Value() - 1);
    else if (code.endsWith(QLatin1Char('2')) && holder->Value() < 800)
        holder->SetValue(holder->Value() + 1);
}

void XfadeWin::Event_MouseUp(int x, int y)
{
    (void)x;
    (void)y;
    NoVisUpdt = true;
    // The release undoes the look of its own press, even when the pointer has left the caption.
    const HotSpot* spot = m_pressedSpot;
    // Forgotten at once, so a second release cannot shift the caption again.
    m_pressedSpot = nullptr;
    if (!spot)
        return;
    // The spot goes back to the raised hover look; the flat look comes when the pointer leaves the
    // rectangle.
    SetLook(this->*spot->rect, kLight, kDark);
    StaticText* caption = this->*spot->caption;
    caption->SetTop(caption->Top() - 1);
    caption->SetLeft(caption->Left() - 1);
}
