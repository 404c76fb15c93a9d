#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

// One generated file and what it is, as the manifests list it.
struct Entry {
    enum class Kind { Picture, Sound, Text, Cursor };

    Kind kind { Kind::Picture };
    QString name;     // resource name, or the skin resource number / text name
    QString file;     // file name inside its resource folder
    QImage image;     // pictures and the cursor
    QByteArray data;  // sounds and texts
    bool whiteClear { false };
    QString meaning;
};

using Catalog = std::vector<Entry>;

Entry PictureEntry(const QString& name, const QImage& image, bool whiteClear, const QString& meaning);
