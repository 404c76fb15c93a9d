/*
 * Makes MP3 files with ffmpeg on first request, keeps them in one temporary folder and hands out
 * their paths, and also takes such files apart for comparison. Path looks a kind up in the table,
 * lets Make build the ffmpeg command and remembers the result; CopyTo builds on Path to give a
 * test its own copy to change. The byte-level functions at the end work on any file's contents and
 * do not need the table. Failures come back as empty strings, so callers check the path before
 * use.
 */
#include "support/Mp3Fixtures.h"

#include "state/Id3v2Header.h"
#include "support/FfmpegTool.h"
#include "support/TempFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <map>

namespace {

// Created on first use and deleted with its files when the program ends, so the paths handed out
// hold for the whole run.
QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

QStringList Metadata(const Mp3Fixture& f)
{
    return { "-metadata", "title=" + f.title, "-metadata", "artist=" + f.artist, "-metadata",
        "album=" + f.album, "-metadata", "date=2021", "-metadata", "track=3/12", "-metadata", "genre=Rock" };
}

// An ID3v2.3 file given an extended header (size 6, no flags, the padding size) and 1000
// bytes of padding more.
bool AddExtendedHeader(const QString& path)
{
    const QByteArray bytes = ReadBytes(path);
    const std::optional<Id3v2Header> header = Id3v2Header::Parse(bytes);
    if (!header || header->majorVersion != 3)
        return false;
    // From here on the file is audio, which is copied unchanged.
    const qint64 end = header->TagLength();
    qint64 framesEnd = Id3v2Header::kSize;   // version 2.3 frame sizes: four plain bytes
    // A frame has a 10-byte header, its size in bytes 4 to 7. A zero byte where a frame name
    // should begin marks the start of the padding.
    while (framesEnd + 10 <= end && bytes[framesEnd] != '\0') {
        qint64 size = 0;
        for (int i = 4; i < 8; ++i)
            size = (size << 8) | quint8(bytes[framesEnd + i]);
        framesEnd += 10 + size;
    }
    const qint64 padding = 1000;
    // The size of 6 does not count its own four bytes: two flag bytes and the four of the padding
    // size follow. With 1000 appended as 00 00 03 E8 the block is 10 bytes long.
    QByteArray extended = QByteArray::fromHex("000000060000");
    for (int shift = 24; shift >= 0; shift -= 8)
        extended.append(char((padding >> shift) & 0xFF));
    Id3v2Header changed = *header;
    // Bit 0x40 announces the extended header; without it a reader would take those bytes for the
    // first frame.
    changed.flags |= 0x40;
    const QByteArray frames = bytes.mid(Id3v2Header::kSize, framesEnd - Id3v2Header::kSize);
    // The body size leaves out the 10-byte tag header: with 200 bytes of frames it is 10 + 200 +
    // 1000 = 1210. The old padding is not copied; the new one takes its place.
    changed.bodySize = extended.size() + frames.size() + padding;
    return WriteBytes(path, changed.Render() + extended + frames + QByteArray(padding, '\0') + bytes.mid(end));
}

bool Make(const Mp3Fixture& f, const QString& path)
{
    QStringList args { "-f", "lavfi", "-i", "sine=frequency=440:duration=3:sample_rate=44100" };
    QStringList audio { "-c:a", "libmp3lame", "-b:a", "128k", "-ac", "2" };
    QStringList tags = Metadata(f) + QStringList { "-id3v2_version", "3" };
    switch (f.kind) {
    case Mp3Kind::Cover:
        // A picture of noise: a JPEG of about 160 KB, full of 0xFF bytes.
        args += { "-f", "lavfi", "-i", "nullsrc=s=480x480:d=0.04,geq=lum='random(1)*255':cb=128:cr=128" };
        // With two inputs the streams are mapped by hand: sound from the first, one picture frame
        // from the second, marked as an attached picture.
        args += { "-map", "0:a", "-map", "1:v", "-frames:v", "1", "-c:v", "mjpeg", "-q:v", "2", "-disposition:v:0",
            "attached_pic", "-metadata:s:v", "title=Album cover", "-metadata:s:v", "comment=Cover (front)" };
        break;
    case Mp3Kind::Utf8V24:
        tags = Metadata(f);   // ffmpeg's default: version 2.4, UTF-8
        break;
    // Tone for 0.05 s, silence up to 1 s, then noise to the end at 3 s. The commas are escaped
    // because a bare one would separate filters.
    case Mp3Kind::Vbr:
        // A tone that breaks off: the frames of the quiet part need fewer bits.
        args = QStringList { "-f", "lavfi", "-i",
            "aevalsrc=0.5*sin(440*2*PI*t)*lt(t\\,0.05)+0.4*random(0)*gte(t\\,1):d=3:s=44100" };
        audio = QStringList { "-c:a", "libmp3lame", "-q:a", "2", "-ac", "2" };
        tags = Metadata(f);
        break;
    case Mp3Kind::WithV1:
        tags += { "-write_id3v1", "1" };
        break;
    case Mp3Kind::Untagged:
        // Drops the metadata and turns off both the ID3v2 tag and the info frame, so the file
        // begins with sound.
        tags = QStringList { "-map_metadata", "-1", "-id3v2_version", "0", "-write_xing", "0" };
        break;
    case Mp3Kind::Utf16:
    case Mp3Kind::Extended:
        break;
    }
    if (!RunFfmpeg(args + audio + tags + QStringList { path }))
        return false;
    // Only the extended kind needs the second step, which rewrites ffmpeg's file in place.
    return f.kind != Mp3Kind::Extended || AddExtendedHeader(path);
}

} // namespace

const std::vector<Mp3Fixture>& Mp3Fixtures::All()
{
    static const std::vector<Mp3Fixture> all {
        { Mp3Kind::Cover, "cover.mp3", "Orig Title", "Orig Artist", "Orig Album", -128, false },
        { Mp3Kind::Utf16, "utf16.mp3", QStringLiteral("Gr\u00fc\u00dfe aus K\u00f6ln \u2014 \u6771\u4eac"),
            QStringLiteral("\u041c\u0430\u0440\u0438\u044f"), QStringLiteral("Caf\u00e9 Noir"), -128, false },
        { Mp3Kind::Utf8V24, "utf8.mp3", QStringLiteral("Nuit \u00e9toil\u00e9e \u2605"), QStringLiteral("Zo\u00eb"),
            QStringLiteral("\u00c7a ira"), -128, false },
        { Mp3Kind::Vbr, "vbr.mp3", "Variable", "Encoder", "Rates", 0, false },
        { Mp3Kind::WithV1, "both.mp3", "Both Tags", "Two Kinds", "One File", -128, true },
        { Mp3Kind::Untagged, "untagged.mp3", {}, {}, {}, -128, false },
        { Mp3Kind::Extended, "extended.mp3", "Padded", "Extended", "Header", -128, false },
    };
    return all;
}

const Mp3Fixture& Mp3Fixtures::Of(Mp3Kind kind)
{
    for (const Mp3Fixture& f : All()) {
        if (f.kind == kind)
            return f;
    }
    // Each kind has its row in the table, so this line only gives the function a value to return.
    return All().front();
}

QString Mp3Fixtures::Path(Mp3Kind kind)
{
    static std::map<Mp3Kind, QString> made;
    const auto found = made.find(kind);
    if (found != made.end())
        return found->second;
    const Mp3Fixture& f = Of(kind);
    const QString path = Folder().path() + QLatin1Char('/') + QString::fromLatin1(f.name);
    const QString result = Make(f, path) ? path : QString();
    // A failure is remembered too, as an empty path, so ffmpeg is not run again for that kind.
    made[kind] = result;
    return result;
}

QString Mp3Fixtures::CopyTo(Mp3Kind kind, const QString& folder)
{
    const QString source = Path(kind);
    const QString target = folder + QLatin1Char('/') + QString::fromLatin1(Of(kind).name);
    if (source.isEmpty() || !WriteBytes(target, ReadBytes(source)))
        return QString();
    return target;
}

QString Mp3Fixtures::ClaimingFrames(const QString& mp3, const QString& target, quint32 frames)
{
    QByteArray bytes = ReadBytes(mp3);
    // LAME names the info frame "Xing" in VBR files and "Info" in files of constant bit rate.
    qsizetype at = bytes.indexOf("Xing");
    if (at < 0)
        at = bytes.indexOf("Info");
    // The tag, four bytes of flags (bit 0: a frame count follows), the count big-endian.
    if (at < 0 || at + 12 > bytes.size() || !(bytes.at(at + 7) & 1))
        return {};
    // Highest byte first: 1000 frames are written as 00 00 03 E8.
    for (int i = 0; i < 4; ++i)
        bytes[at + 8 + i] = char(frames >> (24 - 8 * i));
    return WriteBytes(target, bytes) ? target : QString();
}

QString Mp3Fixtures::VaryingMinute(bool infoFrame)
{
    static std::map<bool, QString> made;
    const auto found = made.find(infoFrame);
    if (found != made.end())
        return found->second;
    const QString path = Folder().path() + (infoFrame ? QStringLiteral("/minute.mp3") : QStringLiteral("/minute-bare.mp3"));
    // After the tone the noise factor swings between 0.1 and 0.5 and returns every 9 s. The quotes
    // around the expression protect its commas.
    const bool ok = RunFfmpeg({ "-f", "lavfi", "-i",
        "aevalsrc='if(lt(t,5),0.3*sin(440*2*PI*t),(0.1+0.4*abs(sin(t*PI/9)))*(random(0)-0.5))':d=60:s=44100",
        "-ac", "2", "-c:a", "libmp3lame", "-q:a", "4", "-write_xing", infoFrame ? "1" : "0", path });
    made[infoFrame] = ok ? path : QString();
    return made[infoFrame];
}

QByteArray Mp3Fixtures::Audio(const QByteArray& file, bool hasV1)
{
    const qint64 start = Globals::Id3v2TagLength(file, file.size());
    // For a file of 5000 bytes with a tag of 1000 and an ID3v1 block of 128, this gives 3872 bytes
    // from position 1000.
    return file.mid(start, file.size() - start - (hasV1 ? 128 : 0));
}

std::vector<QByteArray> Mp3Fixtures::TagFrames(const QByteArray& file)
{
    std::vector<QByteArray> frames;
    const std::optional<Id3v2Header> header = Id3v2Header::Parse(file);
    if (!header)
        return frames;
    // Limited to the file's size, so a tag that claims more than is there does not lead the loop
    // past the end.
    const qint64 end = std::min<qint64>(file.size(), Id3v2Header::kSize + header->bodySize);
    qint64 position = Id3v2Header::kSize;
    // Skips the size field and what it counts: with a size of 6 the frames start at 10 + 4 + 6 =
    // 20.
    if (header->HasExtendedHeader())
        position += 4 + quint8(file[position + 3]);
    while (position + 10 <= end && file[position] != '\0') {
        qint64 size = 0;
        // Version 2.4 stores 7 bits in each size byte, 2.3 all 8: the bytes 00 00 02 01 mean 257
        // in the first and 513 in the second.
        for (int i = 4; i < 8; ++i)
            size = (size << (header->majorVersion == 4 ? 7 : 8)) | quint8(file[position + i]);
        frames.push_back(file.mid(position, 10 + size));
        position += 10 + size;
    }
    return frames;
}
