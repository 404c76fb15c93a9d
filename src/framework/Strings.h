#pragma once

#include <QString>

#include <concepts>

// String helpers with the program's rules: comparisons ignore letter case; positions are
// 1-based and count characters (a character outside the Basic Multilingual Plane counts
// once); numbers are written and read without locale.

bool StrEqual(const QString& a, const QString& b);            // letter case ignored
int StrCompare(const QString& a, const QString& b);           // <0, 0, >0, case ignored

int Len(const QString& s);                                     // characters
// Position (from 1) of find in s at or after start, 0 when absent; letter case ignored.
// An empty find, or a start past the end, gives 0.
int InStr(const QString& s, const QString& find);
int InStr(int start, const QString& s, const QString& find);
QString Left(const QString& s, int count);
QString Right(const QString& s, int count);
QString Mid(const QString& s, int start);                      // from start to the end
QString Mid(const QString& s, int start, int count);

// Fields separated by a separator (letter case ignored), numbered from 1; an empty s has 0.
int CountFields(const QString& s, const QString& separator);
QString NthField(const QString& s, const QString& separator, int index);

// Replacements with letter case ignored in matching.
QString Replace(const QString& s, const QString& find, const QString& with);
QString ReplaceAll(const QString& s, const QString& find, const QString& with);

// Line ends a text file reader would split at: LF, CR, NEL, the Unicode line and paragraph
// separators. A one-value-a-line file cannot hold a text that has one.
bool HoldsLineBreak(const QString& s);
// Control characters (C0, DEL, C1) and the Unicode line and paragraph separators: characters
// no name the user reads should hold.
bool HoldsControlCharacter(const QString& s);

// The number at the start of s after blanks (sign, digits, '.', exponent; also &h, &o, &b
// prefixes), 0 when there is none. Never uses the locale.
double Val(const QString& s);
// Shortest text that reads back as the same value: 2.0 -> "2", 2.5 -> "2.5", 0.1 -> "0.1".
QString Str(double value);
QString Str(int value);
QString Str(qint64 value);
// Any other integer type (sizes, unsigned values).
template <std::integral T> QString Str(T value)
{
    return QString::number(value);
}
