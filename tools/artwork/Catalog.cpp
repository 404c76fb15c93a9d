/*
 * Fills in a picture's Entry, forming its file name from the resource name plus .png.
 */
#include "Catalog.h"

Entry PictureEntry(const QString& name, const QImage& image, bool whiteClear, const QString& meaning)
{
    Entry e;
    e.kind = Entry::Kind::Picture;
    e.name = name;
    e.file = name + QStringLiteral(".png");
    e.image = image;
    e.whiteClear = whiteClear;
    e.meaning = meaning;
    return e;
}
