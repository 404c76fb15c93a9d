// The main window's preferences: reading the preferences file and the quit request.
#include "mainwindow/MainWin.h"

#include "dialogs/QuitPrompts.h"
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
    steps.writePrefs = [this] { PrefsFile::Write(*this); };
    return QuitRequest::Run(state, steps);
}
