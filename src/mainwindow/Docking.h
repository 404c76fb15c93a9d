#pragma once

// The docking rule of the track mixer and the preferences window, and the collapse toggle of
// the main window. Coordinates are the windows' content areas in screen pixels. Every place
// that opens or moves these windows in their docked position uses these.
namespace Docking {

// The track mixer sits `gap` (Globals::xwtop) pixels below the main window, at its Left.
constexpr int MixerTop(int mainTop, int mainHeight, int gap) { return mainTop + mainHeight + gap; }

// The preferences window sits `gap` (Globals::pwleft) pixels right of the main window, 6 higher.
constexpr int PrefsLeft(int mainLeft, int mainWidth, int gap) { return mainLeft + mainWidth + gap; }
constexpr int PrefsTop(int mainTop) { return mainTop - 6; }

// The collapse triangle: exactly 72 counts as collapsed and expands to 254; any other height
// collapses to 72.
constexpr int ToggledHeight(int height) { return height == 72 ? 254 : 72; }

} // namespace Docking
