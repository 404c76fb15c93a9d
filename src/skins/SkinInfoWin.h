#pragma once

#include "framework/Window.h"
#include "framework/WindowAccessor.h"

class Canvas;
class RectangleControl;

// The skin information window: a small box without a title bar showing the current skin's
// splash picture (the built-in "noskin" picture for a skin without one) in a sunken frame, near
// the main window's top left. A click on it, or its losing the activation, closes it. The
// picture is taken when the window opens; each opening from the closed state builds a new one.
class skininfo : public Window {
public:
    skininfo();

    void Event_Open() override;
    bool Event_MouseDown(int x, int y) override;
    void Event_Deactivate() override;

    RectangleControl* Rectangle1 { nullptr };
    Canvas* SkinPict { nullptr };

private:
    void Layout();
    void CreateControls();
};

// The one skin information window (Get() creates it when none is open).
inline WindowAccessor<skininfo> Theskininfo;

// What the Skins menu's first item does: the window, created when none is open, shown.
void ShowSkinInfo();
