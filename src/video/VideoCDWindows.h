#pragma once

#include "framework/Window.h"
#include "framework/WindowAccessor.h"

class Canvas;
class LineControl;
class ProgressBar;
class PushButton;
class StaticText;

// The progress window of "Add VCD-tracks": shown before the search starts, its status line
// names each track while it is added; closed when the import is over.
class AddingVCD : public Window {
public:
    AddingVCD();

    StaticText* StaticText2 { nullptr };
    StaticText* StaticText1 { nullptr };
    Canvas* Canvas1 { nullptr };
    ProgressBar* ProgressBar1 { nullptr };
    StaticText* addinfo { nullptr };

    void Event_Open() override;
    // The status line shows `text` at once.
    void ShowStatus(const QString& text);
};

// The notice that no VideoCD was found. "OK" (or Return) closes it.
class NoVCDWin : public Window {
public:
    NoVCDWin();

    StaticText* StaticText1 { nullptr };
    StaticText* StaticText2 { nullptr };
    PushButton* NoButton { nullptr };
    Canvas* Canvas1 { nullptr };
    LineControl* Line1 { nullptr };
    LineControl* Line2 { nullptr };

    void NoButton_Action();
    void Event_Open() override;

    // The four lines of the message, joined by carriage returns.
    static QString Message();
};

inline WindowAccessor<AddingVCD> TheAddingVCD;
inline WindowAccessor<NoVCDWin> TheNoVCDWin;
