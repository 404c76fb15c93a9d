#pragma once

#include "framework/Window.h"
#include "framework/WindowAccessor.h"

class Canvas;
class PushButton;
class StaticText;

// The Tools-folder information window, opened by the Tools menu's only item "Information…"
// when the Tools folder yields no application: how to fill the menu. "OK" closes it.
class Mappinfo : public Window {
public:
    Mappinfo();

    void PushButton1_Action();

    Canvas* Canvas1 { nullptr };
    StaticText* StaticText1 { nullptr };
    StaticText* StaticText2 { nullptr };
    PushButton* PushButton1 { nullptr };
};

inline WindowAccessor<Mappinfo> TheMappinfo;
