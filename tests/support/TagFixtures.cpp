/*
 * Builds ID3v2 tags byte by byte, including compressed frames whose declared size is chosen by the
 * caller. Frames are made first and then wrapped by Id3v2Tag, which needs the finished body to
 * declare its size.
 */
#include "support/TagFixtures.h"

#include "state/Id3v2Header.h"

#include <zlib.h>

#include <algorithm>

QByteArray Id3v2TitleTag(const QByteArray& title)
{
    QByteArray frame = "TIT2";
    // The size counts the text encoding byte as well: "Song" gives 5. Two zero flag bytes follow,
    // then encoding 0.
    frame += BigEndianBytes(quint32(title.size() + 1));
    frame += QByteArray(2, '\0');
    frame += '\0';
    frame += title;
    return Id3v2Tag(3, frame);
}

QByteArray ZlibRun(const QByteArray& prefix, char run, qint64 runLength)
{
    z_stream stream {};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    QByteArray out;
    QByteArray chunk(256 * 1024, '\0');
    const QByteArray runChunk(1024 * 1024, run);
    const auto feed = [&](const char* data, qint64 size, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        stream.avail_in = uInt(size);
        // A completely filled chunk means that deflate may hold more output, so it is called again
        // before new input is supplied.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
            stream.avail_out = uInt(chunk.size());
            deflate(&stream, flush);
            out.append(chunk.constData(), chunk.size() - qsizetype(stream.avail_out));
        } while (stream.avail_out == 0 || (flush == Z_FINISH && stream.avail_in > 0));
    };
    feed(prefix.constData(), prefix.size(), Z_NO_FLUSH);
    // The last piece is cut to what is left: 2.5 MiB is fed as 1, 1 and 0.5 MiB.
    for (qint64 left = runLength; left > 0; left -= runChunk.size())
        feed(runChunk.constData(), std::min<qint64>(left, runChunk.size()), Z_NO_FLUSH);
    // Only this call ends the stream, writing the pending output and the checksum.
    feed(nullptr, 0, Z_FINISH);
    deflateEnd(&stream);
    return out;
}

QByteArray Id3v2CompressedFrame(int version, const char* id, quint32 claimedSize, const QByteArray& zlib,
    char frameFlags)
{
    // The claimed size is written as given, never compared with the data. Its four bytes count
    // towards the frame size: 100 bytes of zlib data make 104.
    const QByteArray data = (version == 3 ? BigEndianBytes(claimedSize) : SyncSafeBytes(claimedSize)) + zlib;
    QByteArray frame(id, 4);
    frame += version == 3 ? BigEndianBytes(quint32(data.size())) : SyncSafeBytes(quint32(data.size()));
    frame += '\0';
    frame += char((version == 3 ? 0x80 : 0x09) | frameFlags);
    return frame + data;
}

QByteArray Id3v2Tag(int version, const QByteArray& body)
{
    return QByteArray("ID3") + char(version) + char(0) + char(0) + SyncSafeBytes(quint32(body.size())) + body;
}
