// Random sequences of what a user does with the player: the buttons, keys and menus of the main
// window, the playlist edits, the track mixer, the video window and its controller, the full
// screen, the windows that ask, files that vanish, and time passing. The real main window,
// playback engine, mixer and video windows run on the offscreen platform, the offline sound
// output and a manual clock. After every action the states that must hold always are checked;
// a broken one traps, so that the fuzzer keeps the sequence.
//
// Input: one byte names an action (see the table in RunAction, and the compound actions made of
// its steps in kCompoundActions; unknown bytes are skipped), the bytes after it are its
// arguments. ORVEL_FUZZ_TRACE=1 prints each action and the state after it, ORVEL_FUZZ_TRACE=2
// also the state at every step of the clock.
#include "playback/HeardModel.h"
#include "support/FuzzApplication.h"
#include "support/ToneFixtures.h"
#include "support/VideoFixtures.h"

#include "app/App.h"
#include "dialogs/NixWin.h"
#include "dialogs/SaveFirst.h"
#include "dialogs/WarningWin.h"
#include "framework/BevelButton.h"
#include "framework/Picture.h"
#include "framework/Clock.h"
#include "framework/Dialogs.h"
#include "framework/FolderItem.h"
#include "framework/KeyCodes.h"
#include "framework/ListBox.h"
#include "framework/ManualClock.h"
#include "framework/MoviePlayerControl.h"
#include "framework/Screen.h"
#include "framework/Slider.h"
#include "framework/Timer.h"
#include "framework/Window.h"
#include "mainwindow/MainWin.h"
#include "media/AudioEngine.h"
#include "media/DisplayFader.h"
#include "media/Movie.h"
#include "media/OfflineSink.h"
#include "mixer/XfadeWin.h"
#include "playback/PlaybackEngine.h"
#include "playlist/PlaylistFile.h"
#include "playlist/SearchWin.h"
#include "playlist/SortOrders.h"
#include "framework/Canvas.h"
#include "state/Globals.h"
#include "state/MpegAudio.h"
#include "state/SongArrays.h"
#include "state/TimeText.h"
#include "video/Blanker.h"
#include "video/ExitChain.h"
#include "video/FullScreenWin.h"
#include "video/MovieControl.h"
#include "video/VideoWin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <random>
#include <vector>

#include <unistd.h>

namespace {

// The media every run starts from, made once: tones of several lengths, a clip with sound and
// a picture. Each run links them into a folder of its own, so that deleting a song's file or
// putting a folder in its place touches only that run.
struct Media {
    ToneFixtures tones;
    QString tone[4];
    QString clip;
    QString picture;

    Media()
    {
        const double hz[4] = { 440.0, 660.0, 880.0, 1320.0 };
        const int seconds[4] = { 6, 4, 8, 3 };
        for (int i = 0; i < 4; ++i) {
            ToneSpec spec;
            spec.frequency = hz[i];
            spec.seconds = seconds[i];
            spec.amplitude = 0.4;
            // Mono float samples: FFmpeg sniffs every 16-bit PCM WAV for a compressed stream
            // hidden in it at each opening (a third of the run's time went to that), and one
            // channel halves the packets that are read.
            spec.channels = 1;
            spec.floatWav = true;
            spec.name = QStringLiteral("tone%1").arg(i);
            tone[i] = tones.Write(ToneFormat::Wav, spec);
        }
        clip = tones.Folder() + QStringLiteral("/clip.mpg");
        VideoFixtures::Clip spec;
        spec.size = QSize(32, 24);
        spec.colours.assign(2, Qt::red);
        spec.toneHz = 2000.0;
        if (!VideoFixtures::WriteMpeg1Clip(clip, spec))
            clip.clear();
        picture = tones.Folder() + QStringLiteral("/picture.png");
        if (!VideoFixtures::WritePicture(picture, QSize(40, 30), Qt::blue, "PNG"))
            picture.clear();
    }
};

// A player that stops without a fade ramps out in the output over this long (no click): the
// sound after a stop is looked at once that has passed.
constexpr qint64 kRampOutMs = (AudioEngine::RampOutFrames * 1000 + AudioEngine::SampleRate - 1) / AudioEngine::SampleRate;

Media& TheMedia()
{
    static Media media;
    return media;
}

bool Tracing()
{
    static const bool on = qEnvironmentVariableIntValue("ORVEL_FUZZ_TRACE") != 0;
    return on;
}

// Ends the run with a message: the fuzzer keeps the input that led here.
[[noreturn]] void Broken(const char* what, const QString& detail = QString())
{
    std::fprintf(stderr, "\nbroken: %s %s\n", what, qPrintable(detail));
    std::abort();
}

class Session {
public:
    Session(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size)
    {
        Globals::ResetAll();
        Globals::CreateBitsTable();
        // Random play and the scrambled sort draw from a generator seeded anew for every run,
        // so that an input found once does the same every time.
        auto generator = std::make_shared<std::mt19937>(1);
        auto draw = [generator] { return std::uniform_real_distribution<double>(0.0, 1.0)(*generator); };
        PlaybackEngine::RandomSource() = draw;
        SortOrders::RandomSource() = draw;
        Screen::SetOverride({ Screen(QRect(0, 0, 1024, 768), QRect(0, 22, 1024, 746), 32) });
        Globals::mDisp = std::make_shared<DisplayFader>();
        // The sound output renders a step before this listener runs: a song that ends within
        // the step has sounded until its end, and what the program did about it holds from then.
        clock.AddStepListener([this](qint64 from, qint64 to) {
            m_heard.Rendered(from, to);
            Observe(to);
            // The checks read the last 100 ms of sound at most: a minute's advance keeps no
            // more than a second of it.
            if (audio.Sink().FrameCount() > OfflineSink::FrameAt(1.0))
                audio.Sink().KeepLast(OfflineSink::FrameAt(0.2));
        });
        if (qEnvironmentVariableIntValue("ORVEL_FUZZ_TRACE") > 1)
            clock.AddStepListener([this](qint64, qint64 to) {
                if (window)
                    std::fprintf(stderr, "  %lld: Playing=%d Stopped=%d Cur=%d p1=%d p2=%d pl1=%d pl2=%d Wait=%d counter=%d wait=%d timer1=%d err=%d Fading=%d LastCP=%d CP=%d Video=%d Pause=%d Type=%s\n",
                        static_cast<long long>(to), window->Playing, window->Stopped, Globals::CurrentSong, Globals::p1Status, Globals::p2Status,
                        window->mp3Player1->IsPlaying(), window->mp3Player2->IsPlaying(), window->Wait,
                        int(window->CounterTimer->Mode()), int(window->WaitTimer->Mode()), int(window->Timer1->Mode()),
                        int(window->ErrTimer->Mode()), window->Fading, window->LastCP, Globals::CurrentPlayer, window->VideoWinUp,
                        window->PauseMode, qPrintable(Globals::SongType[Globals::CurrentSong + 1]));
            });
        PaintTransportButtons();
        window = std::make_unique<MainWin>();
        m_heard.SetWindow(window.get());
        window->Curvolume = 200.0;
        Globals::CurrentPlayer = 2;
        Globals::FadeAcc = 2;
        Globals::ExtFade = 2.0;
        BuildList();
    }

    // Plain pictures of their own colour for each state of Play, Pause and Stop, so that the
    // checks can see which state a button is drawn in.
    static void PaintTransportButtons()
    {
        auto paint = [](std::shared_ptr<Picture>& picture, QRgb colour) {
            picture = std::make_shared<Picture>(55, 21);
            picture->Image().fill(colour);
        };
        std::shared_ptr<Picture>* states[3][3] = { { &Globals::zPlay1, &Globals::zPlay2, &Globals::zPlay3 },
            { &Globals::zPause1, &Globals::zPause2, &Globals::zPause3 }, { &Globals::zStop1, &Globals::zStop2, &Globals::zStop3 } };
        for (int button = 0; button < 3; ++button)
            for (int state = 0; state < 3; ++state)
                paint(*states[button][state], qRgb(40 + 60 * state, 100 + 40 * button, 30 * state));
    }

    ~Session()
    {
        CloseEveryWindow();
        Dialogs::ClearAnswers();
        SaveFirst::ClearAnswers();
        Globals::ResetAll();
        Screen::SetOverride({});
    }

    void Run()
    {
        while (m_pos < m_size && !m_quit) {
            const uint8_t action = m_data[m_pos++];
            if (const CompoundAction* compound = FindCompound(action))
                (this->*compound->run)();
            else
                RunChecked(action);
        }
        // Time passes after the last action too: whatever it left running must come to rest
        // as the checks say.
        if (!m_quit) {
            for (int i = 0; i < 2; ++i) {
                m_command = Command::None;
                const Before before = TakeBefore();
                Advance(4000);
                Check(before);
            }
        }
    }

private:
    // One action with the checks after it.
    void RunChecked(uint8_t action)
    {
        m_rendered = false;
        m_command = Command::None;
        const Before before = TakeBefore();
        TellTheModel(action);
        RunAction(action);
        QCoreApplication::sendPostedEvents();
        if (window)
            m_heard.Boundary(clock.NowMs(), false);
        Check(before);
    }

    // What the action does to what is heard, as far as the model of it needs to know.
    void TellTheModel(uint8_t action)
    {
        if (action == 'T' || action == '.')
            return;
        m_heard.UserActed();
        if (action == 'k')
            m_heard.Seeked();
        if ((action == 's' && window && !window->Playing) || action == 'L')
            m_heard.MarksMayBeCleared();
        // (The move buttons are followed row by row: see MoveRow.)
        if (std::strchr("dXVSNLa!qQ", action))
            m_heard.ListEdited();
        // Mixer edits, the volume and the preferences: the songs that play take them in their
        // own ways; the model knows their levels and rates again from their next start.
        if (std::strchr("Mw[{]+-KfF", action))
            m_heard.SettingsEdited(-1, true);
        if (action == '[' || action == '{' || action == ']')
            m_heard.RateBendHeld(action != ']');
    }

    // A step of a compound action: an ordinary action with the arguments given here, checked
    // on its own as if the user had taken it.
    void Step(std::initializer_list<uint8_t> bytes)
    {
        if (m_quit || !window || bytes.size() == 0)
            return;
        m_stepArgs.assign(bytes.begin() + 1, bytes.end());
        m_inStep = true;
        RunChecked(*bytes.begin());
        m_inStep = false;
        m_stepArgs.clear();
    }

    // Moments a single byte seldom reaches, made of ordinary steps: Stop with fade-on-stop on
    // (a song started first if none plays), a part of the fade gone, and a key or button inside
    // the user's stop fade; a row taken in the mixer (opened first if need be) and one of its
    // edits, most often of an entry other than the one that plays; a row above the playing one
    // removed; a trim button pressed for a row that does not play; a key inside an overlap or a
    // pause between songs; random play skipped through a whole cycle; a row pasted beside the
    // playing one.
    void StopIntoFade()
    {
        static constexpr const char kInTheFade[] = " zpRnbs."; // the last one: a tick, no key
        const uint8_t how = Arg();
        const uint8_t key = Arg();
        if (m_quit || !window)
            return;
        Globals::SmoothFades = true;
        if (Globals::FadeAcc == 2)
            Globals::FadeAcc = how & 1; // smooth or medium: coarse makes no stop fade
        if (PlayingRow() < 0) {
            Step({ 'p' });
            Step({ 'T', 20 }); // 450 ms of the song
        }
        Step({ 's' });
        Step({ 'T', static_cast<uint8_t>((how >> 1) % 45) }); // 50 to 930 ms of the one-second fade
        Step({ static_cast<uint8_t>(kInTheFade[key % (sizeof kInTheFade - 1)]) });
    }

    void MixerEditOfRow()
    {
        const uint8_t row = Arg();
        const uint8_t which = Arg();
        const uint8_t value = Arg();
        if (!Mixer())
            Step({ 'm' });
        Step({ 'c', row });
        Step({ 'M', which, value });
    }

    // The row that plays, when a song, clip or picture of the list plays.
    int PlayingRow() const
    {
        if (!window || !window->Playing || window->SongLeftList || Globals::CurrentSong < 0 || Globals::CurrentSong >= Rows())
            return -1;
        return Globals::CurrentSong;
    }

    // Remove of a row above the one that plays; a later row is started first when nothing
    // plays or the first row does.
    void RemoveAbovePlaying()
    {
        const uint8_t start = Arg();
        const uint8_t above = Arg();
        if (m_quit || !window || Rows() < 2)
            return;
        if (PlayingRow() < 1)
            Step({ 'x', static_cast<uint8_t>(1 + start % (Rows() - 1)) });
        const int playing = PlayingRow();
        if (playing < 1)
            return; // the row did not start: the window that asks is up, or it was refused
        Step({ 'c', static_cast<uint8_t>(above % playing) });
        Step({ 'd' });
    }

    // A trim button of the mixer on a row other than the one that plays, a second or more
    // into the song, where the playing position could make a point. A song's start shows the
    // trim buttons of an open mixer: the mixer opens first, and when it opened during the song,
    // Next starts another.
    void TrimOfAnotherRow()
    {
        const uint8_t row = Arg();
        const uint8_t how = Arg();
        if (m_quit || !window || Rows() < 2)
            return;
        if (!Mixer())
            Step({ 'm' });
        if (XfadeWin* mixer = Mixer(); mixer && PlayingRow() >= 0 && !mixer->tsbutt->Visible())
            Step({ 'n' });
        if (PlayingRow() < 0)
            Step({ 'p' });
        Step({ 'T', static_cast<uint8_t>(50 + (how >> 1) % 40) }); // 1.05 to 1.83 s
        const int playing = PlayingRow();
        if (playing < 0 || Rows() < 2)
            return;
        // Most often a song's row: a clip or picture has no trim buttons.
        std::vector<int> songs;
        for (int r = 0; r < Rows(); ++r)
            if (r != playing && !Visual(r))
                songs.push_back(r);
        const int other = songs.empty() || row >= 224 ? (playing + 1 + row % (Rows() - 1)) % Rows() : songs[row % songs.size()];
        Step({ 'c', static_cast<uint8_t>(other) });
        Step({ 'M', static_cast<uint8_t>(5 + (how & 1)), 0 }); // trim start or trim end
    }

    // A key or button where two songs meet: while they overlap, or in the pause between them.
    // When nothing plays, a row with an overlap (or a pause after it) is started; time passes
    // until the next song has come in (or the pause has begun), and a part of it more.
    void KeyWhereSongsMeet()
    {
        static constexpr const char kKeys[] = "z snRb";
        const uint8_t how = Arg();
        const uint8_t key = Arg();
        if (m_quit || !window || Rows() < 2)
            return;
        const bool pause = how & 1;
        if (PlayingRow() < 0) {
            for (int row = 0; row < Rows(); ++row)
                if ((pause ? Globals::Xfade[row + 1] < 0 : Globals::Xfade[row + 1] > 0) && !Visual(row)) {
                    Step({ 'x', static_cast<uint8_t>(row) });
                    break;
                }
        }
        auto met = [this, pause] {
            return pause ? window->WaitTimer->Mode() != Timer::ModeOff : Globals::p1Status && Globals::p2Status;
        };
        for (int i = 0; i < 40 && window && PlayingRow() >= 0 && !met(); ++i)
            Step({ 'T', 10 }); // 250 ms
        if (!window || !met())
            return;
        Step({ 'T', static_cast<uint8_t>((how >> 1) % 40) }); // 50 to 830 ms into it
        Step({ static_cast<uint8_t>(kKeys[key % (sizeof kKeys - 1)]) });
    }

    // Random play skipped through with Next until every row has played (random play switched on
    // and a row started first, if need be), for one to four cycles (bits 1-2), and on into the
    // next cycle when bit 0 says so.
    void RandomCycleByNext()
    {
        const uint8_t how = Arg();
        if (m_quit || !window || Rows() < 2)
            return;
        if (!Globals::RandomPlay)
            Step({ 'r' });
        if (PlayingRow() < 0)
            Step({ 'p' });
        for (int cycle = 0; cycle <= (how >> 1) % 4; ++cycle) {
            if (cycle > 0)
                Step({ 'n' });
            for (int i = 0; i < 2 * Rows() + 2 && window && PlayingRow() >= 0 && !m_heard.EveryRowPlayed(); ++i)
                Step({ 'n' });
        }
        if (how & 1)
            Step({ 'n' });
    }

    // A row copied, or cut (bit 0), and pasted at the playing row or at the row after it (bit 1):
    // the pasted entry goes in beside the one that plays.
    void PasteBesidePlaying()
    {
        const uint8_t row = Arg();
        const uint8_t how = Arg();
        if (m_quit || !window || Rows() < 2 || PlayingRow() < 0)
            return;
        Step({ 'c', row });
        Step({ static_cast<uint8_t>(how & 1 ? 'X' : 'Y') });
        const int playing = PlayingRow();
        if (playing < 0)
            return;
        Step({ 'c', static_cast<uint8_t>(std::min(playing + (how >> 1 & 1), Rows() - 1)) });
        Step({ 'V' });
    }

    struct CompoundAction {
        uint8_t byte;
        void (Session::*run)();
    };
    static constexpr CompoundAction kCompoundActions[] = {
        { 'o', &Session::StopIntoFade }, // o HOW KEY: resolution (bit 0), time into the fade, key
        { 'e', &Session::MixerEditOfRow }, // e ROW WHICH VALUE: the row, then as M WHICH VALUE
        { 'u', &Session::RemoveAbovePlaying }, // u START ABOVE: the row started if need be, the row removed
        { 'i', &Session::KeyWhereSongsMeet }, // i HOW KEY: overlap or pause (bit 0), time into it, then Pause, Space, Stop, Next, Return or Prev
        { 'j', &Session::TrimOfAnotherRow }, // j ROW HOW: the other row, time into the song (bits 1-), which button (bit 0)
        { 'g', &Session::RandomCycleByNext }, // g HOW: Next until every row has played, 1 to 4 times (bits 1-2), then once more (bit 0)
        { 'h', &Session::PasteBesidePlaying }, // h ROW HOW: the row copied or cut (bit 0), pasted at the playing row or after it (bit 1)
    };

    static const CompoundAction* FindCompound(uint8_t action)
    {
        for (const CompoundAction& compound : kCompoundActions)
            if (compound.byte == action)
                return &compound;
        return nullptr;
    }

    uint8_t Arg()
    {
        if (!m_stepArgs.empty()) {
            const uint8_t value = m_stepArgs.front();
            m_stepArgs.erase(m_stepArgs.begin());
            return value;
        }
        if (m_inStep)
            return 0; // a step reads only the arguments it was given
        return m_pos < m_size ? m_data[m_pos++] : 0;
    }

    QString Link(const QString& source, const QString& name)
    {
        const QString path = m_dir.filePath(name);
        if (!source.isEmpty() && ::link(QFile::encodeName(source).constData(), QFile::encodeName(path).constData()) != 0)
            QFile::copy(source, path);
        return path;
    }

    void AddEntry(const QString& name, const QString& path, const QString& type, int seconds, const Globals::SongEntry& settings)
    {
        Globals::SongEntry entry = Globals::NewSongEntry(name, path, type, seconds, 0);
        entry.xfade = settings.xfade;
        entry.fadeIn = settings.fadeIn;
        entry.fadeOut = settings.fadeOut;
        entry.pitch = settings.pitch;
        entry.vol = settings.vol;
        entry.trimStart = settings.trimStart;
        if (settings.trimEnd > 0)
            entry.trimEnd = settings.trimEnd;
        if (!Globals::AppendSongEntry(entry))
            return;
        window->PlayListBox->AddRow(QStringList { Globals::SongName[Globals::NrOfSongs], QString(),
            Globals::TimeCnv(seconds), QString(), QString(), QString(), QString() });
    }

    // Six entries: a song overlapping the next, a song with fades and a pause after it, the
    // clip, a trimmed song at a faster rate, the picture and a plain short song.
    void BuildList()
    {
        Media& media = TheMedia();
        for (int i = 0; i < 4; ++i)
            m_files.push_back(Link(media.tone[i], QStringLiteral("song%1.wav").arg(i)));
        m_files.push_back(Link(media.clip, QStringLiteral("clip.mpg")));
        m_files.push_back(Link(media.picture, QStringLiteral("picture.png")));
        Globals::SongEntry s;
        s.xfade = 2.0;
        AddEntry(QStringLiteral("Overlapping"), m_files[0], QStringLiteral("MISC"), 6, s);
        s = {};
        s.fadeIn = 1;
        s.fadeOut = 2;
        s.xfade = -1.0;
        AddEntry(QStringLiteral("Faded"), m_files[1], QStringLiteral("MISC"), 4, s);
        if (!media.clip.isEmpty())
            AddEntry(QStringLiteral("Clip"), m_files[4], QStringLiteral("FILM"), 2, {});
        s = {};
        s.trimStart = 1;
        s.trimEnd = 6;
        s.pitch = 150;
        s.xfade = 1.5;
        AddEntry(QStringLiteral("Trimmed"), m_files[2], QStringLiteral("MISC"), 8, s);
        if (!media.picture.isEmpty())
            AddEntry(QStringLiteral("Picture"), m_files[5], QStringLiteral("PICT"), 3, {});
        AddEntry(QStringLiteral("Short"), m_files[3], QStringLiteral("MISC"), 3, {});
        Globals::Changed = false;
    }

    struct PlayerState {
        std::shared_ptr<Movie> movie;
        double position { 0.0 };
        bool sounds { false };
    };

    PlayerState StateOf(MoviePlayerControl* player) const
    {
        PlayerState state;
        if (player) {
            state.movie = player->Movie();
            state.position = player->Position();
            state.sounds = Sounds(player) && player->Rate() >= 0.1;
        }
        return state;
    }

    bool Runs() const { return window && window->Playing && !window->PauseMode && window->Fading == 0 && !window->SongLeftList; }

    void Advance(int ms)
    {
        // Only the last advance's sound is looked at: the buffer would grow with every run.
        audio.Sink().Clear();
        const bool runs = Runs();
        const PlayerState before[2] = { StateOf(window ? window->mp3Player1 : nullptr), StateOf(window ? window->mp3Player2 : nullptr) };
        clock.Advance(ms);
        QCoreApplication::sendPostedEvents();
        m_rendered = true;
        // While a song plays on, its position moves with the clock.
        if (runs && Runs() && ms >= 1000) {
            const PlayerState after[2] = { StateOf(window->mp3Player1), StateOf(window->mp3Player2) };
            for (int i = 0; i < 2; ++i)
                if (before[i].sounds && after[i].sounds && before[i].movie == after[i].movie && after[i].position <= before[i].position)
                    Broken("a song sounds on while its position stands still", QString::number(after[i].position));
        }
    }

    int Rows() const { return window->PlayListBox->ListCount(); }
    int RowArg() { return Rows() > 0 ? Arg() % Rows() : 0; }

    // The key goes to the window in front, as the keyboard's keys do.
    void Key(QChar key)
    {
        const QString text(key);
        if (FullScreenWin* full = TheFullScreenWin.Instance(); full && full->Visible()) {
            // The full-screen display's Space is the main window's.
            if (key == KeyCodes::Space)
                m_command = Command::Space;
            full->Event_KeyDown(text);
        } else if (VideoWin* video = TheVideoWin.Instance(); video && video->Visible() && Window::Frontmost() == video) {
            video->Event_KeyDown(text);
        } else if (MovieControl* control = TheMovieControl.Instance(); control && control->Visible() && Window::Frontmost() == control) {
            control->Event_KeyDown(text);
        } else {
            m_command = key == KeyCodes::Space                              ? Command::Space
                : key == KeyCodes::Return || key == KeyCodes::Enter         ? Command::Return
                : key == KeyCodes::Right                                    ? Command::Next
                : key == KeyCodes::Left                                     ? Command::Prev
                                                                            : Command::None;
            // While a clip plays with its controller up, Space and the arrows are the
            // controller's commands, which the next playback tick carries out: they are
            // judged once it has.
            const int row = Globals::CurrentSong;
            const bool controller = window->VideoWinUp && Globals::MControlUp && row >= 0 && row < Globals::NrOfSongs
                && Globals::SongType[row + 1] == QLatin1String("FILM")
                && (key == KeyCodes::Space || key == KeyCodes::Right || key == KeyCodes::Left);
            window->Event_KeyDown(text);
            for (int i = 0; controller && i < 48 && window && Globals::newvpp != -1; ++i)
                Advance(25);
        }
    }

    // The actions that go to the main window (its buttons, keys, rows, menus and drops), and
    // those of them that read an argument.
    static constexpr const char* kMainWindowActions = "psznbR EKcxkdXYVUDSNWLrlmF+-a";
    static constexpr const char* kActionsWithAnArgument = "KcxkSLa";

    bool MainWindowBlocked() const
    {
        for (Window* w : Window::All())
            if (w != window.get() && w->Visible()
                && ((w->WindowFrame() == Window::Frame::Sheet && w->ParentWindow() == window.get()) || w->IsModalRunning()))
                return true;
        return false;
    }

    void Press(bool (MainWin::*down)(int, int), void (MainWin::*up)(int, int))
    {
        if ((window.get()->*down)(1, 1))
            (window.get()->*up)(1, 1);
    }

    // A move button: the selected entry and the one above or below it exchange rows, when
    // there is one to exchange with; the model follows the entries to their new rows.
    void MoveRow(int way)
    {
        const int r = window->PlayListBox->ListIndex();
        const int t = r + way;
        const bool can = Globals::NrOfSongs >= 2 && r >= 0 && r < Rows() && t >= 0 && t < Rows();
        const bool taken = way < 0 ? window->KnappUpp_MouseDown(1, 1) : window->KnappNer_MouseDown(1, 1);
        if (taken)
            way < 0 ? window->KnappUpp_MouseUp(1, 1) : window->KnappNer_MouseUp(1, 1);
        if (taken != can)
            Broken(can ? "a move button refuses a move it can make" : "a move button takes a press it cannot act on",
                QStringLiteral("row %1 of %2").arg(r).arg(Rows()));
        if (can)
            m_heard.RowsExchanged(r, t);
    }

    XfadeWin* Mixer() const
    {
        XfadeWin* mixer = TheXfadeWin.Instance();
        return Globals::xWinUp && mixer && mixer->Visible() ? mixer : nullptr;
    }

    void HotSpot(XfadeWin& mixer, const char* code, bool release)
    {
        mixer.Overwhat = QString::fromLatin1(code);
        mixer.Event_MouseDown(0, 0);
        if (release)
            mixer.Event_MouseUp(0, 0);
    }

    void MixerEdit(uint8_t which, uint8_t value)
    {
        XfadeWin* mixer = Mixer();
        if (!mixer)
            return;
        auto set = [&](Slider* slider, int low, int high) {
            if (slider && slider->Enabled())
                slider->SetValue(low + value * (high - low) / 255);
        };
        m_trimPress = which % 9 == 5 || which % 9 == 6;
        // The settings whose slider shows the stored value as it is.
        m_editedSlider = nullptr;
        if (which % 9 >= 1 && which % 9 <= 3 && mixer->CurItem >= 0) {
            m_editedSlider = which % 9 == 1 ? mixer->FadeInBar : which % 9 == 2 ? mixer->FadeOutBar : mixer->VolBar;
            m_editedSetting = which % 9 == 1 ? &Globals::FadeIn : which % 9 == 2 ? &Globals::FadeOut : &Globals::xVol;
        }
        auto press = [mixer](BevelButton* button, void (XfadeWin::*action)()) {
            if (button && button->Enabled() && button->Visible())
                (mixer->*action)();
        };
        switch (which % 9) {
        case 0: set(mixer->xfadeBar, -400, 1900); break;
        case 1: set(mixer->FadeInBar, 0, 19); break;
        case 2: set(mixer->FadeOutBar, 0, 19); break;
        case 3: set(mixer->VolBar, 0, 200); break;
        case 4: set(mixer->PitchBar, 0, 300); break;
        case 5: press(mixer->tsbutt, &XfadeWin::tsbutt_Action); break;
        case 6: press(mixer->tebutt, &XfadeWin::tebutt_Action); break;
        case 7: press(mixer->Apply2AllButton, &XfadeWin::Apply2AllButton_Action); break;
        case 8: press(mixer->CenterButton, &XfadeWin::CenterButton_Action); break;
        }
    }

    void PitchWheel(uint8_t value)
    {
        XfadeWin* mixer = Mixer();
        if (!mixer || !mixer->PitchCanvas_MouseDown(20, 5))
            return;
        const int steps = 1 + value % 12;
        const bool left = value & 0x80;
        for (int i = 1; i <= steps; ++i)
            mixer->PitchCanvas_MouseDrag(20 + (left ? -i : i), 5);
        mixer->PitchCanvas_MouseUp(20 + (left ? -steps : steps), 5);
    }

    void MovieControlButton(uint8_t which)
    {
        MovieControl* control = TheMovieControl.Instance();
        if (!control || !control->Visible())
            return;
        switch (which % 5) {
        case 0: control->BevelButton1_Action(); break;
        case 1: control->BevelButton2_Action(); break;
        case 2: control->BevelButton3_Action(); break;
        case 3: control->BevelButton4_Action(); break;
        case 4: control->BevelButton5_Action(); break;
        }
    }

    // The windows that ask: the file cannot be found (Cancel, Remove, Search… with the file
    // chosen again or the dialog cancelled), New playlist's warning, the refused file type (OK).
    void Answer(uint8_t which)
    {
        if (SearchWin* search = TheSearchWin.Instance(); search && search->Visible()) {
            switch (which % 4) {
            case 0: search->NoButton_Action(); break;
            case 1: search->RemoveButton_Action(); break;
            case 2:
                Dialogs::QueueFileAnswer(FolderItem::FromPath(m_files[which / 4 % m_files.size()]));
                search->SearchButton_Action();
                break;
            case 3:
                Dialogs::QueueFileAnswer(nullptr);
                search->SearchButton_Action();
                break;
            }
            Dialogs::ClearAnswers();
            return;
        }
        if (WarningWin* warning = TheWarningWin.Instance(); warning && warning->Visible()) {
            // File > New playlist: OK, Cancel, Save first.
            switch (which % 3) {
            case 0: warning->OKButton_Action(); break;
            case 1: warning->NoButton_Action(); break;
            case 2:
                Dialogs::QueueFileAnswer(FolderItem::FromPath(m_dir.filePath(QStringLiteral("kept.txt"))));
                warning->SaveButton_Action();
                Dialogs::ClearAnswers();
                break;
            }
            return;
        }
        if (NixWin* nix = TheNixWin.Instance(); nix && nix->Visible())
            nix->NoButton_Action();
    }

    // A song's file goes away, becomes a folder, or comes back.
    void TouchFile(uint8_t which, uint8_t how)
    {
        const QString path = m_files[which % m_files.size()];
        switch (how % 3) {
        case 0:
            QFile::remove(path);
            QDir().rmdir(path);
            break;
        case 1:
            QFile::remove(path);
            QDir().mkpath(path);
            break;
        case 2: {
            QDir().rmdir(path);
            if (!QFileInfo::exists(path)) {
                const size_t i = which % m_files.size();
                Media& media = TheMedia();
                const QString source = i < 4 ? media.tone[i] : i == 4 ? media.clip : media.picture;
                Link(source, QFileInfo(path).fileName());
            }
            break;
        }
        }
    }

    void Preference(uint8_t which)
    {
        switch (which % 9) {
        case 0:
            // Fade-out on stop and skip, with the resolution the same byte picks (0 smooth,
            // 9 medium, 18 coarse), so that one action makes a stop fade.
            Globals::SmoothFades = !Globals::SmoothFades;
            Globals::FadeAcc = which / 9 % 3;
            break;
        case 1: Globals::FadeAcc = which / 7 % 3; break; // 1 smooth, 10 medium, 19 coarse: stop fades need 1 or 10
        case 2: Globals::FullMovie = !Globals::FullMovie; break;
        case 3: Globals::PictFull = !Globals::PictFull; break;
        case 4: Globals::SlideShow = !Globals::SlideShow; Globals::SlideShowTimeOut = 1 + which / 7 % 4; break;
        case 5: Globals::vFades = !Globals::vFades; Globals::fadeval = 250; break;
        case 6: Globals::ExtFade = which & 0x80 ? 1.2 : 2.0; break;
        case 7: Globals::DSize = !Globals::DSize; Globals::HSize = false; break;
        case 8: Globals::PictHSize = !Globals::PictHSize; Globals::PictDSize = false; break;
        }
    }

    void SaveAndReadBack()
    {
        const QString path = m_dir.filePath(QStringLiteral("saved.txt"));
        Dialogs::QueueFileAnswer(FolderItem::FromPath(path));
        const bool written = window->SaveList(QStringLiteral("ASK"));
        Dialogs::ClearAnswers();
        if (!written)
            return;
        const PlaylistFile::Contents saved = PlaylistFile::Read(path);
        if (static_cast<int>(saved.entries.size()) != Globals::NrOfSongs)
            Broken("the saved list reads back with another number of entries",
                QStringLiteral("%1 != %2").arg(saved.entries.size()).arg(Globals::NrOfSongs));
        for (int i = 0; i < Globals::NrOfSongs; ++i) {
            const Globals::SongEntry now = Globals::SongAt(i + 1);
            const Globals::SongEntry& read = saved.entries[i];
            if (read.name != now.name || read.path != now.path || read.type != now.type || read.xfade != now.xfade
                || read.fadeIn != now.fadeIn || read.fadeOut != now.fadeOut || read.vol != now.vol
                || read.pitch != now.pitch || read.trimStart != now.trimStart || read.trimEnd != now.trimEnd)
                Broken("a saved entry reads back changed", QString::number(i + 1));
        }
        m_saved = path;
    }

    // The answer to "save first?": 0 cancel, 1 save then go on, 2 discard, 3 append (loads).
    void AnswerSaveFirst(uint8_t answer)
    {
        SaveFirst::QueueAnswer(answer % 4);
        if (answer % 4 == 1)
            Dialogs::QueueFileAnswer(FolderItem::FromPath(m_dir.filePath(QStringLiteral("kept.txt"))));
    }

    void LoadSaved(uint8_t how)
    {
        if (m_saved.isEmpty())
            return;
        AnswerSaveFirst(how);
        window->LoadList(FolderItem::FromPath(m_saved));
        SaveFirst::ClearAnswers();
        Dialogs::ClearAnswers();
    }

    void Quit()
    {
        if (!window->Close(true))
            return;
        m_heard.SetWindow(nullptr);
        MainWin* closed = window.release();
        (void)closed; // deleted with the closed windows
        App::CloseAllWindows();
        Window::DeleteClosedWindows();
        m_quit = true;
        // Nothing may sound once the program has closed its windows.
        Advance(500);
        if (PeakRendered() > 0.02)
            Broken("a sound plays on after quitting");
    }

    void RunAction(uint8_t action)
    {
        if (Tracing())
            std::fprintf(stderr, "[%lld] '%c'", static_cast<long long>(clock.NowMs()), action >= 32 && action < 127 ? action : '?');
        if (MainWindowBlocked() && std::strchr(kMainWindowActions, action)) {
            // The window system gives a window under a sheet or beside a modal window no
            // clicks, keys or drops: only the arguments are read.
            if (std::strchr(kActionsWithAnArgument, action))
                Arg();
            if (Tracing())
                std::fprintf(stderr, " blocked by the window that asks\n");
            return;
        }
        switch (action) {
        case 'p':
            m_command = Command::Play;
            Press(&MainWin::KnappPlay_MouseDown, &MainWin::KnappPlay_MouseUp);
            break;
        case 's':
            m_command = Command::Stop;
            Press(&MainWin::KnappStop_MouseDown, &MainWin::KnappStop_MouseUp);
            break;
        case 'z':
            m_command = Command::Pause;
            Press(&MainWin::KnappPause_MouseDown, &MainWin::KnappPause_MouseUp);
            break;
        case 'n':
            m_command = Command::Next;
            Press(&MainWin::KnappNext_MouseDown, &MainWin::KnappNext_MouseUp);
            break;
        case 'b':
            m_command = Command::Prev;
            Press(&MainWin::KnappPrev_MouseDown, &MainWin::KnappPrev_MouseUp);
            break;
        case 'R': Key(KeyCodes::Return); break;
        case ' ': Key(KeyCodes::Space); break;
        case 'E': Key(KeyCodes::Escape); break;
        case 'K': {
            // The other keys the windows know.
            static const QChar keys[] = { KeyCodes::Left, KeyCodes::Right, KeyCodes::Up, KeyCodes::Down,
                KeyCodes::Enter, KeyCodes::Tab, KeyCodes::Delete, KeyCodes::Backspace, KeyCodes::Home,
                KeyCodes::End, KeyCodes::PageUp, KeyCodes::PageDown, QChar('f'), QChar('m'), QChar('+'),
                QChar('-') };
            Key(keys[Arg() % (sizeof keys / sizeof keys[0])]);
            break;
        }
        case 'c':
            if (Rows() > 0)
                window->PlayListBox->SetListIndex(RowArg());
            break;
        case 'x':
            if (Rows() > 0) {
                window->PlayListBox->SetListIndex(RowArg());
                m_command = Command::DoubleClick;
                m_clickedRow = window->PlayListBox->ListIndex();
                window->PlayListBox_DoubleClick();
            }
            break;
        case 'k': {
            const int x = Arg() * window->Newbar->Width() / 256;
            if (window->Newbar_MouseDown(x, 2))
                window->Newbar_MouseUp(x, 2);
            break;
        }
        case '[':
        case '{':
            if (XfadeWin* mixer = Mixer())
                HotSpot(*mixer, action == '[' ? "SP1" : "SP2", false);
            break;
        case ']':
            if (XfadeWin* mixer = Mixer())
                mixer->Event_MouseUp(0, 0);
            break;
        case 'w':
            m_command = Command::MixerEdit;
            m_editedSlider = nullptr;
            m_trimPress = false;
            PitchWheel(Arg());
            break;
        case 'M': {
            const uint8_t which = Arg();
            m_command = which % 9 == 7 ? Command::None : Command::MixerEdit; // Set All edits every entry
            MixerEdit(which, Arg());
            break;
        }
        case 'm': window->ToggleMixer(); break;
        case 'F': window->_WindowsFullscreenmode_Action(); break;
        case 'C': MovieControlButton(Arg()); break;
        case 'r': window->_Randomplayback_Action(); break;
        case 'l': window->_Loopedplayback_Action(); break;
        case 'a': {
            const uint8_t which = Arg();
            window->Dropper_DropObject({ m_files[which % m_files.size()] });
            break;
        }
        case 'd': Press(&MainWin::KnappRemove_MouseDown, &MainWin::KnappRemove_MouseUp); break;
        case 'X': window->_EditCut_Action(); break;
        case 'Y': window->_EditCopy_Action(); break;
        case 'V': window->_EditPaste_Action(); break;
        case 'U': MoveRow(-1); break;
        case 'D': MoveRow(1); break;
        case 'S':
            switch (Arg() % 3) {
            case 0: window->SortAscending(); break;
            case 1: window->SortDescending(); break;
            case 2: window->SortScrambled(); break;
            }
            break;
        case 'N': window->_FileNewplaylist_Action(); break;
        case 'W': SaveAndReadBack(); break;
        case 'L': LoadSaved(Arg()); break;
        case 'f': Preference(Arg()); break;
        case 'q': Answer(Arg()); break;
        case '!': {
            const uint8_t which = Arg();
            TouchFile(which, Arg());
            break;
        }
        case '+': window->_Functionsvolup_Action(); break;
        case '-': window->_FunctionsVolDown_Action(); break;
        case '.': Advance(50); break;
        case 'T': {
            // From one tick to a minute, most often a few seconds.
            const int value = Arg();
            Advance(value < 128 ? 50 + value * 20 : value < 240 ? 2600 + (value - 128) * 250 : 30000 + (value - 240) * 2000);
            break;
        }
        case 'Q': Quit(); break;
        default:
            if (Tracing())
                std::fprintf(stderr, " skipped\n");
            return;
        }
        if (Tracing())
            std::fprintf(stderr, " Playing=%d Pause=%d Stopped=%d Fading=%d Cur=%d/%d p1=%d p2=%d player1=%d player2=%d VideoWinUp=%d\n",
                window ? window->Playing : -1, window ? window->PauseMode : -1, window ? window->Stopped : -1,
                window ? window->Fading : -1, Globals::CurrentSong, Globals::NrOfSongs, Globals::p1Status,
                Globals::p2Status, window ? window->mp3Player1->IsPlaying() : -1, window ? window->mp3Player2->IsPlaying() : -1,
                window ? window->VideoWinUp : -1);
        if (Tracing() && window)
            std::fprintf(stderr, "    Selected=%d Mixer=%d volume1=%d volume2=%d FadeVolume=%d FadePlayer=%d UserStop=%d\n",
                window->PlayListBox->ListIndex(), Mixer() ? Mixer()->CurItem : -2, VolumeOf(window->mp3Player1),
                VolumeOf(window->mp3Player2), window->FadeVolume, window->FadePlayer, window->UserStop);
        if (Tracing() && window)
            std::fprintf(stderr, "    FullScreen=%d VideoWin=%d Wait=%d timers: counter=%d pause=%d timer1=%d wait=%d smooth=%d err=%d NextRandom=%d Direction=%s\n",
                TheFullScreenWin.Instance() && TheFullScreenWin.Instance()->Visible(),
                TheVideoWin.Instance() && TheVideoWin.Instance()->Visible(), window->Wait, int(window->CounterTimer->Mode()), int(window->PauseTimer->Mode()), int(window->Timer1->Mode()),
                int(window->WaitTimer->Mode()), int(window->Smoothplaystart->Mode()), int(window->ErrTimer->Mode()),
                Globals::NextRandom, qPrintable(Globals::Direction));
    }

    // ---- The states that hold after every action --------------------------------------------

    static int VolumeOf(MoviePlayerControl* player)
    {
        return player && player->Movie() ? static_cast<int>(player->Movie()->Volume()) : -1;
    }

    bool Sounds(MoviePlayerControl* player) const
    {
        return player && player->IsPlaying() && player->Movie() && player->Movie()->Volume() > 0;
    }

    double PeakRendered() const
    {
        // The last 100 ms of the last advance.
        const OfflineSink& sink = audio.Sink();
        const long long to = sink.FrameCount();
        const long long from = std::max(0LL, to - OfflineSink::FrameAt(0.1));
        return std::max(sink.Peak(0, from, to), sink.Peak(1, from, to));
    }

    // Since when the window has shown playing with no player playing, shown paused, or shown
    // stopped (-1: not now). Followed at every step of the clock, not only between actions,
    // since the program moves on by itself while time passes.
    void Observe(qint64 now)
    {
        if (!window)
            return;
        const bool idlePlaying = window->Playing && !window->PauseMode && !window->VideoWinUp
            && !window->mp3Player1->IsPlaying() && !window->mp3Player2->IsPlaying();
        const bool paused = window->Playing && window->PauseMode;
        const bool stopped = !window->Playing && !window->PauseMode && window->Fading == 0;
        auto follow = [now](bool state, qint64& since) {
            if (!state)
                since = -1;
            else if (since < 0)
                since = now;
        };
        follow(idlePlaying, m_idleSince);
        follow(paused, m_pausedSince);
        follow(stopped, m_stoppedSince);
    }

    // ---- What the user must meet after every action -----------------------------------------

    // What a check needs to know of the moment before the action.
    struct Before {
        bool playing { false };
        bool paused { false };
        bool userStopFade { false };
        bool leftList { false };
        bool modal { false };
        bool random { false };
        bool orderChanged { false }; // since the current entry started
        bool noneDrawn { false }; // random play has no successor drawn
        int current { 0 };
        int rows { 0 };
        int selected { -1 };
        int position { 0 }; // whole seconds of the current player
        int mixerItem { -1 };
        std::shared_ptr<Movie> movie[2];
        std::vector<Globals::SongEntry> entries;
    };

    bool Asking() const
    {
        for (Window* w : Window::All())
            if (w->Visible() && (w->IsModalRunning() || w == TheSearchWin.Instance() || w == TheNixWin.Instance()
                    || w == TheWarningWin.Instance()))
                return true;
        return false;
    }

    MoviePlayerControl* CurrentPlayer() const
    {
        return Globals::CurrentPlayer == 1 ? window->mp3Player1 : Globals::CurrentPlayer == 2 ? window->mp3Player2 : nullptr;
    }

    static bool Visual(int row)
    {
        const QString& type = Globals::SongType[row + 1];
        return type.compare(QLatin1String("FILM"), Qt::CaseInsensitive) == 0 || type.compare(QLatin1String("PICT"), Qt::CaseInsensitive) == 0;
    }

    Before TakeBefore() const
    {
        Before b;
        if (!window)
            return b;
        b.playing = window->Playing;
        b.paused = window->PauseMode;
        b.userStopFade = window->Playing && window->UserStop && window->Fading > 0 && !window->PauseMode;
        b.leftList = window->SongLeftList;
        b.modal = Asking();
        b.random = Globals::RandomPlay;
        b.orderChanged = m_heard.ListEditedSinceStart();
        b.noneDrawn = m_heard.NoneDrawn();
        b.current = Globals::CurrentSong;
        b.rows = Rows();
        b.selected = window->PlayListBox->ListIndex();
        if (MoviePlayerControl* player = CurrentPlayer())
            b.position = static_cast<int>(player->Position());
        if (XfadeWin* mixer = Mixer())
            b.mixerItem = mixer->CurItem;
        b.movie[0] = window->mp3Player1->Movie();
        b.movie[1] = window->mp3Player2->Movie();
        for (int i = 1; i <= Globals::NrOfSongs; ++i)
            b.entries.push_back(Globals::SongAt(i));
        return b;
    }

    // The row plays: an audio entry on the current player from its own file, a clip or a
    // picture in the video window (shown once it is ready), or the window that asks for a
    // file that cannot be found or played is up.
    bool Started(int row) const
    {
        if (Asking())
            return true;
        if (!window->Playing || Globals::CurrentSong != row)
            return false;
        if (Visual(row))
            return true;
        MoviePlayerControl* player = CurrentPlayer();
        return player && player->IsPlaying() && player->Movie() && player->Movie()->Path() == Globals::SongPath[row + 1];
    }

    bool Lit(Canvas* button, const std::shared_ptr<Picture>& pressed) const
    {
        const auto shown = button->Image();
        return shown && pressed && shown->Pixel(1, 1) == pressed->Pixel(1, 1);
    }

    void Check(const Before& before)
    {
        if (!window)
            return;
        const qint64 now = clock.NowMs();
        Observe(now);
        const bool stopped = m_stoppedSince >= 0;
        // A picture shows in pause mode: the song before it may play out its overlap.
        const bool picture = Globals::NrOfSongs > 0 && Globals::SongType[Globals::CurrentSong + 1].compare(QLatin1String("PICT"), Qt::CaseInsensitive) == 0;
        const bool paused = window->Playing && window->PauseMode && !picture;
        const bool sounds = Sounds(window->mp3Player1) || Sounds(window->mp3Player2);
        VideoWin* video = TheVideoWin.Instance();
        const bool clipSounds = video && video->VideoPlayer && Sounds(video->VideoPlayer);
        const int rows = Rows();

        // Rows, entries, the current entry and the mixer's entry lie within the list.
        if (rows != Globals::NrOfSongs)
            Broken("the rows and the entries differ in number", QStringLiteral("%1 != %2").arg(rows).arg(Globals::NrOfSongs));
        for (int row = 0; row < rows; ++row)
            if (window->PlayListBox->Cell(row, 0) != Globals::SongName[row + 1])
                Broken("a row shows another entry's name", QString::number(row));
        if (Globals::NrOfSongs > 0 && (Globals::CurrentSong < 0 || Globals::CurrentSong >= Globals::NrOfSongs))
            Broken("the current entry lies outside the list", QString::number(Globals::CurrentSong));
        if (window->PlayListBox->ListIndex() >= rows)
            Broken("the selected row lies outside the list");
        XfadeWin* mixer = Mixer();
        if (mixer) {
            if (mixer->CurItem >= Globals::NrOfSongs)
                Broken("the mixer edits an entry outside the list", QString::number(mixer->CurItem));
            if (mixer->CurItem >= 0 && mixer->Title() != QLatin1Char(' ') + Globals::SongName[mixer->CurItem + 1] + QLatin1Char(' ')
                && !mixer->Title().startsWith(QLatin1String(" ORVEL")))
                Broken("the mixer's title names another entry", mixer->Title());
        }

        // Stopped (no fade running) and paused are silent at once.
        if (stopped && sounds)
            Broken("a player sounds while the window shows stopped");
        if (stopped && m_rendered && now - m_stoppedSince >= 100 + kRampOutMs && PeakRendered() > 0.02)
            Broken("sound comes out while the window shows stopped");
        if (paused && sounds)
            Broken("a player sounds while the program is paused");
        if (stopped && clipSounds)
            Broken("a clip plays on while the window shows stopped");
        if (paused && clipSounds)
            Broken("a clip plays on while the program is paused");
        // (The song before a picture plays out its overlap beside it: seconds of the song,
        // longer at a slow rate.)
        auto rateOf = [this](MoviePlayerControl* player) { return player && Sounds(player) ? std::max(0.05, player->Rate()) : 1.0; };
        const double slowest = std::min({ 1.0, rateOf(window->mp3Player1), rateOf(window->mp3Player2) });
        if (m_pausedSince >= 0 && now - m_pausedSince > 7000 / slowest && sounds)
            Broken("a player sounds on while a picture shows");
        if (stopped) {
            if (window->CounterTimer->Mode() != Timer::ModeOff)
                Broken("the playback tick runs while the window shows stopped");
            if (window->WaitTimer->Mode() != Timer::ModeOff)
                Broken("the pause between songs counts down while the window shows stopped");
            if (window->PauseTimer->Mode() != Timer::ModeOff)
                Broken("the pause blinks while the window shows stopped");
        }

        // While a song plays (not paused), the playback tick runs, and what sounds on the
        // current player is the current entry's file.
        const bool runs = Runs() && !window->VideoWinUp && window->Wait == 0;
        if (runs && sounds && window->CounterTimer->Mode() == Timer::ModeOff)
            Broken("a song plays while the playback tick stands still");
        // (A clip or picture holds the current player's flag with no song on it; once it shows,
        // the song before it may still play out its overlap on that player.)
        if (Runs() && rows > 0 && !(Visual(Globals::CurrentSong) && window->VideoWinUp)) {
            MoviePlayerControl* player = CurrentPlayer();
            if (player && Sounds(player) && player->Movie()->Path() != Globals::SongPath[Globals::CurrentSong + 1])
                Broken("the current entry is not the song that sounds",
                    QStringLiteral("row %1 (%2) but %3").arg(Globals::CurrentSong).arg(Globals::SongPath[Globals::CurrentSong + 1], player->Movie()->Path()));
        }

        // A clip or picture that shows is the current entry's.
        if (window->Playing && window->VideoWinUp && rows > 0 && Visual(Globals::CurrentSong) && video && video->Visible()
            && video->VideoPlayer && video->VideoPlayer->Movie()
            && video->VideoPlayer->Movie()->Path() != Globals::SongPath[Globals::CurrentSong + 1])
            Broken("the video window shows another entry than the current one",
                QStringLiteral("row %1 (%2) but %3").arg(Globals::CurrentSong).arg(Globals::SongPath[Globals::CurrentSong + 1], video->VideoPlayer->Movie()->Path()));

        // A clip or picture that shows is the current entry: no song of the list is current
        // meanwhile.
        if (window->Playing && rows > 0 && !Visual(Globals::CurrentSong) && video && video->Visible()
            && video->VideoPlayer && video->VideoPlayer->Movie())
            Broken("a clip or picture shows while a song is the current entry",
                QStringLiteral("row %1 (%2) but %3").arg(Globals::CurrentSong).arg(Globals::SongPath[Globals::CurrentSong + 1], video->VideoPlayer->Movie()->Path()));

        // The window that shows playing has a player playing, a clip or picture up, or a pause
        // between songs counting (a few seconds at most).
        if (m_idleSince >= 0 && now - m_idleSince > 7000)
            Broken("the window shows playing while no player plays");

        // A presentation closes with its own fade at most.
        if (stopped && now - m_stoppedSince > 7000) {
            if (VideoWin* video = TheVideoWin.Instance(); video && video->Visible())
                Broken("the video window stays up while nothing plays");
            if (Blanker* blanker = TheBlanker.Instance(); blanker && blanker->Visible())
                Broken("the blanker stays up while nothing plays");
            if (TheDummy.IsOpen() || TheDummy2.IsOpen())
                Broken("a fade window stays up while nothing plays");
        }

        // The transport buttons drawn pressed say what plays: Play while an entry plays (but
        // not in the user's stop fade, where Stop has drawn it normal), Pause only while paused,
        // Stop never while playing.
        const bool userStopFade = window->Playing && window->UserStop && window->Fading > 0 && !window->PauseMode;
        const bool playLit = Lit(window->KnappPlay, Globals::zPlay2);
        if (window->Playing && !userStopFade && !playLit)
            Broken("the Play button is drawn normal while an entry plays");
        if (!window->Playing && playLit)
            Broken("the Play button is drawn pressed while stopped");
        if (Lit(window->KnappPause, Globals::zPause2) && !window->PauseMode)
            Broken("the Pause button is drawn pressed while not paused");
        if (Lit(window->KnappStop, Globals::zStop2) && window->Playing && !userStopFade)
            Broken("the Stop button is drawn pressed while an entry plays");

        CheckOutcome(before);

        // A window that waits for an answer is in front of the program's other windows.
        for (Window* w : Window::All())
            if (w->IsModalRunning() && Window::Frontmost() != w)
                Broken("a window is over the one that waits for an answer");
    }

    // What the action the user took must bring about.
    void CheckOutcome(const Before& before)
    {
        if (m_command == Command::None || before.modal || before.rows == 0 || before.leftList)
            return;
        const bool pending = window->DCTimer->Period() == 550; // a start waits for the adding
        auto startsRow = [&](int row, const char* message) {
            if (!pending && row >= 0 && row < Rows() && Rows() == before.rows && !Started(row))
                Broken(message, QStringLiteral("row %1, current %2").arg(row).arg(Globals::CurrentSong));
        };
        // Random play draws another row than the one that played (with more than one), also
        // for a new cycle once every row has played; only with no successor drawn may it come
        // back to the same.
        auto startsOther = [&](const char* message) {
            if (!pending && before.rows > 1 && !before.orderChanged && !before.noneDrawn && !Visual(before.current)
                && window->Playing && Globals::CurrentSong == before.current
                && !Asking() && OtherSongLoaded(before) && Started(before.current))
                Broken(message, QStringLiteral("row %1").arg(before.current));
        };
        const int selectedOrFirst = before.selected >= 0 ? before.selected : 0;
        switch (m_command) {
        case Command::Play:
            if (!before.playing || before.userStopFade)
                if (!before.random)
                    startsRow(selectedOrFirst, "Play does not start the selected entry");
            break;
        case Command::Space:
            if (before.userStopFade) {
                if (window->Playing)
                    Broken("Space in the stop fade does not complete the stop");
            } else if (!before.playing) {
                if (!before.random)
                    startsRow(selectedOrFirst, "Space does not start the selected entry");
            } else if (Globals::CurrentSong != before.current || OtherSongLoaded(before)) {
                Broken("Space while playing loads another song");
            }
            break;
        case Command::Pause:
            if (before.userStopFade) {
                if (window->Playing)
                    Broken("Pause in the stop fade does not complete the stop");
            } else if (before.playing && (Globals::CurrentSong != before.current || OtherSongLoaded(before))) {
                Broken("Pause loads another song");
            }
            break;
        case Command::Return:
            if (!before.playing || before.userStopFade)
                startsRow(selectedOrFirst, "Return does not start the selected entry");
            else if (before.selected == before.current && window->Playing && !(window->UserStop && window->Fading > 0))
                Broken("Return on the playing entry does not stop it");
            else if (before.selected != before.current && before.selected >= 0)
                startsRow(before.selected, "Return does not start the selected entry");
            break;
        case Command::DoubleClick:
            startsRow(m_clickedRow, "a double-click does not start the clicked entry");
            break;
        case Command::Stop:
            if (before.playing && window->Playing && !(window->UserStop && window->Fading > 0))
                Broken("Stop leaves the song playing");
            break;
        case Command::Next:
            if (before.playing && before.random && Rows() == before.rows)
                startsOther("Next in random play starts the same entry again");
            if (before.playing && !before.random && Rows() == before.rows)
                startsRow((before.current + 1) % before.rows, "Next does not start the next entry");
            break;
        case Command::Prev:
            if (before.playing && before.random && Rows() == before.rows)
                startsOther("Prev in random play starts the same entry again");
            if (before.playing && !before.random && Rows() == before.rows && !Visual(before.current)) {
                const int start = Globals::TrimStart[before.current + 1];
                const int row = before.position < start + 4 ? (before.current + before.rows - 1) % before.rows : before.current;
                startsRow(row, "Prev does not start the entry before (or the same again)");
            }
            break;
        case Command::MixerEdit:
            if (XfadeWin* mixer = Mixer(); mixer && m_editedSlider && m_editedSlider->Enabled() && mixer->CurItem == before.mixerItem
                && before.mixerItem >= 0 && before.mixerItem < Globals::NrOfSongs
                && (*m_editedSetting)[before.mixerItem + 1] != m_editedSlider->Value())
                Broken("the mixer's own entry does not take its edit", QStringLiteral("row %1").arg(before.mixerItem));
            // A trim button takes a point from the playing position only for the entry that
            // plays; for any other it can only remove one.
            if (m_trimPress && before.mixerItem >= 0 && before.mixerItem < Globals::NrOfSongs && Rows() == before.rows
                && !(before.playing && !before.leftList && before.mixerItem == before.current)) {
                const Globals::SongEntry now = Globals::SongAt(before.mixerItem + 1);
                const Globals::SongEntry& was = before.entries[before.mixerItem];
                if ((now.trimStart != was.trimStart && now.trimStart != 0) || (now.trimEnd != was.trimEnd && now.trimEnd != now.duration))
                    Broken("a trim button sets a point of an entry that does not play", QStringLiteral("row %1").arg(before.mixerItem));
            }
            if (before.mixerItem >= 0 && Rows() == before.rows && Globals::CurrentSong == before.current)
                for (int i = 0; i < before.rows; ++i)
                    if (i != before.mixerItem && !(Globals::SongAt(i + 1) == before.entries[i]))
                        Broken("a mixer edit changes another entry than the mixer's", QStringLiteral("%1, not %2").arg(i).arg(before.mixerItem));
            break;
        case Command::None:
            break;
        }
    }

    // A player holds a movie it did not hold before the action.
    bool OtherSongLoaded(const Before& before) const
    {
        const std::shared_ptr<Movie> now[2] = { window->mp3Player1->Movie(), window->mp3Player2->Movie() };
        for (int i = 0; i < 2; ++i)
            if (now[i] && now[i] != before.movie[i])
                return true;
        return false;
    }

    void CloseEveryWindow()
    {
        for (int round = 0; round < 8 && !Window::All().empty(); ++round) {
            const std::vector<Window*> windows = Window::All();
            for (Window* w : windows) {
                const std::vector<Window*>& open = Window::All();
                if (w != window.get() && std::find(open.begin(), open.end(), w) != open.end() && !w->IsClosing())
                    w->Close(true);
            }
            if (Window::All().size() <= 1)
                break;
        }
        Window::DeleteClosedWindows();
        window.reset();
        Window::DeleteClosedWindows();
    }

    // The command of the action, for the checks of what it brings about.
    enum class Command { None, Play, Space, Pause, Return, DoubleClick, Stop, Next, Prev, MixerEdit };

    const uint8_t* m_data;
    size_t m_size;
    Command m_command { Command::None };
    int m_clickedRow { -1 };
    Slider* m_editedSlider { nullptr };
    bool m_trimPress { false };
    decltype(&Globals::xVol) m_editedSetting { nullptr };
    size_t m_pos { 0 };
    std::vector<uint8_t> m_stepArgs; // the arguments of the step of a compound action
    bool m_inStep { false };
    bool m_quit { false };
    QTemporaryDir m_dir;
    std::vector<QString> m_files;
    QString m_saved;
    qint64 m_stoppedSince { -1 };
    qint64 m_pausedSince { -1 };
    qint64 m_idleSince { -1 };
    bool m_rendered { false }; // the last action advanced the clock

    ManualClock clock;
    ClockScope clockScope { clock };
    HeardModel m_heard { [](const char* what, const QString& detail) { Broken(what, detail); }, [this] { return Asking(); } };
    // The state that sounds in a clock step, once the timers due at its start have run: the
    // listener comes before the sound output's, which renders the step.
    int m_stepStart { clock.AddStepListener([this](qint64 from, qint64) {
        if (window)
            m_heard.Boundary(from, true);
    }) };
    OfflineAudioScope audio { clock };
    std::unique_ptr<MainWin> window;
};

} // namespace

// A smaller quarantine for freed memory than ASan's 256 MB: a run frees far more than that
// within an input, so the large one only keeps pages from being reused (a third of the
// resident memory, and page faults). ASAN_OPTIONS set by the caller still win.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=32";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    StartFuzzApplication(argc, argv);
    TheMedia();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 400)
        return -1; // long sequences only slow the search down
    Session session(data, size);
    session.Run();
    return 0;
}
