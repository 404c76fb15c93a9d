#pragma once

#include "playback/PlaybackHost.h"

#include <QString>

#include <functional>
#include <memory>

class MoviePlayer;

// The playback engine of the main window: starting, stopping, pausing and skipping entries on
// the two alternating audio players (or the video window), the playback tick with its fades,
// crossfades, pauses between songs and trim ends, the pause, track-change, gap, message and
// video-start timers, and the song order (next, previous, looped and random play).
//
// The main window owns one engine and forwards its playback methods and the actions of its
// timers and players to it (MainWinPlayback.cpp). Everything runs on the main thread.
class PlaybackEngine {
public:
    PlaybackEngine(PlaybackHost& host, PlaybackVars vars);

    // Starting and stopping.
    void StartPlaying();
    void StopPlaying();

    // Player events.
    void PlayerStop(int number);   // mp3Player1_Stop, mp3Player2_Stop
    void PlayerPlay(int number);   // mp3Player1_Play, mp3Player2_Play

    // The Pause button.
    bool KnappPause_MouseDown(int x, int y);
    void KnappPause_MouseUp(int x, int y);
    void KnappPause_MouseEnter();
    void KnappPause_MouseExit();
    // Resumes the paused audio players that hold a song, each with its own entry's volume,
    // rate, balance, bass and treble; a player in a stop fade comes back at the fade's volume.
    void ResumeAudio();

    // Timer actions.
    void CounterTimer_Action();    // the playback tick
    void PauseTimer_Action();
    void Timer1_Action();
    void ErrTimer_Action();
    void WaitTimer_Action();
    void Smoothplaystart_Action();
    void imgfix_Action();
    void imgfixfade_Action();

    // Song order.
    void GotoNext();
    void GotoPrevious();
    QString CheckNextSong() const;
    void CheckAntPlayed();
    void RandomSelector();
    void RandomSelector2();
    void RandomPicker();
    void ReportPlaymode();

    // The random source: a uniform fraction in [0, 1). Tests give a seeded one.
    std::function<double()> Random;
    // What every new engine's Random draws from (the engine lives for one call of the main
    // window): the program's own generator unless a test puts a seeded one in.
    static std::function<double()>& RandomSource();

    // The full volume of entry `element`: Curvolume x xVol / 100 as a double.
    double TargetVolume(int element) const;

private:
    MoviePlayer& Player(int number) { return m_host.AudioPlayer(number); }
    MoviePlayer* CurrentAudio();
    int EntryOn(int player) const;            // element of the entry an audio player holds
    int OutgoingRow() const;                  // the outgoing song's row, followed by its file
    void SetVolume(MoviePlayer& player, int volume);
    void FinePeriod();                        // 250, 500 or 1000 ms by FadeAcc
    QString ListName() const;
    QString TypeOf(int row) const;            // type of a playlist row, "" outside the list
    bool RowMarked(int row) const;
    int DrawRow();                            // RandomSelector's draw, never CurrentSong

    bool UserStopFading() const { return m_v.Fading > 0 && m_v.UserStop; }
    // Whether StopPlaying would now fade the current song out rather than stop it at once.
    bool StopFades() const;
    // The current song's player ends on its trim end when the song stops there at once (no
    // overlap, or a pause, after it): the sound stops on the sample, the tick then moves on.
    void FollowTrimEnd();

    // Phases of the tick.
    void TickBody();
    bool MovieControllerCommand(int& p);      // false: the tick ends
    void SongEnded();
    void StopFadeStep();
    void CountersPhase(int& elapsedMinutes, int& elapsedSeconds);
    void FadePhase(const QString& t, int elapsedMinutes, int elapsedSeconds);
    void FullStop();
    void EndPauseForCommand();
    bool StartOpened(const QString& type); // false: refused, playback stopped
    // Tells the user that the file's pictures are too large to show, when they are (instead
    // of the unsupported-file notice); false when they are not.
    bool TellIfTooLarge(const QString& path);
    void RecordTypes(const QString& type);
    void RecordComingTypes();                 // NextType and PrevType from the list as it is
    void Closing(const QString& type, int oldOffset);
    // The file name of the movie on `player` when it ended because its file could not be read
    // further; empty otherwise.
    static QString UnreadableFile(const MoviePlayer* player);
    // The same for the current entry: a clip's on the video window's player, a song's on the
    // current audio player.
    QString UnreadableCurrent();
    // Says so in the name line (nothing for an empty name); `restore`: the name line comes
    // back after the message time-out.
    void TellUnreadable(const QString& file, bool restore);

    PlaybackHost& m_host;
    PlaybackVars m_v;
    bool m_cycleEnded { false };  // RandomPicker ended the random cycle without looping
    // GotoNext or GotoPrevious starts the entry that follows a playing one. Stopping a clip or
    // picture clears Playing on the way, yet the move is from that entry: in random play the
    // start takes the successor drawn for it, as after a song.
    bool m_skipping { false };
};
