/*
 * Builds and runs the full-screen audio panel. The constructor creates the controls at fixed
 * offsets from a panel corner at (0, 0); Event_Open then fits them to the screen and registers
 * callbacks in MeterPanels and FullScreenTexts, through which counter, meter and text updates
 * reach this window. Those callbacks hold a pointer to the window, so Event_Close and the
 * destructor both clear them. A click or the full-screen menu command only arms Timer1, whose
 * action hides and closes the window, while EndNow closes it directly. Event_Close hands the
 * screen back to the main window.
 */
#include "video/FullScreenWin.h"

#include "app/AppMenuBar.h"
#include "app/BuiltinResources.h"
#include "display/FullScreenTexts.h"
#include "display/LEDclass.h"
#include "display/MeterPanels.h"
#include "display/VUCanvas.h"
#include "framework/Canvas.h"
#include "framework/Graphics.h"
#include "framework/ListBox.h"
#include "framework/MenuBar.h"
#include "framework/Picture.h"
#include "framework/RectangleControl.h"
#include "framework/Screen.h"
#include "framework/StaticText.h"
#include "framework/Strings.h"
#include "framework/Timer.h"
#include "mainwindow/MainWin.h"
#include "mainwindow/SkinDrawing.h"
#include "media/Sound.h"
#include "state/Globals.h"
#include "video/VideoWin.h"
#include "video/WindowTimer.h"

namespace {

// The texts of the panel, in creation order (offsets from the panel's corner). Large texts
// take the font Globals::Bigfont, small ones Geneva.
struct TextRow {
    // The constructor stores the control it creates in this field of the window, so a field may
    // appear in one row only.
    StaticText* FullScreenWin::*member;
    int left, top, width, height;
    bool big;
    int size;
    QColor colour;
    int align;
    const char* text;
};

constexpr QColor kGreen { 0, 255, 0 };
constexpr QColor kMidGreen { 0, 191, 0 };
constexpr QColor kDimGreen { 0, 127, 0 };
constexpr QColor kShadow { 25, 25, 25 };
constexpr QColor kLight { 200, 200, 200 };
constexpr int kLeft = StaticText::AlignLeft;
constexpr int kRight = StaticText::AlignRight;
constexpr int kCentre = StaticText::AlignCenter;

// Playlistinfo and AntSongs come in pairs: the dark copy lies one pixel right of and below the
// light one (36, 20 against 35, 19) and is created first, which gives a drop shadow. Both copies
// of a pair must get the same text. Event_Open sets the font of these eight controls again, so a
// row added here needs adding there too.
const TextRow kTopTexts[] = {
    { &FullScreenWin::CurSong, 35, 76, 464, 28, true, 20, kGreen, kLeft, "" },
    { &FullScreenWin::Name, 35, 125, 423, 28, true, 16, kMidGreen, kLeft, "" },
    { &FullScreenWin::Artist, 35, 173, 423, 28, true, 16, kMidGreen, kLeft, "" },
    { &FullScreenWin::Album, 35, 221, 423, 28, true, 16, kMidGreen, kLeft, "" },
    { &FullScreenWin::Playlistinfo2, 36, 20, 310, 18, true, 14, kShadow, kLeft, "" },
    { &FullScreenWin::Playlistinfo1, 35, 19, 310, 18, true, 14, kLight, kLeft, "" },
    { &FullScreenWin::AntSongs2, 353, 20, 151, 18, true, 14, kShadow, kRight, "" },
    { &FullScreenWin::AntSongs1, 352, 19, 151, 18, true, 14, kLight, kRight, "" },
};

const TextRow kLabels[] = {
    { &FullScreenWin::CurPlay, 37, 62, 457, 13, false, 9, kDimGreen, kLeft, "CURRENTLY PLAYING:" },
    { &FullScreenWin::SongInfo, 36, 113, 155, 13, false, 9, kDimGreen, kLeft, "ID3(v1) SONGNAME:" },
    { &FullScreenWin::ArtInfo, 36, 161, 155, 13, false, 9, kDimGreen, kLeft, "ID3(v1) ARTIST:" },
    { &FullScreenWin::AlbumInfo, 36, 209, 155, 13, false, 9, kDimGreen, kLeft, "ID3(v1) ALBUM:" },
    { &FullScreenWin::LOS, 36, 290, 128, 13, false, 9, kDimGreen, kLeft, "LENGTH OF SONG:" },
    { &FullScreenWin::TE, 36, 330, 128, 13, false, 9, kDimGreen, kLeft, "TIME ELAPSED:" },
};

const TextRow kMeterLabels[] = {
    { &FullScreenWin::VULtext, 471, 242, 17, 12, false, 9, kDimGreen, kCentre, "L" },
    { &FullScreenWin::VURtext, 490, 242, 17, 12, false, 9, kDimGreen, kCentre, "R" },
};

const TextRow kLowerLabels[] = {
    { &FullScreenWin::LOP, 378, 290, 128, 13, false, 9, kDimGreen, kLeft, "LENGTH OF PLAYLIST:" },
    { &FullScreenWin::TR, 378, 330, 128, 13, false, 9, kDimGreen, kLeft, "TIME REMAINING:" },
};

// The name is the key by which the callbacks set in Event_Open find a counter. The width and
// height are also the size of the picture ShowIdle draws.
struct CounterRow {
    LEDclass* FullScreenWin::*member;
    const char* name;
    int left, top, width, height;
};

const CounterRow kCounters[] = {
    { &FullScreenWin::ElapsedCounter, "ElapsedCounter", 35, 343, 140, 25 },
    { &FullScreenWin::RemainCounter, "RemainCounter", 378, 343, 129, 25 },
    { &FullScreenWin::SongLen, "SongLen", 35, 303, 140, 25 },
    { &FullScreenWin::TotalLen, "TotalLen", 378, 303, 129, 25 },
};

// Creates a bottom bar text at (0, 0). Event_Open gives it its place, using the width passed here
// for right-hand and centred positions.
StaticText* BottomText(Window* window, int width, const QColor& colour, int align, const QString& text,
    Control* encloser)
{
    auto* label = new StaticText(window, 0, 0, width, 13, text, encloser);
    label->SetTextFont(QStringLiteral("Geneva"));
    label->SetTextSize(10);
    label->SetBold(true);
    label->SetTextColor(colour);
    label->SetTextAlign(align);
    return label;
}

} // namespace

// Controls are created from the outside in, because an encloser must exist before it is passed on:
// MainBox before the panel texts and counters, black before the meter labels and VU canvases,
// BottomLine before the texts of the bar.
FullScreenWin::FullScreenWin()
    : Window(Frame::PlainBox)
{
    const Screen screen = Screen::At(0);
    SetBounds(0, 0, screen.Width(), screen.Height());
    SetBackColor(QColor(0, 0, 0));
    SetHasBackColor(true);
    SetResizable(false);
    SetTitle(QStringLiteral("ORVEL"));
    SetFullScreen(true);

    MainBox = new Canvas(this, 0, 0, kBoxWidth, kBoxHeight);
    MainBox->SetBackdrop(Builtin::FullBox());
    // The parameter is generic because the tables are arrays of different lengths, and an array
    // passed by reference keeps its length for the loop.
    auto addTexts = [this](const auto& rows, Control* encloser) {
        for (const TextRow& row : rows) {
            auto* text = new StaticText(this, row.left, row.top, row.width, row.height,
                QString::fromUtf8(row.text), encloser);
            text->SetTextFont(row.big ? QStringLiteral("Chicago") : QStringLiteral("Geneva"));
            text->SetTextSize(row.size);
            text->SetTextColor(row.colour);
            text->SetTextAlign(row.align);
            this->*row.member = text;
            // Every control placed on the panel has to be in this list, or PlacePanel leaves it
            // behind. MainBox itself stays out, since PlacePanel moves it separately.
            m_panelControls.push_back(text);
        }
    };
    addTexts(kTopTexts, MainBox);
    for (const CounterRow& row : kCounters) {
        auto* led = new LEDclass(this, row.left, row.top, row.width, row.height, MainBox);
        led->SetName(QString::fromLatin1(row.name));
        this->*row.member = led;
        m_panelControls.push_back(led);
    }
    addTexts(kLabels, MainBox);
    black = new RectangleControl(this, 467, 107, 42, 149, MainBox);
    black->SetFilled(true);
    black->SetFillColor(kShadow);
    black->SetBorderWidth(1);
    black->SetTopLeftColor(QColor(0, 0, 0));
    black->SetBottomRightColor(QColor(51, 51, 51));
    m_panelControls.push_back(black);
    addTexts(kMeterLabels, black);
    VUL = new VUCanvas(this, 473, 112, 12, 128, black);
    VUR = new VUCanvas(this, 492, 112, 12, 128, black);
    m_panelControls.push_back(VUL);
    m_panelControls.push_back(VUR);
    addTexts(kLowerLabels, MainBox);

    Timer1 = MakeWindowTimer(25, [this] { Timer1_Action(); });

    // The bar has no width until Event_Open stretches it across the screen.
    BottomLine = new RectangleControl(this, 0, 0, 0, kBottomHeight);
    BottomLine->SetFilled(true);
    BottomLine->SetFillColor(kShadow);
    BottomLine->SetBorderWidth(0);
    const QColor grey(127, 127, 127);
    orvel = BottomText(this, 228, grey, kLeft, QString(), BottomLine);
    NextInfo = BottomText(this, 265, grey, kRight, QStringLiteral("Next song to be played:"), BottomLine);
    NextSongName = BottomText(this, 265, kMidGreen, kLeft, QString(), BottomLine);
    info = BottomText(this, 134, grey, kRight, QString(), nullptr);

    // These four names appear again in Event_EnableMenuItems. A command needs both entries: the
    // handler here and the enabling there.
    AddMenuHandler(QStringLiteral("Functionsvolup"), [this] { return _Functionsvolup_Action(); });
    AddMenuHandler(QStringLiteral("FunctionsVolDown"), [this] { return _FunctionsVolDown_Action(); });
    AddMenuHandler(QStringLiteral("WindowsFullscreenmode"), [this] { return _WindowsFullscreenmode_Action(); });
    AddMenuHandler(QStringLiteral("FileQuit"), [this] { return _FileQuit_Action(); });
}

// Clears the callbacks once more for a window that is destroyed without having been closed; they
// would otherwise call into a dead object.
FullScreenWin::~FullScreenWin()
{
    MeterPanels::ClearFullScreen();
    FullScreenTexts::Shared().Shown = nullptr;
}

// Moves the panel by the distance between its present and its new corner. From (0, 0) to (242,
// 175), CurSong goes from (35, 76) to (277, 251). A second call with the same corner moves
// nothing, so reopening does not make the controls drift. The distances must be taken before
// MainBox gets its new bounds.
void FullScreenWin::PlacePanel(int left, int top)
{
    const int dx = left - MainBox->Left();
    const int dy = top - MainBox->Top();
    MainBox->SetBounds(left, top, MainBox->Width(), MainBox->Height());
    for (Control* control : m_panelControls)
        control->SetBounds(control->Left() + dx, control->Top() + dy, control->Width(), control->Height());
}

// Reads the screen size and the playback settings afresh, so a change made since construction is
// taken up here. The layout comes first and the callbacks last, so no update arrives before the
// panel is in place.
void FullScreenWin::Event_Open()
{
    const Screen screen = Screen::At(0);
    const int w = screen.Width();
    const int h = screen.Height();
    orvel->SetText(Globals::RandomPlay ? QStringLiteral("Random playback: ON") : QStringLiteral("Random playback: OFF"));
    FirstTime = true;
    // An empty Bigfont falls back to Chicago, the font the constructor gave these texts.
    for (StaticText* text : { Playlistinfo1, Playlistinfo2, AntSongs1, AntSongs2, CurSong, Name, Artist, Album })
        text->SetTextFont(Globals::Bigfont.isEmpty() ? QStringLiteral("Chicago") : Globals::Bigfont);
    BottomLine->SetBounds(0, h - kBottomHeight, w, kBottomHeight);
    info->SetBounds(w - info->Width() - 20, h - 17, info->Width(), info->Height());
    info->SetText(Globals::LoopPlay ? QStringLiteral("Loop playlist: ON") : QStringLiteral("Loop playlist: OFF"));
    orvel->SetBounds(20, h - 17, orvel->Width(), orvel->Height());
    // The right-aligned caption ends at the middle of the screen and the left-aligned song name
    // starts 4 pixels after it. On a screen 1024 wide the caption runs from 247 to 512 and the
    // name starts at 516.
    NextInfo->SetBounds(static_cast<int>(w / 2.0 - NextInfo->Width()), h - 17, NextInfo->Width(), NextInfo->Height());
    NextSongName->SetBounds(static_cast<int>(w / 2.0 + 4), h - 17, NextSongName->Width(), NextSongName->Height());
    // Centres the panel, then lifts it by 10 pixels. For 1024 by 768 this gives left 512 - 270 =
    // 242 and top 384 - 198.5 - 10 = 175.5, cut to 175.
    PlacePanel(static_cast<int>(w / 2.0 - kBoxWidth / 2.0), static_cast<int>(h / 2.0 - kBoxHeight / 2.0 - 10));
    VUL->SetPeakHold(true);
    VUR->SetPeakHold(true);

    // The main window's read-outs write here from now on.
    MeterPanels::FullScreen& meters = MeterPanels::FullScreenMeters();
    meters.VUL = VUL;
    meters.VUR = VUR;
    // The read-out is looked up by its name in kCounters; a name that matches no row changes
    // nothing. The captured window pointer holds until MeterPanels::ClearFullScreen runs.
    meters.ShowIdle = [this](const QString& readout) {
        for (const CounterRow& row : kCounters) {
            if (StrEqual(readout, QLatin1String(row.name)))
                ShowIdle(*(this->*row.member), row.width, row.height);
        }
    };
    meters.ShowLED = [this](const QString& readout, const QString& text, const QColor& lit,
                         const QColor& unlit, int style) {
        for (const CounterRow& row : kCounters) {
            if (!StrEqual(readout, QLatin1String(row.name)))
                continue;
            LEDclass* led = this->*row.member;
            // Colours, style and text are all set before Update and Refresh, so the counter is not
            // redrawn with a mix of old and new values.
            led->lit = lit;
            led->unlit = unlit;
            led->type = style;
            led->txt = text;
            led->Update();
            led->Refresh();
        }
    };
    FullScreenTexts::Shared().Shown = [this] { ShowTexts(); };
}

// Copies the shared texts into the controls, overwriting what they showed. Playlistinfo1 and
// Playlistinfo2 are not in the table: MainWin::InitFullscreen sets them directly.
void FullScreenWin::ShowTexts()
{
    const FullScreenTexts& texts = FullScreenTexts::Shared();
    const std::pair<StaticText*, const QString*> rows[] = {
        { CurPlay, &texts.CurPlay }, { SongInfo, &texts.SongInfo }, { ArtInfo, &texts.ArtInfo },
        { AlbumInfo, &texts.AlbumInfo }, { AntSongs1, &texts.AntSongs1 }, { AntSongs2, &texts.AntSongs2 },
        { CurSong, &texts.CurSong }, { Name, &texts.Name }, { Artist, &texts.Artist },
        { Album, &texts.Album }, { NextSongName, &texts.NextSongName },
    };
    for (const auto& [control, text] : rows)
        control->SetText(*text);
}

// Hides a control by painting the matching cut-out of the panel picture over it. A control that is
// not a Canvas is left as it is.
void FullScreenWin::CoverWithPanel(Control& control)
{
    auto* canvas = dynamic_cast<Canvas*>(&control);
    if (!canvas)
        return;
    auto piece = NewPicture(control.Width(), control.Height());
    if (const auto panel = Builtin::FullBox())
        piece->Graphics().DrawPicture(panel, MainBox->Left() - control.Left(), MainBox->Top() - control.Top());
    canvas->Graphics().DrawPicture(piece, 0, 0);
    canvas->Refresh();
}

// Takes the size from the counter's table row rather than from the control. The background is cut
// out of the panel picture with the same offset as in CoverWithPanel, so the text seems to lie
// directly on the panel.
void FullScreenWin::ShowIdle(LEDclass& led, int width, int height)
{
    // The read-out's laid-out place over the panel, with the idle text in large green.
    auto picture = NewPicture(width, height, MainScreenDepth());
    class Graphics& g = picture->Graphics();
    if (const auto panel = Builtin::FullBox())
        g.DrawPicture(panel, MainBox->Left() - led.Left(), MainBox->Top() - led.Top());
    g.SetTextFont(Globals::Bigfont);
    g.SetTextSize(22);
    g.SetForeColor(QColor(0, 155, 0));
    g.DrawString(QStringLiteral("--:--:--"), 0, 20);
    led.Cover(picture);
}

// SongLen and TotalLen stay visible. The two covered counters come back with the next ShowLED or
// ShowIdle call for them.
void FullScreenWin::HideCounters()
{
    CoverWithPanel(*ElapsedCounter);
    CoverWithPanel(*RemainCounter);
}

// Only arms the timer, because closing ends the window's life and the mouse or menu handler that
// called this is still running in it.
void FullScreenWin::Leave()
{
    Timer1->SetMode(Timer::ModeSingle);
}

namespace {

// The main window's name field, back from the display, names the selected row's entry.
void ShowSelectedName()
{
    if (MainWin* main = MainWin::InstanceIfOpen()) {
        const int row = main->PlayListBox->ListIndex();
        // List rows count from 0 and SongName from 1, so row 0 names element 1. A row of -1 gives
        // element 0, which fails the range check and leads to an empty name.
        const int element = row + 1;
        main->NameFieldUpdate(element >= 1 && element <= Globals::NrOfSongs ? Globals::SongName[element] : QString());
    }
}

} // namespace

// The name is refreshed after Close because Event_Close first has to end the main window's
// full-screen state; before that the text would still go to the display. Everything after Close
// uses globals and the free function only.
void FullScreenWin::Timer1_Action()
{
    Hide();
    Close(); // the window is gone from here on
    if (Globals::ClickSound && Globals::zClick1)
        Globals::zClick1->Play();
    ShowSelectedName();
}

// Keeps the order of Timer1_Action: close first, then refresh the name. The caller must not use
// the window after this returns.
void FullScreenWin::EndNow()
{
    Hide();
    Close(); // the window is gone from here on
    ShowSelectedName();
}

void FullScreenWin::Event_Close()
{
    // A timer still armed by Leave must not fire for a window that is already closing, as happens
    // when EndNow comes within the 25 ms.
    Timer1->SetMode(Timer::ModeOff);
    MeterPanels::ClearFullScreen();
    FullScreenTexts::Shared().Shown = nullptr;
    SetFullScreen(false);
    if (MainWin* main = MainWin::InstanceIfOpen()) {
        // The full-screen state has to end before QuickUpdateCounter, so that the counter is drawn
        // in the main window and no longer sent to the display.
        main->SetFullScreen(false);
        main->SetMenuBarVisible(true);
        // The main counter was left alone meanwhile: it shows what plays now, or reads idle
        // after the end of the list.
        main->QuickUpdateCounter();
        if (main->IsOpened())
            main->Show();
        // A clip that started meanwhile stays in front of the main window.
        if (main->VideoWinUp && TheVideoWin.IsOpen())
            TheVideoWin.Instance()->Show();
    }
}

// A click anywhere leaves the display. This plays zClick2 on the press; zClick1 follows from
// Timer1_Action once the window has closed.
bool FullScreenWin::Event_MouseDown(int, int)
{
    if (Globals::ClickSound && Globals::zClick2)
        Globals::zClick2->Play();
    Leave();
    return false;
}

void FullScreenWin::Event_EnableMenuItems()
{
    // Only these commands work while the display covers the screen.
    for (const char* name : { "Functionsvolup", "FunctionsVolDown", "WindowsFullscreenmode", "FileQuit" })
        if (MenuItem* item = AppMenuBar().Find(QString::fromLatin1(name)))
            item->SetEnabled(true);
}

// Goes through Leave like a mouse click, so this handler returns before the window closes.
bool FullScreenWin::_WindowsFullscreenmode_Action()
{
    Leave();
    return false;
}

bool FullScreenWin::_FileQuit_Action()
{
    return false; // the application's own quit goes on
}
