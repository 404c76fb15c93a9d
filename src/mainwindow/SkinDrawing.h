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
