#pragma once

// What the listener must hear from the two song players, worked out from the user's actions,
// the entries' settings and the time that passes, beside what the players really do: where
// each song plays from, how loud, when it ends and what follows it. The user-actions fuzz
// target feeds it every clock step and every action; a difference traps through `broken`.
//
// The real side is read where the sound output reads it: the player's position, its rate and
// its movie's volume, never the engine's own fade and counter variables.
#include "framework/Canvas.h"
#include "framework/ListBox.h"
#include "framework/MoviePlayerControl.h"
#include "framework/Timer.h"
#include "mainwindow/MainWin.h"
#include "media/Movie.h"
#include "state/Globals.h"
#include "video/VideoWin.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class HeardModel {
public:
    using BrokenFunction = std::function<void(const char*, const QString&)>;

    // A trim end with no overlap may be heard up to one playback tick past the trim point:
    // the tick that first reads the point ends the song.
    static constexpr double kTrimEndOverrunTicks = 1.0;
    // How far a player's position may lie from the model's (the sound is rendered in blocks).
    static constexpr double kPositionSlack = 0.06;

    // `asking`: a window that asks is up (a missing file, a refused one): what follows waits.
    HeardModel(BrokenFunction broken, std::function<bool()> asking)
        : m_broken(std::move(broken))
        , m_asking(std::move(asking))
    {
    }

    void SetWindow(MainWin* window) { m_window = window; }

    // ---- What the user did (the target says so before the action runs) ----------------------

    // Any action of the user other than letting time pass: the automatic outcomes (what
    // follows a song, a slide-show picture's time) are judged only for time that passes alone.
    void UserActed()
    {
        m_userActed = true;
        m_slideShow.known = false;
        m_clip.since = m_now;
        m_ended.pending = false;
    }
    // The user moves a song: the position may go anywhere within the song.
    void Seeked()
    {
        m_seeked = true;
        for (Voice& voice : m_voices)
            voice.cutAtTrimEnd = false;
    }
    // The user edits the list: rows move, so the order of what follows is not judged.
    void ListEdited()
    {
        m_listEdited = true;
        for (Voice& voice : m_voices) {
            voice.rowsMoved = true;
            voice.cutAtTrimEnd = false;
        }
    }
    // A move button exchanged rows `a` and `b`: every entry is still known by its row, so the
    // order of what follows is judged as before, from the entries' new rows.
    void RowsExchanged(int a, int b)
    {
        auto follow = [a, b](int& row) {
            if (row == a)
                row = b;
            else if (row == b)
                row = a;
        };
        for (Voice& voice : m_voices)
            if (!voice.rowsMoved)
                follow(voice.row);
        follow(m_lastCurrentRow);
        follow(m_ended.row);
        follow(m_slideShow.row);
    }
    // The list changed since the current entry started (a random pick names a row, whichever
    // entry now stands there).
    bool ListEditedSinceStart() const { return m_listEdited; }
    // Every row carries the played mark (a random cycle is complete).
    bool EveryRowPlayed() const { return m_marksAll; }
    // Random play has no successor drawn (-1: every row had played when it was drawn).
    bool NoneDrawn() const { return m_noneDrawn; }
    // A mixer edit of the settings of `row` (-1 every row), or a master volume change (-2).
    void SettingsEdited(int row, bool rate)
    {
        for (Voice& voice : m_voices)
            if (voice.movie && (row == -1 || row == -2 || row == voice.row)) {
                voice.levelKnown = false;
                if (rate)
                    voice.rateKnown = false;
            }
    }
    // The mixer's rate bend is held down (true) or let go: songs that start meanwhile play
    // at the bent rate.
    void RateBendHeld(bool held) { m_bendHeld = held; }
    // A preference of fades or of the slide show changed.
    void PreferenceChanged() { SettingsEdited(-1, false); }

    // ---- The clock and the actions ----------------------------------------------------------

    // The state that will sound next: after an action, or at the start of a clock step (the
    // timers due there have run). `now` is the clock's time.
    void Boundary(qint64 now, bool byTimer)
    {
        if (!m_window)
            return;
        m_now = now;
        MoviePlayerControl* players[2] = { m_window->mp3Player1, m_window->mp3Player2 };
        if (!byTimer)
            for (Voice& voice : m_voices)
                if (voice.movie)
                    FollowEntryEdits(voice);
        for (int i = 0; i < 2; ++i)
            BoundaryOf(i, *players[i], byTimer);
        FollowCurrent(byTimer);
        CheckWhatFollows(byTimer);
        FollowSlideShow(byTimer);
        FollowClip(byTimer);
        for (Voice& voice : m_voices)
            if (voice.movie && voice.levelKnown)
                CheckLevel(voice);
        if (!byTimer) {
            m_userActed = false;
            m_seeked = false;
        }
        FollowMarks(byTimer);
        m_noneDrawn = Globals::NextRandom < 0;
    }

    // A clock step [from, to) has been rendered: the positions moved on.
    void Rendered(qint64 from, qint64 to)
    {
        if (!m_window)
            return;
        m_now = to;
        MoviePlayerControl* players[2] = { m_window->mp3Player1, m_window->mp3Player2 };
        for (int i = 0; i < 2; ++i) {
            Voice& voice = m_voices[i];
            MoviePlayerControl& player = *players[i];
            if (!voice.movie || player.Movie() != voice.movie)
                continue;
            if (!voice.playing) // paused or stopped through the whole step
                continue;
            const double step = (to - from) / 1000.0;
            voice.position += (voice.rateKnown ? voice.rate : player.Rate()) * step;
            if (!player.IsPlaying()) {
                // It ended within the step: at the end of its media or at its trim end.
                voice.playing = false;
                voice.endedAt = to;
                continue;
            }
            CheckPosition(voice, player);
            CheckCutAtTrimEnd(voice, player);
        }
    }

    // ---- Played marks --------------------------------------------------------------------------

    // The next action may clear every played mark: Stop while nothing plays, or a load that
    // replaces the rows with unmarked ones.
    void MarksMayBeCleared() { m_marks.mayBeCleared = true; }

private:
    // What one player should sound.
    struct Voice {
        std::shared_ptr<Movie> movie; // nullptr: nothing known of this player
        int row { -1 };               // the entry it started as (-1: not one of the list)
        bool playing { false };
        double position { 0.0 };      // where the song should be, seconds
        double rate { 1.0 };
        bool rateKnown { true };
        bool levelKnown { true };     // no edit, pause or second song since its start
        bool current { false };       // the current entry's song
        bool rowsMoved { false };     // the list was edited since its start
        bool cutAtTrimEnd { false };  // the song before of an overlap that began by itself
        qint64 startedAt { 0 };
        qint64 endedAt { -1 };
        // The entry as it started.
        double target { 0.0 };        // its full volume
        int fadeIn { 0 };
        int fadeOut { 0 };
        int trimStart { 0 };
        int trimEnd { 0 };
        int duration { 0 };
        double xfade { 0.0 };
        int period { 1000 };          // the playback tick at its start
        int ticks { 0 };              // playback ticks since its start, as far as followed
        int resolution { 2 };
    };

    // The row that now holds the entry a voice plays: the current entry's while it is the
    // current song, its own row while no edit of the list moved the rows; -1 when unknown.
    int EntryRowOf(const Voice& voice) const
    {
        const int current = Globals::CurrentSong;
        if (voice.current && current >= 0 && current < Globals::NrOfSongs && voice.movie
            && voice.movie->Path() == Globals::SongPath[current + 1])
            return current;
        if (!voice.rowsMoved && voice.row >= 0 && voice.row < Globals::NrOfSongs)
            return voice.row;
        return -1;
    }

    // An edit of the entry a song plays (in the mixer, by the trim buttons): the tick follows
    // the entry's trim end as it is now, so one cleared or moved later lets the song play on
    // to it. A trim end set while the song plays lies behind its position and takes effect at
    // its next start. The pause after the song is the entry's when the song ends.
    void FollowEntryEdits(Voice& voice)
    {
        const int row = EntryRowOf(voice);
        if (row < 0)
            return;
        const int n = row + 1;
        voice.trimEnd = std::max(voice.trimEnd, Globals::TrimEnd[n] > 0 ? Globals::TrimEnd[n] : Globals::SongDuration[n]);
        if (voice.current)
            voice.xfade = Globals::Xfade[n];
    }

    // ---- Starts, pauses, resumes and moves ---------------------------------------------------

    void BoundaryOf(int i, MoviePlayerControl& player, bool byTimer)
    {
        Voice& voice = m_voices[i];
        const std::shared_ptr<Movie> movie = player.Movie();
        const bool playing = player.IsPlaying() && movie;
        if (movie && playing && movie != voice.movie) {
            Started(i, player, byTimer);
            return;
        }
        if (!movie || movie != voice.movie) {
            if (voice.movie && voice.current && voice.playing && byTimer && !m_userActed)
                voice.endedAt = m_now;
            voice.movie = movie;
            voice.row = -1;
            voice.playing = false;
            voice.current = false;
            return;
        }
        // The same song as before.
        if (voice.row < 0) {
            voice.playing = playing;
            voice.position = player.Position();
            return;
        }
        const double real = player.Position();
        if (m_seeked && !byTimer) {
            const double end = voice.trimEnd > 0 ? voice.trimEnd : voice.duration;
            if (real < -kPositionSlack || real > std::max<double>(end, voice.duration) + kPositionSlack)
                m_broken("a seek takes the song outside itself", QStringLiteral("%1 s of %2").arg(real).arg(voice.duration));
            voice.position = real;
            voice.levelKnown = false;
        }
        if (playing && !voice.playing) {
            // Resumed (the same movie plays again): from where it halted, at the entry's
            // volume and rate.
            if (std::fabs(real - voice.position) > kPositionSlack)
                m_broken("a resumed song plays from another place than where it halted",
                    QStringLiteral("row %1 at %2 s, halted at %3 s").arg(voice.row).arg(real).arg(voice.position));
            voice.levelKnown = false;
            // Both songs of an overlap resume with the current entry's volume and rate.
            if (!voice.current)
                voice.rateKnown = false;
            if (voice.current && !m_window->PauseMode && !Fading() && voice.row == Globals::CurrentSong && !Globals::NoFader) {
                const int volume = player.Movie()->Volume();
                const int full = static_cast<int>(FullVolume(voice.row, false));
                // Sent back to its trim start by the position bar (also from the pause after
                // it), a song with a fade-in starts at volume 1 and fades in again, as at its
                // own start.
                const int n = voice.row + 1;
                const bool fadesInAgain = m_seeked && !byTimer && Globals::FadeIn[n] > 0
                    && real <= Globals::TrimStart[n] + kPositionSlack;
                if (std::abs(volume - full) > 1 && !(fadesInAgain && volume <= 1))
                    m_broken("a resumed song plays at another volume than its entry's", QStringLiteral("row %1: %2, not %3").arg(voice.row).arg(volume).arg(full));
            }
        } else if (!playing && voice.playing) {
            voice.levelKnown = false; // halted: a pause, a stop or its end
            if (byTimer && !m_userActed && voice.current && !m_window->PauseMode)
                voice.endedAt = m_now;
        } else if (playing && real >= voice.duration - kPositionSlack && voice.duration > 0) {
            // Sent to its end: it ends there, nothing more of it is heard.
            voice.levelKnown = false;
        } else if (playing && real > voice.position && (!voice.rateKnown || real >= voice.trimEnd - kPositionSlack)) {
            // The outgoing song of an overlap is cut short at its trim end by its entry's
            // settings, which a mixer edit may have changed: it is cut short, not moved back.
            voice.position = real;
            voice.levelKnown = false;
        } else if (playing && std::fabs(real - voice.position) > kPositionSlack) {
            m_broken("a song jumps to another place while it plays",
                QStringLiteral("row %1 at %2 s, should be at %3 s").arg(voice.row).arg(real).arg(voice.position));
        }
        voice.playing = playing;
        if (!voice.rateKnown && playing)
            voice.rate = player.Rate();
        else if (playing && std::fabs(player.Rate() - voice.rate) > 0.01)
            m_broken("a song plays at another rate than its entry's", QStringLiteral("row %1: %2, not %3").arg(voice.row).arg(player.Rate()).arg(voice.rate));
    }

    // A song has started on player i: where it must start, at which rate and volume.
    void Started(int i, MoviePlayerControl& player, bool byTimer)
    {
        Voice& voice = m_voices[i];
        const int row = Globals::CurrentSong;
        const bool ofCurrent = row >= 0 && row < Globals::NrOfSongs && Globals::CurrentPlayer == i + 1
            && player.Movie()->Path() == Globals::SongPath[row + 1];
        // The voice that was current before: what it was followed by.
        Voice* before = nullptr;
        for (Voice& other : m_voices)
            if (other.current)
                before = &other;
        const int beforeRow = before ? before->row : m_lastCurrentRow;
        if (ofCurrent && byTimer && !m_userActed && !m_listEdited && beforeRow >= 0)
            CheckOrder(beforeRow, row, before);
        if (ofCurrent && byTimer && !m_userActed) {
            CheckPauseHeard(row);
            WatchCutAtTrimEnd(before);
        }
        for (Voice& other : m_voices) {
            other.current = false;
            other.levelKnown = false; // the second song shares the playback tick
        }
        voice = Voice {};
        voice.movie = player.Movie();
        voice.playing = true;
        voice.startedAt = m_now;
        if (!ofCurrent) {
            voice.row = -1;
            voice.position = player.Position();
            return;
        }
        voice.row = row;
        voice.current = true;
        voice.trimStart = Globals::TrimStart[row + 1];
        voice.duration = Globals::SongDuration[row + 1];
        voice.trimEnd = Globals::TrimEnd[row + 1] > 0 ? Globals::TrimEnd[row + 1] : voice.duration;
        voice.fadeIn = Globals::FadeIn[row + 1];
        voice.fadeOut = Globals::FadeOut[row + 1];
        voice.xfade = Globals::Xfade[row + 1];
        voice.target = FullVolume(row);
        voice.rate = EntryRate(row);
        voice.rateKnown = !m_bendHeld;
        voice.resolution = Globals::FadeAcc;
        voice.period = Globals::FadeAcc == 0 ? 250 : Globals::FadeAcc == 1 ? 500 : 1000;
        voice.position = voice.trimStart;
        // A song that comes in while another still sounds (an overlap, a stop fade) shares the
        // playback tick and its fade-out watch with it: its levels are not followed.
        const MoviePlayerControl* other = i == 0 ? m_window->mp3Player2 : m_window->mp3Player1;
        voice.levelKnown = !Globals::NoFader && !(other->IsPlaying() && other->Movie());
        m_lastCurrentRow = row;
        m_ended = {};
        m_listEdited = false;
        // A start is heard from the entry's trim start, at its rate.
        if (std::fabs(player.Position() - voice.trimStart) > kPositionSlack)
            m_broken("a song starts elsewhere than at its trim start",
                QStringLiteral("row %1 at %2 s, trim start %3 s").arg(row).arg(player.Position()).arg(voice.trimStart));
        if (voice.rateKnown && std::fabs(player.Rate() - voice.rate) > 0.01)
            m_broken("a song starts at another rate than its entry's", QStringLiteral("row %1: %2, not %3").arg(row).arg(player.Rate()).arg(voice.rate));
    }

    // The song of the current entry: whether the entry moved to something that is no song.
    void FollowCurrent(bool byTimer)
    {
        const int row = Globals::CurrentSong;
        if (!m_window->Playing || row < 0 || row >= Globals::NrOfSongs)
            return;
        if (!Visual(row) || row == m_lastCurrentRow)
            return;
        // A clip or picture became the current entry.
        Voice* before = nullptr;
        for (Voice& other : m_voices)
            if (other.current)
                before = &other;
        if (byTimer && !m_userActed && !m_listEdited && m_lastCurrentRow >= 0 && before)
            CheckOrder(m_lastCurrentRow, row, before);
        if (byTimer && !m_userActed) {
            CheckPauseHeard(row);
            WatchCutAtTrimEnd(before);
        }
        for (Voice& other : m_voices) {
            other.current = false;
            other.levelKnown = false;
        }
        m_lastCurrentRow = row;
        m_ended = {};
        m_listEdited = false;
    }

    // ---- What follows a song that ends by itself ---------------------------------------------

    // The entry that the order says follows `row`, -1 when the list ends there, -2 when any
    // other row may (random play), -3 when any row may.
    int NextByOrder(int row) const
    {
        const int rows = Globals::NrOfSongs;
        // (A random draw never gives the current entry: the draw made at a start, or the fresh
        // one of a new cycle once every row has played. When there was none to be made, the
        // cycle starts again from row 0, which may give the entry that just played.)
        if (Globals::RandomPlay)
            return rows > 1 && !m_marksAll ? -2 : rows > 1 && Globals::LoopPlay ? -3 : (rows == 1 && Globals::LoopPlay ? row : -1);
        if (row + 1 < rows)
            return row + 1;
        return Globals::LoopPlay ? 0 : -1;
    }

    // `row` started by itself after `beforeRow`, whose song `before` played.
    void CheckOrder(int beforeRow, int row, const Voice* before)
    {
        if (before && before->row == beforeRow && before->rateKnown) {
            // Only once the song before has (nearly) played to its end or reached its overlap.
            const double end = before->trimEnd;
            const double overlap = std::max(0.0, before->xfade);
            const double early = end - overlap - 1.0 - before->rate * before->period / 1000.0 - kPositionSlack;
            if (before->endedAt < 0 && before->position < early)
                m_broken("the next entry starts before the song has played to its end",
                    QStringLiteral("row %1 at %2 s of %3 s, then row %4").arg(beforeRow).arg(before->position).arg(end).arg(row));
        }
        // A pause after the song is heard whole (counted in the gap countdown's seconds).
        if (before && before->row == beforeRow && before->xfade < 0.0 && before->endedAt >= 0
            && m_now - before->endedAt < -before->xfade * 1000.0 - 1000.0 - kPositionSlack * 1000.0)
            m_broken("the pause after a song is cut short",
                QStringLiteral("row %1 after %2 ms of a pause of %3 s").arg(row).arg(m_now - before->endedAt).arg(-before->xfade));
        const int next = NextByOrder(beforeRow);
        if (next == -1)
            m_broken(Globals::RandomPlay ? "random play without looping starts an entry after every entry has played"
                                         : "looped play is off, yet after the last entry the list starts again",
                QStringLiteral("row %1 after row %2").arg(row).arg(beforeRow));
        else if (next <= -2 && row == beforeRow && !m_noneDrawn)
            m_broken("random play follows an entry with itself", QString::number(row));
        else if (next >= 0 && next != row)
            m_broken("the entry that follows by itself is not the next in the list",
                QStringLiteral("row %1 after row %2, not row %3").arg(row).arg(beforeRow).arg(next));
    }

    // After the current song has ended by itself: the next entry starts after the overlap or
    // pause, or the window stops at the end of the list.
    void CheckWhatFollows(bool byTimer)
    {
        Voice* current = nullptr;
        for (Voice& voice : m_voices)
            if (voice.current)
                current = &voice;
        // The song that ended may leave another sounding (the outgoing song of an overlap, a
        // stop fade): the program moves on once both players have ended.
        if (current && current->endedAt >= 0 && !m_ended.pending) {
            const Voice& other = &m_voices[0] == current ? m_voices[1] : m_voices[0];
            if (other.movie && other.playing) {
                current->endedAt = m_now;
                return;
            }
        }
        if (current && current->endedAt >= 0 && !m_ended.pending && !m_userActed && !m_listEdited && !m_window->PauseMode
            && current->rateKnown && current->row >= 0) {
            m_ended.pending = true;
            m_ended.row = current->row;
            m_ended.endedAt = current->endedAt;
            const double pause = current->xfade < 0 ? -current->xfade : 0.0;
            m_ended.pause = pause;
            m_ended.due = current->endedAt + static_cast<qint64>(pause * 1000.0) + 2 * current->period + 1100;
            m_ended.next = NextByOrder(current->row);
            current->current = false;
        }
        if (!m_ended.pending || !byTimer || m_now < m_ended.due)
            return;
        m_ended.pending = false;
        if (Asking())
            return;
        if (m_ended.next == -1) {
            if (m_window->Playing && Globals::CurrentSong == m_ended.row)
                m_broken("the list has ended, yet the window shows playing", QStringLiteral("row %1").arg(m_ended.row));
        } else if (m_window->Playing && m_lastCurrentRow == m_ended.row && !AnySounds()) {
            m_broken("nothing follows a song that ended by itself, though the list goes on",
                QStringLiteral("row %1 ended at %2 ms, at %3 ms next %4 has not started").arg(m_ended.row).arg(m_ended.endedAt).arg(m_now).arg(m_ended.next));
        }
    }

    // The pause after a song that ended by itself is silence for all its length: the gap
    // countdown, started when the tick finds the song ended, gives way at the first of its
    // whole seconds that reaches the pause.
    void CheckPauseHeard(int row)
    {
        if (!m_ended.pending || m_ended.pause <= 0.0)
            return;
        const qint64 least = static_cast<qint64>(std::ceil(m_ended.pause - 0.001)) * 1000 - 100;
        if (m_now - m_ended.endedAt < least)
            m_broken("the pause after a song is cut short",
                QStringLiteral("row %1 starts %2 ms after row %3 ended, its pause is %4 s").arg(row).arg(m_now - m_ended.endedAt).arg(m_ended.row).arg(m_ended.pause));
    }

    // A picture of a slide show gives way when its time is up, not before.
    void FollowSlideShow(bool byTimer)
    {
        const int row = Globals::CurrentSong;
        const bool picture = m_window->Playing && row >= 0 && row < Globals::NrOfSongs && IsPicture(row) && m_window->VideoWinUp;
        if (!picture) {
            if (m_slideShow.row >= 0 && m_slideShow.known && !m_slideShow.waited && byTimer && m_now < m_slideShow.due - 250 - 250 && !m_userActed)
                m_broken("a picture of the slide show gives way before its time",
                    QStringLiteral("row %1 after %2 ms").arg(m_slideShow.row).arg(m_now - m_slideShow.since));
            m_slideShow.row = -1;
            return;
        }
        // A picture's time runs from when it shows (its decoding done). It is known by its
        // movie: an edit of the list may move its row.
        VideoWin* video = TheVideoWin.Instance();
        const bool pending = video && video->VideoPlayer && video->VideoPlayer->PicturePending();
        const std::shared_ptr<Movie> shown = video && video->VideoPlayer ? video->VideoPlayer->Movie() : nullptr;
        if (m_slideShow.row >= 0 && shown && shown == m_slideShow.movie)
            m_slideShow.row = row;
        if (m_slideShow.row == row && pending) {
            m_slideShow.since = m_now;
            m_slideShow.due = m_now + Globals::SlideShowTimeOut * 1000 + 250;
            m_slideShow.waited = true;
        }
        if (m_slideShow.row != row) {
            if (m_slideShow.row >= 0 && m_slideShow.known && !m_slideShow.waited && byTimer && !m_userActed && m_now < m_slideShow.due - 500)
                m_broken("a picture of the slide show gives way before its time",
                    QStringLiteral("row %1 after %2 ms").arg(m_slideShow.row).arg(m_now - m_slideShow.since));
            // Its time is followed only when it came by itself or at the user's one action.
            m_slideShow.row = row;
            m_slideShow.movie = shown;
            m_slideShow.known = Globals::SlideShow;
            m_slideShow.waited = false;
            m_slideShow.since = m_now;
            m_slideShow.due = m_now + Globals::SlideShowTimeOut * 1000 + 250;
            return;
        }
        if (Globals::SlideShow && m_slideShow.known && byTimer && m_now > m_slideShow.due + 250 + 300 && !Asking())
            m_broken("a picture of the slide show stays on past its time",
                QStringLiteral("row %1 for %2 ms, time %3 s").arg(row).arg(m_now - m_slideShow.since).arg(Globals::SlideShowTimeOut));
    }

    // A clip ends at its own end and gives way: it is not the current entry for much longer
    // than its length after it started or after the user's last action (a seek, say).
    void FollowClip(bool byTimer)
    {
        const int row = Globals::CurrentSong;
        const bool clip = m_window->Playing && !m_window->PauseMode && row >= 0 && row < Globals::NrOfSongs
            && Visual(row) && !IsPicture(row) && m_window->VideoWinUp;
        VideoWin* video = TheVideoWin.Instance();
        const std::shared_ptr<Movie> shown = clip && video && video->VideoPlayer ? video->VideoPlayer->Movie() : nullptr;
        if (!shown) {
            m_clip.movie = nullptr;
            return;
        }
        if (shown != m_clip.movie) {
            m_clip.movie = shown;
            m_clip.since = m_now;
            m_clip.length = Globals::SongDuration[row + 1];
            return;
        }
        if (byTimer && !Asking() && m_now > m_clip.since + m_clip.length * 1000 + 3000)
            m_broken("a clip plays on past its end", QStringLiteral("row %1 for %2 ms, %3 s long").arg(row).arg(m_now - m_clip.since).arg(m_clip.length));
    }

    // ---- Played marks ------------------------------------------------------------------------

    // A played mark goes only with its row, or where the program clears marks: all of them at
    // a start (or a random pick) once every row carries one, all of them by Stop while nothing
    // plays or by a load, or the one that a random draw takes after too many rejected
    // candidates, which it comes to only when the one unmarked row left is the current entry's.
    // Followed from one boundary to the next: one action, or one step of the clock.
    void FollowMarks(bool byTimer)
    {
        MarkState& now = m_marks.now; // its buffers are kept from step to step
        now.paths.clear();
        now.marked.clear();
        const ListBox& list = *m_window->PlayListBox;
        const int rows = std::min(list.ListCount(), Globals::NrOfSongs);
        int marked = 0;
        for (int row = 0; row < rows; ++row) {
            now.paths.push_back(Globals::SongPath[row + 1]);
            now.marked.push_back(!list.Cell(row, 1).isEmpty());
            marked += now.marked.back();
        }
        m_marksAll = rows > 0 && marked == rows;
        // The song that plays as the current entry, the same from boundary to boundary: its
        // own mark is never the one a draw takes (the draw never gives the current row).
        const int current = Globals::CurrentSong;
        const void* playing = nullptr;
        for (const Voice& voice : m_voices)
            if (voice.current && voice.playing && voice.movie && current >= 0 && current < rows
                && voice.movie->Path() == Globals::SongPath[current + 1])
                playing = voice.movie.get();
        const bool playingMarked = playing && now.marked[current];
        const bool playingLost = playing && playing == m_marks.playing && m_marks.playingMarked && !playingMarked;
        const MarkState& was = m_marks.last;
        const int vanished = m_marks.known ? Vanished(was, now) : 0;
        if (vanished > 0 && !m_marks.mayBeCleared && !(was.all && marked <= 2)) {
            int unmarkedOthers = 0;
            for (int row = 0; row < rows; ++row)
                if (row != current && !now.marked[row])
                    ++unmarkedOthers;
            if (!(vanished == 1 && unmarkedOthers == 1 && !playingLost))
                m_broken("a played mark vanishes from a row that stays in the list",
                    QStringLiteral("%1 of %2 marks, %3 rows, current row %4%5%6").arg(vanished).arg(std::count(was.marked.begin(), was.marked.end(), true))
                        .arg(rows).arg(current).arg(playingLost ? QStringLiteral(" (its own)") : QString())
                        .arg(byTimer ? QStringLiteral(", while time passed") : QString()));
        }
        now.all = m_marksAll;
        m_marks.playing = playing;
        m_marks.playingMarked = playingMarked;
        std::swap(m_marks.last, m_marks.now);
        m_marks.known = true;
        if (!byTimer)
            m_marks.mayBeCleared = false;
    }

    struct MarkState {
        std::vector<QString> paths;
        std::vector<bool> marked;
        bool all { false };
    };
    // The marks that went from rows still in the list. Rows are known by their files: an edit
    // may move, add or remove them; a mark goes with a removed row.
    static int Vanished(const MarkState& was, const MarkState& now)
    {
        // Most often no row moved and no mark went.
        if (was.paths == now.paths) {
            bool any = false;
            for (size_t row = 0; row < now.marked.size() && !any; ++row)
                any = was.marked[row] && !now.marked[row];
            if (!any)
                return 0;
        }
        int vanished = 0;
        for (size_t row = 0; row < was.paths.size(); ++row) {
            const QString& path = was.paths[row];
            if (std::find(was.paths.begin(), was.paths.begin() + row, path) != was.paths.begin() + row)
                continue; // counted with its first row
            auto count = [&path](const MarkState& state, int& rows, int& marked) {
                rows = marked = 0;
                for (size_t r = 0; r < state.paths.size(); ++r)
                    if (state.paths[r] == path) {
                        ++rows;
                        marked += state.marked[r];
                    }
            };
            int rowsBefore, markedBefore, rowsAfter, markedAfter;
            count(was, rowsBefore, markedBefore);
            count(now, rowsAfter, markedAfter);
            vanished += std::max(0, (markedBefore - markedAfter) - std::max(0, rowsBefore - rowsAfter));
        }
        return vanished;
    }

    // ---- Positions and levels ----------------------------------------------------------------

    void CheckPosition(Voice& voice, MoviePlayerControl& player)
    {
        if (voice.row < 0)
            return;
        const double real = player.Position();
        if (std::fabs(real - voice.position) > kPositionSlack)
            m_broken("a song is heard at another place than it should be",
                QStringLiteral("row %1 at %2 s, should be at %3 s (rate %4)").arg(voice.row).arg(real).arg(voice.position).arg(voice.rate));
        const double overrun = kTrimEndOverrunTicks * voice.rate * voice.period / 1000.0;
        // (With an overlap the next song comes in before the trim end; when none can, at the
        // end of the list, the song plays on to its own end.)
        // (A song left fading beside the next is no longer the current entry: the trim end is
        // the current entry's.)
        if (voice.current && voice.trimEnd < voice.duration && voice.xfade <= 0.0 && real > voice.trimEnd + overrun + kPositionSlack && !Fading())
            m_broken("a song plays on past its trim end", QStringLiteral("row %1 at %2 s, trim end %3 s").arg(voice.row).arg(real).arg(voice.trimEnd));
    }

    // The song before of an overlap that began by itself, when its entry has a trim end before
    // its length: it is heard up to its trim end and not on past it under the next song (it
    // plays to its own end only when no next song came in).
    void WatchCutAtTrimEnd(Voice* before)
    {
        if (before && before->row >= 0 && before->playing && before->xfade > 0.0 && before->trimEnd < before->duration
            && before->position <= before->trimEnd + kPositionSlack)
            before->cutAtTrimEnd = true;
    }
    void CheckCutAtTrimEnd(const Voice& voice, MoviePlayerControl& player) const
    {
        if (!voice.cutAtTrimEnd || voice.current)
            return;
        const double real = player.Position();
        if (real > voice.trimEnd + kPositionSlack && real < voice.duration - kPositionSlack)
            m_broken("the song before plays on past its trim end under the next one",
                QStringLiteral("row %1 at %2 s, trim end %3 s").arg(voice.row).arg(real).arg(voice.trimEnd));
    }

    // The volume a song's fades give after `ticks` playback ticks, and the time of that tick,
    // as the playback tick works them out for one song alone.
    struct Tick {
        int volume;
        qint64 at;
    };
    Tick LevelAfter(const Voice& voice, int ticks) const
    {
        const double target = voice.target;
        int volume = voice.fadeIn > 0 ? 1 : static_cast<int>(target);
        int period = voice.period;
        qint64 at = voice.startedAt;
        bool fadeIn = false, fadeOut = false;
        double inVolume = 0.0, outVolume = 0.0;
        const int threshold = voice.resolution == 2 ? 2 : 1;
        for (int k = 1; k <= ticks; ++k) {
            at += period;
            const double position = voice.trimStart + voice.rate * (at - voice.startedAt) / 1000.0;
            if (voice.fadeIn == 0 && voice.fadeOut == 0 && voice.xfade == 0.0 && !fadeIn && !fadeOut)
                continue;
            const int elapsed = static_cast<int>(std::floor(position)) - (voice.trimStart > 0 ? voice.trimStart : 0);
            if (voice.fadeIn > 0 && elapsed % 60 < threshold && elapsed / 60 == 0 && !fadeIn && k == 1) {
                inVolume = target / voice.fadeIn * (period / 1000.0);
                if (inVolume > 0)
                    fadeIn = true;
            }
            if (fadeIn && inVolume >= target) {
                volume = static_cast<int>(target);
                fadeIn = false;
                if (!fadeOut)
                    period = 1000;
            }
            if (fadeIn) {
                volume = static_cast<int>(inVolume);
                inVolume += target / voice.fadeIn * (period / 1000.0);
            }
            const int left = (voice.trimEnd != voice.duration ? voice.trimEnd : voice.duration) - static_cast<int>(std::floor(position));
            if (voice.fadeOut > 0 && left == voice.fadeOut && !fadeOut) {
                outVolume = std::floor(target);
                if (outVolume > 0) {
                    fadeOut = true;
                    period = voice.period;
                }
            }
            if (fadeOut && outVolume <= 0) {
                outVolume = 0;
                fadeOut = false;
                if (!fadeIn)
                    period = 1000;
            }
            if (fadeOut) {
                if (position < voice.duration)
                    volume = static_cast<int>(outVolume);
                outVolume -= target / voice.fadeOut * (period / 1000.0);
            }
        }
        return { volume, at };
    }

    // The song's volume lies within one playback tick of what its fades give.
    void CheckLevel(Voice& voice)
    {
        if (voice.row < 0 || !voice.playing || !voice.rateKnown || Fading() || m_window->PauseMode)
            return;
        MoviePlayerControl* player = (&voice == &m_voices[0]) ? m_window->mp3Player1 : m_window->mp3Player2;
        if (!player->Movie())
            return;
        const int real = player->Movie()->Volume();
        // The tick the program stands at: the last one due at or before now.
        int& ticks = voice.ticks;
        while (ticks < 400 && LevelAfter(voice, ticks + 1).at <= m_now)
            ++ticks;
        int low = 255 * 2, high = -1;
        for (int k = std::max(0, ticks - 1); k <= ticks + 1; ++k) {
            const int volume = LevelAfter(voice, k).volume;
            low = std::min(low, volume);
            high = std::max(high, volume);
        }
        static const bool tracing = qEnvironmentVariableIntValue("ORVEL_FUZZ_TRACE") > 1;
        if (tracing)
 std::fprintf(stderr, "  heard %lld: row %d at %.3f s (player %.3f s), volume %d, model %d..%d\n", static_cast<long long>(m_now), voice.row, voice.position, player->Position(), real, low, high);
        if (real < low - 1 || real > high + 1)
            m_broken("a song is heard at another volume than its entry and fades give",
                QStringLiteral("row %1 after %2 ms: %3, not %4..%5 (full %6, fade-in %7 s, fade-out %8 s)")
                    .arg(voice.row).arg(m_now - voice.startedAt).arg(real).arg(low).arg(high).arg(voice.target)
                    .arg(voice.fadeIn).arg(voice.fadeOut));
    }

    // ---- The entries and the window ------------------------------------------------------------

    // An entry's full volume: the master volume times its own; at a start, under 25 per cent
    // counts as 100 (a resume takes the stored value as it is).
    double FullVolume(int row, bool atStart = true) const
    {
        const int vol = atStart && Globals::xVol[row + 1] < 25 ? 100 : Globals::xVol[row + 1];
        return static_cast<int>(m_window->Curvolume * (vol / 100.0));
    }
    static double EntryRate(int row)
    {
        const int pitch = Globals::xPitch[row + 1] < 25 ? 100 : Globals::xPitch[row + 1];
        return pitch / 100.0;
    }
    static bool IsPicture(int row) { return Globals::SongType[row + 1].compare(QLatin1String("PICT"), Qt::CaseInsensitive) == 0; }
    static bool Visual(int row)
    {
        const QString& type = Globals::SongType[row + 1];
        return IsPicture(row) || type.compare(QLatin1String("FILM"), Qt::CaseInsensitive) == 0;
    }
    bool Fading() const { return m_window->Fading > 0; }
    bool AnySounds() const
    {
        return (m_window->mp3Player1->IsPlaying() && m_window->mp3Player1->Movie())
            || (m_window->mp3Player2->IsPlaying() && m_window->mp3Player2->Movie()) || m_window->VideoWinUp;
    }
    bool Asking() const { return m_asking(); }

    BrokenFunction m_broken;
    std::function<bool()> m_asking;
    MainWin* m_window { nullptr };
    Voice m_voices[2];
    qint64 m_now { 0 };
    bool m_userActed { false };
    bool m_seeked { false };
    bool m_listEdited { false };
    bool m_marksAll { false };
    bool m_noneDrawn { false };
    struct {
        MarkState last; // at the last boundary
        MarkState now;
        bool known { false };
        bool mayBeCleared { false };
        const void* playing { nullptr }; // the current entry's song, when one plays
        bool playingMarked { false };
    } m_marks;
    bool m_bendHeld { false };
    int m_lastCurrentRow { -1 };
    struct {
        bool pending { false };
        int row { -1 };
        int next { -1 };
        qint64 endedAt { 0 };
        qint64 due { 0 };
        double pause { 0.0 }; // seconds of silence after the song
    } m_ended;
    struct {
        std::shared_ptr<Movie> movie;
        qint64 since { 0 }; // its start or the user's last action since
        int length { 0 };
    } m_clip;
    struct {
        int row { -1 };
        std::shared_ptr<Movie> movie;
        bool known { false }; // no action of the user since it showed
        bool waited { false }; // it was decoded after it opened: when it showed is known only roughly
        qint64 since { 0 };
        qint64 due { 0 };
    } m_slideShow;
};
