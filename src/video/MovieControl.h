#pragma once

#include "framework/Window.h"
#include "framework/WindowAccessor.h"

#include <QColor>

class BevelButton;
class RectangleControl;
class Slider;
class StaticText;

// The floating movie controller laid across the top of the screen while a clip plays full
// screen: previous, next, play, pause and stop buttons, a status lamp, the elapsed time, the
// clip's length and a position slider. It steers nothing itself: every button and every
// slider move by the user writes a command into Globals::newvpp, which the playback engine's
// tick and pause timers carry out (and which keep the slider, time and lamp up to date).
// Globals::MControlUp is true exactly while it is open.
class MovieControl : public Window {
public:
    MovieControl();

    // The lamp's colours.
    static QColor LampBright() { return QColor(0, 255, 0); }
    static QColor LampDim() { return QColor(0, 127, 0); }

    RectangleControl* Rectangle3 { nullptr };
    BevelButton* BevelButton1 { nullptr }; // previous
    BevelButton* BevelButton2 { nullptr }; // next
    BevelButton* BevelButton3 { nullptr }; // pause
    BevelButton* BevelButton4 { nullptr }; // stop
    BevelButton* BevelButton5 { nullptr }; // play
    RectangleControl* Oval1 { nullptr };   // the status lamp
    RectangleControl* Rectangle2 { nullptr };
    StaticText* Dur { nullptr };
    StaticText* StaticText4 { nullptr };
    StaticText* StaticText3 { nullptr };
    RectangleControl* Rectangle1 { nullptr };
    StaticText* Count { nullptr };
    StaticText* StaticText2 { nullptr };
    StaticText* StaticText1 { nullptr };
    Slider* Slider1 { nullptr };

    void BevelButton1_Action();
    void BevelButton2_Action();
    void BevelButton3_Action();
    void BevelButton4_Action();
    void BevelButton5_Action();
    void Slider1_ValueChanged();

    void Event_Close() override;
    void Event_Open() override;
    bool Event_KeyDown(const QString& key) override;

    // The lamp's colour.
    QColor Lamp() const;
    void SetLamp(const QColor& colour);
    // The playback tick's refresh: slider and elapsed time at `seconds`.
    void Follow(int seconds, const QString& timeText);

private:
    // Right-edge followers and the slider keep their distance from the window's right edge.
    void FollowWidth(int width);
};

inline WindowAccessor<MovieControl> TheMovieControl;
