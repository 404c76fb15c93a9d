#pragma once

#include "framework/Window.h"
#include "framework/WindowAccessor.h"

class PushButton;
class StaticText;

// The relink window for the entry at Globals::CurrentSong, whose file has gone: it shows the
// entry's path, marks its length cell "where?", and lets the user point at the file again or
// remove the entry. The least the program needs until the playlist tools are built.
class SearchWin : public Window {
public:
    SearchWin();
    void Event_Open() override;

    // "Locate…": the open dialog; the chosen file becomes the entry's path, name and tags.
    void LocateButton_Action();
    // "Remove": removes the entry from the playlist.
    void RemoveButton_Action();

    int Entry() const { return m_row; }

    StaticText* PathText { nullptr };
    PushButton* LocateButton { nullptr };
    PushButton* RemoveButton { nullptr };
    PushButton* CancelButton { nullptr };

private:
    int m_row { -1 };
};

inline WindowAccessor<SearchWin> TheSearchWin;
