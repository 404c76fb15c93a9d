#pragma once

#include <memory>

class Canvas;
class Picture;

// Drawing a skinned canvas of the main window: an off-screen picture of the canvas's size at
// the main screen's depth gets the part of the skin background Globals::zBg that lies under
// the canvas, then the picture at (0, 0); the result is copied onto the canvas. A missing
// picture (no skin loaded yet) draws nothing of its own.
void DrawOverBackground(Canvas& canvas, const std::shared_ptr<Picture>& picture);

// The depth of the main screen (32 when no screen is known).
int MainScreenDepth();

// Drawing a skinned button: an off-screen picture of the canvas's size at the main screen's
// depth gets the picture at (0, 0), opaque and with nothing of the background under it, and is
// copied onto the canvas. A missing picture leaves the off-screen picture as it is created
// (white).
void DrawOpaque(Canvas& canvas, const std::shared_ptr<Picture>& picture);

// Copies a picture of the canvas's size onto it at (0, 0) unless the canvas shows exactly
// those pixels already. True when the canvas changed: only then is there anything to show.
// (Redrawing the same pixels would cost the window a repaint for nothing, several times a
// second for the meters, the counter and the position bar while a song plays.)
bool DrawIfChanged(Canvas& canvas, const std::shared_ptr<Picture>& picture);
