/*
 * Runs the floating movie controller: a strip with five buttons, a lamp, a time, a length and a
 * position slider. The buttons and the slider do not drive playback directly but leave a request
 * in Globals::newvpp, negative for a button and 0 or more for a position in seconds. ChangeSlider
 * marks slider changes made by the program, so that they are not taken for requests. Event_Open
 * fits the strip to the screen and loads the current song's values, and Event_Close hides the
 * mouse cursor again over a playing clip.
 */
#include "video/MovieControl.h"

#include "app/BuiltinResources.h"
#include "framework/BevelButton.h"
#include "framework/MoviePlayerControl.h"
#include "framework/Picture.h"
#include "framework/RectangleControl.h"
#include "framework/Screen.h"
#include "framework/Slider.h"
#include "framework/StaticText.h"
#include "framework/Timer.h"
#include "mainwindow/MainWin.h"
#include "state/Globals.h"
#include "state/TimeText.h"
#include "video/VideoWin.h"

namespace {

// The width the controls below are laid out for; the window is made as wide as the screen.
constexpr int kLayoutWidth = 566;

// The time text of the slider and the playback tick: "--:--:--" when it does not fit.
QString ShortTime(int seconds)
{
    const QString text = Globals::TimeCnv(seconds);
    return text.length() > 8 ? QStringLiteral("--:--:--") : text;
}

// CurrentSong counts from 0 and SongDuration from 1, so song 0 reads element 1. With -1, or past
// the end of the list, the length is 0.
int CurrentLength()
{
    const int n = Globals::CurrentSong + 1;
    return n >= 1 && n <= Globals::NrOfSongs ? Globals::SongDuration[n] : 0;
}

RectangleControl* Box(Window* window, int left, int top, int width, int height, const QColor& fill,
    int border, const QColor& topLeft, const QColor& bottomRight)
{
    auto* box = new RectangleControl(window, left, top, width, height);
    box->SetFilled(true);
    box->SetFillColor(fill);
    box->SetBorderWidth(border);
    box->SetTopLeftColor(topLeft);
    box->SetBottomRightColor(bottomRight);
    return box;
}

StaticText* Label(Window* window, int left, int top, int width, int height, const QString& text,
    const QString& font, int size, bool bold, const QColor& colour, int align, Control* encloser)
{
    auto* label = new StaticText(window, left, top, width, height, text, encloser);
    label->SetTextFont(font);
    label->SetTextSize(size);
    label->SetBold(bold);
    label->SetTextColor(colour);
    label->SetTextAlign(align);
    return label;
}

} // namespace

// Lays the controls out for a width of 566. Event_Open later widens the window and calls
// FollowWidth to adjust them.
MovieControl::MovieControl()
    : Window(Frame::Floating)
{
    SetBounds(3, 3, kLayoutWidth, 25);
    SetTitle(QStringLiteral(" Movie-controller "));
    SetResizable(false);

    Rectangle3 = Box(this, -1, -1, 115, 31, QColor(51, 51, 51), 1, Qt::black, Qt::black);
    // Ties each button to its field, place, picture and handler. The rows follow the button
    // numbers, not the places: BevelButton5 at 47 stands between BevelButton2 at 27 and
    // BevelButton3 at 67.
    struct ButtonRow {
        BevelButton* MovieControl::*button;
        int left;
        Builtin::PicturePtr (*icon)();
        void (MovieControl::*action)();
    };
    static const ButtonRow buttons[] = {
        { &MovieControl::BevelButton1, 7, &Builtin::mprev, &MovieControl::BevelButton1_Action },
        { &MovieControl::BevelButton2, 27, &Builtin::mnext, &MovieControl::BevelButton2_Action },
        { &MovieControl::BevelButton3, 67, &Builtin::mpause, &MovieControl::BevelButton3_Action },
        { &MovieControl::BevelButton4, 87, &Builtin::mstop, &MovieControl::BevelButton4_Action },
        { &MovieControl::BevelButton5, 47, &Builtin::mply, &MovieControl::BevelButton5_Action },
    };
    for (const ButtonRow& row : buttons) {
        auto* button = new BevelButton(this, row.left, 6, 20, 14, QString(), Rectangle3);
        // Without a picture the button is still created and works, just with no icon.
        if (const Builtin::PicturePtr icon = row.icon())
            button->SetIcon(icon->Image());
        button->Action = [this, action = row.action] { (this->*action)(); };
        this->*row.button = button;
    }
    // The lamp sits just above BevelButton5, which spans 47 to 67. Box takes no encloser, so it is
    // set afterwards.
    Oval1 = Box(this, 53, 2, 7, 4, LampBright(), 1, QColor(0, 63, 0), QColor(0, 102, 0));
    Oval1->SetEncloser(Rectangle3);

    const QColor dark(0, 89, 0);
    const QColor grey(127, 127, 127);
    const QString monaco = QStringLiteral("Monaco");
    const QString geneva = QStringLiteral("Geneva");
    Rectangle2 = Box(this, 444, 4, 114, 18, dark, 2, Qt::black, grey);
    Dur = Label(this, 484, 5, 74, 16, QStringLiteral("00:00:00"), monaco, 12, true, QColor(0, 255, 0), StaticText::AlignCenter, Rectangle2);
    // The dark copy lies one pixel right of and below the bright one and is created first, as a
    // shadow. TIME is done in the same way.
    StaticText4 = Label(this, 451, 7, 37, 12, QStringLiteral("LENGTH"), geneva, 9, false, QColor(0, 51, 0), StaticText::AlignLeft, Rectangle2);
    StaticText3 = Label(this, 450, 6, 37, 12, QStringLiteral("LENGTH"), geneva, 9, false, QColor(0, 173, 0), StaticText::AlignLeft, Rectangle2);
    Rectangle1 = Box(this, 124, 4, 100, 18, dark, 2, Qt::black, grey);
    Count = Label(this, 150, 5, 74, 16, QStringLiteral("00:00:00"), monaco, 12, true, QColor(0, 255, 0), StaticText::AlignCenter, Rectangle1);
    StaticText2 = Label(this, 130, 7, 25, 12, QStringLiteral("TIME"), geneva, 9, false, QColor(0, 51, 0), StaticText::AlignLeft, Rectangle1);
    StaticText1 = Label(this, 129, 6, 25, 12, QStringLiteral("TIME"), geneva, 9, false, QColor(0, 173, 0), StaticText::AlignLeft, Rectangle1);

    Slider1 = new Slider(this, 232, 6, 202, 16);
    Slider1->SetMinimum(0);
    Slider1->SetMaximum(1);
    Slider1->SetValue(0);
    Slider1->SetLineStep(1);
    Slider1->SetPageStep(10);
    Slider1->SetLiveScroll(false);
    Slider1->SetAcceptFocus(false);
    // Connected only after the range and value are set, so the set-up cannot leave a request in
    // newvpp.
    Slider1->ValueChanged = [this] { Slider1_ValueChanged(); };
}

// Keeps the length box at the right edge and gives the extra width to the slider. For a width of
// 1019 the shift is 453: Rectangle2 moves from 444 to 897 and the slider grows from 202 to 655.
// The shift is added to the present places, so the controls must still stand where the constructor
// put them.
void MovieControl::FollowWidth(int width)
{
    const int shift = width - kLayoutWidth;
    for (Control* control : { static_cast<Control*>(Rectangle2), static_cast<Control*>(Dur),
             static_cast<Control*>(StaticText4), static_cast<Control*>(StaticText3) })
        control->SetLeft(control->Left() + shift);
    Slider1->SetWidth(Slider1->Width() + shift);
}

QColor MovieControl::Lamp() const
{
    return Oval1->FillColor();
}

void MovieControl::SetLamp(const QColor& colour)
{
    Oval1->SetFillColor(colour);
}

// Does not raise ChangeSlider itself. A caller that does not want the move taken as a request must
// hold it true around this call.
void MovieControl::Follow(int seconds, const QString& timeText)
{
    Slider1->SetValue(seconds);
    Count->SetText(timeText);
}

void MovieControl::Event_Open()
{
    const int width = Screen::At(0).Width() - 5;
    SetBounds(3, 3, width, Height());
    FollowWidth(width);
    // Stays true while the slider gets its new range and value, so that Slider1_ValueChanged does
    // not turn them into a request.
    Globals::ChangeSlider = true;
    const int length = CurrentLength();
    Slider1->SetMaximum(length);
    Slider1->SetValue(Globals::vpp);
    // Replaces a request left from earlier. Neither the buttons, which write -2 to -6, nor the
    // slider, which starts at 0, writes this value.
    Globals::newvpp = -1;
    Dur->SetText(Globals::TimeCnv(length));
    Globals::MControlUp = true;
    VideoWin* video = TheVideoWin.Instance();
    if (video)
        video->SetMouseCursor(Cursor::Arrow);
    Globals::ChangeSlider = false;
    MainWin* main = MainWin::InstanceIfOpen();
    SetLamp(main && main->PauseMode ? LampDim() : LampBright());
    // Without a video window or player the time starts at 0. The cast below drops the fraction, so
    // 59.9 shows as 59 seconds.
    const double position = video && video->VideoPlayer ? video->VideoPlayer->Position() : 0.0;
    Count->SetText(ShortTime(static_cast<int>(position)));
    SetMouseCursor(Cursor::Arrow);
}

// The clip is touched only while the main window is playing and its video window is up; otherwise
// closing just clears the flag.
void MovieControl::Event_Close()
{
    Globals::MControlUp = false;
    MainWin* main = MainWin::InstanceIfOpen();
    VideoWin* video = TheVideoWin.Instance();
    if (main && main->Playing && main->VideoWinUp && video) {
        // The stop and restart resume a playing clip; a paused one stays paused, silent and
        // at its place, until the user resumes it.
        if (!main->PauseMode) {
            // The restart timer is armed before Stop, so the clip is not left stopped with no
            // restart pending.
            video->stutterfix->SetMode(Timer::ModeSingle);
            video->VideoPlayer->Stop();
        }
        if (const auto cursor = Builtin::InvCurs())
            video->SetCustomCursor(*cursor);
        else
            video->SetMouseCursor(Cursor::Invisible);
    }
}

bool MovieControl::Event_KeyDown(const QString& key)
{
    // Keys typed at the controller steer playback as in the main window.
    if (MainWin* main = MainWin::InstanceIfOpen())
        return main->Event_KeyDown(key);
    return false;
}

void MovieControl::BevelButton1_Action()
{
    Globals::newvpp = -5;
    SetLamp(LampDim());
}

void MovieControl::BevelButton2_Action()
{
    Globals::newvpp = -4;
    SetLamp(LampDim());
}

// Works as a toggle by the main window's pause state: -6 with a bright lamp when paused, otherwise
// -3 with a dim one. If no main window is open, it counts as not paused.
void MovieControl::BevelButton3_Action()
{
    MainWin* main = MainWin::InstanceIfOpen();
    if (main && main->PauseMode) {
        Globals::newvpp = -6;
        SetLamp(LampBright());
    } else {
        Globals::newvpp = -3;
        SetLamp(LampDim());
    }
}

void MovieControl::BevelButton4_Action()
{
    Globals::newvpp = -2;
    SetLamp(LampDim());
}

// Has an effect only during a pause, where it makes the same request as BevelButton3. While a clip
// plays, neither the request nor the lamp changes.
void MovieControl::BevelButton5_Action()
{
    MainWin* main = MainWin::InstanceIfOpen();
    if (main && main->PauseMode) {
        Globals::newvpp = -6;
        SetLamp(LampBright());
    }
}

void MovieControl::Slider1_ValueChanged()
{
    const int value = Slider1->Value();
    // Only a change made by the user becomes a request and updates the time text.
    if (!Globals::ChangeSlider) {
        Globals::newvpp = value;
        Count->SetText(Globals::TimeCnv(value));
    }
    MainWin* main = MainWin::InstanceIfOpen();
    VideoWin* video = TheVideoWin.Instance();
    // During a pause the clip is moved at once so that its picture follows the slider.
    // ChangeSlider does not hold this back, so a value set by the program moves a paused clip as
    // well.
    if (main && main->PauseMode && video)
        video->VideoPlayer->SetPosition(value);
}
