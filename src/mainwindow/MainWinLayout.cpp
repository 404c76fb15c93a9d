/*
 * Holds two constant tables that describe the main window, and a function that turns an event
 * value into text. Controls() says what exists, where it lies and which MainWin member it is
 * stored in; Wirings() says which MainWin method answers which event. The tables are tied together
 * by the control's name string alone, so a name has to be spelled alike in both, and again where a
 * row names its encloser. Row order carries meaning, as creation order in one table and connection
 * order in the other, so rows must not be sorted or regrouped. Each table is built on its first
 * request and stays unchanged afterwards.
 */
#include "mainwindow/MainWinLayout.h"

namespace MainWinLayout {

namespace {
// Starting mode of a timer that stays idle until a handler arms it, as Event_Moved does with
// WndTimer and the Left and Right keys do with Timer1. Rows that are not timers carry a plain 0 in
// the same column, where it has no meaning.
constexpr int Off = 0;
// Starting mode of a timer that runs without waiting for a handler to arm it. Only colltimer has
// it: its action asks at each tick whether the window is collapsed, so it has to keep polling,
// every 500 milliseconds.
constexpr int Repeat = 2;
} // namespace

// The table is a function-local static: it is initialised once, even if two threads make the first
// call together, and lives until the program ends. Callers may therefore keep the reference and
// the name pointers, which are string literals, without copying them.
const std::vector<ControlRow>& Controls()
{
    using K = Kind;
    // Positions are window coordinates even for a nested control: zorter at 370,112 lies within
    // PlayListBox, which starts at 370,81. An encloser must stand in an earlier row than the
    // controls inside it, as Dropper does for BgCanvas and BgCanvas for the buttons. PLRad has no
    // slot of its own because its row stands for twelve members; the last of them has its top at
    // 82 + 11 * 12 = 214 and ends at 226, still within Plarea (81 to 228). It uses up the numbers
    // 31 to 42, so the next row is 43.
    static const std::vector<ControlRow> rows {
        { 1, "Dropper", K::Canvas, &MainWin::Dropper, 0, 0, 359, 254, nullptr, 0, 0 },
        { 2, "BgCanvas", K::Canvas, &MainWin::BgCanvas, 0, 0, 359, 254, "Dropper", 0, 0 },
        { 3, "KnappNer", K::Canvas, &MainWin::KnappNer, 277, 134, 74, 18, "BgCanvas", 0, 0 },
        { 4, "KnappUpp", K::Canvas, &MainWin::KnappUpp, 277, 112, 74, 18, "BgCanvas", 0, 0 },
        { 5, "KnappSave", K::Canvas, &MainWin::KnappSave, 277, 165, 74, 18, "BgCanvas", 0, 0 },
        { 6, "KnappLoad", K::Canvas, &MainWin::KnappLoad, 277, 188, 74, 18, "BgCanvas", 0, 0 },
        { 7, "KnappPrefs", K::Canvas, &MainWin::KnappPrefs, 277, 211, 74, 18, "BgCanvas", 0, 0 },
        { 8, "KnappPrev", K::Canvas, &MainWin::KnappPrev, 9, 9, 55, 21, "BgCanvas", 0, 0 },
        { 9, "KnappNext", K::Canvas, &MainWin::KnappNext, 73, 9, 55, 21, "BgCanvas", 0, 0 },
        { 10, "KnappStop", K::Canvas, &MainWin::KnappStop, 265, 9, 55, 21, "BgCanvas", 0, 0 },
        { 11, "KnappPlay", K::Canvas, &MainWin::KnappPlay, 137, 9, 55, 21, "BgCanvas", 0, 0 },
        { 12, "Timer1", K::Timer, &MainWin::Timer1, 0, 0, 0, 0, nullptr, Off, 500 },
        { 13, "CounterTimer", K::Timer, &MainWin::CounterTimer, 0, 0, 0, 0, nullptr, Off, 1000 },
        { 14, "VolPict", K::Canvas, &MainWin::VolPict, 338, 56, 14, 8, "BgCanvas", 0, 0 },
        { 15, "ErrTimer", K::Timer, &MainWin::ErrTimer, 0, 0, 0, 0, nullptr, Off, 1500 },
        { 16, "Newbar", K::Canvas, &MainWin::Newbar, 9, 38, 311, 10, "BgCanvas", 0, 0 },
        { 17, "PauseTimer", K::Timer, &MainWin::PauseTimer, 0, 0, 0, 0, nullptr, Off, 250 },
        { 18, "UpVol", K::Canvas, &MainWin::UpVol, 338, 25, 14, 12, "BgCanvas", 0, 0 },
        { 19, "DownVol", K::Canvas, &MainWin::DownVol, 338, 37, 14, 14, "BgCanvas", 0, 0 },
        { 20, "KnappPause", K::Canvas, &MainWin::KnappPause, 201, 9, 55, 21, "BgCanvas", 0, 0 },
        { 21, "KnappRemove", K::Canvas, &MainWin::KnappRemove, 277, 81, 74, 18, "BgCanvas", 0, 0 },
        { 22, "Triangle", K::Canvas, &MainWin::Triangle, 5, 51, 15, 15, "BgCanvas", 0, 0 },
        { 23, "Helparea", K::Canvas, &MainWin::Helparea, 9, 240, 341, 12, "BgCanvas", 0, 0 },
        { 24, "Count", K::Canvas, &MainWin::Count, 258, 53, 75, 15, "BgCanvas", 0, 0 },
        { 25, "NameField", K::Canvas, &MainWin::NameField, 22, 53, 202, 13, "BgCanvas", 0, 0 },
        { 26, "GreenLED", K::Canvas, &MainWin::GreenLED, 331, 3, 27, 22, "BgCanvas", 0, 0 },
        { 27, "Canvas1", K::Canvas, &MainWin::Canvas1, 0, 241, 358, 13, "BgCanvas", 0, 0 },
        { 28, "WaitTimer", K::Timer, &MainWin::WaitTimer, 0, 0, 0, 0, nullptr, Off, 1000 },
        { 29, "DCTimer", K::Timer, &MainWin::DCTimer, 0, 0, 0, 0, nullptr, Off, 500 },
        { 30, "Scroller", K::ScrollBar, &MainWin::Scroller, 257, 81, 11, 147, "BgCanvas", 0, 0 },
        { 31, "PLRad", K::RowArray, std::monostate {}, 10, 82, 247, 12, "BgCanvas", 0, 0 },
        { 43, "Plarea", K::Canvas, &MainWin::Plarea, 9, 81, 248, 147, "BgCanvas", 0, 0 },
        { 44, "Smoothplaystart", K::Timer, &MainWin::Smoothplaystart, 0, 0, 0, 0, nullptr, Off, 25 },
        { 45, "WndTimer", K::Timer, &MainWin::WndTimer, 0, 0, 0, 0, nullptr, Off, 100 },
        { 46, "imgfix", K::Timer, &MainWin::imgfix, 0, 0, 0, 0, nullptr, Off, 700 },
        { 47, "VUTimer", K::Timer, &MainWin::VUTimer, 0, 0, 0, 0, nullptr, Off, 50 },
        { 48, "VULft", K::VUCanvas, &MainWin::VULft, 228, 53, 32, 6, "BgCanvas", 0, 0 },
        { 49, "VURgt", K::VUCanvas, &MainWin::VURgt, 228, 58, 32, 6, "BgCanvas", 0, 0 },
        { 50, "colltimer", K::Timer, &MainWin::colltimer, 0, 0, 0, 0, nullptr, Repeat, 500 },
        { 51, "imgfixfade", K::Timer, &MainWin::imgfixfade, 0, 0, 0, 0, nullptr, Off, 5 },
        { 52, "mp3Player2", K::MoviePlayer, &MainWin::mp3Player2, 253, 259, 1, 1, nullptr, 0, 0 },
        { 53, "mp3Player1", K::MoviePlayer, &MainWin::mp3Player1, 253, 260, 1, 1, nullptr, 0, 0 },
        { 54, "PlayListBox", K::ListBox, &MainWin::PlayListBoxView, 370, 81, 259, 147, nullptr, 0, 0 },
        { 55, "zorter", K::ListBox, &MainWin::zorterView, 370, 112, 100, 100, "PlayListBox", 0, 0 },
    };
    // The 43 single rows and the twelve members of PLRad make the 55 of kControlCount, which has
    // to follow when a row is added or removed. Kind and slot are separate columns that the
    // compiler does not compare, so a row with the wrong kind for its member still compiles. The
    // last four rows lie outside the 359 by 254 area that Dropper and BgCanvas cover.
    return rows;
}

// Shares one table among its callers in the same way as Controls(). A control may have several
// rows, one for each event it answers, or none: Helparea, VULft, VURgt and zorter are built but
// not wired. Each of the twelve timers has exactly one row, for its Action.
const std::vector<Wiring>& Wirings()
{
    using E = Event;
    using M = MainWin;
    // The method's own signature picks the alternative of Handler: Triangle_MouseDown returns bool
    // and takes a point, so it is stored as a PressHandler, Triangle_MouseUp as a PointHandler and
    // Triangle_MouseEnter as a PlainHandler. Changing a method from void to bool can thus still
    // compile and silently move it to another alternative. The entries written PlainHandler {}
    // hold a null member pointer, which must not be called; they record that the event is
    // connected and at which place in the order.
    static const std::vector<Wiring> wirings {
        { "Dropper", E::Open, &M::Dropper_Open },
        { "Dropper", E::DropObject, PlainHandler {} },
        { "BgCanvas", E::MouseDown, &M::BgCanvas_MouseDown },
        { "KnappNer", E::MouseDrag, &M::KnappNer_MouseDrag },
        { "KnappNer", E::MouseUp, &M::KnappNer_MouseUp },
        { "KnappNer", E::MouseDown, &M::KnappNer_MouseDown },
        { "KnappNer", E::MouseExit, &M::KnappNer_MouseExit },
        { "KnappNer", E::MouseEnter, &M::KnappNer_MouseEnter },
        { "KnappUpp", E::MouseDrag, &M::KnappUpp_MouseDrag },
        { "KnappUpp", E::MouseUp, &M::KnappUpp_MouseUp },
        { "KnappUpp", E::MouseDown, &M::KnappUpp_MouseDown },
        { "KnappUpp", E::MouseExit, &M::KnappUpp_MouseExit },
        { "KnappUpp", E::MouseEnter, &M::KnappUpp_MouseEnter },
        { "KnappSave", E::MouseUp, &M::KnappSave_MouseUp },
        { "KnappSave", E::MouseDown, &M::KnappSave_MouseDown },
        { "KnappSave", E::MouseExit, &M::KnappSave_MouseExit },
        { "KnappSave", E::MouseEnter, &M::KnappSave_MouseEnter },
        { "KnappLoad", E::MouseUp, &M::KnappLoad_MouseUp },
        { "KnappLoad", E::MouseDown, &M::KnappLoad_MouseDown },
        { "KnappLoad", E::MouseExit, &M::KnappLoad_MouseExit },
        { "KnappLoad", E::MouseEnter, &M::KnappLoad_MouseEnter },
        { "KnappPrefs", E::MouseUp, &M::KnappPrefs_MouseUp },
        { "KnappPrefs", E::MouseDown, &M::KnappPrefs_MouseDown },
        { "KnappPrefs", E::MouseExit, &M::KnappPrefs_MouseExit },
        { "KnappPrefs", E::MouseEnter, &M::KnappPrefs_MouseEnter },
        { "KnappPrev", E::MouseDown, &M::KnappPrev_MouseDown },
        { "KnappPrev", E::MouseUp, &M::KnappPrev_MouseUp },
        { "KnappPrev", E::MouseEnter, &M::KnappPrev_MouseEnter },
        { "KnappPrev", E::MouseExit, &M::KnappPrev_MouseExit },
        { "KnappNext", E::MouseUp, &M::KnappNext_MouseUp },
        { "KnappNext", E::MouseDown, &M::KnappNext_MouseDown },
        { "KnappNext", E::MouseExit, &M::KnappNext_MouseExit },
        { "KnappNext", E::MouseEnter, &M::KnappNext_MouseEnter },
        { "KnappStop", E::MouseDrag, &M::KnappStop_MouseDrag },
        { "KnappStop", E::MouseUp, &M::KnappStop_MouseUp },
        { "KnappStop", E::MouseDown, &M::KnappStop_MouseDown },
        { "KnappStop", E::MouseExit, &M::KnappStop_MouseExit },
        { "KnappStop", E::MouseEnter, &M::KnappStop_MouseEnter },
        { "KnappPlay", E::MouseDrag, &M::KnappPlay_MouseDrag },
        { "KnappPlay", E::MouseExit, &M::KnappPlay_MouseExit },
        { "KnappPlay", E::MouseEnter, &M::KnappPlay_MouseEnter },
        { "KnappPlay", E::MouseUp, &M::KnappPlay_MouseUp },
        { "KnappPlay", E::MouseDown, &M::KnappPlay_MouseDown },
        { "Timer1", E::Action, &M::Timer1_Action },
        { "CounterTimer", E::Action, &M::CounterTimer_Action },
        { "VolPict", E::MouseExit, &M::VolPict_MouseExit },
        { "VolPict", E::MouseEnter, &M::VolPict_MouseEnter },
        { "ErrTimer", E::Action, &M::ErrTimer_Action },
        { "Newbar", E::MouseExit, &M::Newbar_MouseExit },
        { "Newbar", E::MouseEnter, &M::Newbar_MouseEnter },
        { "Newbar", E::MouseUp, &M::Newbar_MouseUp },
        { "Newbar", E::MouseDrag, &M::Newbar_MouseDrag },
        { "Newbar", E::MouseDown, &M::Newbar_MouseDown },
        { "PauseTimer", E::Action, &M::PauseTimer_Action },
        { "UpVol", E::MouseDrag, &M::UpVol_MouseDrag },
        { "UpVol", E::MouseMove, &M::UpVol_MouseMove },
        { "UpVol", E::MouseExit, &M::UpVol_MouseExit },
        { "UpVol", E::MouseUp, &M::UpVol_MouseUp },
        { "UpVol", E::MouseDown, &M::UpVol_MouseDown },
        { "DownVol", E::MouseMove, &M::DownVol_MouseMove },
        { "DownVol", E::MouseDrag, &M::DownVol_MouseDrag },
        { "DownVol", E::MouseExit, &M::DownVol_MouseExit },
        { "DownVol", E::MouseUp, &M::DownVol_MouseUp },
        { "DownVol", E::MouseDown, &M::DownVol_MouseDown },
        { "KnappPause", E::MouseDown, &M::KnappPause_MouseDown },
        { "KnappPause", E::MouseUp, &M::KnappPause_MouseUp },
        { "KnappPause", E::MouseExit, &M::KnappPause_MouseExit },
        { "KnappPause", E::MouseEnter, &M::KnappPause_MouseEnter },
        { "KnappRemove", E::MouseDrag, &M::KnappRemove_MouseDrag },
        { "KnappRemove", E::MouseEnter, &M::KnappRemove_MouseEnter },
        { "KnappRemove", E::MouseExit, &M::KnappRemove_MouseExit },
        { "KnappRemove", E::MouseUp, &M::KnappRemove_MouseUp },
        { "KnappRemove", E::MouseDown, &M::KnappRemove_MouseDown },
        { "Triangle", E::MouseExit, &M::Triangle_MouseExit },
        { "Triangle", E::MouseEnter, &M::Triangle_MouseEnter },
        { "Triangle", E::MouseUp, &M::Triangle_MouseUp },
        { "Triangle", E::MouseDown, &M::Triangle_MouseDown },
        { "Count", E::MouseExit, &M::Count_MouseExit },
        { "Count", E::MouseEnter, &M::Count_MouseEnter },
        { "Count", E::MouseDown, &M::Count_MouseDown },
        { "NameField", E::MouseExit, &M::NameField_MouseExit },
        { "NameField", E::MouseEnter, &M::NameField_MouseEnter },
        { "GreenLED", E::MouseEnter, &M::GreenLED_MouseEnter },
        { "GreenLED", E::MouseExit, &M::GreenLED_MouseExit },
        { "Canvas1", E::MouseExit, &M::Canvas1_MouseExit },
        { "Canvas1", E::MouseEnter, &M::Canvas1_MouseEnter },
        { "Canvas1", E::MouseDown, &M::Canvas1_MouseDown },
        { "WaitTimer", E::Action, &M::WaitTimer_Action },
        { "DCTimer", E::Action, &M::DCTimer_Action },
        { "Scroller", E::ValueChanged, &M::Scroller_ValueChanged },
        { "PLRad", E::MouseExit, PlainHandler {} },
        { "PLRad", E::MouseMove, PlainHandler {} },
        { "Plarea", E::MouseExit, &M::Plarea_MouseExit },
        { "Plarea", E::MouseEnter, &M::Plarea_MouseEnter },
        { "Smoothplaystart", E::Action, &M::Smoothplaystart_Action },
        { "WndTimer", E::Action, &M::WndTimer_Action },
        { "imgfix", E::Action, &M::imgfix_Action },
        { "VUTimer", E::Action, &M::VUTimer_Action },
        { "colltimer", E::Action, &M::colltimer_Action },
        { "imgfixfade", E::Action, &M::imgfixfade_Action },
        { "mp3Player2", E::Stop, &M::mp3Player2_Stop },
        { "mp3Player2", E::Play, &M::mp3Player2_Play },
        { "mp3Player1", E::Play, &M::mp3Player1_Play },
        { "mp3Player1", E::Stop, &M::mp3Player1_Stop },
        { "PlayListBox", E::MouseExit, &M::PlayListBox_MouseExit },
        { "PlayListBox", E::Open, &M::PlayListBox_Open },
        { "PlayListBox", E::DoubleClick, &M::PlayListBox_DoubleClick },
        { "PlayListBox", E::Change, &M::PlayListBox_Change },
    };
    // The control names are not checked against Controls() here. A misspelled one compiles and
    // matches no row there, so a renamed control needs its rows changed in both tables.
    return wirings;
}

// Gives the enumerator's own spelling without the scope, so Event::MouseDown becomes "MouseDown".
// The result is a string literal: it is not null, needs no freeing and stays valid for the whole
// run.
const char* EventName(Event event)
{
    // There is no default label on purpose of the check it allows: a compiler that warns about
    // unhandled enumerators can then point here when Event gains a value. A new enumerator needs
    // its own case, or its name comes out empty.
    switch (event) {
    case Event::Open: return "Open";
    case Event::DropObject: return "DropObject";
    case Event::MouseDown: return "MouseDown";
    case Event::MouseUp: return "MouseUp";
    case Event::MouseDrag: return "MouseDrag";
    case Event::MouseMove: return "MouseMove";
    case Event::MouseEnter: return "MouseEnter";
    case Event::MouseExit: return "MouseExit";
    case Event::Action: return "Action";
    case Event::ValueChanged: return "ValueChanged";
    case Event::Play: return "Play";
    case Event::Stop: return "Stop";
    case Event::DoubleClick: return "DoubleClick";
    case Event::Change: return "Change";
    }
    // Reached by a value outside the enumerators, such as a cast integer. It gives an empty name
    // rather than letting the function end without a return value.
    return "";
}

} // namespace MainWinLayout
