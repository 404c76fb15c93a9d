/*
 * Holds the program's single MixerHooks, built on first use; Reset overwrites it in place, so
 * references stay valid.
 */
#include "mixer/MixerHooks.h"

MixerHooks& MixerHooks::Instance()
{
    static MixerHooks hooks;
    return hooks;
}

void MixerHooks::Reset()
{
    Instance() = MixerHooks {};
}
