// The main window's preferences: reading the preferences file and the close request.
#include "mainwindow/MainWin.h"

#include "prefs/PrefsFile.h"
#include "system/CompanionNotices.h"

void MainWin::LoadSettings()
{
    PrefsFile::Read(*this);
}

bool MainWin::Event_CancelClose(bool appQuitting)
{
    (void)appQuitting;
    CompanionNotices::SendQuit();
    // Asking about an unsaved playlist comes with the dialogs; until then the close goes on
    // and the settings are written.
    PrefsFile::Write(*this);
    return false;
}
