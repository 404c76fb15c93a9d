#pragma once

#include "framework/Window.h"
#include "framework/WindowAccessor.h"

#include <memory>

class Timer;

// The two short-lived windows that follow the end of a full-screen presentation: dummy brings
// the preferences window back (hidden while the clip or picture covered the screen; the track
// mixer, hidden too, is left hidden) and closes itself 25 ms later, and its close shows dummy2, which closes
// itself 25 ms later too; between them the program's windows and menubar are in front again.
// Neither is ever seen: both are a transparent pixel at the screen's corner.
class dummy : public Window {
public:
    dummy();
    ~dummy() override;

    std::unique_ptr<Timer> Timer1; // 25 ms, single shot, running from creation

    void Event_Open() override;
    void Event_Close() override;
};

class dummy2 : public Window {
public:
    dummy2();
    ~dummy2() override;

    std::unique_ptr<Timer> Timer1; // 25 ms, single shot, running from creation

    void Event_Open() override;
};

inline WindowAccessor<dummy> TheDummy;
inline WindowAccessor<dummy2> TheDummy2;
