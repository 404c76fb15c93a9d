#pragma once

#include "playback/VideoLayout.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <memory>



class ListBox;
class Movie;
class MoviePlayer;
class Timer;

// The main window's playback properties, as references to where the window keeps them. The
// playback engine reads and writes them directly; every other part of the program sees the
// same values on the main window.
struct PlaybackVars {
    bool& Playing;
    bool& PauseMode;
    bool& UserStop;
    bool& Stopped;
    bool& Mixing;
    bool& dragHandle;
    bool& VideoWinUp;
    bool& BypassRandom;
    bool& LEDstatus;
    bool& PauseOverRide;
    bool& AddVCDflag;
    int& Fading;
    int& FadeVolume;
    int& FadePlayer;
    int& FadeInEngine;
    int& FadeOutEngine;
    double& FadeInVolume;
    double& FadeOutVolume;
    int& LastCS;
    int& LastCP;
    int& Wait;
    double& xcount;
    int& tset;
    int& justclicked;
    double& Curvolume;
    QString& CurName;
    QString& iCurName;
    QString& PlayListName;
    int& Offset;
    int& VScale;
    int& PScale;
    bool& FadeInDue;
    bool& SongLeftList;
};

// What the playback engine uses of the main window and of the windows beside it: its players,
// timers and playlist, and the drawing and window operations that other parts of the program
// provide. The main window implements it (MainWinPlaybackHost); tests implement it with plain
// objects and record the calls.
class PlaybackHost {
public:
    virtual ~PlaybackHost() = default;

    // Controls of the main window.
    virtual MoviePlayer& AudioPlayer(int number) = 0; // 1 = mp3Player1, 2 = mp3Player2
    virtual ListBox& PlayListBox() = 0;
    virtual Timer& CounterTimer() = 0;
    virtual Timer& PauseTimer() = 0;
    virtual Timer& Timer1() = 0;
    virtual Timer& ErrTimer() = 0;
    virtual Timer& WaitTimer() = 0;
    virtual Timer& colltimer() = 0;
    virtual Timer& VUTimer() = 0;
    virtual Timer& Smoothplaystart() = 0;
    virtual Timer& imgfix() = 0;
    virtual Timer& imgfixfade() = 0;

    // The main window itself.
    virtual bool FullScreen() = 0;               // the audio full-screen display is on
    virtual int WindowHeight() = 0;
    virtual int WindowTop() = 0;
    virtual bool WindowCollapsed() = 0;
    virtual void InvalidatePlaylistArea() = 0;
    virtual void RefreshMenus() = 0;

    // Buttons, playlist view and displays.
    virtual void SetPlayKey(int state) = 0;
    virtual void SetPauseKey(int state) = 0;
    virtual void SetNextKey(int state) = 0;
    virtual void SetPrevKey(int state) = 0;
    virtual void UpdatePlaylist() = 0;
    virtual void UpdateAll() = 0;
    virtual void NameFieldUpdate(const QString& text) = 0;
    // A song started or resumed while the sound server is away: the user is told again why
    // nothing is heard.
    virtual void SoundServerStillAway() { }
    virtual void LEDswitch(const QString& state) = 0;
    virtual void QuickUpdateCounter() = 0;
    virtual void SliderUpdate() = 0;
    virtual void HelpAreaUpdate() = 0;
    // The bit-rate text of a code; given the entry's file, it names the file's channel mode.
    virtual QString getBitrate(int code, const QString& path) = 0;
    virtual void EnableVU(const std::shared_ptr<Movie>& movie) = 0;
    virtual void PlayClick(bool press) = 0;      // the skin's press or release sound
    virtual void Beep() = 0;

    // Other windows.
    virtual void ShowNixWin() = 0;               // the unsupported-file notice
    // A message that an item's pictures are too large to show; playback has stopped.
    virtual void TellTooLarge(const QString& message) = 0;
    virtual void ShowSearchWin() = 0;            // the relink window
    virtual void VideoWinCheck() = 0;
    virtual void LeaveAudioFullScreen() = 0;     // FullScreenWin.Timer1 as a single shot
    virtual void CloseBlanker() = 0;
    virtual void ClosePrefsAndMixer() = 0;       // what the collapse watcher closes
    virtual void LoadSkin() = 0;                 // and draws the main window in it, rows too
    virtual void AddFiles(const QString& path) = 0;
    virtual void ShowVCDProgress(const QString& text) = 0; // AddingVCD's addinfo
    virtual void CloseVCDProgress() = 0;
    virtual void ShowNoVCD() = 0;
    // The movie controller: open state is Globals::MControlUp.
    virtual void MovieControlFollow(int seconds, const QString& timeText) = 0;
    virtual QColor MovieControlLamp() = 0;
    virtual void SetMovieControlLamp(const QColor& colour) = 0;
    virtual void CloseMovieControl() = 0;
    // The full-screen display's counters vanish (painted over) or come back.
    virtual void HideFullScreenCounters() = 0;

    // The video window's player; nullptr while the video window is closed.
    virtual MoviePlayer* VideoPlayer() = 0;
    // A picture given to the video window is still being decoded (it shows when it is ready).
    virtual bool PicturePending() { return false; }
    // Opens the video window (when it is not open) with the movie and the layout OpenSong
    // worked out, sets VideoWinUp, and shows it (a picture once it has been decoded).
    virtual void PresentVideo(const std::shared_ptr<Movie>& movie, const VideoLayout& layout) = 0;
    virtual void CloseVideoWin() = 0;
    virtual void HidePrefsAndMixer() = 0;        // hidden for a full-screen item
    virtual void ShowBlanker() = 0;
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;
    // Where windows may go on the main screen (the screen less its panels).
    virtual QRect AvailableArea() { return QRect(0, 0, ScreenWidth(), ScreenHeight()); }
    // The same on each of the other screens.
    virtual std::vector<QRect> OtherAvailableAreas() { return {}; }
    // The frame (title bar, borders) the window manager puts around the video window.
    virtual QMargins VideoWindowFrame() { return {}; }
    virtual void SetVideoPlayerVisible(bool visible) = 0;
    virtual void SetVideoFullScreen(bool on) = 0;
};
