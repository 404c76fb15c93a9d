#pragma once

#include "dialogs/WarningNotice.h"
#include "framework/WindowAccessor.h"

// The notice of File > New playlist: "WARNING!" a new playlist erases every entry. "Save first"
// saves and then empties the playlist, "OK" empties it, "Cancel" (the default) changes nothing.
// Shown without waiting: the buttons do the work.
class WarningWin : public WarningNotice {
public:
    WarningWin();

    void Event_Open() override;

    // "OK": EraseAll, then close.
    void OKButton_Action();
    // "Cancel": close.
    void NoButton_Action();
    // "Save first": save (asking for a file when the list has no name), EraseAll when the list
    // was written (a cancelled or failed save leaves it as it is), then close.
    void SaveButton_Action();

    // Empties the playlist of the main window: stops playback, removes every row and resets
    // every entry in use, forgets the list's name and file, shows "Playlist: <no name>", draws
    // the Remove / move / Save buttons disabled, clears Globals::Changed, disables the scroll
    // bar and redraws the view.
    static void EraseAll();

    StaticText* StaticText1 { nullptr };
    StaticText* StaticText2 { nullptr };
    StaticText* StaticText3 { nullptr };
    PushButton* OKButton { nullptr };
    PushButton* NoButton { nullptr };
    PushButton* SaveButton { nullptr };
};

inline WindowAccessor<WarningWin> TheWarningWin;
