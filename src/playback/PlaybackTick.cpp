// The playback tick and the other timers of the main window that drive playback.
#include "playback/PlaybackEngine.h"

#include "framework/EventLoop.h"
#include "framework/FolderItem.h"
#include "framework/ListBox.h"
#include "framework/ProgressBar.h"
#include "framework/Strings.h"
#include "framework/Timer.h"
#include "media/DisplayFader.h"
#include "media/Movie.h"
#include "media/MoviePlayer.h"
#include "mixer/QTAudioController.h"
#include "mixer/XfadeWin.h"
#include "state/Globals.h"
#include "state/TimeText.h"
#include "video/VideoCDSearch.h"

#include <cmath>
#include <cstdlib>
#include <exception>

namespace {

const QString kNone = QStringLiteral("<None>");
const QColor kLampGreen(0, 255, 0);

bool& StatusOf(int player)
{
    return player == 1 ? Globals::p1Status : Globals::p2Status;
}

int WholeSeconds(double seconds)
{
    return static_cast<int>(std::floor(seconds));
}

QString Countdown(double xfade, int wait)
{
    // The seconds still to wait; a pause of a fraction of a second never reads below 0.
    const double left = std::max(0.0, std::fabs(xfade) - std::abs(wait));
    return QStringLiteral(">> Countdown to playback: 0") + QString::number(left);
}

} // namespace

void PlaybackEngine::CounterTimer_Action()
{
    try {
        TickBody();
    } catch (const std::exception&) {
        // A failure inside a tick is dropped; the next tick runs normally.
    }
}

void PlaybackEngine::TickBody()
{
    Timer& tick = m_host.CounterTimer();

    // A pause between songs is counted by WaitTimer alone. The end of a user's pause in it
    // switches the tick on again: it stays off until the countdown is over.
    if (m_host.WaitTimer().Mode() != Timer::ModeOff) {
        tick.SetMode(Timer::ModeOff);
        return;
    }

    // The song before, still sounding beside this one, goes by its own entry wherever an
    // edit of the list put it.
    m_v.LastCS = OutgoingRow();

    // 1. Sub-second phase: it comes round at each whole second, also when the tick's period
    // changed half-way through one (the counter that restarts it at each second it shows stands
    // still in the audio full-screen display).
    m_v.xcount = m_v.xcount - tick.Period() / 1000.0;
    if (m_v.xcount <= 0.0)
        m_v.xcount += 1.0;

    // 2. Collapse watcher.
    if (m_host.colltimer().Mode() != Timer::ModeOff)
        m_host.colltimer().SetMode(Timer::ModeOff);
    if (m_host.WindowCollapsed() && Globals::OSX)
        m_host.ClosePrefsAndMixer();

    // 3. Current type.
    const int n = Globals::CurrentSong + 1;
    const QString t = Globals::SongType[n];

    // 4. Screen fade back.
    if (Globals::Fade2Black && !m_v.Stopped) {
        Globals::Fade2Black = false;
        if (Globals::mDisp)
            Globals::mDisp->FadeTo(1.0, Globals::fadeval);
    }

    // 5. Position, or the movie controller's command.
    int p = 0;
    if (!m_v.VideoWinUp) {
        if (MoviePlayer* current = CurrentAudio())
            p = WholeSeconds(current->Position());
        if (m_v.tset < p)
            m_v.tset = 0;
        if (Globals::p1Status && Globals::p2Status && (m_v.LastCP == 1 || m_v.LastCP == 2)) {
            const int o = m_v.LastCS + 1;
            if (Globals::Xfade[o] < p && Globals::TrimEnd[o] < Globals::SongDuration[o])
                Player(m_v.LastCP).SetPosition(Globals::SongDuration[o]);
        }
    } else if (!m_v.Stopped && Globals::MControlUp) {
        if (!MovieControllerCommand(p))
            return;
    }

    // 6. Trim end; not during a user stop fade, after which nothing may play. Where the song
    // stops there at once, its player has already ended on it.
    FollowTrimEnd();
    if (!UserStopFading() && m_v.justclicked == 0 && p >= Globals::TrimEnd[n] && Globals::SongDuration[n] != Globals::TrimEnd[n]) {
        const double x = Globals::Xfade[n];
        if (x == 0.0) {
            if (CheckNextSong() == kNone) {
                // Nothing follows: the song ends here as at its natural end.
                m_v.Stopped = true;
            } else {
                m_host.Timer1().SetMode(Timer::ModeSingle);
                GotoNext();
            }
        } else if (x < 0.0) {
            m_v.Stopped = true;
        }
    }

    // 7. The end of a song, or a step of the stop fade.
    if (m_v.Stopped && !m_v.dragHandle) {
        SongEnded();
        return;
    }
    if (m_v.Fading > 0)
        StopFadeStep();

    // 8. Mixer lamp after an overlap.
    XfadeWin* mixer = Globals::xWinUp ? TheXfadeWin.Instance() : nullptr;
    if (mixer)
        mixer->FollowWheel();
    if (mixer && !(Globals::p1Status && Globals::p2Status)) {
        if (mixer->Lamp() == kLampGreen) {
            mixer->SetLamp(QColor(0, 75, 0));
            mixer->OutBar->SetValue(0);
        }
    }

    // 9. and 10. Counters, then the fades.
    if (!m_v.Playing)
        return;
    int elapsedMinutes = 0;
    int elapsedSeconds = 0;
    CountersPhase(elapsedMinutes, elapsedSeconds);
    if (m_v.Playing && !Globals::NoFader)
        FadePhase(t, elapsedMinutes, elapsedSeconds);
}

bool PlaybackEngine::MovieControllerCommand(int& p)
{
    MoviePlayer* video = m_host.VideoPlayer();
    int command = Globals::newvpp;
    if (command >= 0) {
        if (video)
            video->SetPosition(command);
        Globals::newvpp = -1;
        command = -1;
    }
    switch (command) {
    case -2:
        m_v.Fading = -1;
        m_v.UserStop = true;
        StopPlaying();
        m_host.VideoWinCheck();
        Globals::newvpp = -1;
        return false;
    case -3:
        m_host.SetPauseKey(2);
        m_v.UserStop = true;
        m_v.PauseMode = true;
        m_host.SetMovieControlLamp(QColor(0, 127, 0));
        if (video)
            video->Stop();
        // The song before the clip, still sounding in their overlap, halts with it.
        Player(1).Stop();
        Player(2).Stop();
        m_host.PauseTimer().SetMode(Timer::ModeMultiple);
        m_host.CounterTimer().SetMode(Timer::ModeOff);
        Globals::newvpp = -1;
        return false;
    case -4:
    case -5:
        if (command == -4)
            GotoNext();
        else
            GotoPrevious();
        Globals::newvpp = -1;
        if (Globals::MControlUp)
            m_host.CloseMovieControl();
        return false;
    default:
        break;
    }
    const int position = video ? WholeSeconds(video->Position()) : 0;
    Globals::vpp = position;
    Globals::ChangeSlider = true;
    QString text = Globals::TimeCnv(position);
    if (text.length() > 8)
        text = QStringLiteral("--:--:--");
    m_host.MovieControlFollow(position, text);
    p = position;
    Globals::ChangeSlider = false;
    return true;
}

void PlaybackEngine::SongEnded()
{
    const int n = Globals::CurrentSong + 1;
    // Asked before moving on lets the song's movie go.
    const QString unreadable = UnreadableCurrent();
    const QString name = CheckNextSong();
    if (name != kNone) {
        m_v.Stopped = false;
        m_v.Playing = true;
        if (m_v.LastCP == 1 || m_v.LastCP == 2)
            Player(m_v.LastCP).Stop();
        // A trim end reached inside an overlap: LastCP still names the song before, which
        // plays out the overlap; the song that reached its trim end is the current one, and
        // the pause after it is silence.
        if ((Globals::CurrentPlayer == 1 || Globals::CurrentPlayer == 2) && Globals::CurrentPlayer != m_v.LastCP
            && Player(Globals::CurrentPlayer).IsPlaying())
            Player(Globals::CurrentPlayer).Stop();
        Globals::Direction = QStringLiteral("NEXT");
        if (Globals::Xfade[n] < 0 && m_v.Wait == 0) {
            m_host.NameFieldUpdate(Countdown(Globals::Xfade[n], m_v.Wait));
            // Until the countdown's next second.
            TellUnreadable(unreadable, false);
            m_host.CounterTimer().SetMode(Timer::ModeOff);
            m_host.WaitTimer().SetMode(Timer::ModeMultiple);
            return;
        }
        m_v.Fading = -1;
        m_host.Timer1().SetMode(Timer::ModeSingle);
        GotoNext();
        TellUnreadable(unreadable, true);
        return;
    }
    const QString t = Globals::SongType[n];
    if (m_host.FullScreen())
        m_host.LeaveAudioFullScreen();
    m_v.Fading = -1;
    StopPlaying();
    m_host.ErrTimer().SetMode(Timer::ModeSingle);
    TellUnreadable(unreadable, true);
    XfadeWin* mixer = Globals::xWinUp ? TheXfadeWin.Instance() : nullptr;
    if (mixer && !StrEqual(t, QStringLiteral("FILM")) && !StrEqual(t, QStringLiteral("PICT")))
        mixer->UpdateWheel(false);
}

void PlaybackEngine::StopFadeStep()
{
    m_v.Fading -= 1;
    if (m_v.FadeVolume <= 4) {
        m_v.FadeVolume = 0;
    } else {
        const double divisor = m_v.UserStop ? Globals::ExtFade : 2.0;
        m_v.FadeVolume = divisor > 0.0 ? static_cast<int>(m_v.FadeVolume / divisor) : 0;
        if (m_v.FadeVolume < 1)
            m_v.FadeVolume = 0;
    }
    if (m_v.UserStop && Globals::ExtFade != 2.0)
        m_host.NameFieldUpdate(QStringLiteral(">> Fading out current song..."));
    const int faded = m_v.FadePlayer;
    if (faded == 1 || faded == 2) {
        SetVolume(Player(faded), m_v.FadeVolume);
        // A user stop silences every song: the outgoing song of an overlap goes down with the
        // faded one instead of sounding on until the stop cuts it.
        const int other = faded == 1 ? 2 : 1;
        const std::shared_ptr<Movie> movie = Player(other).Movie();
        if (m_v.UserStop && StatusOf(other) && movie && movie->Volume() > m_v.FadeVolume)
            SetVolume(Player(other), m_v.FadeVolume);
    }
    if (m_v.Fading != 0 && m_v.FadeVolume != 0)
        return;

    if (!Globals::NoFader)
        FinePeriod();
    if (!m_v.UserStop) {
        if (Globals::p1Status && Globals::p2Status && (faded == 1 || faded == 2)) {
            StatusOf(faded) = false;
            Player(faded).Stop();
            Player(faded).SetMovie(nullptr);
        }
        return;
    }
    // The end of a user stop fade: the complete stop.
    m_v.Fading = 0;
    Globals::NextRandom = 0;
    FullStop();
}

void PlaybackEngine::CountersPhase(int& elapsedMinutes, int& elapsedSeconds)
{
    const int n = Globals::CurrentSong + 1;
    ListBox& list = m_host.PlayListBox();
    MoviePlayer* current = CurrentAudio();
    const int p = current ? WholeSeconds(current->Position()) : 0;
    const int e = Globals::TrimStart[n] > 0 ? p - Globals::TrimStart[n] : p;
    elapsedMinutes = static_cast<int>(std::floor(e / 60.0));
    elapsedSeconds = e - 60 * elapsedMinutes;

    const QString songName = Globals::SongName[n];
    if (Globals::AutoID3 && elapsedMinutes == 0 && !m_host.FullScreen()
        && StrEqual(Globals::SongType[n], QStringLiteral("MP3"))) {
        const QString artist = list.Cell(Globals::CurrentSong, 3);
        if (!artist.isEmpty() && !StrEqual(artist, QStringLiteral("No ID3 tags available in this song!"))
            && StrEqual(m_v.CurName, songName)) {
            const QString& shown = m_v.iCurName;
            QString text;
            switch (elapsedSeconds) {
            case 1:
                if (StrEqual(shown, songName))
                    text = QStringLiteral("ID3 SONG: ") + Globals::IDsong;
                break;
            case 3:
                if (StrEqual(shown.left(5), QStringLiteral("ID3 S")))
                    text = QStringLiteral("ID3 ARTIST: ") + Globals::IDartist;
                break;
            case 5:
                if (StrEqual(shown.left(7), QStringLiteral("ID3 ART")))
                    text = QStringLiteral("ID3 ALBUM: ") + Globals::IDAlbum;
                break;
            case 7:
                if (StrEqual(shown.left(6), QStringLiteral("ID3 AL")))
                    text = QStringLiteral("MP3-format: ")
                        + m_host.getBitrate(Globals::bitrate[n], Globals::SongPath[n]);
                break;
            case 9:
                if (StrEqual(shown.left(6), QStringLiteral("MP3-fo"))) {
                    text = QStringLiteral("Length of song: ") + list.Cell(Globals::CurrentSong, 2);
                    if (Globals::TrimStart[n] > 0 || Globals::TrimEnd[n] < Globals::SongDuration[n])
                        text += QStringLiteral(" (trimmed)");
                }
                break;
            case 11:
                if (StrEqual(shown.left(14), QStringLiteral("Length of song")))
                    m_host.NameFieldUpdate(songName);
                break;
            default:
                break;
            }
            if (!text.isEmpty()) {
                m_host.NameFieldUpdate(text);
                m_v.CurName = songName;
            }
        }
    }
    m_host.QuickUpdateCounter();
    m_host.SliderUpdate();
}

void PlaybackEngine::FadePhase(const QString& t, int elapsedMinutes, int elapsedSeconds)
{
    const int n = Globals::CurrentSong + 1;
    Timer& tick = m_host.CounterTimer();
    XfadeWin* mixer = Globals::xWinUp ? TheXfadeWin.Instance() : nullptr;
    const bool mixerUp = mixer != nullptr;
    const bool overlap = Globals::p1Status && Globals::p2Status;

    // A user stop fade owns the one song that still sounds: no per-song fade or overlap
    // starts on it (the list it came from may even be gone).
    if (UserStopFading())
        return;

    // 1. Quiet songs end the tick.
    if (!overlap && !m_v.Mixing && m_v.FadeInEngine == 0 && m_v.FadeOutEngine == 0
        && Globals::FadeIn[n] == 0 && Globals::FadeOut[n] == 0 && Globals::Xfade[n] == 0.0)
        return;

    // 2. Fade-in bar.
    if (mixerUp && mixer->InBar->Value() == mixer->InBar->Maximum())
        mixer->InBar->SetValue(0);

    // 3. Fade-in start, once per song start: a slow rate can hold the song in its first
    // seconds after its fade-in has ended, and a new fade would pull it down again.
    const double target = TargetVolume(n);
    const int threshold = Globals::FadeAcc == 2 ? 2 : 1;
    if (Globals::FadeIn[n] > 0 && m_v.tset == 0 && elapsedSeconds < threshold && elapsedMinutes == 0
        && m_v.FadeInEngine == 0 && m_v.FadeInDue) {
        const double step = target / Globals::FadeIn[n] * (tick.Period() / 1000.0);
        m_v.FadeInVolume = step;
        if (step > 0.0) {
            m_v.FadeInDue = false;
            m_v.FadeInEngine = Globals::CurrentPlayer;
            if (mixerUp) {
                mixer->InBar->SetMaximum(static_cast<int>(std::floor(target)));
                mixer->InBar->SetValue(0);
            }
            FinePeriod();
        }
    }
    // 4. Fade-in end.
    if (m_v.FadeInEngine > 0 && !(m_v.FadeInVolume < target)) {
        SetVolume(Player(m_v.FadeInEngine), static_cast<int>(target));
        m_v.FadeInVolume = target;
        m_v.FadeInEngine = 0;
        if (m_v.FadeOutEngine == 0)
            tick.SetPeriod(1000);
        if (mixerUp)
            mixer->InBar->SetValue(mixer->InBar->Maximum());
    }
    // 5. Fade-in step.
    if (m_v.FadeInEngine > 0) {
        SetVolume(Player(m_v.FadeInEngine), static_cast<int>(m_v.FadeInVolume));
        if (mixerUp)
            mixer->InBar->SetValue(static_cast<int>(m_v.FadeInVolume));
        if (Globals::FadeIn[n] > 0)
            m_v.FadeInVolume += target / Globals::FadeIn[n] * (tick.Period() / 1000.0);
        else
            m_v.FadeInVolume = target; // the fade was switched off: it ends at the next test
    }

    // 6. A stop fade owns the volume.
    if (m_v.Fading > 0)
        return;

    // 7. Outgoing song.
    if (!(Globals::p1Status && Globals::p2Status)) {
        m_v.LastCP = Globals::CurrentPlayer;
        m_v.LastCS = Globals::CurrentSong;
    }
    const int m = m_v.LastCS + 1;
    const bool lastValid = m_v.LastCP == 1 || m_v.LastCP == 2;
    const int q = lastValid ? WholeSeconds(Player(m_v.LastCP).Position()) : 0;
    const int r = Globals::TrimEnd[m] != Globals::SongDuration[m] ? Globals::TrimEnd[m] - q
                                                                  : Globals::SongDuration[m] - q;
    const int remainingMinutes = static_cast<int>(std::floor(r / 60.0));

    // 8. Fade-out start.
    const double outTarget = TargetVolume(m);
    if (Globals::FadeOut[m] > 0 && r == Globals::FadeOut[m] && remainingMinutes == 0
        && m_v.FadeOutEngine == 0 && lastValid) {
        m_v.FadeOutVolume = std::floor(outTarget);
        if (m_v.FadeOutVolume > 0.0) {
            m_v.FadeOutEngine = m_v.LastCP;
            if (mixerUp) {
                mixer->OutBar->SetMaximum(static_cast<int>(std::floor(outTarget)));
                mixer->OutBar->SetValue(mixer->OutBar->Maximum());
            }
            FinePeriod();
        }
    }
    // 9. Fade-out end.
    if (m_v.FadeOutEngine > 0 && !(m_v.FadeOutVolume > 0.0)) {
        m_v.FadeOutVolume = 0.0;
        m_v.FadeOutEngine = 0;
        if (m_v.FadeInEngine == 0)
            tick.SetPeriod(1000);
        if (mixerUp)
            mixer->OutBar->SetValue(0);
    }
    // 10. Fade-out step.
    if (m_v.FadeOutEngine > 0) {
        MoviePlayer& fading = Player(m_v.FadeOutEngine);
        if (fading.Position() < Globals::SongDuration[m])
            SetVolume(fading, static_cast<int>(m_v.FadeOutVolume));
        if (mixerUp)
            mixer->OutBar->SetValue(static_cast<int>(m_v.FadeOutVolume));
        if (Globals::FadeOut[m] > 0)
            m_v.FadeOutVolume -= outTarget / Globals::FadeOut[m] * (tick.Period() / 1000.0);
        else
            m_v.FadeOutVolume = 0.0;
    }

    // 11. Remaining-time estimate of the current song.
    MoviePlayer* current = CurrentAudio();
    const int c = current ? WholeSeconds(current->Position()) : 0;
    const int remaining = Globals::SongDuration[n] - c;
    int remainingMinutesNow = static_cast<int>(std::floor(remaining / 60.0));
    double estimate = (remaining - 1) + m_v.xcount;
    if (Globals::TrimEnd[n] != Globals::SongDuration[n]
        && static_cast<int>(std::floor(Globals::TrimEnd[n] - Globals::Xfade[n])) == c) {
        estimate = Globals::Xfade[n];
        remainingMinutesNow = 0;
    }

    // 12. Crossfade start.
    const double x = Globals::Xfade[n];
    if (!m_v.Mixing && !(x < estimate) && remainingMinutesNow == 0 && x > 0.0
        && !StrEqual(t, QStringLiteral("FILM")) && CheckNextSong() != kNone && !m_v.dragHandle) {
        if (mixerUp)
            mixer->SetLamp(kLampGreen);
        if (Globals::LoopPlay || Globals::AntPlayed != Globals::NrOfSongs) {
            // The trim end is this song's end in the overlap, as its own end would be: its
            // player ends there, on the sample, whatever the tick's phase.
            if (current && Globals::TrimEnd[n] > 0 && Globals::TrimEnd[n] < Globals::SongDuration[n])
                current->SetEndPosition(Globals::TrimEnd[n]);
            m_v.Mixing = true;
            m_host.Timer1().SetMode(Timer::ModeSingle);
            GotoNext();
        }
    }
}

// ---- Pause timer ------------------------------------------------------------------------------

void PlaybackEngine::EndPauseForCommand()
{
    m_host.SetPauseKey(1);
    m_host.LEDswitch(QStringLiteral("TRUE"));
    m_v.PauseMode = false;
    m_host.PauseTimer().SetMode(Timer::ModeOff);
    m_host.CounterTimer().SetMode(Timer::ModeMultiple);
    m_v.UserStop = false;
}

void PlaybackEngine::PauseTimer_Action()
{
    if (Globals::xWinUp && TheXfadeWin.IsOpen())
        TheXfadeWin.Instance()->FollowWheel();
    if (m_v.VideoWinUp && Globals::MControlUp) {
        if (Globals::newvpp == -6) {
            m_host.SetPauseKey(1);
            if (MoviePlayer* video = m_host.VideoPlayer()) {
                SetVolume(*video, static_cast<int>(m_v.Curvolume));
                video->Play();
            }
            ResumeAudio();
            m_host.LEDswitch(QStringLiteral("TRUE"));
            m_v.PauseMode = false;
            m_host.PauseTimer().SetMode(Timer::ModeOff);
            m_host.CounterTimer().SetMode(Timer::ModeMultiple);
            m_v.UserStop = false;
            Globals::newvpp = -1;
        }
        switch (Globals::newvpp) {
        case -2:
            m_v.Fading = -1;
            StopPlaying();
            m_host.VideoWinCheck();
            Globals::newvpp = -1;
            break;
        case -4:
        case -5: {
            const int command = Globals::newvpp;
            if (m_v.PauseMode)
                EndPauseForCommand();
            if (command == -4)
                GotoNext();
            else
                GotoPrevious();
            if (Globals::MControlUp)
                m_host.CloseMovieControl();
            Globals::newvpp = -1;
            break;
        }
        default:
            if (m_v.PauseMode) {
                const QColor lamp = m_host.MovieControlLamp();
                m_host.SetMovieControlLamp(lamp == kLampGreen ? QColor(0, 127, 0) : kLampGreen);
            }
            break;
        }
        return;
    }

    // Blinking.
    if (m_v.LEDstatus) {
        m_host.LEDswitch(QStringLiteral("FALSE"));
        if (m_host.FullScreen())
            m_host.HideFullScreenCounters();
    } else {
        m_host.LEDswitch(QStringLiteral("TRUE"));
        if (m_host.FullScreen())
            m_host.QuickUpdateCounter();
    }

    // Slide show.
    if (!StrEqual(Globals::CurType, QStringLiteral("PICT")) || !Globals::SlideShow)
        return;
    // A picture's time starts when it shows: one still being decoded is not counted.
    if (!m_v.PauseOverRide && !m_host.PicturePending())
        Globals::SlideShowCounter += 1;
    if (Globals::SlideShowCounter <= 4 * Globals::SlideShowTimeOut)
        return;
    m_host.Timer1().SetMode(Timer::ModeSingle);
    bool next = false;
    if (Globals::LoopPlay) {
        next = true;
    } else if (Globals::RandomPlay) {
        ListBox& list = m_host.PlayListBox();
        for (int row = 0; row < Globals::NrOfSongs && !next; ++row)
            next = list.Cell(row, 1) != QStringLiteral("\u25CA");
    } else {
        next = Globals::CurrentSong + 1 < Globals::NrOfSongs;
    }
    if (next) {
        GotoNext();
        if (!StrEqual(Globals::CurType, QStringLiteral("PICT"))) {
            m_v.PauseMode = false;
            m_host.PauseTimer().SetMode(Timer::ModeOff);
            m_host.VideoWinCheck();
        }
        return;
    }
    m_v.PauseMode = false;
    m_host.PauseTimer().SetMode(Timer::ModeOff);
    StopPlaying();
    Globals::xmprev.clear();
}

// ---- Track-change timer and VideoCD import ----------------------------------------------------

namespace {

// Timer1_Action is adding the tracks of a VideoCD (the engine object lives for one call only).
bool s_importingVCD = false;

} // namespace

void PlaybackEngine::Timer1_Action()
{
    // A track change during the import (the event loop turns between tracks) arms this timer
    // for its own work, not for a second import.
    if (!m_v.AddVCDflag || s_importingVCD) {
        m_host.SetPrevKey(1);
        m_host.SetNextKey(1);
        const int n = Globals::CurrentSong + 1;
        if (n >= 1 && n <= Globals::NrOfSongs && StrEqual(Globals::SongType[n], QStringLiteral("PICT"))
            && Globals::PictFull && !m_v.PauseMode && m_host.PauseTimer().Mode() == Timer::ModeOff
            && m_v.VideoWinUp)
            m_host.CloseVideoWin();
    } else {
        s_importingVCD = true;
        const auto folder = VideoCD::FindMpegavFolder();
        if (folder) {
            for (int j = 1; j <= folder->Count(); ++j) {
                auto item = folder->Item(j);
                if (!item)
                    continue;
                m_host.ShowVCDProgress(QStringLiteral("Adding: ") + item->Name() + QStringLiteral("..."));
                m_host.AddFiles(item->AbsolutePath());
                // Playback and the windows go on between tracks.
                EventLoop::Yield();
            }
        }
        m_host.CloseVCDProgress();
        if (!folder)
            m_host.ShowNoVCD();
        m_v.AddVCDflag = false;
        s_importingVCD = false;
        // A track change armed it meanwhile: its work is still to come.
        if (m_host.Timer1().Mode() != Timer::ModeOff)
            return;
    }
    m_host.Timer1().SetMode(Timer::ModeOff);
}

// ---- Message time-out timer -------------------------------------------------------------------

void PlaybackEngine::ErrTimer_Action()
{
    if (!Globals::OpenSkin.isEmpty()) {
        Globals::CurrentSkin = Globals::OpenSkin;
        Globals::OpenSkin.clear();
        m_host.LoadSkin();
    } else if (Globals::PlayStart && Globals::AutoPlay && Globals::NrOfSongs > 0) {
        Globals::CurrentSong = 0;
        m_host.PlayListBox().SetListIndex(0);
        StartPlaying();
        Globals::PlayStart = false;
        m_host.SetPlayKey(2);
    } else if (!m_v.Playing) {
        m_host.NameFieldUpdate(m_v.PlayListName.isEmpty() ? QStringLiteral("Playlist: <no name>")
                                                          : QStringLiteral("Playlist: ") + m_v.PlayListName);
    } else {
        m_host.NameFieldUpdate(Globals::Filnamn);
    }
    m_host.ErrTimer().SetPeriod(1500);
}

// ---- Gap countdown and the delayed video timers -----------------------------------------------

void PlaybackEngine::WaitTimer_Action()
{
    // The user's pause holds the countdown where it is, as it holds a song that plays.
    if (m_v.PauseMode)
        return;
    const int n = Globals::CurrentSong + 1;
    m_v.Wait -= 1;
    const double xfade = Globals::Xfade[n];
    m_host.NameFieldUpdate(Countdown(xfade, m_v.Wait));
    if (m_v.Wait <= xfade) {
        GotoNext();
        m_host.Timer1().SetMode(Timer::ModeSingle);
        if (m_v.Playing)
            m_host.CounterTimer().SetMode(Timer::ModeMultiple);
        m_v.Wait = 0;
        m_host.WaitTimer().SetMode(Timer::ModeOff);
    }
}

void PlaybackEngine::Smoothplaystart_Action()
{
    // A pause or a stop that came before the clip began holds it; the end of the pause plays it.
    if (!m_v.Playing || m_v.PauseMode)
        return;
    if (MoviePlayer* video = m_host.VideoPlayer())
        video->Play();
}

void PlaybackEngine::imgfix_Action()
{
    if (!m_host.VideoPlayer())
        return; // the video window was closed meanwhile
    const bool fades = Globals::vFades && Globals::fadeval > 0;
    if (fades && Globals::mDisp)
        Globals::mDisp->SetLevel(0.0);
    m_host.SetVideoPlayerVisible(true);
    if (fades)
        m_host.imgfixfade().SetMode(Timer::ModeSingle);
}

void PlaybackEngine::imgfixfade_Action()
{
    // The screen comes back also when the video window closed after imgfix darkened it.
    if (Globals::mDisp)
        Globals::mDisp->FadeTo(1.0, Globals::fadeval);
}
