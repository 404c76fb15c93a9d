/*
 * Keeps one shared set of meters per window; clearing assigns a default one, whose pointers are
 * null.
 */
#include "display/MeterPanels.h"

namespace MeterPanels {

namespace {
FullScreen g_fullScreen;
Mixer g_mixer;
} // namespace

FullScreen& FullScreenMeters() { return g_fullScreen; }
Mixer& MixerMeters() { return g_mixer; }
void ClearFullScreen() { g_fullScreen = FullScreen {}; }
void ClearMixer() { g_mixer = Mixer {}; }

} // namespace MeterPanels
