#pragma once

#include <QByteArrayView>
#include <QString>

// Reading the title, artist and album of an MPEG audio file from its ID3 tag: an ID3v1 tag in
// the last 128 bytes, or the text frames of an ID3v2.2 / ID3v2.3 tag found by their
// identifiers in the first 256 bytes. Tag bytes are handed on unchanged, one character per byte
// (ISO 8859-1, the ID3 default encoding); ID3v1 fields keep their NUL and space padding.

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

namespace Globals {

// The ID3v1 fields of the last 128 bytes of a file. Fewer than 128 bytes, or bytes that do not
// start with "TAG", give NoTags() in all three.
Id3Texts ParseId3v1Tag(QByteArrayView last128);
// The ID3v2 text frames of the first bytes of a file (at most 256 are looked at). A block that
// does not start with "ID3" or "TAG" gives NoTags() in all three.
Id3Texts ParseId3v2Block(QByteArrayView firstBytes);
// The whole decision on a file held in memory: its first three bytes choose the ID3v2 reader,
// else the ID3v1 reader runs on its last 128 bytes. An empty file yields no texts: `read`, when
// given, tells whether a tag decision was made at all.
Id3Texts ParseId3Tags(QByteArrayView file, bool* read = nullptr);

// Reads the tag of the regular file at `path` into IDsong, IDartist and IDAlbum. The three are
// emptied first, so a file that is missing, empty or unreadable leaves them empty rather than
// showing the previous file's texts.
void GetIDtags(const QString& path);
// The ID3v2 reader on its own (GetIDtags uses it when the file starts with "ID3" or "TAG").
void GetID2Tags(const QString& path);

} // namespace Globals
