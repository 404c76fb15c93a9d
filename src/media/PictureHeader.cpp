/*
 * Fills in the missing width and height of a picture stream from the image's own header. The path
 * overload opens the file and hands it to the device overload, which has Qt read the size and
 * writes it into the codec parameters. Both ask IsPictureContainer first, so other containers
 * cause no file access.
 */
#include "media/PictureHeader.h"

#include <QImageReader>
#include <QFile>
#include <QIODevice>

extern "C" {
#include <libavformat/avformat.h>
}

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PictureHeader {

bool IsPictureContainer(const AVFormatContext* format)
{
    if (!format || !format->iformat || !format->iformat->name)
        return false;
    const char* name = format->iformat->name;
    const size_t length = std::strlen(name);
    // For "png_pipe", 8 characters long, the comparison starts at index 3. The length test keeps
    // that start inside the name.
    return std::strcmp(name, "image2") == 0
        || (length > 5 && std::strcmp(name + length - 5, "_pipe") == 0);
}

bool LearnSize(AVFormatContext* format, QIODevice& device)
{
    if (!IsPictureContainer(format) || format->nb_streams != 1)
        return false;
    AVCodecParameters* codec = format->streams[0]->codecpar;
    if (codec->codec_type != AVMEDIA_TYPE_VIDEO || codec->codec_id == AV_CODEC_ID_NONE)
        return false;
    if (codec->width > 0 && codec->height > 0)
        return true;
    // The device may have been read already, and the image reader starts at its current position.
    if (!device.seek(0))
        return false;
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.canRead() ? reader.size() : QSize();
    if (!size.isValid() || size.isEmpty())
        return false;
    // Written only once both sides are known to be positive, so a failure changes nothing.
    codec->width = size.width();
    codec->height = size.height();
    return true;
}

bool LearnSize(AVFormatContext* format, const QString& path)
{
    if (!IsPictureContainer(format))
        return false;
    // O_NONBLOCK: a FIFO put in the file's place must not wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    // Checks the opened descriptor, not the path, so the answer holds for the very file that is
    // read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    QFile file;
    // After a successful open the QFile owns the descriptor and closes it on return.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return LearnSize(format, file);
}

} // namespace PictureHeader
