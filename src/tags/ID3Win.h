#pragma once

#include "framework/WindowAccessor.h"

// The ID3 tag editor, a sheet on the main window. This is the least the program needs until
// the tag editor is built: the sheet opens on the selected row and edits nothing yet.
class ID3Win : public Window {
public:
    ID3Win();
};

// The one tag editor window (Get() creates it when none is open).
inline WindowAccessor<ID3Win> TheID3Win;
