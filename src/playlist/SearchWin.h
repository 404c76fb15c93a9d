#pragma once

#include "framework/Window.h"
#include "framework/WindowAccessor.h"

#include <memory>

class Canvas;
class EditField;
class TextArea;
class FolderItem;
class PushButton;
class StaticText;
class Timer;

// The relink window for the entry at Globals::CurrentSong, whose file has gone. It shows the
// entry's path, blinks a warning sign and offers "Cancel" (leave the entry), "Remove" (take it
// out of the playlist) and "Search…" (point it at a file the user picks; then every entry whose
// file is missing and whose name matches a file in that file's folder is pointed at that file
// and inspected again, with UpdatingWin showing the count). Callers set CurrentSong, stop the
// entry and Show the window.
class SearchWin : public Window {
public:
    SearchWin();
    ~SearchWin() override;
    void Event_Open() override;
    void Event_Close() override;

    void NoButton_Action();
    void WTimer_Action();
    void RemoveButton_Action();
    void SearchButton_Action();

    // The row the window was opened for.
    int Entry() const { return m_row; }

    // The folder pass on its own: every entry whose file is missing and whose name matches an
    // item of `folder` (letter case ignored) is pointed at that item and inspected again;
    // `chosenRow` is the relinked entry, counted already. Returns the count of entries found and updated, `chosenRow`'s
    // included. `progress` (may be null) is told each new count.
    static int RelinkFolder(FolderItem& folder, int chosenRow, class UpdatingWin* progress);

    bool Wblink { false };

    StaticText* StaticText5 { nullptr };
    StaticText* StaticText7 { nullptr };
    StaticText* StaticText8 { nullptr };
    Canvas* Wsign { nullptr };
    PushButton* NoButton { nullptr };
    StaticText* StaticText3 { nullptr };
    StaticText* StaticText4 { nullptr };
    StaticText* StaticText2 { nullptr };
    PushButton* RemoveButton { nullptr };
    PushButton* SearchButton { nullptr };
    TextArea* EditField1 { nullptr }; // the missing file's path, over several lines
    EditField* Hiddenfield { nullptr };
    std::unique_ptr<Timer> WTimer;

private:
    int m_row { -1 };
};

inline WindowAccessor<SearchWin> TheSearchWin;
