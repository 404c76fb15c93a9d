#pragma once

#include <QList>

#include <memory>
#include <vector>

class QScreen;
class QWindow;
class Timer;

// Fades the displays to black and back. The system's display gamma is never touched: each
// screen gets a black, frameless overlay window above everything else that lets input pass
// through, and the fade animates the overlays' opacity on the current Clock (a ManualClock in
// tests). Level 1 is the normal display (overlays hidden), 0 is black.
class DisplayFader {
public:
    // The program's one fader, for the main display and every other screen.
    static DisplayFader& Instance();

    DisplayFader();
    ~DisplayFader();
    DisplayFader(const DisplayFader&) = delete;
    DisplayFader& operator=(const DisplayFader&) = delete;

    // 0 (black) .. 1 (normal).
    double Level() const { return m_level; }
    // Sets the level at once, ending a fade that runs.
    void SetLevel(double level);
    // Fades from the present level to `level` over `durationMs` milliseconds of the current
    // clock; a duration of 0 or less sets it at once. A new fade replaces one that runs.
    void FadeTo(double level, int durationMs);
    bool IsFading() const;

    // The opacity of the black overlays: 1 - Level().
    double OverlayOpacity() const { return 1.0 - m_level; }
    // The overlay windows, one per screen (made on the first fade).
    std::vector<QWindow*> Overlays() const;

    // Ends a fade and deletes the windows (done for every fader when the application object
    // goes away; a later fade makes new ones if there is still an application).
    void ReleaseWindows();

private:
    void Step();
    void Apply(double level);
    void SyncScreens();

    double m_level { 1.0 };
    double m_fromLevel { 1.0 };
    double m_toLevel { 1.0 };
    qint64 m_startMs { 0 };
    int m_durationMs { 0 };
    std::unique_ptr<Timer> m_timer;
    QList<QScreen*> m_screens;
    std::vector<std::unique_ptr<QWindow>> m_overlays;
};
