#pragma once

#include "tags/Id3Writer.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// Editing the title, artist and album of an ID3v2 tag (versions 2.2, 2.3 and 2.4) held in
// memory. The tag is walked frame by frame by the sizes in the frame headers; a changed text
// replaces the first frame of its kind, or is added after the last frame; every other frame
// is kept byte for byte. Unsynchronisation of a 2.2 or 2.3 tag is undone (the new tag is
// written without it), an extended header is kept (without a CRC, which would no longer
// match), and a 2.4 footer is dropped.
//
// What follows the frames inside the declared size is kept as well unless it is zero padding:
// a header that declares more than its frames and padding (audio frames inside the declared
// area) loses its claim on those bytes, which come after the edited tag unchanged.
namespace Id3Writer {

struct V2Edit {
    QByteArray tag;      // the edited tag, with its header
    qint64 replaces { 0 };   // how many bytes at the start of the file it takes the place of
};

// The edited tag of a file of `fileLength` bytes whose first bytes are `fileStart` (all of
// its tag). When the edited tag fits, it is padded to exactly `replaces` bytes; when it does
// not, it gets 256 bytes of padding and the file must grow. Nothing when the file starts with
// no ID3v2 tag this can edit (no header, a version other than 2.2 to 2.4, a compressed 2.2 tag,
// or a declared size past the end of the file).
std::optional<V2Edit> EditV2Tag(QByteArrayView fileStart, qint64 fileLength, const Texts& texts);

} // namespace Id3Writer
