#pragma once

#include "mainwindow/MainWin.h"

#include <variant>
#include <vector>

// The main window's controls and timers as data: what _CreateControls0/_CreateControls1 build,
// in creation order, and the handlers connected to each control's events, in connection order.

namespace MainWinLayout {

enum class Kind { Canvas, VUCanvas, ScrollBar, Timer, MoviePlayer, ListBox, RowArray };

// The member a built control or timer is stored in.
using Slot = std::variant<std::monostate, Canvas* MainWin::*, VUCanvas* MainWin::*,
    ScrollBar* MainWin::*, Timer* MainWin::*, MoviePlayerControl* MainWin::*,
    ListBoxView* MainWin::*>;

struct ControlRow {
    int number;          // 1..55; the 12 rows of PLRad share 31 (31..42)
    const char* name;
    Kind kind;
    Slot slot;
    int left, top, width, height; // the first PLRad row; each further row 12 pixels lower
    const char* inside;  // name of the encloser; nullptr: the window
    int mode, period;    // timers only
};

// The 44 rows of Table 1 (PLRad as one row that builds 12 members).
const std::vector<ControlRow>& Controls();

using PressHandler = bool (MainWin::*)(int, int);
using PointHandler = void (MainWin::*)(int, int);
using PlainHandler = void (MainWin::*)();
using Handler = std::variant<PressHandler, PointHandler, PlainHandler>;

enum class Event { Open, DropObject, MouseDown, MouseUp, MouseDrag, MouseMove, MouseEnter,
    MouseExit, Action, ValueChanged, Play, Stop, DoubleClick, Change };

struct Wiring {
    const char* control;
    Event event;
    Handler handler; // unused for the PLRad rows and Dropper's drop (their own signatures)
};

// Table 4, in connection order.
const std::vector<Wiring>& Wirings();

const char* EventName(Event event);

// Number of controls and timers the window holds once built (55).
constexpr int kControlCount = 55;
constexpr int kRowCount = 12;

} // namespace MainWinLayout
