#pragma once

#include <QStringList>

class Window;

// The captions of the window's check boxes and radio buttons that need more width than their
// control has: their text shows cut off on the right. Controls parked outside the window, which
// the user never sees, are left out.
QStringList CutOffCaptions(const Window& window);
