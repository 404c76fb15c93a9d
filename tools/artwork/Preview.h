#pragma once

#include "Catalog.h"

#include <QImage>

// Review pictures for the artist: every picture on one sheet, and the main window composed.
QImage ContactSheet(const Catalog& builtin, const Catalog& skin);
QImage Enlarge(const QImage& image, int factor);
