#pragma once

#include "Catalog.h"

#include <QImage>

// The built-in skin "ORVEL Original skin": pictures by resource number, colour texts,
// "Adjustments", "Playlist Frame" and sounds.

// The main window's background (picture 129), 359 x 254.
QImage SkinBackground();

// Every file of the built-in skin, the background among them.
Catalog BuildSkin(const QImage& background);

// The main window as it looks at rest, buttons and read-outs in place (for previews).
QImage ComposeMainWindow(const Catalog& skin, const QImage& frameBox, bool sampleTexts);
