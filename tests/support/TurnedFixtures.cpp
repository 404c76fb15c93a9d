/*
 * Makes pictures and clips that carry a turn as metadata, and reads back how they were shown.
 * Clips come from the ffmpeg tool, and CopyWithDisplayMatrix remuxes one through libavformat to
 * attach a chosen matrix without encoding again; photos are written by Qt and get an EXIF segment
 * spliced into their bytes. CornersOf and CornersClose reduce a picture to four sampled colours,
 * enough to tell turns and mirrorings apart.
 */
#include "support/TurnedFixtures.h"

#include "support/FfmpegTool.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

#include <cstdlib>
#include <cstring>
#include <memory>

namespace TurnedFixtures {

namespace {

struct InputClose { void operator()(AVFormatContext* p) const { avformat_close_input(&p); } };
struct OutputFree {
    void operator()(AVFormatContext* p) const
    {
        // Still null when a step fails before avio_open; the context is freed all the same.
        if (p->pb)
            avio_closep(&p->pb);
        avformat_free_context(p);
    }
};
struct PacketFree { void operator()(AVPacket* p) const { av_packet_free(&p); } };

// The largest difference in one channel decides: at tolerance 40, (255, 0, 0) and (230, 20, 10)
// are close. Alpha is ignored.
bool Close(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// An EXIF segment (APP1) with a big-endian TIFF header and one entry in its first directory:
// the orientation tag 0x0112, one SHORT.
QByteArray ExifOrientationSegment(int orientation)
{
    // A SHORT fills the first two of the four value bytes, high byte first, so the orientation
    // sits in the second.
    const unsigned char tiff[] = {
        'M', 'M', 0x00, 0x2a, 0x00, 0x00, 0x00, 0x08, // header, first directory at 8
        0x00, 0x01,                                   // one entry
        0x01, 0x12, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, // orientation, SHORT, count 1
        0x00, static_cast<unsigned char>(orientation), 0x00, 0x00, // the value, padded
        0x00, 0x00, 0x00, 0x00,                       // no next directory
    };
    // The explicit length keeps both zero bytes that end the identifier; a plain C string would
    // stop at the first.
    QByteArray payload("Exif\0\0", 6);
    payload.append(reinterpret_cast<const char*>(tiff), sizeof tiff);
    // The length counts its own two bytes but not the marker: 6 + 26 + 2 = 34, stored as 00 22.
    const int length = int(payload.size()) + 2;
    QByteArray segment;
    segment.append(char(0xff)).append(char(0xe1)).append(char(length >> 8)).append(char(length & 0xff));
    return segment + payload;
}

} // namespace

QImage QuadrantImage(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    // Halves are rounded down and the right and lower quadrants take the rest, so that odd sizes
    // are covered too: a width of 5 splits into 2 and 3. This matters because a new QImage starts
    // with undefined pixels.
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    QPainter painter(&image);
    painter.fillRect(0, 0, w, h, Qt::red);
    painter.fillRect(w, 0, size.width() - w, h, Qt::green);
    painter.fillRect(0, h, w, size.height() - h, Qt::blue);
    painter.fillRect(w, h, size.width() - w, size.height() - h, Qt::white);
    return image;
}

Corners CornersOf(const QImage& image)
{
    // Gives four invalid colours, whose channels read as 0, so CornersClose compares them like
    // black.
    if (image.isNull())
        return {};
    // A tenth in from each edge: clear of the codec's blur along the quadrants' borders.
    const int left = image.width() / 10;
    // Mirrors the left point: a width of 320 samples at x = 32 and x = 287.
    const int right = image.width() - 1 - left;
    const int top = image.height() / 10;
    const int bottom = image.height() - 1 - top;
    return { image.pixelColor(left, top), image.pixelColor(right, top), image.pixelColor(left, bottom),
        image.pixelColor(right, bottom) };
}

bool CornersClose(const Corners& a, const Corners& b, int tolerance)
{
    return Close(a.topLeft, b.topLeft, tolerance) && Close(a.topRight, b.topRight, tolerance)
        && Close(a.bottomLeft, b.bottomLeft, tolerance) && Close(a.bottomRight, b.bottomRight, tolerance);
}

bool WriteQuadrantClip(const QString& path, const QSize& size, int rotateTag)
{
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    // One source per colour, filled in the order colour, width, height, label. The graph below
    // stacks a and b over c and d, the layout of QuadrantImage, but from equal halves: a width of
    // 321 makes a clip 320 wide.
    const QString quadrant = QStringLiteral("color=c=%1:s=%2x%3:r=25:d=1[%4];");
    const QString graph = quadrant.arg("red").arg(w).arg(h).arg("a") + quadrant.arg("green").arg(w).arg(h).arg("b")
        + quadrant.arg("blue").arg(w).arg(h).arg("c") + quadrant.arg("white").arg(w).arg(h).arg("d")
        + QStringLiteral("[a][b]hstack[top];[c][d]hstack[bottom];[top][bottom]vstack");
    // The tool cannot read and write the same path, so with a tag the first pass goes to a side
    // file.
    const QString plain = rotateTag == 0 ? path : path + QStringLiteral(".plain.mp4");
    if (!RunFfmpeg({ "-f", "lavfi", "-i", graph, "-c:v", "libx264", "-pix_fmt", "yuv420p", plain }, 120000))
        return false;
    if (rotateTag == 0)
        return true;
    const bool copied = RunFfmpeg({ "-i", plain, "-c", "copy", "-metadata:s:v:0",
        QStringLiteral("rotate=%1").arg(rotateTag), path });
    // Removed whether or not the copy worked.
    QFile::remove(plain);
    return copied;
}

bool CopyWithDisplayMatrix(const QString& source, const QString& path, const int32_t matrix[9])
{
    AVFormatContext* in = nullptr;
    if (avformat_open_input(&in, QFile::encodeName(source).constData(), nullptr, nullptr) < 0)
        return false;
    std::unique_ptr<AVFormatContext, InputClose> input(in);
    if (avformat_find_stream_info(in, nullptr) < 0)
        return false;
    AVFormatContext* out = nullptr;
    if (avformat_alloc_output_context2(&out, nullptr, "mp4", QFile::encodeName(path).constData()) < 0)
        return false;
    std::unique_ptr<AVFormatContext, OutputFree> output(out);
    for (unsigned i = 0; i < in->nb_streams; ++i) {
        AVStream* stream = avformat_new_stream(out, nullptr);
        if (!stream || avcodec_parameters_copy(stream->codecpar, in->streams[i]->codecpar) < 0)
            return false;
        // The source container's codec tag may not be valid in MP4; 0 lets the muxer choose its
        // own.
        stream->codecpar->codec_tag = 0;
        stream->time_base = in->streams[i]->time_base;
        if (in->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            // The stream takes over this buffer and later frees it with FFmpeg's allocator, so it
            // has to come from av_malloc. Ownership passes only on success, hence the av_free
            // below.
            auto* data = static_cast<uint8_t*>(av_malloc(9 * sizeof(int32_t)));
            if (!data)
                return false;
            std::memcpy(data, matrix, 9 * sizeof(int32_t));
            if (av_stream_add_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, data, 9 * sizeof(int32_t)) < 0) {
                av_free(data);
                return false;
            }
        }
    }
    // The matrix has to be on the stream by now, because the muxer writes it as part of the
    // track's description.
    if (avio_open(&out->pb, QFile::encodeName(path).constData(), AVIO_FLAG_WRITE) < 0
        || avformat_write_header(out, nullptr) < 0)
        return false;
    std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    while (packet && av_read_frame(in, packet.get()) >= 0) {
        AVStream* from = in->streams[packet->stream_index];
        // Output streams were made in input order, so the packet's index fits both files; only the
        // time base may differ, as the muxer can pick its own in avformat_write_header.
        av_packet_rescale_ts(packet.get(), from->time_base, out->streams[packet->stream_index]->time_base);
        // The byte position belonged to the source file; -1 marks it as unknown.
        packet->pos = -1;
        if (av_interleaved_write_frame(out, packet.get()) < 0)
            return false;
    }
    return packet && av_write_trailer(out) >= 0;
}

QImage ToolFrame(const QString& clip)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("frame.png"));
    if (!dir.isValid() || !RunFfmpeg({ "-i", clip, "-frames:v", "1", png }))
        return {};
    // Loads the pixels into memory before the temporary folder is deleted together with the PNG.
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

bool WriteOrientedJpeg(const QString& path, const QImage& image, int orientation)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(95);
    if (!writer.write(image))
        return false;
    QByteArray bytes = buffer.data();
    // The splice below relies on the start marker FF D8 filling the first two bytes.
    if (bytes.size() < 2 || uchar(bytes[0]) != 0xff || uchar(bytes[1]) != 0xd8)
        return false;
    // After the JFIF segment Qt writes first, where a JFIF reader looks for it.
    int at = 2;
    // Skips the start marker, the segment's own marker and its length, which counts its two length
    // bytes: a length of 16 puts the EXIF segment at 4 + 16 = 20. Without a JFIF segment it goes
    // right after the start marker.
    if (bytes.size() > 6 && uchar(bytes[2]) == 0xff && uchar(bytes[3]) == 0xe0)
        at = 4 + (uchar(bytes[4]) << 8 | uchar(bytes[5]));
    bytes.insert(at, ExifOrientationSegment(orientation));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace TurnedFixtures
