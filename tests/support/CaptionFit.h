#pragma once

#include <QList>
#include <QStringList>

class Window;

// The captions of the window's check boxes and radio buttons that need more width than their
// control has: their text shows cut off on the right. Controls parked outside the window, which
// the user never sees, are left out.
QStringList CutOffCaptions(const Window& window);

// The shown captions (check boxes, radio buttons, one-line static texts) whose text ends nearer
// than `gap` pixels to a shown control to its right on the same row, or runs into it.
QStringList CrowdedCaptions(const Window& window, int gap);

// The distinct text sizes of the shown captions: check boxes, radio buttons, pop-up menus and
// static texts, in increasing order.
QList<int> ShownCaptionSizes(const Window& window);
