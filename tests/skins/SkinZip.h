#pragma once

// Skin archives made in the tests: entries by name, written with libzip; and the built-in
// skin's own files as a starting point.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <map>
#include <zip.h>

namespace SkinZip {

using Entries = std::map<QString, QByteArray>;

// Writes the entries as a zip archive; false when libzip fails.
inline bool Write(const QString& path, const Entries& entries)
{
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    for (const auto& [name, bytes] : entries) {
        zip_source_t* source = zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!source || zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(source);
            zip_discard(zip);
            return false;
        }
    }
    return zip_close(zip) == 0;
}

inline QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The built-in skin laid out as a skin file: every file of ":/skins/original", with the
// triangle pictures 185 to 188 as 131 to 134.
inline Entries Builtin()
{
    Entries entries;
    const QDir folder(QStringLiteral(":/skins/original"));
    for (const QString& name : folder.entryList(QDir::Files)) {
        QString entry = name;
        for (int id = 185; id <= 188; ++id) {
            if (name == QStringLiteral("%1.png").arg(id))
                entry = QStringLiteral("%1.png").arg(id - 54);
        }
        entries[entry] = Bytes(folder.filePath(name));
    }
    return entries;
}

} // namespace SkinZip
