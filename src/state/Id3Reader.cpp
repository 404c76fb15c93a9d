#include "state/Id3Reader.h"

#include "framework/BinaryStream.h"
#include "state/Globals.h"
#include "state/Id3v2Frames.h"
#include "state/Id3v2Header.h"
#include "state/InspectedFile.h"

#include <id3v2tag.h>
#include <tbytevectorstream.h>
#include <textidentificationframe.h>
#include <tfile.h>

#include <algorithm>
#include <optional>

namespace {

constexpr qsizetype kV1Size = 128;
constexpr qsizetype kV1FieldSize = 30;
// Tags are read whole up to this length; frames beyond it (after huge pictures) are not seen.
constexpr qint64 kMaxV2Read = 16 * 1024 * 1024;

bool StartsWithTagMagic(QByteArrayView bytes)
{
    return bytes.startsWith("ID3") || bytes.startsWith("TAG");
}

// An ID3v1 field: ISO 8859-1 up to the first NUL; ten leading spaces mean the field is blank.
QString V1Field(QByteArrayView tag, qsizetype offset)
{
    QByteArrayView field = tag.sliced(offset, kV1FieldSize);
    const qsizetype nul = field.indexOf('\0');
    if (nul >= 0)
        field = field.first(nul);
    if (field.startsWith("          "))
        return Id3Texts::NotAvailable();
    return QString::fromLatin1(field.data(), field.size());
}

// TagLib reads a tag through a file; this one is a stream of bytes in memory.
class MemoryFile : public TagLib::File {
public:
    explicit MemoryFile(TagLib::IOStream* stream)
        : TagLib::File(stream)
    {
    }
    TagLib::Tag* tag() const override { return nullptr; }
    TagLib::AudioProperties* audioProperties() const override { return nullptr; }
    bool save() override { return false; }
};

// The text of the first frame `id` (TagLib gives version 2.2 frames their 2.3 names), its
// strings joined by " / "; nothing when the tag has no such frame.
std::optional<QString> FrameText(const TagLib::ID3v2::Tag& tag, const char* id)
{
    const TagLib::ID3v2::FrameListMap& frames = tag.frameListMap();
    const auto found = frames.find(TagLib::ByteVector(id));
    if (found == frames.end() || found->second.isEmpty())
        return std::nullopt;
    const TagLib::ID3v2::Frame* frame = found->second.front();
    QStringList parts;
    if (const auto* text = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(frame)) {
        for (const TagLib::String& part : text->fieldList())
            parts.append(QString::fromStdString(part.to8Bit(true)));
    } else {
        parts.append(QString::fromStdString(frame->toString().to8Bit(true)));
    }
    return parts.join(QStringLiteral(" / "));
}

// TagLib 1.13 misreads extended headers: it takes the size of a version 2.3 one as counting
// itself (2.3 counts it without its own four bytes) and then misses every frame, and it counts
// a 2.4 one twice, missing the frames at the end of a full tag. Such a tag is handed over
// without its extended header (decoded first when a 2.3 tag is unsynchronised, so that the
// header's length is known).
QByteArray WithoutExtendedHeader(QByteArrayView tag, Id3v2Header header)
{
    const QByteArrayView body = tag.sliced(Id3v2Header::kSize).first(
        std::min<qint64>(header.bodySize, tag.size() - Id3v2Header::kSize));
    const bool decode = header.Unsynchronised() && header.majorVersion == 3;
    QByteArray decoded = decode ? Id3v2Unsync::Decoded(body) : body.toByteArray();
    if (decoded.size() < 4)
        return tag.toByteArray();
    qint64 extendedLength = header.majorVersion == 3 ? 4 : 0;
    const int bitsPerByte = header.majorVersion == 3 ? 8 : 7;
    for (int i = 0; i < 4; ++i)
        extendedLength += qint64(quint8(decoded[i]) & ((1 << bitsPerByte) - 1)) << (bitsPerByte * (3 - i));
    if (extendedLength > decoded.size())
        return tag.toByteArray();
    decoded.remove(0, extendedLength);
    header.flags &= decode ? ~0xC0 : ~0x40;
    header.bodySize = decoded.size();
    return header.Render() + decoded;
}

void Store(const Id3Texts& texts)
{
    Globals::IDsong = texts.song;
    Globals::IDartist = texts.artist;
    Globals::IDAlbum = texts.album;
}

Id3Texts AllNoTags()
{
    return { Id3Texts::NoTags(), Id3Texts::NoTags(), Id3Texts::NoTags() };
}

// The bytes of the file's start that the ID3v2 reader wants.
QByteArray ReadHead(BinaryStream& file)
{
    const QByteArray first = file.Read(Id3v2Header::kSize);
    const qint64 wanted = Globals::Id3v2ReadLength(first, file.Length());
    if (wanted <= first.size())
        return first;
    file.SetPosition(0);
    return file.Read(wanted);
}

} // namespace

QString Id3Texts::V2Marker()
{
    return QStringLiteral("\u2211\u2211");
}

QString Id3Texts::NoTags()
{
    return QStringLiteral("No ID3 tags available in this song!");
}

QString Id3Texts::NotAvailable()
{
    return QStringLiteral("<not available>");
}

namespace Globals {

qint64 Id3v2ReadLength(QByteArrayView head, qint64 fileLength)
{
    const std::optional<Id3v2Header> header = Id3v2Header::Parse(head);
    if (!header)
        return std::min<qint64>(3, fileLength);
    return std::min({ header->TagLength(), fileLength, kMaxV2Read });
}

Id3Texts ParseId3v1Tag(QByteArrayView last128)
{
    if (last128.size() < kV1Size)
        return AllNoTags();
    const QByteArrayView tag = last128.last(kV1Size);
    if (!tag.startsWith("TAG"))
        return AllNoTags();
    return { V1Field(tag, 3), V1Field(tag, 33), V1Field(tag, 63) };
}

Id3Texts ParseId3v2Block(QByteArrayView firstBytes)
{
    if (!StartsWithTagMagic(firstBytes))
        return AllNoTags();
    std::optional<QString> title;
    std::optional<QString> artist;
    std::optional<QString> album;
    if (firstBytes.startsWith("ID3")) {
        const std::optional<Id3v2Header> header = Id3v2Header::Parse(firstBytes);
        const QByteArray bytes = Id3v2Frames::Bounded(header && header->HasExtendedHeader() && header->majorVersion <= 4
                ? WithoutExtendedHeader(firstBytes, *header)
                : firstBytes.toByteArray());
        TagLib::ByteVectorStream stream(TagLib::ByteVector(bytes.constData(), static_cast<unsigned int>(bytes.size())));
        MemoryFile file(&stream);
        const TagLib::ID3v2::Tag tag(&file, 0);
        title = FrameText(tag, "TIT2");
        artist = FrameText(tag, "TPE1");
        album = FrameText(tag, "TALB");
    }
    const QString missing = Id3Texts::NotAvailable();
    return { Id3Texts::V2Marker() + title.value_or(missing), artist.value_or(missing), album.value_or(missing) };
}

Id3Texts ParseId3Tags(QByteArrayView head, QByteArrayView tail, bool* read)
{
    if (read)
        *read = !head.isEmpty();
    if (head.isEmpty())
        return {};
    if (StartsWithTagMagic(head))
        return ParseId3v2Block(head);
    return ParseId3v1Tag(tail);
}

Id3Texts ParseId3Tags(QByteArrayView file, bool* read)
{
    return ParseId3Tags(file, file.last(std::min(file.size(), kV1Size)), read);
}

void GetIDtags(const InspectedFile& file)
{
    Store(Id3Texts {});
    if (file.Length() <= 0)
        return;
    Store(ParseId3Tags(file.Head(), file.Tail()));
}

void GetIDtags(const QString& path)
{
    GetIDtags(*InspectedFile::Open(path));
}

void GetID2Tags(const QString& path)
{
    Store(Id3Texts {});
    const std::shared_ptr<BinaryStream> file = BinaryStream::Open(path);
    if (!file || file->Length() <= 0)
        return;
    Store(ParseId3v2Block(ReadHead(*file)));
}

} // namespace Globals
