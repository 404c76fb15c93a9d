#pragma once

#include <QImage>
#include <QList>

#include <functional>
#include <memory>
#include <vector>

class QScreen;
class QWidget;
class QWindow;
class Timer;

// Fades the displays to black and back. The system's display gamma is never touched: each
// screen gets a frameless overlay window above everything else that lets input pass through,
// and the fade runs on the current Clock (a ManualClock in tests). Level 1 is the normal
// display (overlays hidden), 0 is black.
//
// Where a compositing manager runs, the overlays are black and their opacity follows the
// level. Where none does, window opacity has no effect: the overlays are opaque and show a
// picture of the screen blended toward black, step by step. The picture is taken when a fade
// leaves the normal display (a grab of the screen) and when a fade back starts from black or
// part way (the program's own windows on black, drawn in their stacking order, since the
// overlay hides the screen then).
class DisplayFader {
public:
    enum class Method { Opacity, Picture };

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

    // How the overlays darken the screens: Picture where no compositing manager runs.
    Method UsedMethod() const;
    // Tests: a fixed method (nullopt-like reset with ResetMethod).
    void SetMethod(Method method) { m_methodSet = true; m_method = method; }
    void ResetMethod() { m_methodSet = false; }
    // Tests: what a grab of a screen gives (by default the screen's own picture).
    std::function<QImage(QScreen*)> GrabScreen;
    // The picture an overlay shows now (Picture method), null with the Opacity method.
    QImage OverlayPicture(size_t index) const;

    // The visible ones of `windows` (top-level widgets) from back to front, as the window
    // system stacks them (X11); elsewhere the active window is taken as the front one.
    static std::vector<QWidget*> InStackingOrder(const QList<QWidget*>& windows);

    // Whether a compositing manager runs on the display (X11: the owner of _NET_WM_CM_Sn;
    // other window systems composite always).
    static bool CompositorRunning();

    // Ends a fade and deletes the windows (done for every fader when the application object
    // goes away; a later fade makes new ones if there is still an application).
    void ReleaseWindows();

private:
    void Step();
    void Apply(double level);
    void SyncScreens();
    void TakePictures(double target);

    double m_level { 1.0 };
    double m_fromLevel { 1.0 };
    double m_toLevel { 1.0 };
    qint64 m_startMs { 0 };
    int m_durationMs { 0 };
    std::unique_ptr<Timer> m_timer;
    QList<QScreen*> m_screens;
    std::vector<std::unique_ptr<QWindow>> m_overlays;
    std::vector<QImage> m_pictures; // per overlay: the screen the Picture method blends
    bool m_methodSet { false };
    Method m_method { Method::Opacity };
};
