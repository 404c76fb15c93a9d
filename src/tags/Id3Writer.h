#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Writing the title, artist and album into an MPEG audio file: into the file's own ID3v2 tag
// (in that tag's version, every other frame kept byte for byte), into its ID3v1 block (year,
// comment and genre kept), or as a new tag: an ID3v1 block appended, or an ID3v2.2 tag in front
// of a file that has no ID3v2 tag. Only the texts marked as changed are written into an
// existing tag. The audio bytes never change.
//
// A failed write never leaves the file damaged: writes that keep the file's length or append
// to it put the old bytes back (or cut the file back to its old length) when they fail, and a
// file that must grow at its start is written whole through an AtomicFile (a temporary file
// renamed over the old one, keeping its permissions and its type and creator codes).
namespace Id3Writer {

// The fields a write changes in an existing tag.
enum Field : unsigned {
    Title = 1,
    Artist = 2,
    Album = 4,
    AllFields = Title | Artist | Album,
};

struct Texts {
    QString title;
    QString artist;
    QString album;
    unsigned changed { AllFields };   // a field not in here keeps what the file's tag holds

    bool Changes(Field field) const { return (changed & field) != 0; }
};

// The 30-byte ID3v1 comment and the 46-byte ID3v2.2 "TSS" text the editor signs new tags with.
QByteArray V1Comment();
QByteArray V22Software();

// One byte per character (ISO 8859-1), '?' for a character outside it: the ID3v1 form.
QByteArray TextBytes(const QString& text);
// The body of an ID3v2 text frame of the given major version (2, 3 or 4): the encoding byte
// and the text, ISO 8859-1 when every character fits, else UTF-16 with a byte-order mark
// (versions 2 and 3) or UTF-8 (version 4). No terminating zero.
QByteArray V2TextBody(const QString& text, int majorVersion);
// A whole text frame: identifier, size (three bytes in version 2, four in 3, four of seven
// bits in 4), two zero flag bytes from version 3 on, then V2TextBody.
QByteArray V2TextFrame(QByteArrayView id, const QString& text, int majorVersion);

// The 128-byte ID3v1 block of a file without one: "TAG", title, artist and album cut or
// zero-filled to 30 bytes, four zero year bytes, the comment and the genre byte 12.
QByteArray V1Block(const Texts& texts);
// `block` (an ID3v1 block) with the changed texts put into their fields; the rest kept.
QByteArray V1Edited(QByteArrayView block, const Texts& texts);

// The six ID3v2.2 frames of a new tag: TT2, TP1, TAL, TYE " n/a", TCO "(12)" and TSS, in this
// order. Texts are not cut.
QByteArray V22Frames(const Texts& texts);
// A whole new ID3v2.2 tag: the ten header bytes with a body of `bodySize` bytes (at least the
// frames' length), the frames, then zero bytes to the end of the body.
QByteArray V22Tag(const Texts& texts, qint64 bodySize);
// The new tag put in front of a file without an ID3v2 tag: a body of 256 bytes, or exactly
// the frames' length when they need more.
QByteArray V22NewTag(const Texts& texts);

enum class Outcome {
    Written,
    NotWritten,   // the file could not be opened or written; it is as it was
};

// Appends a new ID3v1 block with all three texts; the file grows by 128 bytes.
Outcome AppendV1(const QString& path, const Texts& texts);
// Writes the changed texts into the ID3v1 block at the end of the file. When the file's last
// 128 bytes hold no ID3v1 block (the file changed since its tag was read, or is shorter than
// 128 bytes), a new block is appended instead, so that no byte of audio is ever written over.
Outcome OverwriteV1(const QString& path, const Texts& texts);
// Writes the changed texts into the file's ID3v2 tag (EditV2Tag in tags/Id3v2Edit.h): in its
// place when the edited tag fits into the frames and zero padding of the old one, else the file
// is rewritten as the edited tag followed by everything after the old one. A file without a
// usable ID3v2 tag gets V22NewTag with all three texts in front of all its bytes.
Outcome WriteV2(const QString& path, const Texts& texts);

} // namespace Id3Writer
