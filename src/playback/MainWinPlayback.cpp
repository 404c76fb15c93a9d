// The main window's playback methods: each hands the work to the playback engine, which works
// on the window's own properties, players and timers through MainWinPlaybackHost.
#include "mainwindow/MainWin.h"

#include "framework/ListBox.h"
#include "framework/MoviePlayerControl.h"
#include "framework/Screen.h"
#include "framework/Timer.h"
#include "playback/MainWinPlaybackHost.h"
#include "playback/PlaybackEngine.h"

namespace {

// The engine keeps no state of its own between calls: everything lives on the window.
struct Engine {
    // Builds the host on the window first, then hands the engine that host together with the
    // variables it gathers from the window. Vars() runs anew at each construction, so a call works
    // with the window as it is at that moment.
    explicit Engine(MainWin& window)
        : host(window)
        , engine(host, host.Vars())
    {
    }
    // Must stay declared before the engine: members are initialised in declaration order, whatever
    // the initialiser list says, and the engine's constructor already uses the host. Destruction
    // runs in reverse, so the host also outlives the engine.
    MainWinPlaybackHost host;
    PlaybackEngine engine;
};

} // namespace

// The Engine is a temporary that lives until the end of the statement. Anything a later tick needs
// has to be on the window by then, not in the host or the engine.
void MainWin::Timer1_Action() { Engine(*this).engine.Timer1_Action(); }
void MainWin::CounterTimer_Action() { Engine(*this).engine.CounterTimer_Action(); }
void MainWin::ErrTimer_Action() { Engine(*this).engine.ErrTimer_Action(); }
void MainWin::PauseTimer_Action() { Engine(*this).engine.PauseTimer_Action(); }
void MainWin::WaitTimer_Action() { Engine(*this).engine.WaitTimer_Action(); }
void MainWin::Smoothplaystart_Action() { Engine(*this).engine.Smoothplaystart_Action(); }
void MainWin::imgfix_Action() { Engine(*this).engine.imgfix_Action(); }
void MainWin::imgfixfade_Action() { Engine(*this).engine.imgfixfade_Action(); }

bool MainWin::KnappPause_MouseDown(int x, int y) { return Engine(*this).engine.KnappPause_MouseDown(x, y); }
void MainWin::KnappPause_MouseUp(int x, int y) { Engine(*this).engine.KnappPause_MouseUp(x, y); }
void MainWin::KnappPause_MouseExit() { Engine(*this).engine.KnappPause_MouseExit(); }
void MainWin::KnappPause_MouseEnter() { Engine(*this).engine.KnappPause_MouseEnter(); }

// The two players share one handler each for stop and play; the number, 1 or 2, tells the engine
// which player reported.
void MainWin::mp3Player1_Stop() { Engine(*this).engine.PlayerStop(1); }
void MainWin::mp3Player2_Stop() { Engine(*this).engine.PlayerStop(2); }
void MainWin::mp3Player1_Play() { Engine(*this).engine.PlayerPlay(1); }
void MainWin::mp3Player2_Play() { Engine(*this).engine.PlayerPlay(2); }

void MainWin::StartPlaying() { Engine(*this).engine.StartPlaying(); }
void MainWin::StopPlaying() { Engine(*this).engine.StopPlaying(); }
void MainWin::ResumeAudio() { Engine(*this).engine.ResumeAudio(); }
void MainWin::RandomSelector() { Engine(*this).engine.RandomSelector(); }
void MainWin::RandomPicker() { Engine(*this).engine.RandomPicker(); }
void MainWin::RandomSelector2() { Engine(*this).engine.RandomSelector2(); }
// The mixer comes in here too: XfadeWin::ScrollPitch_ValueChanged calls this when its slider
// reaches 0.
void MainWin::GotoNext() { Engine(*this).engine.GotoNext(); }
void MainWin::GotoPrevious() { Engine(*this).engine.GotoPrevious(); }
// The text is returned by value, so it survives the temporary engine that made it.
QString MainWin::CheckNextSong() { return Engine(*this).engine.CheckNextSong(); }
void MainWin::CheckAntPlayed() { Engine(*this).engine.CheckAntPlayed(); }
void MainWin::ReportPlaymode() { Engine(*this).engine.ReportPlaymode(); }
