#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Whole files for tests: fixtures written in one go and results read back.

// Writes `bytes` to `path`, creating or truncating the file; false when it cannot be opened or
// written.
bool WriteBytes(const QString& path, const QByteArray& bytes);

// The bytes of `path`; "<missing>" when it cannot be opened for reading.
QByteArray ReadBytes(const QString& path);

// The names of the files in `folder` (hidden ones too, no folders), sorted by name.
QStringList FileNames(const QString& folder);
