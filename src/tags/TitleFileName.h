#pragma once

#include <QString>

// The file name the tag editor's "Rebuild" gives a file: an optional two-digit song number and
// "-", the title, cut so that the name and the extension together hold at most 31 characters
// (the cut falls wherever the count ends), then the extension. Characters are counted as the
// user sees them (a character outside the Basic Multilingual Plane counts once and is never
// split). Nothing is trimmed or replaced here: Refusal turns away names a file should not take.
namespace TitleFileName {

inline constexpr int MaxLength = 31;

// `number` is the song-number text ("" for none, else "01" ... "50").
QString Compose(const QString& number, const QString& title, const QString& extension);

// Why "Rebuild" refuses the title or its composed `name`, as the end of a sentence ("the
// title is empty."), or empty when it does not: an empty title without a number leaves only the
// extension; a control character such as a line break has no place in a file name the
// playlist stores one a line; "/" would name another folder and ":" has no place in a file
// name; a name that begins with "." would hide the file.
QString Refusal(const QString& number, const QString& title, const QString& name);

} // namespace TitleFileName
