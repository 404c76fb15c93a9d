#pragma once

#include <QString>

#include <ostream>

// Readable QStrings in test failures: quoted, with NUL characters shown as \0.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << QString(text).replace(QChar(0), QStringLiteral("\\0")).toStdString() << '"';
}
