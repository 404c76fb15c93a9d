// The mixer window as designed: its controls in creation order, opening, closing, painting,
// the skin colours and the fade timeline.
#include "mixer/MixerFixture.h"

#include "app/AppMenuBar.h"
#include "app/BuiltinResources.h"
#include "display/MeterPanels.h"
#include "display/VUCanvas.h"
#include "framework/BevelButton.h"
#include "framework/Canvas.h"
#include "framework/Graphics.h"
#include "framework/LineControl.h"
#include "framework/MenuItem.h"
#include "framework/Picture.h"
#include "framework/ProgressBar.h"
#include "framework/RectangleControl.h"
#include "framework/ScrollBar.h"
#include "framework/Slider.h"
#include "framework/StaticText.h"
#include "framework/Timer.h"
#include "skins/LoadSkin.h"

namespace {

// Kinds: R rectangle, T static text, S slider, B scroll bar, P progress bar, C canvas,
// V VU meter, U bevel button, L line (rectangle fields are its end points).
struct Designed {
    // Also the name by which ControlNamed finds the control.
    const char* name;
    char kind;
    // Left, top, width and height for all kinds but the line.
    int a, b, c, d;
    // Null for controls without a text. Read as UTF-8, since the table holds a no-break space and
    // dashes.
    const char* text;
};

// The order is part of what is tested: row i is compared with the window's control i, so a new
// control needs its row at the place where it is created, not at the end.
const Designed kLayout[] = {
    { "tebox", 'R', 216, 24, 47, 11, nullptr }, { "speedrect", 'R', 13, 125, 47, 16, nullptr },
    { "speedtext", 'T', 16, 127, 41, 13, "p/b Rate" }, { "outrect", 'R', 13, 100, 47, 16, nullptr },
    { "Trebrect", 'R', 155, 185, 47, 16, nullptr }, { "trebletext", 'T', 159, 187, 38, 13, "Treble" },
    { "Bassrect", 'R', 155, 161, 47, 16, nullptr }, { "basstext", 'T', 160, 163, 38, 13, "Bass" },
    { "Balrect", 'R', 13, 161, 47, 16, nullptr }, { "baltext", 'T', 16, 163, 42, 13, "Balance" },
    { "volrect", 'R', 13, 185, 47, 16, nullptr }, { "voltext", 'T', 19, 187, 32, 13, "Volume" },
    { "inrect", 'R', 13, 76, 47, 16, nullptr }, { "intext", 'T', 19, 78, 34, 13, "Fade-In" },
    { "Overrect", 'R', 13, 52, 47, 16, nullptr }, { "overtext", 'T', 18, 54, 35, 13, "Overlap" },
    { "Rectangle2", 'R', 206, 50, 81, 17, nullptr }, { "Rectangle1", 'R', 207, 51, 79, 15, nullptr },
    { "Mixtext", 'T', 208, 53, 78, 10, "MIXING" }, { "sec", 'T', 164, 53, 37, 13, "\u00A00.00" },
    { "Border4", 'L', 342, 6, 342, 19, nullptr }, { "fIn", 'T', 164, 77, 15, 13, "0" },
    { "outtext", 'T', 12, 102, 48, 13, "Fade-Out" }, { "StaticText10", 'T', 183, 77, 21, 13, "sec." },
    { "fOut", 'T', 164, 101, 15, 13, "0" }, { "StaticText11", 'T', 183, 101, 21, 13, "sec." },
    { "InBar", 'P', 206, 78, 82, 12, nullptr }, { "OutBar", 'P', 206, 102, 82, 14, nullptr },
    { "PitchCanvas", 'C', 247, 128, 41, 11, nullptr }, { "PitchVal", 'T', 172, 127, 27, 12, "+/-0" },
    { "currtext", 'T', 12, 23, 120, 12, "[Current song] Trim Start" },
    { "nexttext", 'T', 282, 23, 60, 12, "[Next song]" },
    { "FadeInBar", 'S', 65, 77, 92, 15, nullptr }, { "xfadeBar", 'S', 65, 53, 59, 15, nullptr },
    { "FadeOutBar", 'S', 65, 102, 92, 14, nullptr }, { "PitchBar", 'S', 65, 127, 59, 15, nullptr },
    { "Visualizer", 'C', 13, 7, 328, 11, nullptr }, { "BassSlider", 'S', 206, 163, 80, 14, nullptr },
    { "TrebleSlider", 'S', 206, 187, 80, 16, nullptr }, { "Line1", 'L', 298, 41, 298, 250, nullptr },
    { "Line3", 'L', -3, 40, 357, 40, nullptr }, { "Line4", 'L', -2, 150, 298, 150, nullptr },
    { "Line5", 'L', 299, 109, 364, 109, nullptr }, { "VolBar", 'S', 65, 187, 80, 16, nullptr },
    { "BalanceSlider", 'S', 65, 163, 80, 14, nullptr }, { "ScrollPitch", 'B', 155, 305, 40, 11, nullptr },
    { "StepPitch", 'B', 105, 305, 40, 11, nullptr }, { "Border1", 'L', 12, 6, 342, 6, nullptr },
    { "Border2", 'L', 12, 19, 342, 19, nullptr }, { "Border3", 'L', 12, 6, 12, 19, nullptr },
    { "E1", 'T', 314, 117, 7, 13, "1" }, { "LR1", 'T', 310, 196, 15, 13, "L R" },
    { "VULeft1", 'V', 309, 130, 8, 64, nullptr }, { "VURight1", 'V', 317, 130, 8, 64, nullptr },
    { "E2", 'T', 337, 117, 7, 13, "2" }, { "LR2", 'T', 333, 196, 15, 13, "L R" },
    { "VULeft2", 'V', 332, 130, 8, 64, nullptr }, { "VURight2", 'V', 340, 130, 8, 64, nullptr },
    { "CenterButton", 'U', 314, 50, 30, 10, nullptr }, { "Apply2AllButton", 'U', 314, 79, 30, 10, nullptr },
    { "reverttext", 'T', 314, 61, 31, 13, "Revert" }, { "applytext", 'T', 313, 90, 31, 13, "Set All" },
    { "xfine", 'B', 53, 305, 40, 11, nullptr }, { "endtext", 'T', 199, 23, 16, 12, "End" },
    { "te", 'T', 219, 24, 49, 12, "00:00:00" }, { "tsbox", 'R', 133, 24, 47, 11, nullptr },
    { "ts", 'T', 136, 24, 47, 12, "00:00:00" }, { "tsbutt", 'U', 181, 24, 11, 11, nullptr },
    { "tebutt", 'U', 264, 24, 11, 11, nullptr }, { "sprect1", 'R', 207, 124, 16, 16, nullptr },
    { "sptext1", 'T', 209, 126, 11, 13, "\u2013" }, { "sprect2", 'R', 222, 124, 16, 16, nullptr },
    { "sptext2", 'T', 224, 126, 11, 13, "+" }, { "pbrect1", 'R', 129, 124, 16, 16, nullptr },
    { "pbtext1", 'T', 131, 126, 11, 13, "\u2013" }, { "pbrect2", 'R', 144, 124, 16, 16, nullptr },
    { "pbtext2", 'T', 146, 126, 11, 13, "+" }, { "olrect1", 'R', 129, 51, 16, 16, nullptr },
    { "oltext1", 'T', 131, 53, 11, 13, "\u2013" }, { "olrect2", 'R', 144, 51, 16, 16, nullptr },
    { "oltext2", 'T', 146, 53, 11, 13, "+" },
};

// Minimum, maximum, value, line step, page step, enabled.
struct Range {
    // Looked up by name, so the order of these rows is free.
    const char* name;
    int minimum, maximum, value, line, page;
    bool enabled;
};

// xfadeBar and xfine count hundredths of a second, from a pause of 4 s (-400) to an overlap of 19
// s (1900). xfadeBar moves in whole seconds and xfine in quarters. The pitch controls count
// hundredths of the normal rate, so 100 is unchanged speed and 800 is eight times as fast.
const Range kRanges[] = {
    { "xfadeBar", -400, 1900, 0, 100, 100, true }, { "FadeInBar", 0, 19, 0, 1, 1, true },
    { "FadeOutBar", 0, 19, 0, 1, 1, true }, { "PitchBar", 0, 800, 100, 1, 1, true },
    { "BalanceSlider", -128, 128, 0, 16, 16, true }, { "VolBar", 0, 200, 100, 1, 1, true },
    { "BassSlider", -256, 256, 0, 64, 64, true }, { "TrebleSlider", -256, 256, 0, 64, 64, true },
    { "xfine", -400, 1900, 0, 25, 25, false }, { "StepPitch", 0, 800, 100, 1, 10, false },
    { "ScrollPitch", 0, 800, 100, 1, 10, true },
};

// The order of the questions matters: dynamic_cast also succeeds for a base class, so a special
// kind such as VUCanvas has to be asked for before a more general one such as Canvas.
char KindOf(Control* control)
{
    if (dynamic_cast<LineControl*>(control))
        return 'L';
    if (dynamic_cast<VUCanvas*>(control))
        return 'V';
    if (dynamic_cast<Canvas*>(control))
        return 'C';
    if (dynamic_cast<RectangleControl*>(control))
        return 'R';
    if (dynamic_cast<StaticText*>(control))
        return 'T';
    if (dynamic_cast<Slider*>(control))
        return 'S';
    if (dynamic_cast<ScrollBar*>(control))
        return 'B';
    if (dynamic_cast<ProgressBar*>(control))
        return 'P';
    if (dynamic_cast<BevelButton*>(control))
        return 'U';
    // No row of the table uses this letter, so a control of an unknown kind fails the comparison.
    return '?';
}

using XfadeWinLayout = MixerTest;

TEST_F(XfadeWinLayout, ControlsInCreationOrderWithTheirDesignValues)
{
    // Built directly and not through TheXfadeWin, so nothing done on opening has touched the
    // design values yet. The lamp, for instance, still has its bright green here and is dark in an
    // opened mixer.
    XfadeWin mixer; // built, not opened
    EXPECT_EQ(mixer.Title(), QStringLiteral("< no track selected >"));
    EXPECT_EQ(mixer.Width(), 359);
    EXPECT_EQ(mixer.Height(), 215);
    EXPECT_FALSE(mixer.Resizable());
    EXPECT_EQ(mixer.BackColor(), QColor(127, 127, 127));

    const auto& controls = mixer.Controls();
    // Must stop the test on a difference, because the loop uses one index for both lists and would
    // run past the end of the table.
    ASSERT_EQ(controls.size(), std::size(kLayout));
    for (size_t i = 0; i < controls.size(); ++i) {
        const Designed& d = kLayout[i];
        Control* c = controls[i];
        SCOPED_TRACE(d.name);
        EXPECT_EQ(c->Name(), QString::fromLatin1(d.name));
        EXPECT_EQ(KindOf(c), d.kind);
        if (auto* line = dynamic_cast<LineControl*>(c)) {
            // The rectangles only serve to compare both end points at once. QRect keeps the two
            // corners as given, so flat and upright lines compare exactly.
            EXPECT_EQ(QRect(QPoint(line->X1(), line->Y1()), QPoint(line->X2(), line->Y2())),
                QRect(QPoint(d.a, d.b), QPoint(d.c, d.d)));
        } else {
            EXPECT_EQ(c->Bounds(), QRect(d.a, d.b, d.c, d.d));
        }
        if (d.text) {
            // The cast relies on the table, where only rows of kind T have a text.
            EXPECT_EQ(static_cast<StaticText*>(c)->Text(), QString::fromUtf8(d.text));
        }
    }
    for (const Range& r : kRanges) {
        SCOPED_TRACE(r.name);
        // Sliders and scroll bars are both reached through RangeControl, so one loop can check
        // them all.
        auto* range = dynamic_cast<RangeControl*>(mixer.ControlNamed(QString::fromLatin1(r.name)));
        ASSERT_TRUE(range);
        EXPECT_EQ(range->Minimum(), r.minimum);
        EXPECT_EQ(range->Maximum(), r.maximum);
        EXPECT_EQ(range->Value(), r.value);
        EXPECT_EQ(range->LineStep(), r.line);
        EXPECT_EQ(range->PageStep(), r.page);
        EXPECT_EQ(range->Enabled(), r.enabled);
    }
    EXPECT_FALSE(mixer.tsbutt->Visible());
    EXPECT_FALSE(mixer.tebutt->Visible());
    EXPECT_FALSE(mixer.CenterButton->Enabled());
    EXPECT_FALSE(mixer.Apply2AllButton->Enabled());
    EXPECT_EQ(mixer.Rectangle1->FillColor(), QColor(0, 0xD8, 0));
    // The enclosers form a chain: Mixtext lies in Rectangle1, which lies in Rectangle2.
    EXPECT_EQ(mixer.Rectangle1->Encloser(), mixer.Rectangle2);
    EXPECT_EQ(mixer.Mixtext->Encloser(), mixer.Rectangle1);
    // outtext starts at x 12, one pixel left of outrect at 13, so that rectangle does not contain
    // it. speedtext, from 16 to 57, does lie within speedrect, from 13 to 60.
    EXPECT_EQ(mixer.outtext->Encloser(), nullptr);
    EXPECT_EQ(mixer.speedtext->Encloser(), mixer.speedrect);
    EXPECT_EQ(mixer.Mixtext->TextColor(), QColor(0, 0x72, 0));
    EXPECT_EQ(mixer.Timer1->Mode(), Timer::ModeOff);
    EXPECT_EQ(mixer.Timer2->Mode(), Timer::ModeOff);
    EXPECT_EQ(mixer.MemPitch, 0);
    EXPECT_EQ(mixer.PitchCanvas->Backdrop(), Builtin::wheel0());
}

TEST_F(XfadeWinLayout, OpeningAndClosingSetTheFlagMenuHelpLampAndMeters)
{
    AddTone(440.0, 2);
    XfadeWin* mixer = Open();
    EXPECT_TRUE(Globals::xWinUp);
    EXPECT_EQ(TheXfadeWin.Get(), mixer); // the open window, nothing new
    // The playlist has an entry, but no row is selected, so the title is the general one.
    EXPECT_EQ(mixer->Title(), QStringLiteral(" ORVEL Audio TrackMixer "));
    EXPECT_EQ(WindowsMix().Text(), QStringLiteral("Close Trackmixer"));
    EXPECT_EQ(Globals::HelpText, QStringLiteral("Trackmixer opened..."));
    EXPECT_EQ(mixer->Rectangle1->FillColor(), QColor(0, 75, 0));
    EXPECT_EQ(mixer->volrect->TopLeftColor(), QColor(153, 153, 153));
    EXPECT_TRUE(mixer->VULeft2->PeakHold());
    EXPECT_EQ(MeterPanels::MixerMeters().VURight1, mixer->VURight1);

    mixer->Close();
    // The closed window is deleted here, so `mixer` must not be used below this line.
    Window::DeleteClosedWindows();
    EXPECT_FALSE(Globals::xWinUp);
    EXPECT_FALSE(TheXfadeWin.IsOpen());
    EXPECT_EQ(WindowsMix().Text(), QStringLiteral("Open Trackmixer"));
    // Trimmed, so that only the words count and not the spaces around them.
    EXPECT_EQ(Globals::HelpText.trimmed(), QStringLiteral("Trackmixer closed..."));
    // The meters are plain pointers into the window, so they have to be cleared on closing or they
    // would point at deleted controls.
    EXPECT_EQ(MeterPanels::MixerMeters().VURight1, nullptr);

    // A new window starts again from its design values.
    Select(0);
    // The row was selected before the window existed, so the title shows that opening reads the
    // current selection and does not wait for the next change.
    XfadeWin* again = Open();
    EXPECT_EQ(again->MemPitch, 0);
    EXPECT_EQ(again->Title(), QStringLiteral(" Tone 1 "));
}

TEST_F(XfadeWinLayout, SkinColoursInvertTheTrimReadOutsAndLeaveTheLampAndFrame)
{
    // Set before Open, because the window takes its colours over when it opens.
    Globals::ShadowMix = QColor(10, 20, 30);
    Globals::TextMix = QColor(200, 210, 220);
    Globals::HelpMix = QColor(90, 0, 90);
    XfadeWin* mixer = Open();
    EXPECT_EQ(mixer->BackColor(), Globals::ShadowMix);
    // The trim read-outs swap the two colours: their text takes the background colour and their
    // boxes the text colour, while the other captions keep the text colour on the background.
    EXPECT_EQ(mixer->ts->TextColor(), Globals::ShadowMix);
    EXPECT_EQ(mixer->tsbox->FillColor(), Globals::TextMix);
    EXPECT_EQ(mixer->tebox->FillColor(), Globals::TextMix);
    EXPECT_EQ(mixer->applytext->TextColor(), Globals::TextMix);
    EXPECT_EQ(mixer->oltext2->TextColor(), Globals::TextMix);
    EXPECT_EQ(mixer->Trebrect->FillColor(), Globals::ShadowMix);
    EXPECT_EQ(mixer->Line4->BorderColor(), Globals::HelpMix);
    EXPECT_EQ(mixer->Border3->BorderColor(), Globals::HelpMix);
    // The lamp's caption keeps its design green whatever the skin says.
    EXPECT_EQ(mixer->Mixtext->TextColor(), QColor(0, 0x72, 0));
    // Applying the colours a second time must not shift the frame: its lines still have to sit at
    // their design coordinates.
    mixer->XWinApplyColors();
    EXPECT_EQ(mixer->Border1->Y1(), 6);
    EXPECT_EQ(mixer->Border4->X2(), 342);
}

TEST_F(XfadeWinLayout, ASkinLoadedWhileOpenRecoloursTheMixer)
{
    XfadeWin* mixer = Open();
    // Black is the colour before a skin is loaded. Without this check the test could pass on a
    // mixer that had the skin's colours from the start.
    ASSERT_EQ(mixer->BackColor(), QColor(0, 0, 0));
    Globals::CurrentSkin = QString::fromLatin1(Globals::kBuiltinSkinName);
    // The test calls nothing on the mixer itself, so LoadSkin has to reach the open window on its
    // own.
    Globals::LoadSkin();
    EXPECT_EQ(mixer->BackColor(), QColor(40, 43, 47)); // the built-in skin's mixer colours
    EXPECT_EQ(mixer->currtext->TextColor(), QColor(150, 235, 165));
    EXPECT_EQ(mixer->Line1->BorderColor(), QColor(92, 100, 108));
}

TEST_F(XfadeWinLayout, OlderSystemsMoveTheTrimReadOuts)
{
    // Cleared between SetUp, which sets it, and Open, where the window reads it. Both read-outs
    // then sit one pixel further left and higher, ts at 135, 23 instead of 136, 24, and xfine is
    // 21 wide instead of 40.
    Globals::OSX = false;
    XfadeWin* mixer = Open();
    EXPECT_EQ(mixer->ts->Bounds().topLeft(), QPoint(135, 23));
    EXPECT_EQ(mixer->te->Bounds().topLeft(), QPoint(218, 23));
    EXPECT_EQ(mixer->xfine->Width(), 21);
}

// The timeline strip composed the way VisualizerUpdate places its pictures.
QImage ExpectedStrip(int n, int m, int d, int k, bool last)
{
    // The parameters are the entry's fade-in n and fade-out m, the overlap d in seconds (negative
    // for a pause) and the next entry's fade-in k. Later pictures cover earlier ones, so the order
    // of the calls is part of the expected result.
    Picture strip(328, 11);
    Graphics& g = strip.Graphics();
    g.DrawPicture(*Builtin::xback(), 0, 0);
    g.DrawPicture(*Builtin::full(), 76, 0);
    g.DrawPicture(n == 0 ? *Builtin::full() : *Builtin::in(n), 0, 0);
    // A fade-out picture starts one pixel further left than the plain block it replaces.
    g.DrawPicture(m == 0 ? *Builtin::full() : *Builtin::out(m), m == 0 ? 152 : 151, 0);
    // Each second of overlap pulls the next song 4 pixels to the left: 19 s puts it at 229 - 76 =
    // 153, and a pause of one second pushes it to 233. The last entry has no next one, so k is
    // ignored there.
    g.DrawPicture(last || k == 0 ? *Builtin::full() : *Builtin::in(k), 229 - 4 * d, 0);
    g.DrawPicture(*Builtin::full(), 305 - 4 * d, 0);
    // Drawn at a fixed place, so the end of the strip stays covered when an overlap has pulled the
    // block before it to the left.
    g.DrawPicture(*Builtin::full(), 305, 0);
    return strip.Image();
}

TEST_F(XfadeWinLayout, TimelineShowsFadesOverlapOrPauseAndTheNextFadeIn)
{
    EntryValues first;
    first.fadeIn = 3;
    first.fadeOut = 1;
    // The longest overlap the slider allows, so the next song is shifted as far as it can go.
    first.xfade = 19.0;
    AddTone(440.0, 2, first);
    EntryValues second;
    second.fadeIn = 5;
    // One step of the fine control, the smallest pause it can set.
    second.xfade = -0.25;
    AddTone(440.0, 2, second);
    XfadeWin* mixer = Open();
    // The expected strips dereference these pictures, so a missing one has to stop the test here.
    ASSERT_TRUE(Builtin::xback() && Builtin::full() && Builtin::in(3));

    // No row: the background only.
    mixer->ContentImage();
    Picture back(328, 11);
    back.Graphics().DrawPicture(*Builtin::xback(), 0, 0);
    EXPECT_EQ(mixer->Visualizer->Image()->Image(), back.Image());

    Select(0);
    // The 5 is the second entry's fade-in, so the strip of one row also depends on the row after
    // it.
    EXPECT_EQ(mixer->Visualizer->Image()->Image(), ExpectedStrip(3, 1, 19, 5, false));
    Select(1); // a pause of a quarter second is drawn as one second; the last row has no next
    EXPECT_EQ(mixer->Visualizer->Image()->Image(), ExpectedStrip(5, 0, -1, 0, true));
}

} // namespace
