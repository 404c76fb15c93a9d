/*
 * Stands in for the main window's outgoing calls and turns each into a line of text, so that a
 * test can drive the window and then compare what it asked for, and in which order. The overrides
 * append to one list through Add, except the two state queries, which only answer from fields the
 * test sets. Take joins the list and empties it, so each comparison covers just the calls since
 * the one before.
 */
#pragma once

#include "mainwindow/MainWinCalls.h"

#include <QString>
#include <QStringList>

class MainWin;

// A call table for the main window that records every call its key, press and docking
// handlers make ("StartPlaying", "SetPlayKey(2)", "PlayerVolume(1,160)", ...) instead of doing
// the work. Install with MainWin::SetCalls(std::make_unique<MainWinRecorder>(window)).
class MainWinRecorder : public MainWinCalls {
public:
    // The window goes to the base class, whose Window() RemoveSong later uses to read the NoUpdate
    // flag.
    explicit MainWinRecorder(MainWin& window) : MainWinCalls(window) {}

    // In call order, repeats included. Take joins the entries with a blank, so where a text
    // argument may itself contain blanks, this list still shows where one call ends.
    QStringList calls;
    // Answers of the calls that return something.
    QString nextSong { QStringLiteral("<None>") };
    // The answer of IsCollapsed; set it before the action under test.
    bool collapsed { false };
    // The answer of MixerHidden. ShowMixerAt and CloseMixer do not change it, so a test that needs
    // the mixer's state to follow them sets it itself.
    bool mixerHidden { false };
    // Whether the last RemoveSong came while the removal's selection change was marked as the
    // program's own (MainWin::NoUpdate).
    bool removalMarked { false };

    // The calls recorded so far, joined with " ", and forgets them.
    QString Take();

    void StartPlaying() override { Add(QStringLiteral("StartPlaying")); }
    void StopPlaying() override { Add(QStringLiteral("StopPlaying")); }
    void GotoNext() override { Add(QStringLiteral("GotoNext")); }
    void GotoPrevious() override { Add(QStringLiteral("GotoPrevious")); }
    void RemoveSong() override;
    // This one both records and answers: the call appears in the list and nextSong is returned.
    QString CheckNextSong() override;
    void CheckAntPlayed() override { Add(QStringLiteral("CheckAntPlayed")); }
    void VolPictShow() override { Add(QStringLiteral("VolPictShow")); }
    void LEDswitch(const QString& state) override { Add(QStringLiteral("LEDswitch(%1)").arg(state)); }
    void SetPlayKey(int state) override { Add(QStringLiteral("SetPlayKey(%1)").arg(state)); }
    void SetPauseKey(int state) override { Add(QStringLiteral("SetPauseKey(%1)").arg(state)); }
    void SetStopKey(int state) override { Add(QStringLiteral("SetStopKey(%1)").arg(state)); }
    void UpdateAll() override { Add(QStringLiteral("UpdateAll")); }
    void UpdatePlaylist() override { Add(QStringLiteral("UpdatePlaylist")); }
    void QuickUpdateCounter() override { Add(QStringLiteral("QuickUpdateCounter")); }
    void HelpAreaUpdate() override { Add(QStringLiteral("HelpAreaUpdate")); }
    // The text goes in as it is, without quotes or escaping: an empty one gives
    // "NameFieldUpdate()".
    void NameFieldUpdate(const QString& text) override { Add(QStringLiteral("NameFieldUpdate(%1)").arg(text)); }
    void TriangleUpdate() override { Add(QStringLiteral("TriangleUpdate")); }
    void ResumeAudio() override { Add(QStringLiteral("ResumeAudio")); }
    void PlayerPlay(int player) override { Add(QStringLiteral("PlayerPlay(%1)").arg(player)); }
    void PlayerStop(int player) override { Add(QStringLiteral("PlayerStop(%1)").arg(player)); }
    void PlayerVolume(int player, int volume) override;
    void ShowVideoBar() override { Add(QStringLiteral("ShowVideoBar")); }
    void UpdateMixer() override { Add(QStringLiteral("UpdateMixer")); }
    // Arguments are joined by a comma without a blank, as in "ShowMixerAt(10,20)"; expected
    // strings must be written the same way.
    void ShowMixerAt(int left, int top) override { Add(QStringLiteral("ShowMixerAt(%1,%2)").arg(left).arg(top)); }
    void MoveMixer(int left, int top) override { Add(QStringLiteral("MoveMixer(%1,%2)").arg(left).arg(top)); }
    void MoveMixerTop(int top) override { Add(QStringLiteral("MoveMixerTop(%1)").arg(top)); }
    void CloseMixer() override { Add(QStringLiteral("CloseMixer")); }
    // Not recorded, so expected strings do not depend on how often the window asks.
    bool MixerHidden() override { return mixerHidden; }
    void MovePrefs(int left, int top) override { Add(QStringLiteral("MovePrefs(%1,%2)").arg(left).arg(top)); }
    void ClosePrefs() override { Add(QStringLiteral("ClosePrefs")); }
    void ShowTagEditor() override { Add(QStringLiteral("ShowTagEditor")); }
    void Beep() override { Add(QStringLiteral("Beep")); }
    void PlayClick(int which) override { Add(QStringLiteral("PlayClick(%1)").arg(which)); }
    void SendPosition(int left, int top, int height) override;
    // A query like MixerHidden, and left out of the list for the same reason.
    bool IsCollapsed() override { return collapsed; }

private:
    void Add(const QString& call) { calls.append(call); }
};
