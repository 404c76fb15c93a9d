#pragma once

#include <QByteArrayView>
#include <QString>

// Paths as the file system gives them (bytes) turned into the program's text. The bytes are
// read as UTF-8 exactly as they are: a name that begins with U+FEFF keeps it (Qt's own
// decoding takes it for a byte-order mark and drops it, which names another file), and bytes
// that are not UTF-8 become U+FFFD, by which the program tells such names. QFile::encodeName
// turns the text back into the same bytes.
namespace FileName {

QString Decode(QByteArrayView bytes);

} // namespace FileName
