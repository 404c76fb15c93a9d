#pragma once

class QIODevice;
class QString;
struct AVFormatContext;

// libavformat learns the size of a single picture (PNG, JPEG, BMP, ...) only by decoding it
// whole, which for a picture at the size limit takes seconds and hundreds of MB. Its header
// tells the size: Qt's image readers read only the header for it.
namespace PictureHeader {

// Whether the container is one picture read by libavformat's image readers.
bool IsPictureContainer(const AVFormatContext* format);

// For a picture container whose one stream has no size yet: the size its header gives, read
// from `device` (the file's bytes, from its start), written into the stream's parameters.
// True when the stream's size is known now; false leaves the stream as it was.
bool LearnSize(AVFormatContext* format, QIODevice& device);
// The same, reading the regular file at `path` (anything else is not opened).
bool LearnSize(AVFormatContext* format, const QString& path);

} // namespace PictureHeader
