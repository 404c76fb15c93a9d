// Song order: next, previous, the end of the list and random choice.
#include "playback/PlaybackEngine.h"

#include "framework/ListBox.h"
#include "framework/Strings.h"
#include "framework/Timer.h"
#include "media/MoviePlayer.h"
#include "state/Globals.h"

#include <cmath>

namespace {

// Random play keeps its progress in the playlist itself: column 1 of a row holds this mark once
// the song has been picked, and a cycle is over when each row has it.
const QString kPlayed = QStringLiteral("\u25CA");
const QString kNone = QStringLiteral("<None>");

} // namespace

// While nothing plays, this only moves the selection, wrapping to row 0 after the last. During
// playback it ends the old song as the fade mode asks, moves CurrentSong and starts the new one.
void PlaybackEngine::GotoNext()
{
    // Read before Direction is overwritten with NEXT below. DIR means CurrentSong already names
    // the song to play, so the step forward is left out.
    const bool direct = StrEqual(Globals::Direction, QStringLiteral("DIR"));
    if (!direct)
        m_host.SetNextKey(2);
    const int songs = Globals::NrOfSongs;
    if (!m_v.Playing) {
        if (songs < 1)
            return; // an empty list has nothing to select
        ListBox& list = m_host.PlayListBox();
        const int index = list.ListIndex();
        if (index < 0)
            list.SetListIndex(0);
        else if (index + 1 < songs)
            list.SetListIndex(index + 1);
        else
            list.SetListIndex(0);
        return;
    }
    Globals::Direction = QStringLiteral("NEXT");
    m_host.CounterTimer().SetMode(Timer::ModeOff);
    // FadePhase sets Mixing just before it calls this for a crossfade; the outgoing song must then
    // sound on, so nothing is stopped.
    if (!m_v.Mixing) {
        if (Globals::SmoothFades) {
            StopPlaying();
            m_v.FadeInEngine = 0;
        } else {
            Globals::p1Status = false;
            Globals::p2Status = false;
            // Both audio players stop, also when the video window is open, so that no song
            // sounds on without being tracked.
            Player(1).Stop();
            Player(2).Stop();
            // The fade an earlier skip left under way ends with its song: it would go on to
            // fade whichever song starts on its player now.
            if (m_v.Fading > 0) {
                m_v.Fading = 0;
                m_v.FadePlayer = 0;
            }
            if (m_v.VideoWinUp)
                StopPlaying();
        }
    }
    // FadePhase starts a crossfade only while this is false.
    m_v.Mixing = false;
    // Random play takes its row from NextRandom in RandomPicker instead. The wrap does not ask for
    // LoopPlay: SongEnded consults CheckNextSong before it comes here.
    if (!Globals::RandomPlay && !direct) {
        Globals::CurrentSong += 1;
        if (Globals::CurrentSong >= songs)
            Globals::CurrentSong = 0;
    }
    m_skipping = true;
    StartPlaying();
}

void PlaybackEngine::GotoPrevious()
{
    m_host.SetPrevKey(2);
    const int songs = Globals::NrOfSongs;
    if (!m_v.Playing) {
        if (songs < 1)
            return;
        ListBox& list = m_host.PlayListBox();
        const int index = list.ListIndex();
        // No selection (-1) and row 0 both lead to the last row, so 5 songs give row 4.
        list.SetListIndex(index <= 0 ? songs - 1 : index - 1);
        return;
    }
    Globals::Direction = QStringLiteral("PREV");
    // CurrentSong counts rows from 0, while the per-song arrays are indexed from 1.
    const int n = Globals::CurrentSong + 1;
    int position = 0;
    if (StrEqual(Globals::SongType[n], QStringLiteral("FILM"))) {
        if (MoviePlayer* video = m_host.VideoPlayer())
            position = static_cast<int>(video->Position());
    } else if (MoviePlayer* current = CurrentAudio()) {
        position = static_cast<int>(current->Position());
    }
    StopPlaying();
    m_v.FadeInEngine = 0;
    // Early in a song the command goes back one; later it restarts the same song. With a TrimStart
    // of 30, position 33 goes back and 34 restarts.
    if (position < Globals::TrimStart[n] + 4 && !Globals::RandomPlay) {
        Globals::CurrentSong -= 1;
        if (Globals::CurrentSong < 0)
            Globals::CurrentSong = songs - 1;
    }
    m_skipping = true;
    StartPlaying();
}

// Changes nothing; SongEnded and FadePhase compare the result with <None> to decide whether
// playback goes on.
QString PlaybackEngine::CheckNextSong() const
{
    const int songs = Globals::NrOfSongs;
    if (!m_v.Playing)
        return kNone;
    if (Globals::RandomPlay) {
        // RandomSelector leaves -1 here when each row is marked.
        if (Globals::NextRandom < 0 || Globals::NextRandom >= songs)
            return kNone;
        bool unmarked = false;
        const ListBox& list = m_host.PlayListBox();
        for (int row = 0; row < songs && !unmarked; ++row)
            unmarked = list.Cell(row, 1) != kPlayed;
        if (!unmarked && !Globals::LoopPlay)
            return kNone;
        return Globals::SongName[Globals::NextRandom + 1];
    }
    // The next row is CurrentSong + 1, and the array index is one higher: from row 0 the name is
    // SongName[2].
    if (Globals::CurrentSong + 1 < songs && Globals::CurrentSong + 1 >= 0)
        return Globals::SongName[Globals::CurrentSong + 2];
    if (Globals::LoopPlay && songs > 0)
        return Globals::SongName[1];
    return kNone;
}

// Without looped play, FadePhase starts no crossfade once this count equals NrOfSongs.
void PlaybackEngine::CheckAntPlayed()
{
    int marked = 0;
    for (int row = 0; row < Globals::NrOfSongs; ++row) {
        if (RowMarked(row))
            ++marked;
    }
    Globals::AntPlayed = marked;
}

// Needs at least two songs: with one, the only row that can be drawn may be the current one and
// the loop would not end. Both selectors return early for that reason.
int PlaybackEngine::DrawRow()
{
    const int songs = Globals::NrOfSongs;
    int d = 0;
    do {
        // With 5 songs, a Random() of 0.5 gives lround(2.0), row 2.
        d = static_cast<int>(std::lround(Random() * (songs - 1)));
        d = std::clamp(d, 0, songs - 1);
    } while (d == Globals::CurrentSong);
    return d;
}

void PlaybackEngine::RandomSelector()
{
    const int songs = Globals::NrOfSongs;
    if (songs <= 1)
        return;
    if (m_v.BypassRandom) {
        Globals::NextRandom = 0;
        return;
    }
    int marked = 0;
    for (int row = 0; row < songs; ++row) {
        if (RowMarked(row))
            ++marked;
    }
    // -1 is outside the list, which RandomPicker takes as the end of the cycle.
    if (marked == songs) {
        Globals::NextRandom = -1;
        return;
    }
    ListBox& list = m_host.PlayListBox();
    int candidates = 0;
    int d = 0;
    for (;;) {
        d = DrawRow();
        ++candidates;
        // The only unmarked row may be the current one, which DrawRow does not return. After 10000
        // draws the drawn row loses its mark so that the search can end.
        if (candidates > 10000) {
            list.SetCell(d, 1, QString());
            m_host.Beep();
        }
        if (!RowMarked(d))
            break;
    }
    Globals::NextRandom = d;
}

// Ignores the played marks, so a song may come round again before the others have been heard.
void PlaybackEngine::RandomSelector2()
{
    if (Globals::NrOfSongs <= 1)
        return;
    Globals::NextRandom = DrawRow();
}

// Makes the row chosen earlier in NextRandom the current song and marks it; a value outside the
// list ends the cycle or, with looped play, begins another.
void PlaybackEngine::RandomPicker()
{
    ListBox& list = m_host.PlayListBox();
    const int songs = Globals::NrOfSongs;
    bool unmarked = false;
    for (int row = 0; row < songs && !unmarked; ++row)
        unmarked = list.Cell(row, 1) != kPlayed;
    if (!unmarked) {
        for (int row = 0; row < songs; ++row)
            list.SetCell(row, 1, QString());
    }
    if (Globals::NextRandom >= 0 && Globals::NextRandom < songs) {
        Globals::CurrentSong = Globals::NextRandom;
        list.SetCell(Globals::CurrentSong, 1, kPlayed);
        return;
    }
    // The random cycle is over. Without looped play this ends playback as a stop does: a
    // stop fade, when one is due, is a user stop fade, whose end stops everything.
    if (m_v.Playing && !(Globals::LoopPlay && songs > 1))
        m_v.UserStop = true;
    StopPlaying();
    // Set before the new draw, so DrawRow passes over row 0 for the first song of the next cycle.
    Globals::CurrentSong = 0;
    if (Globals::LoopPlay && songs > 1) {
        RandomSelector();
        if (Globals::NextRandom >= 0 && Globals::NextRandom < songs) {
            Globals::CurrentSong = Globals::NextRandom;
            list.SetCell(Globals::CurrentSong, 1, kPlayed);
            return;
        }
    }
    // The list has ended: the audio full-screen display is left, as at the end of the last
    // song.
    if (m_host.FullScreen())
        m_host.LeaveAudioFullScreen();
    if (songs > 0)
        list.SetListIndex(0);
    // Reached only when no song was picked; the returns above leave a marked row in CurrentSong.
    m_cycleEnded = true;
}

void PlaybackEngine::ReportPlaymode()
{
    QString text = QStringLiteral(">> Play Mode: ");
    if (Globals::RandomPlay)
        text += QStringLiteral("Random ");
    if (Globals::LoopPlay)
        text += QStringLiteral("Looped ");
    if (!Globals::RandomPlay && !Globals::LoopPlay)
        text += QStringLiteral("Normal ");
    text += QStringLiteral("playback");
    m_host.NameFieldUpdate(text);
    // The message stays for 2.5 seconds; ErrTimer_Action then normally puts the playlist or song
    // name back and sets the period to 1500.
    m_host.ErrTimer().SetPeriod(2500);
    m_host.ErrTimer().SetMode(Timer::ModeSingle);
}
