#pragma once

#include <functional>

// The quit request: what the main window does when it is asked to close (by its close box, the
// Quit command or the program itself). It tells the companion that the player quits, offers to
// save a changed playlist, and writes the preferences file.
namespace QuitRequest {

// What the request reads.
struct State {
    bool confirmed { false };     // Globals::gAvsluta: a save prompt already confirmed the quit
    bool changed { false };       // Globals::Changed
    bool saveQuit { false };      // Globals::SaveQuit
    int songs { 0 };              // Globals::NrOfSongs
    bool hasListName { false };   // MainWin::PlayListName is not empty
    bool settingsLoaded { false }; // the preferences file was read in this run
};

// The steps it takes, in this order: the companion notice, then (when needed) the save prompt,
// then the preferences file.
struct Steps {
    std::function<void()> sendQuit;
    // Shows the prompt for a playlist that has a file name (false: a new, unnamed playlist),
    // modally; returns whether the quit was confirmed (Save or No) rather than cancelled.
    std::function<bool(bool hasListName)> prompt;
    std::function<void()> writePrefs;
};

// True when a prompt is needed before quitting.
bool NeedsPrompt(const State& state);

// Runs the request. Returns true to cancel the close (the user chose Cancel), false to let it
// go on. The preferences file is written only when the settings were read from it in this run,
// so that a quit before the start-up sequence loaded them never replaces the file with defaults.
bool Run(const State& state, const Steps& steps);

// Whether the start-up sequence has read the preferences (set by MainWin::LoadSettings).
bool SettingsLoaded();
void SetSettingsLoaded(bool loaded);

} // namespace QuitRequest
