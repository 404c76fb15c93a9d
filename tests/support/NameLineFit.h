#pragma once

#include <QString>

// Whether the name line shows `text` as it is, in its own font (Geneva 10, bold where the line
// makes it bold): its fitting neither drops blanks nor cuts it.
bool NameLineShowsWhole(const QString& text);
