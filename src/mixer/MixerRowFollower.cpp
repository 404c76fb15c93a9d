/*
 * Passes playlist row events on to the open mixer window, which adjusts the row number it holds,
 * and drops them while Globals::xWinUp is false.
 */
#include "mixer/MixerRowFollower.h"

#include "mixer/XfadeWin.h"
#include "playlist/PlaylistRows.h"
#include "state/Globals.h"

namespace {

// The open mixer; never opens one.
XfadeWin* OpenMixer()
{
    // The flag is tested first, so the window's instance is not asked for while the mixer is
    // closed.
    return Globals::xWinUp ? TheXfadeWin.Instance() : nullptr;
}

} // namespace

void MixerRowFollower::RowInserted(int row)
{
    if (XfadeWin* mixer = OpenMixer())
        mixer->PlaylistRowInserted(row);
}

void MixerRowFollower::RowRemoved(int row)
{
    if (XfadeWin* mixer = OpenMixer())
        mixer->PlaylistRowRemoved(row);
}

void MixerRowFollower::RowsCleared()
{
    // Clearing counts as a reorder: the mixer lets go of its loaded entry, as no row number can be
    // carried over.
    if (XfadeWin* mixer = OpenMixer())
        mixer->PlaylistRowsReordered();
}

void MixerRowFollower::RowsReordered()
{
    if (XfadeWin* mixer = OpenMixer())
        mixer->PlaylistRowsReordered();
}

void MixerRowFollower::CellChanged(int row, int column)
{
    if (column != PlaylistRows::NameColumn)
        return;
    if (XfadeWin* mixer = OpenMixer())
        mixer->PlaylistRowRenamed(row);
}
