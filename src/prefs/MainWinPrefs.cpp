// The main window's preferences: reading the preferences file and the quit request.
#include "mainwindow/MainWin.h"

#include "dialogs/QuitPrompts.h"
#include "framework/Dialogs.h"
#include "prefs/PrefsFile.h"
#include "prefs/QuitRequest.h"
#include "state/Globals.h"
#include "system/CompanionNotices.h"

void MainWin::LoadSettings()
{
    PrefsFile::Read(*this);
    QuitRequest::SetSettingsLoaded(true);
}

bool MainWin::Event_CancelClose(bool appQuitting)
{
    (void)appQuitting;
    QuitRequest::State state;
    state.confirmed = Globals::gAvsluta;
    state.changed = Globals::Changed;
    state.saveQuit = Globals::SaveQuit;
    state.songs = Globals::NrOfSongs;
    state.hasListName = !PlayListName.isEmpty();
    state.settingsLoaded = QuitRequest::SettingsLoaded();

    QuitRequest::Steps steps;
    steps.sendQuit = [] { CompanionNotices::SendQuit(); };
    // The prompt picks "SAVE CHANGES?" or "UNSAVED NEW PLAYLIST" from the playlist's name.
    steps.prompt = [](bool) { return QuitPrompts::AskToSave(); };
    steps.writePrefs = [this] {
        int error = 0;
        if (PrefsFile::Write(*this, &error) || PrefsFailureTold)
            return;
        // Told once, as a failed playlist save is; the quit goes on after the message.
        PrefsFailureTold = true;
        Dialogs::Beep();
        Dialogs::MsgBox(PrefsFile::WriteFailureMessage(error));
    };
    return QuitRequest::Run(state, steps);
}
