/*
 * Composes skin pictures off-screen and copies the finished result onto a canvas, or draws
 * straight onto it when the pixels differ. The canvas therefore gets one complete draw and never
 * shows the bare background in between.
 */
#include "mainwindow/SkinDrawing.h"

#include "framework/Canvas.h"
#include "framework/Graphics.h"
#include "framework/Picture.h"
#include "framework/Screen.h"
#include "state/Globals.h"

#include <utility>

int MainScreenDepth()
{
    return Screen::Count() > 0 ? Screen::At(0).Depth() : 32;
}

void DrawOverBackground(Canvas& canvas, const std::shared_ptr<Picture>& picture)
{
    auto offscreen = NewPicture(canvas.Width(), canvas.Height(), MainScreenDepth());
    Graphics& g = offscreen->Graphics();
    // The negative offset shifts the background: with the canvas at (30, 12), background pixel
    // (30, 12) lands at (0, 0).
    g.DrawPicture(Globals::zBg, -canvas.Left(), -canvas.Top());
    g.DrawPicture(picture, 0, 0);
    canvas.Graphics().DrawPicture(offscreen, 0, 0);
}

void DrawOpaque(Canvas& canvas, const std::shared_ptr<Picture>& picture)
{
    auto offscreen = NewPicture(canvas.Width(), canvas.Height(), MainScreenDepth());
    offscreen->Graphics().DrawPicture(picture, 0, 0);
    canvas.Graphics().DrawPicture(offscreen, 0, 0);
}

bool DrawIfChanged(Canvas& canvas, const std::shared_ptr<Picture>& picture)
{
    // A missing picture on either side counts as changed.
    const auto shown = canvas.Image();
    if (shown && picture && std::as_const(*shown).Image() == std::as_const(*picture).Image())
        return false;
    canvas.Graphics().DrawPicture(picture, 0, 0);
    return true;
}
