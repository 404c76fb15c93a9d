/*
 * Runs a quit as optional steps in a fixed order, stopping at a cancelled prompt; a file-wide flag
 * remembers whether settings were loaded.
 */
#include "prefs/QuitRequest.h"

namespace QuitRequest {

namespace {
bool g_settingsLoaded = false;
}

bool NeedsPrompt(const State& state)
{
    return !state.confirmed && state.changed && state.saveQuit && state.songs != 0;
}

bool Run(const State& state, const Steps& steps)
{
    // Sent even when the prompt then cancels the quit.
    if (steps.sendQuit)
        steps.sendQuit();
    if (NeedsPrompt(state) && steps.prompt && !steps.prompt(state.hasListName))
        return true;
    if (state.settingsLoaded && steps.writePrefs)
        steps.writePrefs();
    return false;
}

bool SettingsLoaded() { return g_settingsLoaded; }
void SetSettingsLoaded(bool loaded) { g_settingsLoaded = loaded; }

} // namespace QuitRequest
