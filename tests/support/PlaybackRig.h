#pragma once

#include "support/PrintQString.h"
#include "support/ToneFixtures.h"
#include "support/VideoFixtures.h"

#include "framework/Clock.h"
#include "framework/ListBox.h"
#include "framework/ManualClock.h"
#include "framework/Timer.h"
#include "media/AudioEngine.h"
#include "media/MoviePlayer.h"
#include "playback/PlaybackEngine.h"
#include "playback/PlaybackHost.h"

#include <QStringList>

#include <memory>
#include <vector>

// A playback engine on plain objects: two audio players and a video player on the offline
// audio output, the main window's timers on a ManualClock, a 7-column playlist, the window's
// playback properties as fields, and a record of what the engine asked of the displays and the
// other windows. Globals are reset when the rig is made and when it goes.
class PlaybackRig : public PlaybackHost {
public:
    PlaybackRig();
    ~PlaybackRig() override;

    // Appends an entry (and its row) for a tone file of `seconds` length; returns its row.
    struct Entry {
        double xfade { 0.0 };
        int fadeIn { 0 };
        int fadeOut { 0 };
        int vol { 100 };
        int trimStart { 0 };
        int trimEnd { -1 };   // -1: the whole length
        QString type { QStringLiteral("MISC") };
    };
    int AddTone(double frequency, int seconds, const Entry& entry);
    int AddTone(double frequency, int seconds) { return AddTone(frequency, seconds, Entry {}); }
    // Appends an entry for a path that may not exist.
    int AddPath(const QString& path, const QString& name, int seconds, const QString& type);
    // Writes `spec` as the MPEG-1 clip "clip.mpg" beside the tones and appends a "FILM" entry
    // "Clip" of `seconds` for it; returns its row, -1 when the clip could not be written.
    int AddClip(const VideoFixtures::Clip& spec, int seconds);

    // Starts row `row` as the Play button does.
    void Play(int row);
    // Advances the clock.
    void Advance(int ms) { clock.Advance(ms); }

    // Amplitude of a frequency in the rendered sound over [from, to) seconds (left channel).
    double Amplitude(double frequency, double from, double to) const;

    // The movie volume of audio player n (1 or 2), -1 when it holds no movie.
    int Volume(int player) const;

    // The last text given to the name line.
    QString LastName() const { return names.isEmpty() ? QString() : names.last(); }

    ManualClock clock;
    ClockScope clockScope { clock };
    OfflineAudioScope audio { clock };
    ToneFixtures tones;

    MoviePlayer player1;
    MoviePlayer player2;
    MoviePlayer video;
    bool videoOpen { false };
    bool picturePending { false }; // the video window's picture is being decoded
    ListBox list;
    Timer counter, pause, timer1, err, wait, coll, vu, smooth, imgfixTimer, imgfixfadeTimer;

    // The main window's playback properties.
    bool Playing { false }, PauseMode { false }, UserStop { false }, Stopped { false },
        Mixing { false }, dragHandle { false }, VideoWinUp { false }, BypassRandom { false },
        LEDstatus { false }, PauseOverRide { false }, AddVCDflag { false };
    int Fading { 0 }, FadeVolume { 0 }, FadePlayer { 0 }, FadeInEngine { 0 }, FadeOutEngine { 0 };
    double FadeInVolume { 0.0 }, FadeOutVolume { 0.0 };
    int LastCS { 0 }, LastCP { 0 }, Wait { 0 };
    double xcount { 0.0 };
    int tset { 0 }, justclicked { 0 };
    double Curvolume { 200.0 };
    QString CurName, iCurName, PlayListName, counterText { QString(QChar(0x00A0)) + QStringLiteral("--:--:--") };
    int Offset { 0 }, VScale { 0 }, PScale { 0 };
    bool FadeInDue { false };
    bool SongLeftList { false };
    bool fullScreen { false };

    std::unique_ptr<PlaybackEngine> engine;

    // What the engine asked for.
    QStringList names;      // every text given to the name line
    QStringList calls;      // other calls, by name ("ShowNixWin", "SetNextKey 2", ...)
    int beeps { 0 };

    // PlaybackHost
    MoviePlayer& AudioPlayer(int number) override { return number == 1 ? player1 : player2; }
    ListBox& PlayListBox() override { return list; }
    Timer& CounterTimer() override { return counter; }
    Timer& PauseTimer() override { return pause; }
    Timer& Timer1() override { return timer1; }
    Timer& ErrTimer() override { return err; }
    Timer& WaitTimer() override { return wait; }
    Timer& colltimer() override { return coll; }
    Timer& VUTimer() override { return vu; }
    Timer& Smoothplaystart() override { return smooth; }
    Timer& imgfix() override { return imgfixTimer; }
    Timer& imgfixfade() override { return imgfixfadeTimer; }
    bool FullScreen() override { return fullScreen; }
    int WindowHeight() override { return 254; }
    int WindowTop() override { return 100; }
    bool WindowCollapsed() override { return false; }
    void InvalidatePlaylistArea() override { }
    void RefreshMenus() override { }
    void SetPlayKey(int state) override { calls << QStringLiteral("SetPlayKey %1").arg(state); }
    void SetPauseKey(int state) override { calls << QStringLiteral("SetPauseKey %1").arg(state); }
    void SetNextKey(int state) override { calls << QStringLiteral("SetNextKey %1").arg(state); }
    void SetPrevKey(int state) override { calls << QStringLiteral("SetPrevKey %1").arg(state); }
    void UpdatePlaylist() override { }
    void UpdateAll() override { }
    void NameFieldUpdate(const QString& text) override;
    void LEDswitch(const QString& state) override;
    void QuickUpdateCounter() override;
    void SliderUpdate() override { }
    void HelpAreaUpdate() override { }
    QString getBitrate(int code, const QString& path) override;
    void EnableVU(const std::shared_ptr<Movie>&) override { }
    void PlayClick(bool press) override { calls << (press ? QStringLiteral("Click2") : QStringLiteral("Click1")); }
    void Beep() override { ++beeps; }
    void ShowNixWin() override { calls << QStringLiteral("ShowNixWin"); }
    void TellTooLarge(const QString& message) override { calls << QStringLiteral("TellTooLarge ") + message; }
    void ShowSearchWin() override { calls << QStringLiteral("ShowSearchWin"); }
    void VideoWinCheck() override { calls << QStringLiteral("VideoWinCheck"); }
    void LeaveAudioFullScreen() override { calls << QStringLiteral("LeaveAudioFullScreen"); }
    void CloseBlanker() override { }
    void ClosePrefsAndMixer() override { }
    void LoadSkin() override { calls << QStringLiteral("LoadSkin"); }
    void AddFiles(const QString& path) override { calls << QStringLiteral("AddFiles ") + path; }
    void ShowVCDProgress(const QString&) override { }
    void CloseVCDProgress() override { }
    void ShowNoVCD() override { calls << QStringLiteral("ShowNoVCD"); }
    void MovieControlFollow(int seconds, const QString& text) override;
    QColor MovieControlLamp() override { return lamp; }
    void SetMovieControlLamp(const QColor& colour) override { lamp = colour; }
    void CloseMovieControl() override;
    void HideFullScreenCounters() override { }
    MoviePlayer* VideoPlayer() override { return videoOpen ? &video : nullptr; }
    bool PicturePending() override { return picturePending; }
    void SetVideoPlayerVisible(bool visible) override { videoVisible = visible; }
    void SetVideoFullScreen(bool) override { }
    void PresentVideo(const std::shared_ptr<Movie>& movie, const VideoLayout& layout) override;
    void CloseVideoWin() override;
    void HidePrefsAndMixer() override { }
    void ShowBlanker() override { }
    int ScreenWidth() override { return 1024; }
    int ScreenHeight() override { return 768; }

    QColor lamp { 0, 255, 0 };
    bool videoVisible { false };
    QString videoTitle;
    int followedSeconds { -1 };
    QString followedText;
};
