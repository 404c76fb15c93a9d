/*
 * Turns the three texts into ID3v1 and ID3v2 bytes and gets them into the file. The builders work
 * in memory only. OverwriteV1 and WriteV2 look at the tag bytes on disk before choosing a helper:
 * AppendBlock grows the end, OverwriteAt replaces an equal count of bytes, Rewrite makes a new
 * file. The first two undo a failed write themselves, so they note the old length or bytes before
 * writing.
 */
#include "tags/Id3Writer.h"

#include "framework/AtomicFile.h"
#include "framework/BinaryStream.h"
#include "state/Id3v2Header.h"
#include "tags/Id3v2Edit.h"

#include <QList>

#include <algorithm>
#include <memory>

namespace {

constexpr qint64 kV1Size = 128;
constexpr qint64 kV1FieldSize = 30;
constexpr qint64 kV2NewBodySize = 256;
constexpr qint64 kCopyChunk = 1024 * 1024;

// A text field of the ID3v1 block: the first 30 bytes, zero bytes after a shorter text.
QByteArray V1Field(const QString& text)
{
    // Cutting comes first, so the fill count below cannot go negative: 12 characters get 18 zero
    // bytes, 40 get none.
    QByteArray field = Id3Writer::TextBytes(text).left(kV1FieldSize);
    field.append(QByteArray(kV1FieldSize - field.size(), '\0'));
    return field;
}

// A frame of a new ID3v2.2 tag with a fixed ISO 8859-1 text.
QByteArray LatinFrame(const char* id, const QByteArray& text)
{
    return Id3Writer::V2TextFrame(id, QString::fromLatin1(text), 2);
}

bool FitsLatin1(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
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
    // With `from` 0, a file of 2.5 MiB is copied as 1 MiB, 1 MiB and 0.5 MiB.
    for (qint64 position = from; position < length; position += kCopyChunk) {
        old.SetPosition(position);
        const qint64 count = std::min(kCopyChunk, length - position);
        const QByteArray chunk = old.Read(count);
        // A short read would lose audio bytes, so it ends the copy before Commit, and the file at
        // `path` stays as it was.
        if (chunk.size() != count || !file.Write(chunk))
            return Id3Writer::Outcome::NotWritten;
    }
    return file.Commit() ? Id3Writer::Outcome::Written : Id3Writer::Outcome::NotWritten;
}

} // namespace

namespace Id3Writer {

QByteArray V1Comment()
{
    // Has to stay exactly 30 bytes: V1Block appends it uncut and unfilled, and its parts must add
    // up to 3 + 3 * 30 + 4 + 30 + 1 = 128.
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
    // Going by code points makes a character outside the Basic Multilingual Plane one '?' instead
    // of two.
    for (const char32_t c : text.toUcs4())
        bytes.append(c <= 0xFF ? char(c) : '?');
    return bytes;
}

QByteArray V2TextBody(const QString& text, int majorVersion)
{
    if (FitsLatin1(text))
        return char(0) + text.toLatin1();
    if (majorVersion >= 4)
        return char(3) + text.toUtf8();
    QByteArray body("\x01\xFF\xFE", 3);   // UTF-16, little-endian after its byte-order mark
    // Low byte first, to match the mark FF FE: U+0416 becomes 16 04. A surrogate pair goes out as
    // its two units.
    for (const QChar c : text) {
        body.append(char(c.unicode() & 0xFF));
        body.append(char(c.unicode() >> 8));
    }
    return body;
}

QByteArray V2TextFrame(QByteArrayView id, const QString& text, int majorVersion)
{
    const QByteArray body = V2TextBody(text, majorVersion);
    QByteArray frame = id.toByteArray();
    // Counts the body without the frame header. 300 bytes give 00 01 2C in version 2, 00 00 01 2C
    // in 3 and 00 00 02 2C in 4 (2 * 128 + 44).
    const quint32 size = quint32(body.size());
    if (majorVersion == 2) {
        frame.append(char((size >> 16) & 0xFF)).append(char((size >> 8) & 0xFF)).append(char(size & 0xFF));
    } else {
        if (majorVersion == 4)
            frame.append(SyncSafeBytes(size));
        else
            frame.append(char(size >> 24)).append(char((size >> 16) & 0xFF)).append(char((size >> 8) & 0xFF))
                .append(char(size & 0xFF));
        frame.append(QByteArray(2, '\0'));
    }
    return frame + body;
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

QByteArray V1Edited(QByteArrayView block, const Texts& texts)
{
    QByteArray edited = block.toByteArray();
    const std::pair<Field, const QString*> fields[] = {
        { Title, &texts.title }, { Artist, &texts.artist }, { Album, &texts.album }
    };
    qint64 offset = 3;
    for (const auto& [field, text] : fields) {
        if (texts.Changes(field))
            edited.replace(offset, kV1FieldSize, V1Field(*text));
        // Moves on past an unchanged field too, giving offsets 3, 33 and 63. Replacing 30 bytes by
        // 30 keeps everything from byte 93 on in place.
        offset += kV1FieldSize;
    }
    return edited;
}

QByteArray V22Frames(const Texts& texts)
{
    QByteArray frames;
    frames.append(V2TextFrame("TT2", texts.title, 2));
    frames.append(V2TextFrame("TP1", texts.artist, 2));
    frames.append(V2TextFrame("TAL", texts.album, 2));
    frames.append(LatinFrame("TYE", QByteArrayLiteral(" n/a")));
    frames.append(LatinFrame("TCO", QByteArrayLiteral("(12)")));
    frames.append(LatinFrame("TSS", V22Software()));
    return frames;
}

QByteArray V22Tag(const Texts& texts, qint64 bodySize)
{
    const QByteArray frames = V22Frames(texts);
    Id3v2Header header;
    header.majorVersion = 2;
    header.bodySize = std::max<qint64>(bodySize, frames.size());
    return header.Render() + frames + QByteArray(header.bodySize - frames.size(), '\0');
}

QByteArray V22NewTag(const Texts& texts)
{
    // The fixed frames take 75 bytes and the three text frames 7 each plus their text, so ISO
    // 8859-1 texts of up to 160 characters together fit into 256.
    return V22Tag(texts, std::max<qint64>(kV2NewBodySize, V22Frames(texts).size()));
}

// Does not look for an existing block: the caller has to know there is none, or a second one lands
// behind the first.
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
        const QByteArray old = file->Read(kV1Size);
        if (old.size() == kV1Size && old.startsWith("TAG"))
            return old == V1Edited(old, texts) ? Outcome::Written
                                               : OverwriteAt(*file, length - kV1Size, V1Edited(old, texts));
    }
    // V1Block does not consult `changed`, so the new block gets all three texts even when only one
    // was edited.
    return AppendBlock(*file, V1Block(texts));
}

Outcome WriteV2(const QString& path, const Texts& texts)
{
    const auto file = OpenForWriting(path);
    if (!file)
        return Outcome::NotWritten;
    const qint64 length = file->Length();
    file->SetPosition(0);
    QByteArray start = file->Read(Id3v2Header::kSize);
    const qint64 tagLength = Globals::Id3v2TagLength(start, length);
    // The first read covers just the header. EditV2Tag refuses a tag that is not wholly in
    // `start`, so a longer one is read again from its first byte.
    if (tagLength > start.size()) {
        file->SetPosition(0);
        start = file->Read(tagLength);
    }
    const std::optional<V2Edit> edit = EditV2Tag(start, length, texts);
    if (!edit) {
        Texts all = texts;
        all.changed = AllFields;
        // Copies from byte 0, so an old tag that EditV2Tag turned down stays in the file, behind
        // the new one.
        return Rewrite(path, *file, V22NewTag(all), 0);
    }
    // The sizes differ only when the edited tag outgrew its place: with 266 bytes to replace and
    // 300 of content it becomes 10 + 300 + 256 = 566, and copying resumes at old byte 266.
    if (edit->tag.size() != edit->replaces)
        return Rewrite(path, *file, edit->tag, edit->replaces);
    if (edit->tag == start.first(edit->replaces))
        return Outcome::Written;
    return OverwriteAt(*file, 0, edit->tag);
}

} // namespace Id3Writer
