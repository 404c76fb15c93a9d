#pragma once

#include "dialogs/WarningNotice.h"
#include "framework/WindowAccessor.h"

class PushButton;
class RadioButton;
class StaticText;

// The "FILETYPE NOT SUPPORTED" sheet for a file the media layer refused: Globals::Fixfile is
// the file refused while adding, or none for an entry that could not be played. Opening it
// stops playback and the video window; while it is open the add-files queue waits
// (Globals::NixWinUp); closing it lets the queue go on through the main window's DCTimer.
class NixWin : public WarningNotice {
public:
    NixWin();

    void Event_Open() override;
    void Event_Close() override;

    // "OK": drops the refused file (row 0 of the queue) and closes the sheet.
    void NoButton_Action();
    void OKButton_Action() { NoButton_Action(); }
    // "Change filetype…": shows the force-open dialog over the sheet.
    void PushButton1_Action();
    void ChangeButton_Action() { PushButton1_Action(); }

    StaticText* StaticText1 { nullptr };
    StaticText* fnamn { nullptr };
    StaticText* StaticText2 { nullptr };
    PushButton* PushButton1 { nullptr };
    PushButton* NoButton { nullptr };

    static QString AdviceText();
};

inline WindowAccessor<NixWin> TheNixWin;

// "CHANGING FILETYPE - 'Force-Open'": gives Globals::Fixfile the Mac creator and type of an
// audio, video or image file, so that the add-files queue tries it again.
class ForceOpen : public Window {
public:
    enum class Kind { Audio, Video, Image };

    ForceOpen();

    void Event_Open() override;

    // "Change filetype": re-types the file after the selected choice (a locked file is
    // refused with a message and dropped from the queue), closes the sheet and this dialog.
    void NoButton_Action();
    // Selects `kind` and presses "Change filetype".
    void ChangeFiletype(Kind kind);
    // "Cancel": closes the sheet, drops the refused file from the queue, closes this dialog.
    void PushButton1_Action();
    void CancelButton_Action() { PushButton1_Action(); }

    RadioButton* RadioAudio { nullptr };
    RadioButton* RadioVideo { nullptr };
    RadioButton* RadioImage { nullptr };
    PushButton* PushButton1 { nullptr };
    PushButton* NoButton { nullptr };
};

inline WindowAccessor<ForceOpen> TheForceOpen;
