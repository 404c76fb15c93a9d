#pragma once

#include <QString>

// The file name the tag editor's "Rebuild" gives a file: an optional two-digit song number and
// "-", the title, cut so that the name and the extension together hold at most 31 characters
// (the cut falls wherever the count ends), then the extension. Characters are counted as the
// user sees them (a character outside the Basic Multilingual Plane counts once and is never
// split). Nothing is trimmed or replaced here: FolderItem::Rename refuses names that hold '/'
// or NUL, or that are "." or "..".
namespace TitleFileName {

inline constexpr int MaxLength = 31;

// `number` is the song-number text ("" for none, else "01" ... "50").
QString Compose(const QString& number, const QString& title, const QString& extension);

} // namespace TitleFileName
