/*
 * Pure height and position rules for start-up, plus one function that applies a height to a
 * window.
 */
#include "app/StartupRules.h"

#include "framework/Window.h"

#include <algorithm>

namespace StartupRules {

int HeightBeforeShow(int stored)
{
    if (stored > 200)
        return 254;
    if (stored < 72)
        return 72;
    return stored;
}

int HeightAfterShow(int height)
{
    return height < 19 ? 19 : height;
}

int OpeningHeight(int stored)
{
    return HeightAfterShow(HeightBeforeShow(stored));
}

void SetWindowHeight(Window& window, int height)
{
    // The minimum changes only when the height is below it; a negative height gives a minimum of
    // 0.
    if (height < window.MinHeight())
        window.SetMinHeight(std::max(0, height));
    window.SetHeight(height);
}

int StartTop(bool osx)
{
    return osx ? 45 : 43;
}

int StartLeft(bool osx)
{
    return osx ? 1 : 7;
}

} // namespace StartupRules
