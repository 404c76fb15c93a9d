#pragma once

#include "Catalog.h"

#include <QImage>

// The 67 built-in pictures, the three built-in sounds and the invisible pointer.
Catalog BuildBuiltins(const QImage& skinBackground);
