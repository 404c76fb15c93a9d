#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The docking rule of the track mixer and the preferences window, and the collapse toggle of
// the main window. Coordinates are the windows' content areas in screen pixels. Every place
// that opens or moves these windows in their docked position uses these.
namespace Docking {

// The track mixer sits `gap` (Globals::xwtop) pixels below the main window, at its Left.
constexpr int MixerTop(int mainTop, int mainHeight, int gap) { return mainTop + mainHeight + gap; }

// The preferences window sits `gap` (Globals::pwleft) pixels right of the main window, 6 higher.
constexpr int PrefsLeft(int mainLeft, int mainWidth, int gap) { return mainLeft + mainWidth + gap; }
constexpr int PrefsTop(int mainTop) { return mainTop - 6; }

// Where a docked window goes on the screen whose available area is `area` (main: the main
// window's content area; mainMenuHeight: its menubar above that). Its docked place when the
// window fits there; where the screen has no room on that side, the other side of the main
// window, when the window fits there; otherwise its docked place moved the least needed onto
// the screen (so the mixer then covers the main window's lower part, never its menubar).
// The track mixer docks below the main window; above it, it keeps the same gap to the menubar.
QPoint MixerPlace(const QRect& main, int mainMenuHeight, const QSize& mixer, int gap, const QRect& area);
// The preferences window docks right of the main window; left of it, with the same gap.
QPoint PrefsPlace(const QRect& main, const QSize& prefs, int gap, const QRect& area);

// The collapse triangle: exactly 72 counts as collapsed and expands to 254; any other height
// collapses to 72.
constexpr int ToggledHeight(int height) { return height == 72 ? 254 : 72; }

} // namespace Docking
