#pragma once

#include <QString>

// The file name the tag editor's "Rebuild" gives a file: an optional two-digit song number and
// "-", the title, cut so that the name and the extension together hold at most 31 characters
// (the cut falls wherever the count ends), then the extension. Characters are counted as the
// user sees them (a character outside the Basic Multilingual Plane counts once and is never
// split). Nothing is trimmed or replaced here: Refused turns away names a file should not take,
// and FolderItem::Rename refuses names that hold '/' or NUL, or that are "." or "..".
namespace TitleFileName {

inline constexpr int MaxLength = 31;

// `number` is the song-number text ("" for none, else "01" ... "50").
QString Compose(const QString& number, const QString& title, const QString& extension);

// Whether "Rebuild" refuses the title or its composed `name`: an empty title without a number
// leaves only the extension (a hidden dot-file), and a control character such as a line break
// has no place in a file name the playlist stores one a line.
bool Refused(const QString& number, const QString& title, const QString& name);

} // namespace TitleFileName
