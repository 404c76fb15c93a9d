#include "media/SystemVolume.h"

#include "media/AudioEngine.h"

#include <algorithm>
#include <cmath>

double SystemVolume::Volume()
{
    return AudioEngine::Instance().OutputVolume();
}

void SystemVolume::SetVolume(double volume)
{
    if (std::isnan(volume))
        return;
    AudioEngine::Instance().SetOutputVolume(std::clamp(volume, 0.0, 1.0));
}
