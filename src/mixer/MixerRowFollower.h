#pragma once

#include "framework/ListBox.h"

// Watches the playlist rows for the track mixer: when rows are inserted or removed around the
// entry that the open mixer has loaded, the mixer's row number follows that entry, so that its
// edits keep going to the entry it shows, and its title follows a new name of that entry.
// Does nothing while the mixer is closed.
class MixerRowFollower : public ListBoxObserver {
public:
    void RowInserted(int row) override;
    void RowRemoved(int row) override;
    void RowsCleared() override;
    void RowsReordered() override;
    void CellChanged(int row, int column) override; // a new name: the mixer's title follows
};
