/*
 * Holds the recording calls that need more than one short line; they append to the same list
 * through Add, and Take reads that list and empties it.
 */
#include "support/MainWinRecorder.h"

#include "mainwindow/MainWin.h"

QString MainWinRecorder::Take()
{
    const QString all = calls.join(QLatin1Char(' '));
    calls.clear();
    return all;
}

void MainWinRecorder::RemoveSong()
{
    // Copied at the moment of the call, since the flag may have changed by the time the test
    // looks.
    removalMarked = Window().NoUpdate;
    Add(QStringLiteral("RemoveSong"));
}

QString MainWinRecorder::CheckNextSong()
{
    Add(QStringLiteral("CheckNextSong"));
    return nextSong;
}

void MainWinRecorder::PlayerVolume(int player, int volume)
{
    Add(QStringLiteral("PlayerVolume(%1,%2)").arg(player).arg(volume));
}

void MainWinRecorder::SendPosition(int left, int top, int height)
{
    Add(QStringLiteral("SendPosition(%1,%2,%3)").arg(left).arg(top).arg(height));
}
