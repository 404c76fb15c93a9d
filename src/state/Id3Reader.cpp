#include "state/Id3Reader.h"

#include "state/Globals.h"
#include "framework/BinaryStream.h"

#include <algorithm>
#include <optional>

namespace {

constexpr qsizetype kV1Size = 128;
constexpr qsizetype kV1FieldSize = 30;
constexpr qsizetype kV2BlockSize = 256;

QString Latin1(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes.data(), bytes.size());
}

bool StartsWithTagMagic(QByteArrayView bytes)
{
    return bytes.startsWith("ID3") || bytes.startsWith("TAG");
}

// An ID3v1 field: its 30 bytes exactly; ten leading spaces mean the field is blank.
QString V1Field(QByteArrayView tag, qsizetype offset)
{
    const QByteArrayView field = tag.sliced(offset, kV1FieldSize);
    if (field.startsWith("          "))
        return Id3Texts::NotAvailable();
    return Latin1(field);
}

// The text of the frame whose identifier starts at `idPos`. The frame sizes are not read: the
// text runs from after the frame header to just before the next frame's identifier, found as
// the identifier length before the first NUL (the next frame's size field begins with one).
// For an ID3v2.3 title followed by padding (seven NULs) the text ends at the padding. Nothing
// outside the block is read; a text whose end would lie before its start is empty.
QString FrameText(QByteArrayView block, qsizetype idPos, qsizetype idLength, bool paddingEndsText)
{
    const qsizetype headerLength = idLength == 3 ? 7 : 11;
    const qsizetype start = idPos + headerLength;
    if (start >= block.size())
        return QString();
    const qsizetype nul = block.indexOf('\0', start);
    qsizetype end = block.size();
    if (nul >= 0) {
        end = nul - idLength;
        if (paddingEndsText && nul + 7 <= block.size()) {
            const QByteArrayView padding = block.sliced(nul, 7);
            if (padding == QByteArrayView("\0\0\0\0\0\0\0", 7))
                end = nul;
        }
    }
    if (end <= start)
        return QString();
    return Latin1(block.sliced(start, end - start));
}

bool ContainsFrame(QByteArrayView block, const char* id, qsizetype idLength)
{
    QByteArray withNul(id, idLength);
    withNul.append('\0');
    return block.indexOf(withNul) >= 0;
}

// One field of an ID3v2 block: the ID3v2.2 frame when present, else the ID3v2.3 frame, else
// nothing. `v3Locator` is the text searched for to place the ID3v2.3 frame (the title uses
// "TIT", so the first frame whose identifier begins so is the one read).
std::optional<QString> V2Field(QByteArrayView block, const char* v2Id, const char* v3Id, const char* v3Locator,
    bool isTitle)
{
    if (ContainsFrame(block, v2Id, 3))
        return FrameText(block, block.indexOf(QByteArrayView(v2Id, 3)), 3, false);
    if (ContainsFrame(block, v3Id, 4))
        return FrameText(block, block.indexOf(QByteArrayView(v3Locator)), 4, isTitle);
    return std::nullopt;
}

void Store(const Id3Texts& texts)
{
    Globals::IDsong = texts.song;
    Globals::IDartist = texts.artist;
    Globals::IDAlbum = texts.album;
}

void ClearTagTexts()
{
    Store(Id3Texts {});
}

Id3Texts AllNoTags()
{
    return { Id3Texts::NoTags(), Id3Texts::NoTags(), Id3Texts::NoTags() };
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
    const QByteArrayView block = firstBytes.first(std::min(firstBytes.size(), kV2BlockSize));
    if (!StartsWithTagMagic(block))
        return AllNoTags();
    Id3Texts texts;
    texts.song = Id3Texts::V2Marker()
        + V2Field(block, "TT2", "TIT2", "TIT", true).value_or(Id3Texts::NotAvailable());
    texts.artist = V2Field(block, "TP1", "TPE1", "TPE1", false).value_or(Id3Texts::NotAvailable());
    texts.album = V2Field(block, "TAL", "TALB", "TALB", false).value_or(Id3Texts::NotAvailable());
    return texts;
}

Id3Texts ParseId3Tags(QByteArrayView file, bool* read)
{
    if (read)
        *read = !file.isEmpty();
    if (file.isEmpty())
        return {};
    if (StartsWithTagMagic(file))
        return ParseId3v2Block(file);
    return ParseId3v1Tag(file.size() >= kV1Size ? file.last(kV1Size) : file);
}

void GetIDtags(const QString& path)
{
    ClearTagTexts();
    const std::shared_ptr<BinaryStream> file = BinaryStream::Open(path);
    if (!file || file->Length() <= 0)
        return;
    const QByteArray head = file->Read(3);
    if (StartsWithTagMagic(head)) {
        GetID2Tags(path);
        return;
    }
    const qint64 length = file->Length();
    if (length < kV1Size) {
        Store(AllNoTags());
        return;
    }
    file->SetPosition(length - kV1Size);
    Store(ParseId3v1Tag(file->Read(kV1Size)));
}

void GetID2Tags(const QString& path)
{
    ClearTagTexts();
    const std::shared_ptr<BinaryStream> file = BinaryStream::Open(path);
    if (!file || file->Length() <= 0)
        return;
    Store(ParseId3v2Block(file->Read(kV2BlockSize)));
}

} // namespace Globals
