#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Writing the title, artist and album into an MPEG audio file as an ID3v1 block (128 bytes at
// the end) or an ID3v2.2 tag (at the start). Texts are written one byte per character, the
// ISO 8859-1 way the tag reader (state/Id3Reader.h) reads them back; a character outside
// ISO 8859-1 is written as '?'. No terminating zero byte follows a text.
//
// A failed write never leaves the file damaged: writes that keep the file's length or append
// to it put the old bytes back (or cut the file back to its old length) when they fail, and a
// file that must grow at its start is written whole through an AtomicFile (a temporary file
// renamed over the old one, keeping its permissions and its type and creator codes).
namespace Id3Writer {

struct Texts {
    QString title;
    QString artist;
    QString album;
};

// The 30-byte ID3v1 comment and the 46-byte ID3v2.2 "TSS" text the editor signs its tags with.
QByteArray V1Comment();
QByteArray V22Software();

// One byte per character (ISO 8859-1), '?' for a character outside it.
QByteArray TextBytes(const QString& text);

// The 128-byte ID3v1 block: "TAG", title, artist and album cut or zero-filled to 30 bytes,
// four zero year bytes, the comment and the genre byte 12.
QByteArray V1Block(const Texts& texts);

// The six ID3v2.2 frames TT2, TP1, TAL, TYE " n/a", TCO "(12)" and TSS, in this order, each a
// three-character identifier, a three-byte big-endian size and the encoding byte 0 before its
// text. Texts are not cut.
QByteArray V22Frames(const Texts& texts);
// A whole ID3v2.2 tag: the ten header bytes with a body of `bodySize` bytes (at least the
// frames' length), the frames, then zero bytes to the end of the body.
QByteArray V22Tag(const Texts& texts, qint64 bodySize);
// The tag the editor writes where no old tag can hold it: a body of 256 bytes, or exactly the
// frames' length when they need more.
QByteArray V22NewTag(const Texts& texts);

// The four bytes of an ID3v2 size field: seven bits per byte, most significant first.
QByteArray SyncSafe(quint32 value);
// The length of the ID3v2 tag that the first ten bytes of a file announce: 10 plus the size
// field, plus 10 for a footer (version 4 with flag 0x10); 0 when they do not start with "ID3".
qint64 OldV2Length(QByteArrayView firstTen);

enum class Outcome {
    Written,
    NotWritten,   // the file could not be opened or written; it is as it was
};

// Appends the ID3v1 block to the end of the file, which grows by 128 bytes.
Outcome AppendV1(const QString& path, const Texts& texts);
// Writes the ID3v1 block over the file's last 128 bytes. When those bytes no longer hold an
// ID3v1 block (the file changed since its tag was read, or is shorter than 128 bytes), the
// block is appended instead, so that no byte of audio is ever written over.
Outcome OverwriteV1(const QString& path, const Texts& texts);
// Puts an ID3v2.2 tag in the place of the file's ID3v2 tag: over the old tag when the new one
// fits in its length (the file keeps its length), else the file is rewritten as the new tag
// (V22NewTag) followed by every byte after the old tag. A file without an ID3v2 header, or
// whose header announces a tag longer than the file, gets the new tag in front of all its
// bytes.
Outcome WriteV22(const QString& path, const Texts& texts);

} // namespace Id3Writer
