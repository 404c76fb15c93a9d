#pragma once

#include "support/TempFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// A test with a temporary folder of its own, removed after each test. Files are written into
// it by name; a file that cannot be written fails the test.
class TempFolderTest : public ::testing::Test {
protected:
    // The path of `name` (relative) in the folder.
    QString Path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }

    // Writes `bytes` to `name` in the folder and returns its path.
    QString Write(const QString& name, const QByteArray& bytes = "data")
    {
        const QString path = Path(name);
        EXPECT_TRUE(WriteBytes(path, bytes)) << "cannot write " << path.toStdString();
        return path;
    }

    // The bytes of `name` in the folder; "<missing>" when it cannot be read.
    QByteArray Read(const QString& name) const { return ReadBytes(Path(name)); }

    // The names of the files in the folder, hidden ones too, sorted.
    QStringList Files() const { return FileNames(dir.path()); }

    QTemporaryDir dir;
};
