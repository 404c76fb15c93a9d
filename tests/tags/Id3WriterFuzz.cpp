#include "state/Id3Reader.h"
#include "state/Id3v2Header.h"
#include "tags/Id3Writer.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Arbitrary bytes as an MPEG audio file whose title, artist and album the tag editor writes,
// the way the editor does: the tag is read first, and the file gets an ID3v1 block appended
// when it has no tag, its ID3v2 tag edited, or its ID3v1 block edited. Afterwards the bytes
// after the tag area must be unchanged, the changed texts must read back, and in an ID3v1 block
// that was edited the texts not changed must read as before. (In an ID3v2 tag they are kept
// frame by frame; how a damaged frame reads may still depend on the frames around it.)

namespace {

void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "tag writer fuzz: %s\n", what);
        std::abort();
    }
}

// The texts written, and which of them count as changed; the file's length picks them.
Id3Writer::Texts TextsFor(std::size_t size)
{
    static const Id3Writer::Texts kinds[] = {
        { QStringLiteral("A Title"), QStringLiteral("An Artist"), QStringLiteral("An Album") },
        { QStringLiteral("T\u00eftl\u00e9 \u00e4"), QStringLiteral("\u00c6rtist"), QStringLiteral("Alb\u00fcm") },
        { QStringLiteral("\u03a9 not Latin-1 \u4e2d"), QStringLiteral("K\u00fcnstler"), QStringLiteral("x") },
        { QString(300, QLatin1Char('t')), QString(40, QLatin1Char('a')), QStringLiteral("Album") },
    };
    Id3Writer::Texts texts = kinds[size % 4];
    texts.changed = unsigned((size / 4) % 7 + 1);
    return texts;
}

// What the ID3v1 reader gives for a text written into an ID3v1 field.
QString AsV1(const QString& text)
{
    return QString::fromLatin1(Id3Writer::TextBytes(text).left(30));
}

// Call the writer the way the editor's "Set!" button does.
Id3Writer::Outcome Write(const QString& path, const Id3Writer::Texts& texts, bool hasTags, bool v2)
{
    if (!hasTags)
        return Id3Writer::AppendV1(path, texts);
    return v2 ? Id3Writer::WriteV2(path, texts) : Id3Writer::OverwriteV1(path, texts);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("song.mp3"));
    const QByteArray before(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(path);
        Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(before) == before.size(),
            "cannot write the file");
    }

    // The editor's view of the file: which tag it has and what the tag holds.
    bool decided = false;
    const Id3Texts found = Globals::ParseId3Tags(before, &decided);
    const bool hasTags = decided && found.song != Id3Texts::NoTags();
    const bool v2 = hasTags && found.song.startsWith(Id3Texts::V2Marker());
    Id3Writer::Texts texts = TextsFor(size);
    // A field the user left alone shows (and is handed on with) what the tag holds; the
    // placeholder for a missing text is handed on as an empty text.
    if (hasTags) {
        const auto shown = [](const QString& text) { return text == Id3Texts::NotAvailable() ? QString() : text; };
        if (!texts.Changes(Id3Writer::Title))
            texts.title = shown(v2 ? found.song.mid(Id3Texts::V2Marker().size()) : found.song);
        if (!texts.Changes(Id3Writer::Artist))
            texts.artist = shown(found.artist);
        if (!texts.Changes(Id3Writer::Album))
            texts.album = shown(found.album);
    } else {
        texts.changed = Id3Writer::AllFields;
    }
    Require(Write(path, texts, hasTags, v2) == Id3Writer::Outcome::Written, "the tag was not written");

    QFile file(path);
    Require(file.open(QIODevice::ReadOnly), "cannot read the file back");
    const QByteArray after = file.readAll();

    // The bytes after the tag area are all still there, unchanged, after the new tag.
    bool keptV1 = false;
    if (v2) {
        const qint64 oldTag = Globals::Id3v2TagLength(before, before.size());
        const QByteArray rest = before.sliced(oldTag);
        const qint64 newTag = Globals::Id3v2TagLength(after, after.size());
        // (A tag the writer cannot edit stays where it was, behind a new tag.)
        Require(newTag > 0 && after.size() - newTag >= rest.size() && after.endsWith(rest),
            "bytes after the ID3v2 tag changed");
    } else {
        const bool hadV1 = hasTags && before.size() >= 128 && before.sliced(before.size() - 128).startsWith("TAG");
        Require(after.startsWith(before.first(before.size() - (hadV1 ? 128 : 0))), "bytes before the ID3v1 block changed");
        keptV1 = hadV1;
    }

    // The changed texts read back, and in a kept ID3v1 block the others read as before.
    const Id3Texts read = v2 ? Globals::ParseId3Tags(after) : Globals::ParseId3v1Tag(after.right(128));
    struct Check {
        Id3Writer::Field field;
        const QString& written;
        const QString& foundBefore;
        const QString& readNow;
        const char* what;
    };
    for (const Check& check : { Check { Id3Writer::Title, texts.title, found.song, read.song, "the title does not read back" },
             Check { Id3Writer::Artist, texts.artist, found.artist, read.artist, "the artist does not read back" },
             Check { Id3Writer::Album, texts.album, found.album, read.album, "the album does not read back" } }) {
        const QString marker = v2 && check.field == Id3Writer::Title ? Id3Texts::V2Marker() : QString();
        if (texts.Changes(check.field))
            Require(check.readNow == marker + (v2 ? check.written : AsV1(check.written)), check.what);
        else if (keptV1)
            Require(check.readNow == check.foundBefore, check.what);
    }
    return 0;
}
