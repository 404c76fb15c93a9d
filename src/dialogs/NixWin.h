#pragma once

#include "framework/Window.h"
#include "framework/WindowAccessor.h"

class PushButton;
class StaticText;

// The "FILETYPE NOT SUPPORTED" notice for a file the playlist refused (Globals::Fixfile). While
// it is open the add-files queue waits (Globals::NixWinUp); closing it resumes the queue.
// The least the program needs until the dialogs are built: the notice, "OK" and
// "Change filetype…" with the re-type dialog.
class NixWin : public Window {
public:
    NixWin();

    void Event_Open() override;
    void Event_Close() override;

    // "OK": drops the refused file from the queue and closes the notice.
    void OKButton_Action();
    // "Change filetype…": shows the re-type dialog.
    void ChangeButton_Action();

    StaticText* Title { nullptr };
    StaticText* FileText { nullptr };
    PushButton* OKButton { nullptr };
    PushButton* ChangeButton { nullptr };
};

inline WindowAccessor<NixWin> TheNixWin;

// The re-type dialog of the notice: gives Globals::Fixfile the codes of an audio, video or
// image file, so that the queue offers it again.
class ForceOpen : public Window {
public:
    enum class Kind { Audio, Video, Image };

    ForceOpen();

    // "Change filetype" with the chosen kind. A locked file is refused with a message and
    // dropped from the queue. Closes the notice and then this dialog.
    void ChangeFiletype(Kind kind);
    // "Cancel": drops the refused file from the queue, closes the notice and this dialog.
    void CancelButton_Action();

    PushButton* AudioButton { nullptr };
    PushButton* VideoButton { nullptr };
    PushButton* ImageButton { nullptr };
    PushButton* CancelButton { nullptr };
};

inline WindowAccessor<ForceOpen> TheForceOpen;
