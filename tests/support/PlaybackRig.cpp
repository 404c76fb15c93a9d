/*
 * Drives a PlaybackEngine without a real window: Play picks the song and starts the engine, the
 * timers and player callbacks lead back into it, and the sound ends in an offline sink that
 * Amplitude measures. What the engine tells its host is kept in fields and lists for a test to
 * look at. Songs live in Globals, which every rig resets at both ends of its life, so two rigs
 * alive at once would clear each other's songs.
 */
#include "support/PlaybackRig.h"

#include "display/CounterText.h"
#include "media/Movie.h"
#include "media/OfflineSink.h"
#include "state/ChannelMode.h"
#include "state/Globals.h"
#include "state/SongArrays.h"
#include "state/TimeText.h"

#include <cmath>

PlaybackRig::PlaybackRig()
{
    // The reset comes before the assignments below, which it could otherwise undo.
    Globals::ResetAll();
    Globals::CurrentPlayer = 2;
    Globals::ExtFade = 2.0;
    Globals::newvpp = -1;
    list.SetColumnCount(7);
    pause.SetPeriod(250);
    timer1.SetPeriod(500);
    err.SetPeriod(1500);
    wait.SetPeriod(1000);
    coll.SetPeriod(500);
    vu.SetPeriod(25);
    smooth.SetPeriod(25);
    imgfixTimer.SetPeriod(700);
    imgfixfadeTimer.SetPeriod(5);

    engine = std::make_unique<PlaybackEngine>(*this,
        PlaybackVars { Playing, PauseMode, UserStop, Stopped, Mixing, dragHandle, VideoWinUp,
            BypassRandom, LEDstatus, PauseOverRide, AddVCDflag, Fading, FadeVolume, FadePlayer,
            FadeInEngine, FadeOutEngine, FadeInVolume, FadeOutVolume, LastCS, LastCP, Wait, xcount,
            tset, justclicked, Curvolume, CurName, iCurName, PlayListName, Offset, VScale, PScale, FadeInDue,
            SongLeftList });

    counter.Action = [this](Timer&) { engine->CounterTimer_Action(); };
    pause.Action = [this](Timer&) { engine->PauseTimer_Action(); };
    timer1.Action = [this](Timer&) { engine->Timer1_Action(); };
    err.Action = [this](Timer&) { engine->ErrTimer_Action(); };
    wait.Action = [this](Timer&) { engine->WaitTimer_Action(); };
    smooth.Action = [this](Timer&) { engine->Smoothplaystart_Action(); };
    imgfixTimer.Action = [this](Timer&) { engine->imgfix_Action(); };
    imgfixfadeTimer.Action = [this](Timer&) { engine->imgfixfade_Action(); };
    player1.OnStop = [this] { engine->PlayerStop(1); };
    player2.OnStop = [this] { engine->PlayerStop(2); };
    player1.OnPlay = [this] { engine->PlayerPlay(1); };
    player2.OnPlay = [this] { engine->PlayerPlay(2); };
}

PlaybackRig::~PlaybackRig()
{
    // The stop callbacks go first, so that letting go of the movies below cannot call back into
    // the engine.
    player1.OnStop = nullptr;
    player2.OnStop = nullptr;
    player1.SetMovie(nullptr);
    player2.SetMovie(nullptr);
    video.SetMovie(nullptr);
    Globals::ResetAll();
}

int PlaybackRig::AddPath(const QString& path, const QString& name, int seconds, const QString& type)
{
    Globals::SongEntry entry = Globals::NewSongEntry(name, path, type, seconds, 0);
    Globals::AppendSongEntry(entry);
    list.AddRow(QStringList { entry.name, QString(), Globals::TimeCnv(seconds), QString(), QString(),
        QString(), QString() });
    // Rows count from 0 and songs from 1: with three songs the newest one is row 2.
    return Globals::NrOfSongs - 1;
}

int PlaybackRig::AddClip(const VideoFixtures::Clip& spec, int seconds)
{
    // The name is fixed, so a second call aims at the same file and both entries would share one
    // path.
    const QString clip = tones.Folder() + QStringLiteral("/clip.mpg");
    if (!VideoFixtures::WriteMpeg1Clip(clip, spec))
        return -1;
    return AddPath(clip, QStringLiteral("Clip"), seconds, QStringLiteral("FILM"));
}

int PlaybackRig::AddTone(double frequency, int seconds, const Entry& e)
{
    const QString path = tones.Write(ToneFormat::Wav, frequency, seconds);
    const int row = AddPath(path, QStringLiteral("Tone %1").arg(frequency), seconds, e.type);
    const int n = row + 1;
    Globals::Xfade[n] = e.xfade;
    Globals::FadeIn[n] = e.fadeIn;
    Globals::FadeOut[n] = e.fadeOut;
    Globals::xVol[n] = e.vol;
    Globals::TrimStart[n] = e.trimStart;
    // With 8 seconds a trimEnd of -1 is stored as 8, while 0 stays 0.
    Globals::TrimEnd[n] = e.trimEnd < 0 ? seconds : e.trimEnd;
    return row;
}

void PlaybackRig::Play(int row)
{
    // StartPlaying takes no argument: the row reaches it through this global, which must be set
    // first.
    Globals::CurrentSong = row;
    engine->StartPlaying();
}

double PlaybackRig::Amplitude(double frequency, double from, double to) const
{
    const OfflineSink* sink = AudioEngine::Instance().Offline();
    const long long a = OfflineSink::FrameAt(from);
    // The end is held to what has been rendered, so a span that lies wholly past it gives 0.
    const long long b = std::min(OfflineSink::FrameAt(to), sink->FrameCount());
    if (b <= a)
        return 0.0;
    // Goertzel filter without a window: it is exact when the span holds whole periods, as 440 Hz
    // does over half a second with 220 of them.
    const double w = 2.0 * M_PI * frequency / AudioEngine::SampleRate;
    const double coefficient = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (long long i = a; i < b; ++i) {
        const double s0 = sink->Sample(i, 0) + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    // A sine of peak A gives a magnitude of A * n / 2 over n frames, so 2 / n brings A back.
    // Rounding can push the power of a silent span just below zero, which the root must not see.
    return 2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(b - a);
}

int PlaybackRig::Volume(int player) const
{
    const MoviePlayer& p = player == 1 ? player1 : player2;
    return p.Movie() ? p.Movie()->Volume() : -1;
}

void PlaybackRig::NameFieldUpdate(const QString& text)
{
    names << text;
    iCurName = text;
    // Text that begins with ">>" leaves CurName at the last text without that mark.
    if (!text.startsWith(QLatin1String(">>")))
        CurName = text;
}

void PlaybackRig::LEDswitch(const QString& state)
{
    // "?" makes the lamp follow the two player states; otherwise exactly "TRUE" lights it and
    // other text puts it out.
    if (state == QLatin1String("?"))
        LEDstatus = Globals::p1Status || Globals::p2Status;
    else
        LEDstatus = state == QLatin1String("TRUE");
}

void PlaybackRig::QuickUpdateCounter()
{
    QString text = CounterText::kIdle;
    if (Playing) {
        const MoviePlayer& p = Globals::CurrentPlayer == 1 ? player1 : player2;
        text = CounterText::kElapsedPrefix + Globals::TimeCnv(static_cast<int>(std::floor(p.Position())));
    }
    // xcount is touched only when the shown text changes, so repeated calls within one second
    // leave it alone.
    if (text != counterText)
        xcount = 1.0;
    counterText = text;
}

QString PlaybackRig::getBitrate(int code, const QString& path)
{
    return Globals::getBitrate(code, Globals::ChannelMode(path));
}

void PlaybackRig::MovieControlFollow(int seconds, const QString& text)
{
    followedSeconds = seconds;
    followedText = text;
}

void PlaybackRig::CloseMovieControl()
{
    Globals::MControlUp = false;
    calls << QStringLiteral("CloseMovieControl");
}

void PlaybackRig::PresentVideo(const std::shared_ptr<Movie>& movie, const VideoLayout& layout)
{
    video.SetMovie(movie);
    videoOpen = true;
    VideoWinUp = true;
    videoVisible = layout.playerVisible;
    videoTitle = layout.title;
}

void PlaybackRig::CloseVideoWin()
{
    video.Stop();
    video.SetMovie(nullptr);
    // From here VideoPlayer returns null until videoOpen is set again, as PresentVideo does.
    videoOpen = false;
    VideoWinUp = false;
    calls << QStringLiteral("CloseVideoWin");
}
