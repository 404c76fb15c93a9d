#pragma once

#include "framework/Window.h"

#include <QColor>
#include <QString>
#include <memory>

class Canvas;
class PushButton;
class StaticText;
class Timer;

// What every warning notice shares: the light grey sheet, the blinking warning sign in its
// canvas Wsign driven by the 250 ms timer WTimer, shadowed texts, the move down and the alert
// sound as it opens. The notices build their own controls in their own order; the sign canvas
// is made with MakeSign at its place in that order.
class WarningNotice : public Window {
public:
    static constexpr int kBlinkPeriod = 250;
    static inline const QColor kBackground { 221, 221, 221 };
    static inline const QColor kHeading { 135, 5, 18 };

    ~WarningNotice() override;

    void Event_Close() override;

    // The blink tick: draws Warning2 after Warning1 and back, into a fresh off-screen picture.
    virtual void WTimer_Action();

    bool Wblink { false };
    Canvas* Wsign { nullptr };
    Timer* WTimer() const { return m_timer.get(); }

    // The colour depth of the main screen (32 when no screen is known).
    static int MainScreenDepth();
    // Plays the current skin's alert sound once when click sounds are on.
    static void PlayAlert();

protected:
    // A sheet of the given size, centred on `parent`, with the blink timer already running.
    WarningNotice(int width, int height, Frame frame = Frame::Sheet, Window* parent = nullptr);

    // The common part of the open event: 65 pixels down, then the alert sound.
    void OpenCommon();

    Canvas* MakeSign();
    StaticText* AddText(int left, int top, int width, int height, const QString& text,
        const QString& font, int size, const QColor& color, bool bold = false);
    PushButton* AddButton(int left, int top, int width, int height, const QString& caption,
        const QString& font, int size, bool bold = false);

private:
    std::unique_ptr<Timer> m_timer;
};
