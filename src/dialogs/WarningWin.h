#pragma once

#include "framework/Window.h"
#include "framework/WindowAccessor.h"

class PushButton;

// The new-playlist warning: the list has unsaved changes; save it first, erase it, or cancel.
// The least the program needs until the dialogs are built.
class WarningWin : public Window {
public:
    WarningWin();

    // Empties the playlist: every row, every entry reset, CurrentSong and NrOfSongs 0, the
    // name line "Playlist: <no name>", Globals::Changed cleared.
    static void EraseAll();

    void SaveFirstButton_Action();
    void EraseButton_Action();

    PushButton* SaveFirstButton { nullptr };
    PushButton* EraseButton { nullptr };
    PushButton* CancelButton { nullptr };
};

inline WindowAccessor<WarningWin> TheWarningWin;
