#pragma once

#include "framework/Window.h"
#include "framework/WindowAccessor.h"

// The black window that covers the screen behind a full-screen clip or picture while it is
// being opened. Globals::BlankUp is true exactly while it is open. Keys typed while it is in
// front only beep.
class Blanker : public Window {
public:
    Blanker();

    void Event_Open() override;
    void Event_Close() override;
    bool Event_KeyDown(const QString& key) override;
};

inline WindowAccessor<Blanker> TheBlanker;
