// The main window's own mouse-down handler: presses that no control keeps. A press on a drawn
// playlist row selects the row under the press (rows can move under a still pointer, so the
// hover mark may name another); the counter, the LED mode and the information cycles of the
// name line act on the pointer-over flags that the controls' hover handlers keep.
#include "mainwindow/MainWin.h"

#include "framework/Canvas.h"
#include "framework/Keyboard.h"
#include "framework/ListBox.h"
#include "framework/Strings.h"
#include "framework/Timer.h"
#include "mainwindow/MainWinCalls.h"
#include "display/CounterText.h"
#include "state/Globals.h"

namespace {

const QString kNoTags = QStringLiteral("No ID3 tags available in this song!");

} // namespace

// The drawn playlist row (0..11) under a point of the window, -1 for none.
int MainWin::DrawnRowAt(int x, int y) const
{
    for (int line = int(PLRad.size()) - 1; line >= 0; --line) {
        const Canvas* canvas = PLRad[std::size_t(line)];
        if (canvas && canvas->IsShown() && canvas->Contains(x, y))
            return line;
    }
    return -1;
}

bool MainWin::Event_MouseDown(int x, int y)
{
    MainWinCalls& calls = Calls();
    const int element = Globals::CurrentSong + 1;

    // A press on a drawn playlist row: select it; a second press on the same drawn row while
    // the double-click window (DCTimer in mode 2) is open acts on it. The row is the one under
    // the press, which also becomes the hover mark.
    const int pressedLine = DrawnRowAt(x, y);
    if (pressedLine >= 0) {
        OverLine = pressedLine;
        const int row = OverLine + Offset;
        if (row < PlayListBox->ListCount()) {
            PlayListBox->SetListIndex(row);
            if (DCTimer->Mode() == Timer::ModeMultiple && lastoverLine == OverLine
                && Globals::NrOfSongs > 0) {
                const bool command = Keyboard::AsyncCommandKey();
                const bool shift = Keyboard::AsyncShiftKey();
                if (command && shift) {
                    if (!Playing && StrEqual(Globals::SongType[row + 1], "MP3"))
                        calls.ShowTagEditor();
                    else
                        calls.Beep();
                } else if (command) {
                    const QPoint place = DockedMixerPlace();
                    calls.ShowMixerAt(place.x(), place.y());
                } else {
                    Globals::Direction = QStringLiteral("DIR");
                    Globals::CurrentSong = row;
                    BypassRandom = true;
                    if (Playing)
                        calls.GotoNext();
                    else
                        calls.StartPlaying();
                }
            }
        } else {
            PlayListBox->SetListIndex(-1);
        }
        lastoverLine = OverLine;
        calls.UpdatePlaylist();
        DCTimer->SetMode(Timer::ModeMultiple);
    }

    // The counter: elapsed or remaining time while playing.
    if (OverCounter) {
        calls.PlayClick(2);
        if (Playing) {
            ReverseCounter = !ReverseCounter;
            calls.QuickUpdateCounter();
        } else if (element >= 1 && element <= Globals::MaxSongs
            && Globals::SongDuration[element] > 0 && !CounterText::IsIdle(counter)) {
            calls.QuickUpdateCounter();
        }
    }

    // The status LED: normal or dual mode, when the skin has the dual-LED pictures.
    if (OverLED && Globals::zAct1off) {
        calls.PlayClick(2);
        if (Globals::ActUp) {
            Globals::ActUp = false;
            MDual = false;
            Globals::HelpText = QStringLiteral("Changed the LED mode to NORMAL");
        } else {
            Globals::ActUp = true;
            MDual = true;
            Globals::HelpText = QStringLiteral("Changed the LED mode to DUAL");
        }
        calls.LEDswitch(QStringLiteral("?"));
        calls.HelpAreaUpdate();
    }

    if (Globals::Filnamn.isEmpty() && !Playing && element >= 1 && element <= Globals::MaxSongs)
        Globals::Filnamn = Globals::SongName[element];

    // The name line: the list-information or the song-information cycle.
    if (OverTitle) {
        Mcurrent = CurName;
        calls.PlayClick(2);
        ErrTimer->SetMode(Timer::ModeOff);
        const bool command = Keyboard::AsyncCommandKey();
        const QString& file = Globals::Filnamn;
        const bool listCycle = (!Playing && !command) || (Playing && command);
        if (listCycle) {
            const QString lead = Mcurrent.left(10);
            const QString items = QStringLiteral("Nr of items in playlist: %1").arg(Globals::NrOfSongs);
            if (StrEqual(lead, "Playlist: ") || StrEqual(lead, file.left(10))) {
                Mcurrent = items;
            } else if (StrEqual(lead, "Nr of item")) {
                RecountTotalLength();
                Mcurrent = QStringLiteral("Total playing time: ") + Globals::TotalLength;
            } else if (StrEqual(lead, "Total play")) {
                calls.CheckAntPlayed();
                Mcurrent = QStringLiteral("Nr of songs played: %1 of %2")
                               .arg(Globals::AntPlayed)
                               .arg(Globals::NrOfSongs);
            } else if (StrEqual(lead, "Nr of song")) {
                Mcurrent = QStringLiteral("Next song: ") + calls.CheckNextSong();
            } else if (!Playing) {
                Mcurrent = QStringLiteral("Playlist: ")
                    + (PlayListName.isEmpty() ? QStringLiteral("<no name>") : PlayListName);
            } else {
                Mcurrent = file;
            }
        } else if (StrEqual(CurrentType(), "MP3")) {
            const QString lead = Mcurrent.left(6);
            const QString format = QStringLiteral("MP3-format: ")
                + getBitrate(Globals::bitrate[element], Globals::SongPath[element]);
            const QString length = QStringLiteral("Length of song: ") + TimeCnv(Globals::SongDuration[element]);
            if (!StrEqual(Globals::IDsong, kNoTags)) {
                if (StrEqual(lead, file.left(6)))
                    Mcurrent = QStringLiteral("ID3 SONG: ") + Globals::IDsong;
                else if (StrEqual(lead, "ID3 SO"))
                    Mcurrent = QStringLiteral("ID3 ARTIST: ") + Globals::IDartist;
                else if (StrEqual(lead, "ID3 AR"))
                    Mcurrent = QStringLiteral("ID3 ALBUM: ") + Globals::IDAlbum;
                else if (StrEqual(lead, "ID3 AL"))
                    Mcurrent = format;
                else if (StrEqual(lead, "MP3-fo"))
                    Mcurrent = length;
                else
                    Mcurrent = file;
            } else {
                if (StrEqual(lead, file.left(6))) {
                    Mcurrent = Globals::IDsong;
                    ErrTimer->SetMode(Timer::ModeSingle);
                } else if (StrEqual(lead, "No ID3")) {
                    Mcurrent = format;
                } else if (StrEqual(lead, "MP3-fo")) {
                    Mcurrent = length;
                } else {
                    Mcurrent = file;
                }
            }
        }
        calls.NameFieldUpdate(Mcurrent);
    }
    return false;
}
