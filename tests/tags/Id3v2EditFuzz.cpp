#include "state/Id3Reader.h"
#include "state/Id3v2Header.h"
#include "tags/Id3v2Edit.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

// Edits the ID3v2 tag of arbitrary bytes: the edited tag must be a whole tag of its own
// declared length, take the place of bytes that lie inside the input, and read back with the
// texts written.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Id3Writer::Texts texts { QStringLiteral("T\u00eftle"), QStringLiteral("\u0410rtist"), QString() };
    texts.changed = size > 0 && (data[size - 1] & 1) ? unsigned(Id3Writer::AllFields) : unsigned(Id3Writer::Artist);
    const std::optional<Id3Writer::V2Edit> edit = Id3Writer::EditV2Tag(bytes, qint64(size), texts);
    if (!edit)
        return 0;
    const std::optional<Id3v2Header> header = Id3v2Header::Parse(edit->tag);
    if (!header || header->TagLength() != edit->tag.size() || edit->replaces < Id3v2Header::kSize
        || edit->replaces > qint64(size))
        __builtin_trap();
    if (Globals::ParseId3v2Block(edit->tag).artist != texts.artist)
        __builtin_trap();
    return 0;
}
