#pragma once

#include <QByteArrayView>
#include <QString>

// Reading the title, artist and album of an MPEG audio file from its ID3 tag: an ID3v2 tag at
// the start of the file (versions 2.2, 2.3 and 2.4, frames read by their sizes through TagLib,
// texts decoded in their declared encodings), else an ID3v1 tag in the last 128 bytes
// (ISO 8859-1, each field cut at its first NUL byte). Compressed frames are unpacked no
// further than Id3v2Frames allows. The readers work on bytes in memory; the path functions
// read just the bytes they need.

// The three texts a tag yields, in the form the Globals properties take them.
struct Id3Texts {
    QString song;   // an ID3v2 title carries the prefix Id3Texts::V2Marker()
    QString artist;
    QString album;

    // "∑∑": marks a title read from an ID3v2 tag; callers strip it and note "v2".
    static QString V2Marker();
    // "No ID3 tags available in this song!"
    static QString NoTags();
    // "<not available>"
    static QString NotAvailable();
};

class InspectedFile;

namespace Globals {

// How many bytes from the start of a file of `fileLength` bytes the ID3v2 reader wants, given
// at least its first ten in `head`: the whole tag (bounded, and never past the file's end), or
// 3 when the file starts with no ID3v2 header.
qint64 Id3v2ReadLength(QByteArrayView head, qint64 fileLength);

// The ID3v1 fields of the last 128 bytes of a file: ISO 8859-1, cut at the first NUL byte;
// a field starting with ten spaces is NotAvailable(). Fewer than 128 bytes, or bytes that do
// not start with "TAG", give NoTags() in all three.
Id3Texts ParseId3v1Tag(QByteArrayView last128);
// The ID3v2 tag at the start of `firstBytes` (which should hold all of it; frames cut off by
// their end are not read). The title comes from TIT2 (TT2 in version 2.2) only, the artist
// from TPE1/TP1, the album from TALB/TAL; a missing frame gives NotAvailable(). Bytes that
// start with "TAG" (an ID3v1 tag at the start) give a title of the marker and NotAvailable()
// and nothing else; bytes that start with neither give NoTags() in all three.
Id3Texts ParseId3v2Block(QByteArrayView firstBytes);
// The whole decision: a file that starts with "ID3" or "TAG" is read by the ID3v2 reader from
// `head` (its first bytes, as many as Id3v2ReadLength asks for), any other by the ID3v1 reader
// from `tail` (its last bytes, up to 128). An empty `head` means an empty file, which yields no
// texts: `read`, when given, tells whether a tag decision was made at all.
Id3Texts ParseId3Tags(QByteArrayView head, QByteArrayView tail, bool* read = nullptr);
// The same on a whole file held in memory.
Id3Texts ParseId3Tags(QByteArrayView file, bool* read = nullptr);

// Reads the tag of the regular file at `path` into IDsong, IDartist and IDAlbum. The three are
// emptied first, so a file that is missing, empty or unreadable leaves them empty rather than
// showing the previous file's texts.
void GetIDtags(const QString& path);
// The same on a file opened for inspection, from its buffer.
void GetIDtags(const InspectedFile& file);
// The ID3v2 reader on its own (GetIDtags uses it when the file starts with "ID3" or "TAG").
void GetID2Tags(const QString& path);

} // namespace Globals
