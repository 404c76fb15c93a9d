#pragma once

#include "framework/Window.h"
#include "framework/WindowAccessor.h"

#include <memory>

class Canvas;
class StaticText;
class Timer;

// The About window: the logo, swapped between ORVEL1 and ORVEL2 four times a second, the
// version, a link to the program's web page and the small print. A press in the window closes
// it. It counts itself in Globals::AnyWinUp while open.
class AboutWin : public Window {
public:
    static inline const QString kWebAddress = QStringLiteral("https://orvel.example.org/");

    AboutWin();
    ~AboutWin() override;

    void Event_Open() override;
    void Event_Close() override;
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;

    void Timer1_Action();
    bool StaticText3_MouseDown(int x, int y);
    // 0 draws ORVEL1, 1 draws ORVEL2, any other value only the background.
    void DrawLogo(int kind);

    int blink { 0 };
    Canvas* Orvel { nullptr };
    StaticText* StaticText1 { nullptr };
    StaticText* StaticText2 { nullptr };
    StaticText* StaticText3 { nullptr };
    Timer* Timer1() const { return m_timer.get(); }

private:
    std::unique_ptr<Timer> m_timer;
};

inline WindowAccessor<AboutWin> TheAboutWin;
