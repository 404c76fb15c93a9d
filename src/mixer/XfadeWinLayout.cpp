// The mixer window's controls: one table in creation order (later controls lie above earlier
// ones), then the attributes of each kind, then the handlers.
#include "mixer/XfadeWin.h"

#include "app/BuiltinResources.h"
#include "display/VUCanvas.h"
#include "framework/BevelButton.h"
#include "framework/Canvas.h"
#include "framework/LineControl.h"
#include "framework/ProgressBar.h"
#include "framework/RectangleControl.h"
#include "framework/ScrollBar.h"
#include "framework/Slider.h"
#include "framework/StaticText.h"
#include "framework/Timer.h"

#include <map>

namespace {

// Builds the mixer window from tables: one lists every control and timer with its place, the
// others give texts, colours, ranges and line widths. CreateControls makes the objects and names
// them, and the attribute tables then find their controls by that name. After that the controls
// are bound to the class members, whose names must equal the control names. Settings made through
// members, and finally the handlers, depend on this binding, so the steps cannot be reordered.
// Layout sets up the window frame itself and touches no control.
enum class Kind { Rect, Text, Slider, Scroll, Progress, Canvas, Bevel, Line, VU, Timer };

// Left, top, width, height; for lines the two end points.
struct Entry {
    // Chooses the class that CreateControls constructs, which must be the class of the member
    // bearing the same name, or the binding yields null.
    Kind kind;
    // The key for everything that follows: attribute rows, enclosers and member binding all find
    // the control by this exact spelling.
    const char* name;
    int a, b, c, d;
    // Name of the control this one lies in, or null for none. It has to stand in an earlier row,
    // as speedrect does before speedtext.
    const char* encloser = nullptr;
};

// Every control and timer, in creation order.
const Entry kControls[] = {
    { Kind::Rect, "tebox", 216, 24, 47, 11 },
    { Kind::Rect, "speedrect", 13, 125, 47, 16 },
    { Kind::Text, "speedtext", 16, 127, 41, 13, "speedrect" },
    { Kind::Rect, "outrect", 13, 100, 47, 16 },
    { Kind::Rect, "Trebrect", 155, 185, 47, 16 },
    { Kind::Text, "trebletext", 159, 187, 38, 13, "Trebrect" },
    { Kind::Rect, "Bassrect", 155, 161, 47, 16 },
    { Kind::Text, "basstext", 160, 163, 38, 13, "Bassrect" },
    { Kind::Rect, "Balrect", 13, 161, 47, 16 },
    { Kind::Text, "baltext", 16, 163, 42, 13, "Balrect" },
    { Kind::Rect, "volrect", 13, 185, 47, 16 },
    { Kind::Text, "voltext", 19, 187, 32, 13, "volrect" },
    { Kind::Rect, "inrect", 13, 76, 47, 16 },
    { Kind::Text, "intext", 19, 78, 34, 13, "inrect" },
    { Kind::Rect, "Overrect", 13, 52, 47, 16 },
    { Kind::Text, "overtext", 18, 54, 35, 13, "Overrect" },
    { Kind::Rect, "Rectangle2", 206, 50, 81, 17 },
    { Kind::Rect, "Rectangle1", 207, 51, 79, 15, "Rectangle2" },
    { Kind::Text, "Mixtext", 208, 53, 78, 10, "Rectangle1" },
    { Kind::Text, "sec", 164, 53, 37, 13 },
    { Kind::Timer, "Timer1", 0, 0, 0, 0 },
    { Kind::Line, "Border4", 342, 6, 342, 19 },
    { Kind::Text, "fIn", 164, 77, 15, 13 },
    { Kind::Text, "outtext", 12, 102, 48, 13 },
    { Kind::Text, "StaticText10", 183, 77, 21, 13 },
    { Kind::Text, "fOut", 164, 101, 15, 13 },
    { Kind::Text, "StaticText11", 183, 101, 21, 13 },
    { Kind::Progress, "InBar", 206, 78, 82, 12 },
    { Kind::Progress, "OutBar", 206, 102, 82, 14 },
    { Kind::Canvas, "PitchCanvas", 247, 128, 41, 11 },
    { Kind::Text, "PitchVal", 172, 127, 27, 12 },
    { Kind::Text, "currtext", 12, 23, 120, 12 },
    { Kind::Text, "nexttext", 282, 23, 60, 12 },
    { Kind::Slider, "FadeInBar", 65, 77, 92, 15 },
    { Kind::Slider, "xfadeBar", 65, 53, 59, 15 },
    { Kind::Slider, "FadeOutBar", 65, 102, 92, 14 },
    { Kind::Slider, "PitchBar", 65, 127, 59, 15 },
    { Kind::Canvas, "Visualizer", 13, 7, 328, 11 },
    { Kind::Timer, "Timer2", 0, 0, 0, 0 },
    { Kind::Slider, "BassSlider", 206, 163, 80, 14 },
    { Kind::Slider, "TrebleSlider", 206, 187, 80, 16 },
    { Kind::Line, "Line1", 298, 41, 298, 250 },
    { Kind::Line, "Line3", -3, 40, 357, 40 },
    { Kind::Line, "Line4", -2, 150, 298, 150 },
    { Kind::Line, "Line5", 299, 109, 364, 109 },
    { Kind::Slider, "VolBar", 65, 187, 80, 16 },
    { Kind::Slider, "BalanceSlider", 65, 163, 80, 14 },
    { Kind::Scroll, "ScrollPitch", 155, 305, 40, 11 },
    { Kind::Scroll, "StepPitch", 105, 305, 40, 11 },
    { Kind::Line, "Border1", 12, 6, 342, 6 },
    { Kind::Line, "Border2", 12, 19, 342, 19 },
    { Kind::Line, "Border3", 12, 6, 12, 19 },
    { Kind::Text, "E1", 314, 117, 7, 13 },
    { Kind::Text, "LR1", 310, 196, 15, 13 },
    { Kind::VU, "VULeft1", 309, 130, 8, 64 },
    { Kind::VU, "VURight1", 317, 130, 8, 64 },
    { Kind::Text, "E2", 337, 117, 7, 13 },
    { Kind::Text, "LR2", 333, 196, 15, 13 },
    { Kind::VU, "VULeft2", 332, 130, 8, 64 },
    { Kind::VU, "VURight2", 340, 130, 8, 64 },
    { Kind::Bevel, "CenterButton", 314, 50, 30, 10 },
    { Kind::Bevel, "Apply2AllButton", 314, 79, 30, 10 },
    { Kind::Text, "reverttext", 314, 61, 31, 13 },
    { Kind::Text, "applytext", 313, 90, 31, 13 },
    { Kind::Scroll, "xfine", 53, 305, 40, 11 },
    { Kind::Text, "endtext", 199, 23, 16, 12 },
    { Kind::Text, "te", 219, 24, 49, 12 },
    { Kind::Rect, "tsbox", 133, 24, 47, 11 },
    { Kind::Text, "ts", 136, 24, 47, 12 },
    { Kind::Bevel, "tsbutt", 181, 24, 11, 11 },
    { Kind::Bevel, "tebutt", 264, 24, 11, 11 },
    { Kind::Rect, "sprect1", 207, 124, 16, 16 },
    { Kind::Text, "sptext1", 209, 126, 11, 13, "sprect1" },
    { Kind::Rect, "sprect2", 222, 124, 16, 16 },
    { Kind::Text, "sptext2", 224, 126, 11, 13, "sprect2" },
    { Kind::Rect, "pbrect1", 129, 124, 16, 16 },
    { Kind::Text, "pbtext1", 131, 126, 11, 13, "pbrect1" },
    { Kind::Rect, "pbrect2", 144, 124, 16, 16 },
    { Kind::Text, "pbtext2", 146, 126, 11, 13, "pbrect2" },
    { Kind::Rect, "olrect1", 129, 51, 16, 16 },
    { Kind::Text, "oltext1", 131, 53, 11, 13, "olrect1" },
    { Kind::Rect, "olrect2", 144, 51, 16, 16 },
    { Kind::Text, "oltext2", 146, 53, 11, 13, "olrect2" },
};

// These colours have no alpha byte. That is harmless, because QColor::fromRgb ignores alpha and
// gives an opaque colour.
constexpr QRgb kValueText = 0xDDDDDD;
constexpr QRgb kCaption = 0xB2B2B2;
constexpr QRgb kLabelText = 0xE5E5E5;
constexpr QRgb kSoundText = 0xD8FFFF;
// Serves as the minus sign on the three decreasing step spots. It must stay defined above
// `kTexts`, which copies it during static initialisation, and that runs in order of definition
// within a source file.
const QString kEnDash = QString(QChar(0x2013));

// The starting text and look of one StaticText. Font and size are not here, since CreateControls
// gives all texts the same ones when it makes them.
struct TextSpec {
    const char* name;
    QString text;
    int align;
    QRgb colour;
};

// Row order has no effect here, unlike in `kControls`, because each row is looked up by name. A
// new text needs a row in both tables, or it stays empty with default alignment and colour.
const TextSpec kTexts[] = {
    { "speedtext", QStringLiteral("p/b Rate"), StaticText::AlignCenter, kLabelText },
    { "trebletext", QStringLiteral("Treble"), StaticText::AlignCenter, kSoundText },
    { "basstext", QStringLiteral("Bass"), StaticText::AlignCenter, kSoundText },
    { "baltext", QStringLiteral("Balance"), StaticText::AlignCenter, kSoundText },
    { "voltext", QStringLiteral("Volume"), StaticText::AlignCenter, kSoundText },
    { "intext", QStringLiteral("Fade-In"), StaticText::AlignCenter, kLabelText },
    { "overtext", QStringLiteral("Overlap"), StaticText::AlignCenter, kLabelText },
    { "outtext", QStringLiteral("Fade-Out"), StaticText::AlignCenter, kLabelText },
    { "Mixtext", QStringLiteral("MIXING"), StaticText::AlignCenter, 0x007200 },
    { "sec", QString(QChar(0x00A0)) + QStringLiteral("0.00"), StaticText::AlignRight, kValueText },
    { "fIn", QStringLiteral("0"), StaticText::AlignRight, kValueText },
    { "StaticText10", QStringLiteral("sec."), StaticText::AlignLeft, kValueText },
    { "fOut", QStringLiteral("0"), StaticText::AlignRight, kValueText },
    { "StaticText11", QStringLiteral("sec."), StaticText::AlignLeft, kValueText },
    { "PitchVal", QStringLiteral("+/-0"), StaticText::AlignRight, kValueText },
    { "currtext", QStringLiteral("[Current song] Trim Start"), StaticText::AlignLeft, kCaption },
    { "nexttext", QStringLiteral("[Next song]"), StaticText::AlignLeft, kCaption },
    { "E1", QStringLiteral("1"), StaticText::AlignLeft, kValueText },
    { "LR1", QStringLiteral("L R"), StaticText::AlignCenter, kValueText },
    { "E2", QStringLiteral("2"), StaticText::AlignLeft, kValueText },
    { "LR2", QStringLiteral("L R"), StaticText::AlignCenter, kValueText },
    { "reverttext", QStringLiteral("Revert"), StaticText::AlignLeft, kValueText },
    { "applytext", QStringLiteral("Set All"), StaticText::AlignCenter, kValueText },
    { "endtext", QStringLiteral("End"), StaticText::AlignLeft, kCaption },
    { "te", QStringLiteral("00:00:00"), StaticText::AlignLeft, kValueText },
    { "ts", QStringLiteral("00:00:00"), StaticText::AlignLeft, kValueText },
    { "sptext1", kEnDash, StaticText::AlignCenter, kSoundText },
    { "sptext2", QStringLiteral("+"), StaticText::AlignCenter, kSoundText },
    { "pbtext1", kEnDash, StaticText::AlignCenter, kSoundText },
    { "pbtext2", QStringLiteral("+"), StaticText::AlignCenter, kSoundText },
    { "oltext1", kEnDash, StaticText::AlignCenter, kSoundText },
    { "oltext2", QStringLiteral("+"), StaticText::AlignCenter, kSoundText },
};

// Fill and bevel of one rectangle. A top left edge lighter than the bottom right one looks raised,
// the reverse looks sunken.
struct RectSpec {
    const char* name;
    QRgb fill;
    int border;
    QRgb topLeft;
    QRgb bottomRight;
};

// The label and step rectangles start out raised and keep that look until the first hover changes
// their edge colours. Rectangle2 is sunken, and Rectangle1 lies inside it with a margin of one
// pixel on every side: 207 to 286 across within 206 to 287.
const RectSpec kRects[] = {
    { "tebox", 0xFFFFFF, 0, 0x000000, 0x000000 },
    { "tsbox", 0xFFFFFF, 0, 0x000000, 0x000000 },
    { "Rectangle2", 0xFFFFFF, 1, 0xB2B2B2, 0xFFFFFF },
    { "Rectangle1", 0x00D800, 1, 0x000000, 0x000000 },
    { "Overrect", 0x999999, 2, 0xBFBFBF, 0x3F3F3F },
    { "inrect", 0x999999, 2, 0xBFBFBF, 0x3F3F3F },
    { "outrect", 0x999999, 2, 0xBFBFBF, 0x3F3F3F },
    { "speedrect", 0x999999, 2, 0xBFBFBF, 0x3F3F3F },
    { "Balrect", 0x8C8CA5, 2, 0xA5A5BF, 0x595959 },
    { "volrect", 0x8C8CA5, 2, 0xA5A5BF, 0x595959 },
    { "Bassrect", 0x8C8CA5, 2, 0xA5A5BF, 0x595959 },
    { "Trebrect", 0x8C8CA5, 2, 0xA5A5BF, 0x595959 },
    { "olrect1", 0x8C8CA5, 1, 0xA5A5BF, 0x595959 },
    { "olrect2", 0x8C8CA5, 1, 0xA5A5BF, 0x595959 },
    { "pbrect1", 0x8C8CA5, 1, 0xA5A5BF, 0x595959 },
    { "pbrect2", 0x8C8CA5, 1, 0xA5A5BF, 0x595959 },
    { "sprect1", 0x8C8CA5, 1, 0xA5A5BF, 0x595959 },
    { "sprect2", 0x8C8CA5, 1, 0xA5A5BF, 0x595959 },
};

// Settings for sliders and scroll bars alike; both are reached through their common base
// RangeControl.
struct RangeSpec {
    const char* name;
    // The starting value has to lie between the two limits. The line and page steps are in the
    // same units as the value.
    int minimum, maximum, value, lineStep, pageStep;
    bool live, enabled;
};

// The starting values are also the defaults that HotSpotPress restores: 100 for rate and volume, 0
// for the rest. The limits 800 and 1900 are repeated as numbers in the hot spot code, so a changed
// range must be changed there too. `xfine` covers the range of `xfadeBar` in steps of 25 instead
// of 100, which gives four fine steps to each coarse one.
const RangeSpec kRanges[] = {
    { "xfadeBar", -400, 1900, 0, 100, 100, true, true },
    { "FadeInBar", 0, 19, 0, 1, 1, true, true },
    { "FadeOutBar", 0, 19, 0, 1, 1, true, true },
    { "PitchBar", 0, 800, 100, 1, 1, true, true },
    { "BalanceSlider", -128, 128, 0, 16, 16, true, true },
    { "VolBar", 0, 200, 100, 1, 1, true, true },
    { "BassSlider", -256, 256, 0, 64, 64, true, true },
    { "TrebleSlider", -256, 256, 0, 64, 64, true, true },
    { "xfine", -400, 1900, 0, 25, 25, true, false },
    { "StepPitch", 0, 800, 100, 1, 10, false, false },
    { "ScrollPitch", 0, 800, 100, 1, 10, false, true },
};

// Only width and colour are given here; the end points come from the line's row in `kControls`.
struct LineSpec {
    const char* name;
    int width;
    QRgb colour;
};

// The four Border lines form a frame from (12, 6) to (342, 19) around the Visualizer, which covers
// 13 to 341 across and 7 to 18 down. Moving or resizing that canvas means moving these lines as
// well.
const LineSpec kLines[] = {
    { "Border1", 2, 0x000000 }, { "Border2", 2, 0x000000 }, { "Border3", 2, 0x000000 },
    { "Border4", 2, 0x000000 }, { "Line1", 1, 0xA5A5BF }, { "Line3", 1, 0xA5A5BF },
    { "Line4", 1, 0xA5A5BF }, { "Line5", 1, 0xA5A5BF },
};

// Gives null both for an unknown name and for a control of another class. The loops in
// CreateControls use the result untested, so every attribute row must name a control that exists
// and has the fitting kind.
template <typename T>
T* As(const XfadeWin& w, const char* name)
{
    return dynamic_cast<T*>(w.ControlNamed(QString::fromLatin1(name)));
}

} // namespace

// Sets the window's frame and background. The fixed size matters to the control table: the three
// scroll bars sit at top 305, below the content height of 215, where they hold values without
// being seen.
void XfadeWin::Layout()
{
    SetTitle(QStringLiteral("< no track selected >"));
    SetBounds(1, 335, kWidth, kHeight);
    // A window that could grow would bring those scroll bars into view, along with the end of
    // Line1, which runs down to 250.
    SetResizable(false);
    SetBackColor(QColor(0x7F, 0x7F, 0x7F));
    SetHasBackColor(true);
}

// Runs the tables in a fixed order: create and name, set attributes, bind members, make the
// settings that need members, wire the handlers.
void XfadeWin::CreateControls()
{
    // Holds the controls made so far, and is needed only to find enclosers during this loop.
    std::map<QString, Control*> made;
    for (const Entry& e : kControls) {
        const QString name = QString::fromLatin1(e.name);
        // `at` throws std::out_of_range when the encloser is misspelt or comes later in the table,
        // so a wrong row shows up as soon as the window is built.
        Control* encloser = e.encloser ? made.at(QString::fromLatin1(e.encloser)) : nullptr;
        Control* control = nullptr;
        switch (e.kind) {
        case Kind::Rect: control = new RectangleControl(this, e.a, e.b, e.c, e.d, encloser); break;
        case Kind::Text: {
            auto* text = new StaticText(this, e.a, e.b, e.c, e.d, QString(), encloser);
            // The common font and size for every text; Mixtext replaces both further down.
            text->SetTextFont(QStringLiteral("Geneva"));
            text->SetTextSize(9);
            text->SetShrinkLimit(2); // the bundled font runs wider than the one laid out for
            control = text;
            break;
        }
        case Kind::Slider: control = new Slider(this, e.a, e.b, e.c, e.d, encloser); break;
        case Kind::Scroll: control = new ScrollBar(this, e.a, e.b, e.c, e.d, encloser); break;
        case Kind::Progress: control = new ProgressBar(this, e.a, e.b, e.c, e.d, encloser); break;
        case Kind::Canvas: {
            auto* canvas = new Canvas(this, e.a, e.b, e.c, e.d, encloser);
            // Only the wheel canvas starts with a picture; the Visualizer gets none here.
            if (name == QLatin1String("PitchCanvas"))
                canvas->SetBackdrop(Builtin::wheel0());
            control = canvas;
            break;
        }
        case Kind::Bevel: control = new BevelButton(this, e.a, e.b, e.c, e.d, QString(), encloser); break;
        case Kind::Line: control = new LineControl(this, e.a, e.b, e.c, e.d, encloser); break;
        case Kind::VU: control = new VUCanvas(this, e.a, e.b, e.c, e.d, encloser); break;
        case Kind::Timer: {
            // A timer is no Control: it has no place in the window, its four numbers are unused,
            // and the window owns it through a unique_ptr member.
            auto timer = std::make_unique<::Timer>();
            timer->SetPeriod(name == QLatin1String("Timer1") ? 250 : 100);
            (name == QLatin1String("Timer1") ? Timer1 : Timer2) = std::move(timer);
            // Goes on with the next row of the table. Falling through to the naming below would
            // dereference `control`, which is still null for a timer.
            continue;
        }
        }
        // Without this name ControlNamed could not find the control, and both the attribute loops
        // and the member binding would get null.
        control->SetName(name);
        made[name] = control;
    }

    for (const TextSpec& s : kTexts) {
        // The members are still null at this point, so these loops have to go through the name.
        auto* text = As<StaticText>(*this, s.name);
        text->SetText(s.text);
        text->SetTextAlign(s.align);
        text->SetTextColor(QColor::fromRgb(s.colour));
    }
    for (const RectSpec& s : kRects) {
        auto* rect = As<RectangleControl>(*this, s.name);
        rect->SetFillColor(QColor::fromRgb(s.fill));
        rect->SetBorderWidth(s.border);
        rect->SetTopLeftColor(QColor::fromRgb(s.topLeft));
        rect->SetBottomRightColor(QColor::fromRgb(s.bottomRight));
    }
    for (const RangeSpec& s : kRanges) {
        auto* range = As<RangeControl>(*this, s.name);
        // The limits go in before the value, so that a starting value such as 100 already lies
        // within the control's own range when it is set.
        range->SetMinimum(s.minimum);
        range->SetMaximum(s.maximum);
        // No ValueChanged callback is wired yet, so setting the starting values does not run the
        // mixer's value handlers.
        range->SetValue(s.value);
        range->SetLineStep(s.lineStep);
        range->SetPageStep(s.pageStep);
        range->SetLiveScroll(s.live);
        range->SetEnabled(s.enabled);
    }
    for (const LineSpec& s : kLines) {
        auto* line = As<LineControl>(*this, s.name);
        line->SetBorderWidth(s.width);
        line->SetBorderColor(QColor::fromRgb(s.colour));
    }

    // Members by name.
    const auto bind = [this](auto member, const char* name) {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(this->*member)>>;
        // The class to cast to is taken from the member's own declaration, so a table row of a
        // different kind leaves the member null instead of pointing to the wrong type.
        this->*member = As<T>(*this, name);
    };
// Turns the member's name into the lookup string as well, so the two cannot drift apart here.
// Renaming a member still means renaming its rows in the tables above.
#define ORVEL_BIND(member) bind(&XfadeWin::member, #member)
    // Every control in `kControls` has its line in this list. A new one needs it too, because its
    // member stays null otherwise. The timers are absent, having been stored when they were made.
    ORVEL_BIND(tebox); ORVEL_BIND(speedrect); ORVEL_BIND(outrect); ORVEL_BIND(Trebrect);
    ORVEL_BIND(Bassrect); ORVEL_BIND(Balrect); ORVEL_BIND(volrect); ORVEL_BIND(inrect);
    ORVEL_BIND(Overrect); ORVEL_BIND(Rectangle2); ORVEL_BIND(Rectangle1); ORVEL_BIND(tsbox);
    ORVEL_BIND(sprect1); ORVEL_BIND(sprect2); ORVEL_BIND(pbrect1); ORVEL_BIND(pbrect2);
    ORVEL_BIND(olrect1); ORVEL_BIND(olrect2);
    ORVEL_BIND(speedtext); ORVEL_BIND(trebletext); ORVEL_BIND(basstext); ORVEL_BIND(baltext);
    ORVEL_BIND(voltext); ORVEL_BIND(intext); ORVEL_BIND(overtext); ORVEL_BIND(Mixtext);
    ORVEL_BIND(sec); ORVEL_BIND(fIn); ORVEL_BIND(outtext); ORVEL_BIND(StaticText10);
    ORVEL_BIND(fOut); ORVEL_BIND(StaticText11); ORVEL_BIND(PitchVal); ORVEL_BIND(currtext);
    ORVEL_BIND(nexttext); ORVEL_BIND(E1); ORVEL_BIND(LR1); ORVEL_BIND(E2); ORVEL_BIND(LR2);
    ORVEL_BIND(reverttext); ORVEL_BIND(applytext); ORVEL_BIND(endtext); ORVEL_BIND(te);
    ORVEL_BIND(ts); ORVEL_BIND(sptext1); ORVEL_BIND(sptext2); ORVEL_BIND(pbtext1);
    ORVEL_BIND(pbtext2); ORVEL_BIND(oltext1); ORVEL_BIND(oltext2);
    ORVEL_BIND(Border4); ORVEL_BIND(Line1); ORVEL_BIND(Line3); ORVEL_BIND(Line4); ORVEL_BIND(Line5);
    ORVEL_BIND(Border1); ORVEL_BIND(Border2); ORVEL_BIND(Border3);
    ORVEL_BIND(InBar); ORVEL_BIND(OutBar); ORVEL_BIND(PitchCanvas); ORVEL_BIND(Visualizer);
    ORVEL_BIND(FadeInBar); ORVEL_BIND(xfadeBar); ORVEL_BIND(FadeOutBar); ORVEL_BIND(PitchBar);
    ORVEL_BIND(BassSlider); ORVEL_BIND(TrebleSlider); ORVEL_BIND(VolBar); ORVEL_BIND(BalanceSlider);
    ORVEL_BIND(ScrollPitch); ORVEL_BIND(StepPitch); ORVEL_BIND(xfine);
    ORVEL_BIND(VULeft1); ORVEL_BIND(VURight1); ORVEL_BIND(VULeft2); ORVEL_BIND(VURight2);
    ORVEL_BIND(CenterButton); ORVEL_BIND(Apply2AllButton); ORVEL_BIND(tsbutt); ORVEL_BIND(tebutt);
#undef ORVEL_BIND

    // Has to come after the creation loop, which gave this text the common font at size 9.
    Mixtext->SetTextFont(QStringLiteral("verdana"));
    Mixtext->SetTextSize(12);
    Mixtext->SetBold(true);
    for (BevelButton* button : { tsbutt, tebutt }) {
        // The trim buttons start hidden, though their place in the window is already reserved by
        // the table.
        button->SetVisible(false);
        button->SetTextSize(10);
    }
    // These two buttons start disabled, whereas the sliders start enabled through their rows in
    // `kRanges`.
    CenterButton->SetEnabled(false);
    Apply2AllButton->SetEnabled(false);
    PitchCanvas->SetEraseBackground(true);
    // The timer passes itself to its action; the argument is ignored, as each timer has a handler
    // of its own.
    Timer1->Action = [this](::Timer&) { Timer1_Action(); };
    Timer2->Action = [this](::Timer&) { Timer2_Action(); };

    // Comes last because it dereferences the bound members. Wired before the range loop, the
    // callbacks would also have run for starting values, such as the 100 of VolBar.
    WireHandlers();
}

// Searches the window's controls one by one and returns the first match. The comparison is
// case-sensitive, so `ts` and `TS` would be different names. Timers are never found, since they
// are not controls.
Control* XfadeWin::ControlNamed(const QString& name) const
{
    for (Control* control : Controls()) {
        if (control->Name() == name)
            return control;
    }
    return nullptr;
}
