#pragma once

#include "framework/Window.h"
#include "framework/WindowAccessor.h"

#include <memory>
#include <vector>

class Canvas;
class Control;
class LEDclass;
class RectangleControl;
class StaticText;
class Timer;
class VUCanvas;

// The audio full-screen display: a black window over the whole main screen, without the
// menubar, that stands in for the main window while audio plays. A centred panel shows the
// playlist name, the song count, the song's name and tag texts, four LED counters and two VU
// meters; a bar along the bottom shows random play, the next song and looped play. While it is
// up the main window's FullScreen() is true and its read-outs (name line, counters, VU tick)
// write here. It is left through Timer1 (25 ms later), never from the event that asked; only a
// notice that stops playback ends it at once (EndNow).
class FullScreenWin : public Window {
public:
    FullScreenWin();
    ~FullScreenWin() override;

    // The panel's size and the bottom bar's height.
    static constexpr int kBoxWidth = 540;
    static constexpr int kBoxHeight = 397;
    static constexpr int kBottomHeight = 22;

    Canvas* MainBox { nullptr };
    StaticText* CurSong { nullptr };
    StaticText* Name { nullptr };
    StaticText* Artist { nullptr };
    StaticText* Album { nullptr };
    StaticText* Playlistinfo2 { nullptr };
    StaticText* Playlistinfo1 { nullptr };
    StaticText* AntSongs2 { nullptr };
    StaticText* AntSongs1 { nullptr };
    LEDclass* ElapsedCounter { nullptr };
    LEDclass* RemainCounter { nullptr };
    LEDclass* SongLen { nullptr };
    LEDclass* TotalLen { nullptr };
    StaticText* CurPlay { nullptr };
    StaticText* SongInfo { nullptr };
    StaticText* ArtInfo { nullptr };
    StaticText* AlbumInfo { nullptr };
    StaticText* LOS { nullptr };
    StaticText* TE { nullptr };
    RectangleControl* black { nullptr };
    StaticText* VULtext { nullptr };
    StaticText* VURtext { nullptr };
    VUCanvas* VUL { nullptr };
    VUCanvas* VUR { nullptr };
    StaticText* LOP { nullptr };
    StaticText* TR { nullptr };
    std::unique_ptr<Timer> Timer1; // 25 ms: leaves the display
    RectangleControl* BottomLine { nullptr };
    StaticText* orvel { nullptr };
    StaticText* NextInfo { nullptr };
    StaticText* NextSongName { nullptr };
    StaticText* info { nullptr };

    QString m;
    bool FirstTime { false };

    void Timer1_Action();
    void Event_EnableMenuItems() override;
    bool Event_MouseDown(int x, int y) override;
    void Event_Close() override;
    void Event_Open() override;
    bool Event_KeyDown(const QString& key) override; // FullScreenKeys.cpp
    bool _Functionsvolup_Action();
    bool _FunctionsVolDown_Action();
    bool _WindowsFullscreenmode_Action();
    bool _FileQuit_Action();

    // Arms Timer1: the display goes 25 ms later.
    void Leave();
    // The display goes now, without the click: a notice that stops playback needs the main
    // window at once, and nothing may stay over it.
    void EndNow();
    // The texts the main window's name line refreshed (FullScreenTexts) are shown.
    void ShowTexts();
    // The elapsed and remaining counters are covered with the panel's picture (pause blink).
    void HideCounters();

private:
    // Covers a control of the panel with the part of the panel's picture under it.
    void CoverWithPanel(Control& control);
    // Shows the idle text in an LED read-out of the laid-out width and height.
    void ShowIdle(LEDclass& led, int width, int height);
    // The panel with everything inside it moves to (left, top).
    void PlacePanel(int left, int top);

    std::vector<Control*> m_panelControls;
};

inline WindowAccessor<FullScreenWin> TheFullScreenWin;
