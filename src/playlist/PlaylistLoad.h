#pragma once

#include "playlist/PlaylistFile.h"

class ListBox;

// Storing a read playlist file into the playlist: the per-song arrays and every row of the
// list box. Replacing resets the old entries first; appending inserts the file's entries after
// the selected row, or adds them at the end when none is selected. Nothing is stored beyond
// the 9999 entries the playlist holds.
namespace PlaylistLoad {

struct Stored {
    int count { 0 };        // the new entry count
    bool leftOut { false }; // entries of the file did not fit into the 9999 of the playlist
};

// Rows are rebuilt with no selection; an append keeps the old rows' played marks; an
// entry without a trim end takes its duration; column 2 shows the untrimmed length unless
// `typeUpdate` (the re-inspection fills it); the tags are read for "MP3" entries, and for every
// entry when `typeUpdate` is set.
Stored Store(ListBox& box, const PlaylistFile::Contents& contents, bool append, bool typeUpdate);

} // namespace PlaylistLoad
