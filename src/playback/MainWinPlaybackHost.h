/*
 * Adapts the main window to the PlaybackHost interface, so that the playback code can drive its
 * players, timers, keys and video window without knowing MainWin. StartPlaying, for example,
 * reaches OpenSong with the host, which asks it for the screen's measures and hands back a
 * finished layout. The object's one field is a reference to the window.
 */
#pragma once

#include "playback/PlaybackHost.h"

class MainWin;

// The playback engine's view of the main window: its properties, players and timers, the
// drawing methods of the displays and buttons, and the windows beside it.
class MainWinPlaybackHost : public PlaybackHost {
public:
    explicit MainWinPlaybackHost(MainWin& window);

    PlaybackVars Vars();

    // Callers pass 1 or 2; OpenSong turns a CurrentPlayer other than 1 into 2 first.
    MoviePlayer& AudioPlayer(int number) override;
    ListBox& PlayListBox() override;
    Timer& CounterTimer() override;
    Timer& PauseTimer() override;
    Timer& Timer1() override;
    Timer& ErrTimer() override;
    Timer& WaitTimer() override;
    Timer& colltimer() override;
    Timer& VUTimer() override;
    Timer& Smoothplaystart() override;
    Timer& imgfix() override;
    Timer& imgfixfade() override;

    bool FullScreen() override;
    int WindowHeight() override;
    int WindowTop() override;
    bool WindowCollapsed() override;
    void InvalidatePlaylistArea() override;
    void RefreshMenus() override;

    void SetPlayKey(int state) override;
    // The engine sends 1 at rest, 2 when pressed or paused, and 3 under the mouse while not
    // paused.
    void SetPauseKey(int state) override;
    void SetNextKey(int state) override;
    void SetPrevKey(int state) override;
    void UpdatePlaylist() override;
    void UpdateAll() override;
    void NameFieldUpdate(const QString& text) override;
    void SoundServerStillAway() override;
    void LEDswitch(const QString& state) override;
    void QuickUpdateCounter() override;
    void SliderUpdate() override;
    void HelpAreaUpdate() override;
    QString getBitrate(int code, const QString& path) override;
    void EnableVU(const std::shared_ptr<Movie>& movie) override;
    void PlayClick(bool press) override;
    void Beep() override;

    void ShowNixWin() override;
    void TellTooLarge(const QString& message) override;
    void ShowSearchWin() override;
    void VideoWinCheck() override;
    void LeaveAudioFullScreen() override;
    void CloseBlanker() override;
    void ClosePrefsAndMixer() override;
    void LoadSkin() override;
    void AddFiles(const QString& path) override;
    void ShowVCDProgress(const QString& text) override;
    void CloseVCDProgress() override;
    void ShowNoVCD() override;
    void MovieControlFollow(int seconds, const QString& timeText) override;
    QColor MovieControlLamp() override;
    void SetMovieControlLamp(const QColor& colour) override;
    void CloseMovieControl() override;
    void HideFullScreenCounters() override;

    // May be null, unlike AudioPlayer's reference, so the engine tests it before each use.
    MoviePlayer* VideoPlayer() override;
    bool PicturePending() override;
    void SetVideoPlayerVisible(bool visible) override;
    void SetVideoFullScreen(bool on) override;
    void PresentVideo(const std::shared_ptr<Movie>& movie, const VideoLayout& layout) override;
    void CloseVideoWin() override;
    void HidePrefsAndMixer() override;
    // With fades on, OpenSong starts the fade to black before this call for a picture, after it
    // for a film.
    void ShowBlanker() override;
    int ScreenWidth() override;
    int ScreenHeight() override;
    // An empty rectangle means the screen is unknown: ComputeVideoLayout then neither shrinks nor
    // moves the window to fit.
    QRect AvailableArea() override;
    std::vector<QRect> OtherAvailableAreas() override;
    // Taken off the free area: 1000 pixels with 5 on either side leave 990 for the window.
    QMargins VideoWindowFrame() override;

private:
    // Not owned; the window must outlive this object.
    MainWin& m_win;
};
