#include "playback/PlaybackEngine.h"

#include "framework/BinaryStream.h"
#include "framework/FolderItem.h"
#include "framework/ListBox.h"
#include "framework/ProgressBar.h"
#include "framework/Strings.h"
#include "framework/Timer.h"
#include "media/DisplayFader.h"
#include "media/Movie.h"
#include "media/MoviePlayer.h"
#include "media/PictureLimit.h"
#include "mixer/QTAudioController.h"
#include "mixer/XfadeWin.h"
#include "playback/OpenSong.h"
#include "state/Globals.h"
#include "state/InspectedFile.h"
#include "state/SongInspection.h"
#include "state/TimeText.h"

#include <QScopeGuard>
#include <QStorageInfo>

#include <algorithm>
#include <cmath>
#include <exception>
#include <random>
#include <utility>

namespace {

const QString kPlayed = QStringLiteral("\u25CA"); // the played mark "◊"
const QString kNone = QStringLiteral("<None>");
const QColor kLampGreen(0, 255, 0);

bool IsVisual(const QString& type)
{
    return StrEqual(type, QStringLiteral("FILM")) || StrEqual(type, QStringLiteral("PICT"));
}

// The screen fades of full-screen items, on the display fader that stands in for the gamma.
void ScreenSet(int level)
{
    if (Globals::mDisp)
        Globals::mDisp->SetLevel(level / 1000.0);
}

void ScreenFadeTo(int level, int ms)
{
    if (Globals::mDisp)
        Globals::mDisp->FadeTo(level / 1000.0, ms);
}

bool& StatusOf(int player)
{
    return player == 1 ? Globals::p1Status : Globals::p2Status;
}

} // namespace

PlaybackEngine::PlaybackEngine(PlaybackHost& host, PlaybackVars vars)
    : m_host(host)
    , m_v(vars)
{
    Random = RandomSource();
}

std::function<double()>& PlaybackEngine::RandomSource()
{
    static std::function<double()> source = [] {
        static std::mt19937 generator { std::random_device {}() };
        return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
    };
    return source;
}

double PlaybackEngine::TargetVolume(int element) const
{
    return m_v.Curvolume * (Globals::xVol[element] / 100.0);
}

MoviePlayer* PlaybackEngine::CurrentAudio()
{
    if (Globals::CurrentPlayer == 1 || Globals::CurrentPlayer == 2)
        return &Player(Globals::CurrentPlayer);
    return nullptr;
}

// The current player holds the current entry; the other one, while it still sounds (the
// outgoing song of an overlap or of a skip fade), the entry the tick recorded as outgoing.
int PlaybackEngine::EntryOn(int player) const
{
    const int outgoing = OutgoingRow();
    if (player != Globals::CurrentPlayer && player == m_v.LastCP && outgoing >= 0
        && outgoing < Globals::NrOfSongs)
        return outgoing + 1;
    return Globals::CurrentSong + 1;
}

// The outgoing song's entry is the row the tick recorded, LastCS, while that row holds the
// song's file. An edit of the list may have moved the entry since (a row above it removed or
// inserted, a move, a sort): it is then the nearest other row than the current one that holds
// the file, so that another entry's trim end and length never cut it short or send it back.
// An entry removed from the list leaves the row as it was.
int PlaybackEngine::OutgoingRow() const
{
    const int at = m_v.LastCS;
    if (!(Globals::p1Status && Globals::p2Status) || (m_v.LastCP != 1 && m_v.LastCP != 2)
        || m_v.LastCP == Globals::CurrentPlayer)
        return at;
    const std::shared_ptr<Movie> movie = m_host.AudioPlayer(m_v.LastCP).Movie();
    if (!movie)
        return at;
    const QString path = movie->Path();
    const int songs = Globals::NrOfSongs;
    if (at >= 0 && at < songs && Globals::SongPath[at + 1] == path)
        return at;
    int found = -1;
    for (int row = 0; row < songs; ++row) {
        if (row != Globals::CurrentSong && Globals::SongPath[row + 1] == path
            && (found < 0 || std::abs(row - at) < std::abs(found - at)))
            found = row;
    }
    return found >= 0 ? found : at;
}

void PlaybackEngine::SetVolume(MoviePlayer& player, int volume)
{
    if (player.Movie())
        QTAudioController::SetMovieVolume(player.Movie(), volume);
}

void PlaybackEngine::FinePeriod()
{
    static const int periods[] = { 250, 500, 1000 };
    if (Globals::FadeAcc >= 0 && Globals::FadeAcc <= 2)
        m_host.CounterTimer().SetPeriod(periods[Globals::FadeAcc]);
}

QString PlaybackEngine::ListName() const
{
    return m_v.PlayListName.isEmpty() ? QStringLiteral("Playlist: <no name>")
                                      : QStringLiteral("Playlist: ") + m_v.PlayListName;
}

QString PlaybackEngine::TypeOf(int row) const
{
    if (row < 0 || row >= Globals::NrOfSongs)
        return {};
    return Globals::SongType[row + 1];
}

bool PlaybackEngine::RowMarked(int row) const
{
    return !m_host.PlayListBox().Cell(row, 1).isEmpty();
}

// ---- Starting ---------------------------------------------------------------------------------

void PlaybackEngine::StartPlaying()
{
    // Whichever way the start goes, a song that starts while the sound server is away is told.
    const auto tellWhenAway = qScopeGuard([this] {
        if (m_v.Playing)
            m_host.SoundServerStillAway();
    });
    const bool skipping = std::exchange(m_skipping, false);
    ListBox& list = m_host.PlayListBox();
    const int songs = Globals::NrOfSongs;
    if (songs < 1) {
        // Nothing to start in an empty list; what still plays stops.
        if (m_v.Playing) {
            m_v.Fading = -1;
            StopPlaying();
        }
        return;
    }

    // Preparation.
    if (m_v.Fading == -1)
        m_v.Fading = 0;
    m_v.Wait = 0;
    m_host.WaitTimer().SetMode(Timer::ModeOff); // a start ends a pause between songs
    m_v.justclicked = 0;
    // A trim start set at the second that played held back that play's fade-in only.
    m_v.tset = 0;
    Globals::PlayStart = false;
    Globals::AddStart = false;
    const int oldOffset = m_v.Offset;

    CheckAntPlayed();
    if (Globals::AntPlayed == songs) {
        for (int row = 0; row < songs; ++row)
            list.SetCell(row, 1, QString());
        Globals::AntPlayed = 0;
    }

    auto chooseRandomRow = [&] {
        RandomSelector();
        if (Globals::NextRandom == -1)
            RandomSelector2();
        Globals::CurrentSong = Globals::NextRandom;
    };
    if (Globals::CurrentSong + 1 > songs && Globals::RandomPlay)
        chooseRandomRow();
    if (Globals::CurrentSong < 0 || Globals::CurrentSong >= songs)
        Globals::CurrentSong = 0; // an index from outside that names no row

    if (!Globals::NoFader)
        FinePeriod();

    bool refused = false;
    if (StrEqual(list.Cell(Globals::CurrentSong, 2), QStringLiteral("????"))) {
        Globals::Fixfile = nullptr;
        if (!TellIfTooLarge(Globals::SongPath[Globals::CurrentSong + 1]))
            m_host.ShowNixWin();
        refused = true;
    }

    QString type;
    if (!refused) {
        // Played mark and random choice.
        if (!Globals::RandomPlay || songs == 1) {
            list.SetCell(Globals::CurrentSong, 1, kPlayed);
        } else {
            // A start from stopped draws afresh, with no current row; a skip plays the
            // successor drawn when the entry it leaves started (never that entry itself).
            const bool fromEntry = m_v.Playing || skipping;
            if (fromEntry && !m_v.BypassRandom && Globals::NextRandom >= 0)
                Globals::CurrentSong = Globals::NextRandom;
            if (!fromEntry && !m_v.BypassRandom) {
                Globals::CurrentSong = -1;
                RandomSelector();
                if (Globals::NextRandom == -1)
                    RandomSelector2();
            }
            if (m_v.BypassRandom) {
                list.SetCell(Globals::CurrentSong, 1, kPlayed);
            } else {
                if (Globals::CurrentSong + 1 > songs)
                    chooseRandomRow();
                m_cycleEnded = false;
                RandomPicker();
                if (m_cycleEnded) {
                    // The random cycle is over and looped play is off: nothing more starts.
                    // A stop fade plays the last song out on the tick, which then stops
                    // playback; the displays follow now.
                    if (m_v.Fading > 0)
                        m_host.CounterTimer().SetMode(Timer::ModeMultiple);
                    Closing(Globals::SongType[Globals::CurrentSong + 1], oldOffset);
                    if (!m_v.Playing)
                        m_host.NameFieldUpdate(ListName()); // stopped: the list's name, as after every stop
                    return;
                }
            }
            if (Globals::CurrentSong < 0 || Globals::CurrentSong >= songs)
                Globals::CurrentSong = 0;
        }

        const int n = Globals::CurrentSong + 1;
        const int row = Globals::CurrentSong;

        // File check: a folder, a pipe or a file that may not be read is as good as missing.
        const QString path = Globals::SongPath[n];
        FolderItem file(path);
        const bool bad = path.isEmpty() || !file.Exists() || file.Length() == 0
            || StrEqual(file.Name().right(4), QStringLiteral(".HQX")) || BinaryStream::ReadError(path) != 0;
        if (bad) {
            if (m_host.FullScreen())
                m_host.LeaveAudioFullScreen();
            if (Globals::BlankUp)
                m_host.CloseBlanker();
            if (Globals::Fade2Black) {
                ScreenSet(1000);
                Globals::Fade2Black = false;
            }
            m_v.Fading = -1;
            StopPlaying();
            if (!StrEqual(list.Cell(row, 2), QStringLiteral("????"))) {
                m_v.Playing = false;
                StopPlaying();
                m_host.ShowSearchWin();
            } else {
                StopPlaying();
                Globals::Fixfile = nullptr;
                m_host.ShowNixWin();
            }
            refused = true;
        } else {
            // Re-inspection of an entry that was missing or unplayable.
            const QString lengthText = list.Cell(row, 2);
            const bool reinspected = StrEqual(lengthText, QStringLiteral("????")) || StrEqual(lengthText, QStringLiteral("where?"));
            if (reinspected) {
                Globals::SongLength.clear();
                const auto inspected = InspectedFile::Open(path);
                const QString found = Globals::InspectedType(*inspected);
                const bool mp3 = StrEqual(found, QStringLiteral("MP3"));
                const bool pict = StrEqual(found, QStringLiteral("PICT"));
                const bool video = StrEqual(found, QStringLiteral("FILM"));
                Globals::getLength(*inspected); // also for a video accepted by its name alone
                Globals::SongDuration[n] = static_cast<int>(Globals::LengthOfSong);
                if (StrEqual(Globals::SongLength, QStringLiteral("where?")) || StrEqual(Globals::SongLength, QStringLiteral("????"))) {
                    list.SetCell(row, 2, Globals::SongLength);
                } else {
                    Globals::SongLength = Globals::TimeCnv(Globals::SongDuration[n]);
                    list.SetCell(row, 2, Globals::SongLength);
                }
                if (mp3)
                    Globals::bitrate[n] = Globals::Bits;
                const QString was = Globals::SongType[n];
                Globals::SongType[n] = Globals::TypeAfterInspection(found, was, *inspected);
                // A bit rate belongs to MPEG audio only.
                if (StrEqual(was, QStringLiteral("MP3")) && !StrEqual(Globals::SongType[n], QStringLiteral("MP3")))
                    Globals::bitrate[n] = 0;
            }
            Globals::CorrectSongLevels(n);
            if (reinspected) {
                const QString now = list.Cell(row, 2);
                if (StrEqual(now, QStringLiteral("????"))) {
                    StopPlaying();
                    Globals::Fixfile = nullptr;
                    if (!TellIfTooLarge(path))
                        m_host.ShowNixWin();
                    return;
                }
                if (StrEqual(now, QStringLiteral("where?"))) {
                    m_v.Playing = false;
                    StopPlaying();
                    m_host.ShowSearchWin();
                    return;
                }
            }
            type = Globals::SongType[n];

            // Opening: the entry is the song that sounds from now on.
            m_v.SongLeftList = false;
            m_v.Playing = true;
            m_host.SetPlayKey(2);
            Globals::Direction.clear();
            if (!Globals::OpenSong(m_host, m_v.Playing, m_v.VScale, m_v.PScale)) {
                // The media layer cannot open the file (it changed since it was inspected):
                // refused like an unplayable entry, before any setting reaches a player.
                m_v.Fading = -1;
                StopPlaying();
                Globals::Fixfile = nullptr;
                if (!TellIfTooLarge(path))
                    m_host.ShowNixWin();
                return;
            }
            // A presentation kept up for a clip or picture expected next (in random play the
            // next entry is drawn again after one) ends when a song comes instead.
            if (!IsVisual(type) && m_v.VideoWinUp) {
                m_host.CloseVideoWin();
                if (Globals::MControlUp)
                    m_host.CloseMovieControl();
            }
            if (Globals::BlankUp)
                m_host.CloseBlanker();

            if (!m_v.Playing) {
                m_host.SetPlayKey(1);
                if (m_v.Stopped) {
                    m_host.NameFieldUpdate(ListName());
                    if (m_v.PlayListName.isEmpty())
                        m_host.ErrTimer().SetMode(Timer::ModeSingle);
                }
            } else if (!StartOpened(type)) {
                refused = true;
            }
        }
    }

    if (type.isEmpty())
        type = Globals::SongType[Globals::CurrentSong + 1];
    if (!refused)
        RecordTypes(type);
    Closing(type, oldOffset);
}

bool PlaybackEngine::TellIfTooLarge(const QString& path)
{
    const auto oversize = PictureLimit::OversizeOf(path);
    if (!oversize)
        return false;
    // Playback stops, as the unsupported-file notice stops it.
    m_v.Fading = -1;
    StopPlaying();
    const FolderItem file(path);
    const auto parent = file.Parent();
    m_host.TellTooLarge(QStringLiteral("This ") + PictureLimit::Reason(*oversize) + QStringLiteral(".\n\n\"")
        + file.Name() + QStringLiteral("\" (in ") + (parent ? parent->AbsolutePath() : QString()) + QLatin1Char(')'));
    return true;
}

// Step 15: the entry OpenSong prepared starts.
bool PlaybackEngine::StartOpened(const QString& type)
{
    const int n = Globals::CurrentSong + 1;
    if (!IsVisual(type) && !Globals::NoVU && m_host.VUTimer().Mode() == Timer::ModeOff) {
        Globals::VUTimerCntDwn = 0;
        m_host.VUTimer().SetMode(Timer::ModeMultiple);
    }
    m_host.ErrTimer().SetMode(Timer::ModeOff);

    if (StrEqual(type, QStringLiteral("FILM")) || (StrEqual(type, QStringLiteral("PICT")) && m_v.VideoWinUp)) {
        StatusOf(Globals::CurrentPlayer == 1 ? 1 : 2) = true;
        MoviePlayer* video = m_host.VideoPlayer();
        if (StrEqual(type, QStringLiteral("PICT"))) {
            if (XfadeWin* mixer = Globals::xWinUp ? TheXfadeWin.Instance() : nullptr) {
                mixer->SetLamp(QColor(0, 75, 75));
                mixer->InBar->SetValue(0);
                mixer->OutBar->SetValue(0);
            }
            if (!StrEqual(Globals::xmprev, QStringLiteral("PICT")) && Globals::PictFull)
                m_host.imgfix().SetMode(Timer::ModeSingle);
            m_v.PauseMode = true;
            m_host.SetPauseKey(2);
            m_host.CounterTimer().SetMode(Timer::ModeOff);
            m_host.PauseTimer().SetMode(Timer::ModeMultiple);
            if (video)
                video->SetPosition(0);
        } else if (video) {
            SetVolume(*video, 1);
            SetVolume(*video, static_cast<int>(TargetVolume(n)));
            video->SetPosition(0);
            m_host.Smoothplaystart().SetPeriod(Globals::FullMovie ? 1000 : 25);
            m_host.Smoothplaystart().SetMode(Timer::ModeSingle);
        }
        if (!Globals::NoVU)
            m_host.VUTimer().SetPeriod(50);
    } else {
        if (Globals::TrimEnd[n] == 0)
            Globals::TrimEnd[n] = Globals::SongDuration[n];
        MoviePlayer* player = CurrentAudio();
        if (!player || !player->Movie()) {
            // Nothing was loaded for this player: nothing may be started on it.
            m_v.Fading = -1;
            StopPlaying();
            Globals::Fixfile = nullptr;
            m_host.ShowNixWin();
            return false;
        }
        {
            const std::shared_ptr<Movie> movie = player->Movie();
            QTAudioController::SetMovieVolume(movie, 1);
            StatusOf(Globals::CurrentPlayer) = true;
            player->SetPosition(Globals::TrimStart[n]);
            FollowTrimEnd();
            player->Play();
            m_v.xcount = 1.0;
            m_v.FadeInDue = true;
            if (Globals::FadeIn[n] == 0 || Globals::NoFader)
                QTAudioController::SetMovieVolume(movie, static_cast<int>(TargetVolume(n)));
            player->SetRate(Globals::xPitch[n] / 100.0);
            if (movie->Track(1)) {
                QTAudioController::SetBalance(movie, Globals::xBal[n]);
                QTAudioController::SetBass(movie, Globals::xBass[n]);
                QTAudioController::SetTreble(movie, Globals::xTreble[n]);
            }
            if (!Globals::NoVU) {
                m_host.EnableVU(movie);
                m_host.VUTimer().SetPeriod(25);
                Globals::VUTimerCntDwn = 0;
                m_host.VUTimer().SetMode(Timer::ModeMultiple);
            }
        }
    }

    if (m_v.BypassRandom) {
        m_v.BypassRandom = false;
        RandomSelector();
        if (Globals::NextRandom == -1 && Globals::LoopPlay)
            RandomSelector2();
    } else {
        RandomSelector();
        if (Globals::NextRandom == -1 && Globals::NrOfSongs > 1)
            RandomSelector2();
    }
    m_host.QuickUpdateCounter();
    if (m_v.PauseMode && !StrEqual(type, QStringLiteral("PICT"))) {
        m_host.PauseTimer().SetMode(Timer::ModeOff);
        m_v.PauseMode = false;
        m_host.SetPauseKey(1);
    }
    m_host.CounterTimer().SetMode(Timer::ModeMultiple);
    m_v.UserStop = false;
    m_v.Stopped = false;
    return true;
}

void PlaybackEngine::RecordTypes(const QString& type)
{
    Globals::CurType = type;
    RecordComingTypes();
}

void PlaybackEngine::RecordComingTypes()
{
    const int r = Globals::CurrentSong;
    const int songs = Globals::NrOfSongs;
    if (Globals::RandomPlay) {
        Globals::NextType = TypeOf(Globals::NextRandom);
        Globals::PrevType = Globals::NextType;
    } else if (r > 0 && r < songs - 1) {
        Globals::NextType = TypeOf(r + 1);
        Globals::PrevType = TypeOf(r - 1);
    } else if (r == songs - 1) {
        Globals::NextType = TypeOf(0);
        Globals::PrevType = songs == 1 ? TypeOf(0) : TypeOf(r - 1);
    } else {
        Globals::NextType = TypeOf(1);
        Globals::PrevType = TypeOf(songs - 1);
    }
}

// Step 17: the closing steps, also after a refusal.
void PlaybackEngine::Closing(const QString& type, int oldOffset)
{
    ListBox& list = m_host.PlayListBox();
    const int n = Globals::CurrentSong + 1;
    if (m_host.WindowHeight() > 19)
        m_host.SliderUpdate();
    if ((Globals::CurrentSong == 0 && m_v.LastCS == Globals::NrOfSongs - 1) || Globals::RandomPlay)
        m_host.InvalidatePlaylistArea();
    if (m_v.Playing) {
        if (list.ListIndex() != Globals::CurrentSong)
            list.SetListIndex(Globals::CurrentSong);
        const int selected = list.ListIndex();
        if (selected >= 0) {
            Globals::IDartist = list.Cell(selected, 3);
            Globals::IDsong = list.Cell(selected, 4);
            Globals::IDAlbum = list.Cell(selected, 5);
        }
    }
    m_host.NameFieldUpdate(Globals::SongName[n]);
    if (Globals::xWinUp && !IsVisual(type) && TheXfadeWin.IsOpen())
        TheXfadeWin.Instance()->SongStarted(n);
    m_host.UpdatePlaylist();
    if (Globals::WhiteBoxOn && m_v.Offset != oldOffset)
        m_host.InvalidatePlaylistArea();
    m_host.LEDswitch(QStringLiteral("?"));
}

// ---- Stopping ---------------------------------------------------------------------------------

void PlaybackEngine::StopPlaying()
{
    if (!m_v.Playing) {
        m_host.WaitTimer().SetMode(Timer::ModeOff);
        m_host.LEDswitch(QStringLiteral("?"));
        return;
    }
    const int n = Globals::CurrentSong + 1;
    const QString type = Globals::SongType[n];

    if (Globals::xWinUp && TheXfadeWin.IsOpen())
        TheXfadeWin.Instance()->PlaybackStopped();

    if (StopFades()) {
        // A fade already under way on this player goes on from the level it reached.
        const bool refade = m_v.Fading > 0 && m_v.FadePlayer == Globals::CurrentPlayer;
        // One under way on the other player (the song an earlier skip left) ends here: its
        // song stops, as the fade would have stopped it, and the fade state is this one's.
        const int earlier = m_v.FadePlayer;
        if (m_v.Fading > 0 && !refade && (earlier == 1 || earlier == 2)) {
            m_v.Fading = 0;
            m_v.FadePlayer = 0; // its stop event is no longer the fade's
            StatusOf(earlier) = false;
            Player(earlier).Stop();
            Player(earlier).SetMovie(nullptr);
        }
        const int full = static_cast<int>(TargetVolume(n));
        m_v.FadeVolume = refade ? std::min(m_v.FadeVolume, full) : full;
        m_v.Fading = Globals::FadeAcc == 0 ? 8 : 4;
        if (m_v.UserStop) {
            m_v.Fading = 99;
            m_host.VUTimer().SetPeriod(0);
            m_host.CounterTimer().SetPeriod(150);
        }
        m_v.FadePlayer = Globals::CurrentPlayer;
        m_v.FadeOutEngine = 0;
        // The fading song is the outgoing one from now on (the next song may start beside it).
        m_v.LastCS = Globals::CurrentSong;
        m_v.LastCP = Globals::CurrentPlayer;
        return;
    }
    FullStop();
}

bool PlaybackEngine::StopFades() const
{
    const QString type = Globals::SongType[Globals::CurrentSong + 1];
    // During a pause between songs nothing sounds: the stop is immediate.
    const bool inGap = m_host.WaitTimer().Mode() != Timer::ModeOff;
    // A song that has ended (the tick has not yet moved on) has nothing left to fade; a fade
    // armed for it would only hold back the fades of the song that starts now.
    const bool sounding = m_host.AudioPlayer(1).IsPlaying() || m_host.AudioPlayer(2).IsPlaying();
    return sounding && !m_v.PauseMode && m_v.FadeOutEngine == 0 && m_v.FadeInEngine == 0
        && m_v.Fading != -1 && Globals::FadeAcc != 2 && Globals::SmoothFades
        && !StrEqual(type, QStringLiteral("FILM")) && !Globals::NoFader && !StrEqual(type, QStringLiteral("PICT"))
        && !inGap;
}

void PlaybackEngine::FollowTrimEnd()
{
    const int n = Globals::CurrentSong + 1;
    MoviePlayer* current = CurrentAudio();
    // A clip's or picture's player flag may name the song before it, still in its overlap.
    if (!current || m_v.VideoWinUp || IsVisual(Globals::SongType[n]))
        return;
    const double x = Globals::Xfade[n];
    const bool trimmed = Globals::TrimEnd[n] > 0 && Globals::TrimEnd[n] < Globals::SongDuration[n];
    // A trim end just set from the mixer lies behind the position: the song plays on.
    const bool stopsThere = trimmed && m_v.justclicked == 0 && (x < 0.0 || (x == 0.0 && !StopFades()));
    current->SetEndPosition(stopsThere ? Globals::TrimEnd[n] : 0.0);
}

void PlaybackEngine::FullStop()
{
    const int n = Globals::CurrentSong + 1;
    const QString type = Globals::SongType[n];

    m_v.Fading = 0;
    m_v.Wait = 0;
    m_host.WaitTimer().SetMode(Timer::ModeOff);
    if (XfadeWin* mixer = Globals::xWinUp ? TheXfadeWin.Instance() : nullptr) {
        if (mixer->Lamp() == kLampGreen)
            mixer->SetLamp(QColor(0, 75, 75));
        mixer->InBar->SetValue(0);
        mixer->OutBar->SetValue(0);
    }
    m_host.CounterTimer().SetPeriod(1000);
    m_v.PauseMode = false;
    m_host.PauseTimer().SetMode(Timer::ModeOff);
    m_v.Mixing = false;
    m_host.ErrTimer().SetMode(Timer::ModeOff);
    m_host.SetPlayKey(1);
    m_v.SongLeftList = false;
    if (m_v.UserStop)
        m_v.Playing = false;

    // Every audio player stops and lets its movie go, also one whose song already ended or
    // that sounds untracked (the outgoing song of an overlap into a video).
    auto stopAudio = [this](int number) {
        StatusOf(number) = false;
        Player(number).Stop();
        Player(number).SetMovie(nullptr);
    };

    if (IsVisual(type) && m_v.VideoWinUp) {
        // Whether the presentation stays up depends on the entry that follows now: the list or
        // the play mode may have changed since this entry started.
        RecordComingTypes();
        m_host.SetVideoFullScreen(false);
        if (MoviePlayer* video = m_host.VideoPlayer())
            video->Stop();
        stopAudio(1);
        stopAudio(2);
        Globals::p1Status = false;
        Globals::p2Status = false;
        if (MoviePlayer* video = m_host.VideoPlayer())
            video->SetMovie(nullptr);
        if (CheckNextSong() == kNone && Globals::Direction.isEmpty()) {
            Globals::CurType = StrEqual(type, QStringLiteral("PICT")) ? QStringLiteral("PICT") : QStringLiteral("FILM");
            m_v.Playing = false;
        }
        m_host.VideoWinCheck();
        if (Globals::Fade2Black && Globals::Direction.isEmpty()) {
            Globals::Fade2Black = false;
            m_host.UpdateAll();
            ScreenFadeTo(1000, Globals::fadeval);
        }
        m_v.Playing = false;
    } else {
        m_v.Playing = false;
        m_v.Stopped = true;
        stopAudio(1);
        stopAudio(2);
        // A full-screen presentation that handed over to this song left the screen dark for
        // the song's first tick to bring back; stopped before it, the tick never comes.
        if (Globals::Fade2Black) {
            Globals::Fade2Black = false;
            ScreenFadeTo(1000, Globals::fadeval);
        }
    }
    Globals::CurType.clear();
    Globals::NextType.clear();
    Globals::PrevType.clear();
    m_host.SetPauseKey(1);
    m_host.PauseTimer().SetMode(Timer::ModeOff);
    m_host.NameFieldUpdate(ListName());
    m_host.colltimer().SetMode(Timer::ModeMultiple);
    m_host.CounterTimer().SetMode(Timer::ModeOff);
    m_host.QuickUpdateCounter();
    m_host.UpdatePlaylist();
    m_host.SliderUpdate();
    m_host.RefreshMenus();
    m_host.LEDswitch(QStringLiteral("?"));
    // A repaint of the mixer during the stop drew the wheel while the song still played.
    if (Globals::xWinUp && TheXfadeWin.IsOpen())
        TheXfadeWin.Instance()->FollowWheel();
}

// ---- Player events ----------------------------------------------------------------------------

void PlaybackEngine::PlayerStop(int number)
{
    const int other = number == 1 ? 2 : 1;
    const QString unreadable = UnreadableFile(&Player(number));
    if (m_v.FadeInEngine == number)
        m_v.FadeInEngine = 0;
    if (m_v.FadeOutEngine == number)
        m_v.FadeOutEngine = 0;
    if (m_v.FadePlayer == number) {
        // A skip fade's player that ends beside the next song is released at once; a pause
        // only halts it, so that it resumes with the rest.
        if (m_v.Fading > 0 && StatusOf(other) && !m_v.PauseMode) {
            Player(number).SetMovie(nullptr);
            StatusOf(number) = false;
            m_v.Fading = 0;
        }
        if (m_v.UserStop && !m_v.PauseMode && !m_v.dragHandle) {
            m_v.Fading = -1;
            StopPlaying();
        }
    }
    if (!m_v.dragHandle) {
        if (!m_v.UserStop) {
            StatusOf(number) = false;
            if (!StatusOf(other))
                m_v.Stopped = true;
        }
        if (!m_v.PauseMode)
            StatusOf(number) = false;
    }
    m_host.LEDswitch(QStringLiteral("?"));
    // A song end is told by the next tick, once it has moved on; the end of a song that others
    // sound beside is told now.
    if (!m_v.Stopped)
        TellUnreadable(unreadable, true);
}

QString PlaybackEngine::UnreadableFile(const MoviePlayer* player)
{
    if (!player || !player->Movie() || !player->ReadFailed())
        return {};
    return FolderItem(player->Movie()->Path()).Name();
}

QString PlaybackEngine::UnreadableCurrent()
{
    // While the video window is up the current audio player holds an earlier song, if any.
    if (m_v.VideoWinUp)
        return UnreadableFile(m_host.VideoPlayer());
    return UnreadableFile(&Player(Globals::CurrentPlayer));
}

void PlaybackEngine::TellUnreadable(const QString& file, bool restore)
{
    if (file.isEmpty())
        return;
    m_host.NameFieldUpdate(QStringLiteral(">> Could not read further: ") + file);
    if (restore) {
        m_host.ErrTimer().SetPeriod(2500);
        m_host.ErrTimer().SetMode(Timer::ModeSingle);
    }
}

void PlaybackEngine::PlayerPlay(int number)
{
    const int other = number == 1 ? 2 : 1;
    XfadeWin* mixer = Globals::xWinUp ? TheXfadeWin.Instance() : nullptr;
    if (mixer && !StatusOf(other)) {
        if (mixer->InBar->Value() > 0)
            mixer->InBar->SetValue(0);
        if (mixer->OutBar->Value() > 0)
            mixer->OutBar->SetValue(0);
    }
    Globals::xmprev.clear();
}

// ---- Pause and resume -------------------------------------------------------------------------

bool PlaybackEngine::KnappPause_MouseDown(int, int)
{
    m_host.SetPauseKey(2);
    if (Globals::ClickSound && !m_v.PauseMode)
        m_host.PlayClick(true);
    // While paused, UserStop stands for the pause: only an unpaused press meets a user stop fade.
    // The fading song stops at once, and with it the stop the user asked for is complete, as a
    // second press of Stop or Play would complete it: nothing is left to pause.
    if (m_v.Fading > 0 && m_v.UserStop && !m_v.PauseMode) {
        m_v.Fading = -1;
        StopPlaying();
    }
    if (!m_v.Playing)
        return true;
    const QString type = Globals::SongType[Globals::CurrentSong + 1];
    if (!m_v.PauseMode) {
        m_v.UserStop = true;
        m_v.PauseMode = true;
        if (IsVisual(type)) {
            if (MoviePlayer* video = m_host.VideoPlayer())
                video->Stop();
        }
        // Every audio player halts, also beside a clip: the song before it in their overlap.
        Player(1).Stop();
        Player(2).Stop();
        m_host.CounterTimer().SetMode(Timer::ModeOff);
        m_host.PauseTimer().SetMode(Timer::ModeMultiple);
        return true;
    }
    if (StrEqual(type, QStringLiteral("PICT")))
        return true;
    m_host.SetPauseKey(1);
    if (StrEqual(type, QStringLiteral("FILM"))) {
        if (MoviePlayer* video = m_host.VideoPlayer())
            video->Play();
    }
    ResumeAudio();
    m_host.LEDswitch(QStringLiteral("TRUE"));
    m_v.PauseMode = false;
    m_host.PauseTimer().SetMode(Timer::ModeOff);
    m_host.CounterTimer().SetMode(Timer::ModeMultiple);
    m_v.UserStop = false;
    return true;
}

void PlaybackEngine::ResumeAudio()
{
    m_host.SoundServerStillAway();
    // A clip or picture holds the current player's flag but no song on it: there only the
    // other player, with the song before it in their overlap, has a song to resume.
    const int current = Globals::CurrentSong + 1;
    const bool visual = current >= 1 && current <= Globals::NrOfSongs && IsVisual(Globals::SongType[current]);
    for (int number = 1; number <= 2; ++number) {
        MoviePlayer& player = Player(number);
        const std::shared_ptr<Movie> movie = player.Movie();
        if (!StatusOf(number) || !movie || (visual && number == Globals::CurrentPlayer))
            continue;
        const int n = EntryOn(number);
        const bool stopFade = m_v.Fading > 0 && m_v.FadePlayer == number;
        QTAudioController::SetMovieVolume(movie, stopFade ? m_v.FadeVolume : static_cast<int>(TargetVolume(n)));
        player.Play();
        player.SetRate(Globals::xPitch[n] / 100.0);
        if (movie->Track(1)) {
            QTAudioController::SetBalance(movie, Globals::xBal[n]);
            QTAudioController::SetBass(movie, Globals::xBass[n]);
            QTAudioController::SetTreble(movie, Globals::xTreble[n]);
        }
    }
}

void PlaybackEngine::KnappPause_MouseUp(int, int)
{
    if (m_v.PauseMode)
        return;
    if (Globals::ClickSound)
        m_host.PlayClick(false);
    m_host.SetPauseKey(3);
}

void PlaybackEngine::KnappPause_MouseEnter()
{
    if (!m_v.PauseMode)
        m_host.SetPauseKey(3);
    if (Globals::Helptexts) {
        const bool picture = Globals::CurrentSong >= 0 && Globals::CurrentSong < Globals::NrOfSongs
            && StrEqual(Globals::SongType[Globals::CurrentSong + 1], QStringLiteral("PICT"));
        Globals::HelpText = m_v.PauseMode && picture
            ? QStringLiteral("Images are shown in Pausemode, so this key is currently disabled")
            : QStringLiteral("The Pause-button halts/resumes playback of the playlist");
        m_host.HelpAreaUpdate();
    }
}

void PlaybackEngine::KnappPause_MouseExit()
{
    if (!m_v.PauseMode)
        m_host.SetPauseKey(1);
    Globals::HelpText.clear();
    m_host.HelpAreaUpdate();
}
