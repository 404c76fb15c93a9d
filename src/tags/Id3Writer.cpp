#include "tags/Id3Writer.h"

#include "framework/AtomicFile.h"
#include "framework/BinaryStream.h"

#include <QList>

#include <algorithm>
#include <memory>

namespace {

constexpr qint64 kV1Size = 128;
constexpr qint64 kV1FieldSize = 30;
constexpr qint64 kV2HeaderSize = 10;
constexpr qint64 kV2NewBodySize = 256;
constexpr qint64 kCopyChunk = 1024 * 1024;

// A text field of the ID3v1 block: the first 30 bytes, zero bytes after a shorter text.
QByteArray V1Field(const QString& text)
{
    QByteArray field = Id3Writer::TextBytes(text).left(kV1FieldSize);
    field.append(QByteArray(kV1FieldSize - field.size(), '\0'));
    return field;
}

QByteArray Frame(const char* id, const QByteArray& text)
{
    const qint64 size = text.size() + 1;   // the encoding byte and the text
    QByteArray frame(id, 3);
    frame.append(char((size >> 16) & 0xFF));
    frame.append(char((size >> 8) & 0xFF));
    frame.append(char(size & 0xFF));
    frame.append('\0');                    // ISO 8859-1
    frame.append(text);
    return frame;
}

std::shared_ptr<BinaryStream> OpenForWriting(const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    return BinaryStream::Open(path, true);
}

// Appends on an open stream; on a failed write the file is cut back to its old length.
Id3Writer::Outcome AppendBlock(BinaryStream& file, const QByteArray& block)
{
    const qint64 length = file.Length();
    file.SetPosition(length);
    if (file.Write(block) && file.Flush())
        return Id3Writer::Outcome::Written;
    file.SetLength(length);
    file.Flush();
    return Id3Writer::Outcome::NotWritten;
}

// Writes `bytes` at `position` over bytes of the same count, which are read first so that a
// failed write can put them back.
Id3Writer::Outcome OverwriteAt(BinaryStream& file, qint64 position, const QByteArray& bytes)
{
    const qint64 length = file.Length();
    file.SetPosition(position);
    const QByteArray old = file.Read(bytes.size());
    file.SetPosition(position);
    if (file.Write(bytes) && file.Flush())
        return Id3Writer::Outcome::Written;
    file.SetPosition(position);
    file.Write(old);
    file.SetLength(length);
    file.Flush();
    return Id3Writer::Outcome::NotWritten;
}

// The whole file anew: `head`, then the old file's bytes from `from` on.
Id3Writer::Outcome Rewrite(const QString& path, BinaryStream& old, const QByteArray& head, qint64 from)
{
    AtomicFile file(path);
    if (!file.Open() || !file.Write(head))
        return Id3Writer::Outcome::NotWritten;
    const qint64 length = old.Length();
    for (qint64 position = from; position < length; position += kCopyChunk) {
        old.SetPosition(position);
        const qint64 count = std::min(kCopyChunk, length - position);
        const QByteArray chunk = old.Read(count);
        if (chunk.size() != count || !file.Write(chunk))
            return Id3Writer::Outcome::NotWritten;
    }
    return file.Commit() ? Id3Writer::Outcome::Written : Id3Writer::Outcome::NotWritten;
}

} // namespace

namespace Id3Writer {

QByteArray V1Comment()
{
    return QByteArrayLiteral("ORVEL 1.8 / ID3-tag Editor 1.5");
}

QByteArray V22Software()
{
    return QByteArrayLiteral("ORVEL Zerezezoro Player 1.8/ID3-tag Editor 1.5");
}

QByteArray TextBytes(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const char32_t c : text.toUcs4())
        bytes.append(c <= 0xFF ? char(c) : '?');
    return bytes;
}

QByteArray V1Block(const Texts& texts)
{
    QByteArray block("TAG");
    block.append(V1Field(texts.title));
    block.append(V1Field(texts.artist));
    block.append(V1Field(texts.album));
    block.append(QByteArray(4, '\0'));   // year
    block.append(V1Comment());
    block.append(char(12));               // genre: Other
    return block;
}

QByteArray V22Frames(const Texts& texts)
{
    QByteArray frames;
    frames.append(Frame("TT2", TextBytes(texts.title)));
    frames.append(Frame("TP1", TextBytes(texts.artist)));
    frames.append(Frame("TAL", TextBytes(texts.album)));
    frames.append(Frame("TYE", QByteArrayLiteral(" n/a")));
    frames.append(Frame("TCO", QByteArrayLiteral("(12)")));
    frames.append(Frame("TSS", V22Software()));
    return frames;
}

QByteArray SyncSafe(quint32 value)
{
    QByteArray bytes(4, '\0');
    bytes[0] = char((value >> 21) & 0x7F);
    bytes[1] = char((value >> 14) & 0x7F);
    bytes[2] = char((value >> 7) & 0x7F);
    bytes[3] = char(value & 0x7F);
    return bytes;
}

QByteArray V22Tag(const Texts& texts, qint64 bodySize)
{
    const QByteArray frames = V22Frames(texts);
    bodySize = std::max<qint64>(bodySize, frames.size());
    QByteArray tag("ID3\x02\x00\x00", 6);
    tag.append(SyncSafe(quint32(bodySize)));
    tag.append(frames);
    tag.append(QByteArray(bodySize - frames.size(), '\0'));
    return tag;
}

QByteArray V22NewTag(const Texts& texts)
{
    return V22Tag(texts, std::max<qint64>(kV2NewBodySize, V22Frames(texts).size()));
}

qint64 OldV2Length(QByteArrayView firstTen)
{
    if (firstTen.size() < kV2HeaderSize || !firstTen.startsWith("ID3"))
        return 0;
    qint64 size = 0;
    for (int i = 6; i < 10; ++i)
        size = (size << 7) | (quint8(firstTen[i]) & 0x7F);
    qint64 length = kV2HeaderSize + size;
    const bool footer = quint8(firstTen[3]) == 4 && (quint8(firstTen[5]) & 0x10);
    if (footer)
        length += kV2HeaderSize;
    return length;
}

Outcome AppendV1(const QString& path, const Texts& texts)
{
    const auto file = OpenForWriting(path);
    if (!file)
        return Outcome::NotWritten;
    return AppendBlock(*file, V1Block(texts));
}

Outcome OverwriteV1(const QString& path, const Texts& texts)
{
    const auto file = OpenForWriting(path);
    if (!file)
        return Outcome::NotWritten;
    const qint64 length = file->Length();
    if (length >= kV1Size) {
        file->SetPosition(length - kV1Size);
        if (file->Read(3) == QByteArrayLiteral("TAG"))
            return OverwriteAt(*file, length - kV1Size, V1Block(texts));
    }
    return AppendBlock(*file, V1Block(texts));
}

Outcome WriteV22(const QString& path, const Texts& texts)
{
    const auto file = OpenForWriting(path);
    if (!file)
        return Outcome::NotWritten;
    const qint64 length = file->Length();
    file->SetPosition(0);
    qint64 oldLength = OldV2Length(file->Read(kV2HeaderSize));
    if (oldLength > length)
        oldLength = 0;   // a header that claims more than the file holds is not trusted
    const qint64 needed = kV2HeaderSize + V22Frames(texts).size();
    if (oldLength > 0 && needed <= oldLength)
        return OverwriteAt(*file, 0, V22Tag(texts, oldLength - kV2HeaderSize));
    return Rewrite(path, *file, V22NewTag(texts), oldLength);
}

} // namespace Id3Writer
