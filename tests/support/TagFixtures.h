#pragma once

#include <QByteArray>

// An ID3v2.3 tag holding one title frame (TIT2, ISO-8859-1 text), to put in front of the
// frames of an MP3 file: sizes big-endian in the frame, synchsafe in the tag header.
QByteArray Id3v2TitleTag(const QByteArray& title);

// zlib data of `prefix` followed by `runLength` bytes of `run`, deflated a piece at a time so
// that what it unpacks to is never held in memory (200 MB of one byte deflate to ~200 KB).
QByteArray ZlibRun(const QByteArray& prefix, char run, qint64 runLength);

// A compressed ID3v2 frame: in version 2.3 the flag 0x0080 and the unpacked size it claims
// (big-endian) before `zlib`; in 2.4 the flags 0x0009 (compressed, with a data length
// indicator) and the claimed size synchsafe. `frameFlags` are or-ed into the second flag byte.
QByteArray Id3v2CompressedFrame(int version, const char* id, quint32 claimedSize, const QByteArray& zlib,
    char frameFlags = 0);

// A tag of version 2.`version` around `body`, its header declaring the body's size.
QByteArray Id3v2Tag(int version, const QByteArray& body);
