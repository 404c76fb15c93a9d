#pragma once

#include <QByteArray>

// An ID3v2.3 tag holding one title frame (TIT2, ISO-8859-1 text), to put in front of the
// frames of an MP3 file: sizes big-endian in the frame, synchsafe in the tag header.
QByteArray Id3v2TitleTag(const QByteArray& title);
