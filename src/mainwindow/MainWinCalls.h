#pragma once

#include <QString>

class MainWin;

// The calls that the main window's key, press, collapse and docking handlers make into the
// rest of the program. The handlers never call those parts directly, only through this table,
// so that a test can put a recording table in its place (MainWin::SetCalls) and see which
// calls a key or a click makes, in which order, without running the playback engine or
// opening other windows. The default table forwards every call to where the work is done.
class MainWinCalls {
public:
    explicit MainWinCalls(MainWin& window) : m_window(window) {}
    virtual ~MainWinCalls() = default;
    MainWinCalls(const MainWinCalls&) = delete;
    MainWinCalls& operator=(const MainWinCalls&) = delete;

    // Playback engine and playlist.
    virtual void StartPlaying();
    virtual void StopPlaying();
    virtual void ResumeAudio();   // the paused audio players, each with its own entry's settings
    virtual void GotoNext();
    virtual void GotoPrevious();
    virtual void RemoveSong();
    virtual QString CheckNextSong();
    virtual void CheckAntPlayed();

    // Displays and button painters.
    virtual void VolPictShow();
    virtual void LEDswitch(const QString& state);
    virtual void SetPlayKey(int state);
    virtual void SetPauseKey(int state);
    virtual void SetStopKey(int state);
    virtual void UpdateAll();
    virtual void UpdatePlaylist();
    virtual void QuickUpdateCounter();
    virtual void HelpAreaUpdate();
    virtual void NameFieldUpdate(const QString& text);
    virtual void TriangleUpdate();

    // The players: 1 mp3Player1, 2 mp3Player2, 0 the video window's player (when open).
    virtual void PlayerPlay(int player);
    virtual void PlayerStop(int player);
    // Volume (0..255 scale, whole number) of the player's movie; nothing when it holds none.
    virtual void PlayerVolume(int player, int volume);

    // Other windows.
    virtual void ShowVideoBar();
    virtual void UpdateMixer();                   // XfadeWin.UpdateXWin when the mixer is open
    virtual void ShowMixerAt(int left, int top);  // creates when needed, hides, places, shows
    virtual void MoveMixer(int left, int top);    // only when open
    virtual void MoveMixerTop(int top);           // only when open; its Left stays
    virtual void CloseMixer();
    virtual bool MixerHidden();                   // open, but hidden for a full-screen presentation
    virtual void MovePrefs(int left, int top);    // only when open
    virtual void ClosePrefs();
    virtual void ShowTagEditor();

    // The system.
    virtual void Beep();
    virtual void PlayClick(int which);            // 1: zClick1, 2: zClick2 (when ClickSound)
    virtual void SendPosition(int left, int top, int height);
    virtual bool IsCollapsed();                   // minimised into the Dock / task bar

protected:
    MainWin& Window() { return m_window; }

private:
    MainWin& m_window;
};
