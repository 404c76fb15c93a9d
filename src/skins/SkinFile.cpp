/*
 * Reads texts, pictures and sounds out of a zip archive, on disk or in memory, through libzip.
 * Open and FromData take the same path: the end record in the last bytes is checked, libzip opens
 * the archive, then a shared top folder is looked for. Content is read through Entry, which finds
 * a name below that folder and refuses sizes above the caller's limit. Failures come back as null
 * or empty results; Unusable tests the causes one by one to put the reason in words.
 */
#include "skins/SkinFile.h"

#include "framework/MacCodes.h"
#include "framework/Picture.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <zip.h>

#include <algorithm>
#include <mutex>

namespace {

constexpr qint64 kEndRecordSize = 22;
constexpr qint64 kTailSize = kEndRecordSize + 0xFFFF; // the end record and its longest comment

// Zip numbers are little-endian: the bytes 2C 01 give 0x2C + 0x100 = 300. The quint8 casts stop
// bytes from 0x80 up being sign-extended where char is signed.
quint16 ReadU16(const char* p)
{
    return quint16(quint8(p[0]) | (quint8(p[1]) << 8));
}

// What the archive's end record(s) announce.
struct Tail {
    bool found { false };  // an end record
    bool zip64 { false };  // a 64-bit end-record locator
    int entries { 0 };     // the most entries a record announces
};

Tail ReadTail(const QByteArray& tail)
{
    Tail result;
    result.zip64 = tail.contains(QByteArrayLiteral("PK\x06\x07"));
    // Walks backwards over each end-record signature, since an archive comment may contain the
    // same four bytes, and keeps the largest count found. The walk must stop at index 0:
    // lastIndexOf takes a start of -1 as the last byte and would begin again.
    for (qsizetype at = tail.lastIndexOf(QByteArrayLiteral("PK\x05\x06")); at >= 0;
         at = at > 0 ? tail.lastIndexOf(QByteArrayLiteral("PK\x05\x06"), at - 1) : -1) {
        // Too near the end for a whole record; skipping it also keeps the reads at offsets 8 and
        // 10 inside the buffer.
        if (tail.size() - at < kEndRecordSize)
            continue;
        result.found = true;
        const char* record = tail.constData() + at;
        result.entries = std::max({ result.entries, int(ReadU16(record + 8)), int(ReadU16(record + 10)) });
    }
    return result;
}

// Looks at the archive's end record(s) before libzip reads the central directory: an archive
// that announces more entries than a skin can hold, or needs the 64-bit format, is refused, so
// that no directory of that size is ever allocated.
bool TailIsAcceptable(const QByteArray& tail)
{
    const Tail read = ReadTail(tail);
    return read.found && !read.zip64 && read.entries <= SkinFile::MaxEntries;
}

// The last bytes of the file at `path` where its end record lies; empty when it cannot be read.
QByteArray FileTail(QFile& file)
{
    const qint64 size = file.size();
    // A file of 100000 bytes is read from 34443 on, its last 65557 bytes; one shorter than that is
    // read whole.
    const qint64 tailSize = std::min(size, kTailSize);
    if (!file.seek(size - tailSize))
        return {};
    return file.read(tailSize);
}

} // namespace

struct SkinFile::Archive {
    QByteArray data; // the bytes a memory archive reads from (kept alive with it)
    zip_t* zip { nullptr };
    QByteArray folder; // "<name>/" when every entry lies under that one top folder

    // Runs before the members are destroyed, so data still exists while libzip lets go of it.
    ~Archive()
    {
        if (zip)
            zip_discard(zip);
    }
};

SkinFile::SkinFile(std::unique_ptr<Archive> archive)
    : m_archive(std::move(archive))
{
}

SkinFile::~SkinFile() = default;

namespace {

zip_t* OpenSource(zip_source_t* source)
{
    if (!source)
        return nullptr;
    zip_error_t error;
    zip_error_init(&error);
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (!zip) {
        // A failed open leaves the source with the caller; after a successful one the archive owns
        // it and zip_discard releases it.
        zip_source_free(source);
        return nullptr;
    }
    // Applies the limit again to the directory libzip has parsed; the tail check saw only
    // announced numbers.
    if (zip_get_num_entries(zip, 0) > SkinFile::MaxEntries) {
        zip_discard(zip);
        return nullptr;
    }
    return zip;
}

// The one top folder that holds every entry, as compressing a folder makes it ("Skin/129.png",
// and the "__MACOSX/" resource copies that some archivers add beside it); empty when any entry
// lies at the top or the entries lie under more than one folder.
QByteArray TopFolder(zip_t* zip)
{
    QByteArray folder;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(zip, zip_uint64_t(i), 0);
        if (!raw)
            continue;
        const QByteArray name(raw);
        if (name.startsWith("__MACOSX/"))
            continue;
        const qsizetype slash = name.indexOf('/');
        // Without a slash the entry lies at the top, and a leading slash names no folder; both
        // mean there is no prefix to add.
        if (slash <= 0)
            return {};
        const QByteArray top = name.left(slash + 1);
        if (folder.isEmpty())
            folder = top;
        else if (top != folder)
            return {};
    }
    return folder;
}

} // namespace

std::unique_ptr<SkinFile> SkinFile::Open(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxFileBytes || info.size() < kEndRecordSize)
        return nullptr;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !TailIsAcceptable(FileTail(file)))
        return nullptr;
    file.close();

    zip_error_t error;
    zip_error_init(&error);
    // Offset 0 and length -1 take the whole file. A null source needs no test here, as OpenSource
    // turns it into a null archive.
    zip_source_t* source = zip_source_file_create(QFile::encodeName(path).constData(), 0, -1, &error);
    zip_error_fini(&error);
    auto archive = std::make_unique<Archive>();
    archive->zip = OpenSource(source);
    if (!archive->zip)
        return nullptr;
    archive->folder = TopFolder(archive->zip);
    return std::unique_ptr<SkinFile>(new SkinFile(std::move(archive)));
}

std::unique_ptr<SkinFile> SkinFile::FromData(const QByteArray& data)
{
    if (data.size() > MaxFileBytes || data.size() < kEndRecordSize || !TailIsAcceptable(data.right(kTailSize)))
        return nullptr;
    auto archive = std::make_unique<Archive>();
    // libzip neither copies the buffer nor, with 0 as the free argument, releases it, so the
    // source must point into bytes that the Archive itself holds.
    archive->data = data;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(archive->data.constData(),
        zip_uint64_t(archive->data.size()), 0, &error);
    zip_error_fini(&error);
    archive->zip = OpenSource(source);
    if (!archive->zip)
        return nullptr;
    archive->folder = TopFolder(archive->zip);
    return std::unique_ptr<SkinFile>(new SkinFile(std::move(archive)));
}

// The folder is empty or ends in a slash: with "Skin/", "129.png" is looked up as "Skin/129.png".
// A negative result means not found.
qint64 SkinFile::Locate(const QString& name) const
{
    return zip_name_locate(m_archive->zip, (m_archive->folder + name.toUtf8()).constData(), 0);
}

bool SkinFile::HasEntry(const QString& name) const
{
    return Locate(name) >= 0;
}

// An empty result stands for an absent, oversized or damaged entry, and also for one that has no
// bytes.
QByteArray SkinFile::Entry(const QString& name, qint64 limit) const
{
    zip_t* zip = m_archive->zip;
    const zip_int64_t index = Locate(name);
    if (index < 0)
        return {};
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The announced size sets the allocation below, so it must be known and within the limit
    // first.
    if (zip_stat_index(zip, zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)
        || stat.size > zip_uint64_t(limit))
        return {};
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(zip, zip_uint64_t(index), 0), &zip_fclose);
    if (!file)
        return {};
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const zip_int64_t got = zip_fread(file.get(), bytes.data() + filled, zip_uint64_t(bytes.size() - filled));
        if (got <= 0)
            return {}; // damaged, or shorter than its directory entry says
        filled += qsizetype(got);
    }
    // Nothing may follow the announced size (and reading to the end checks the CRC).
    char extra = 0;
    if (zip_fread(file.get(), &extra, 1) != 0)
        return {};
    return bytes;
}

QString SkinFile::Text(const QString& name) const
{
    return QString::fromUtf8(Entry(name + QStringLiteral(".txt"), MaxTextBytes));
}

std::shared_ptr<Picture> SkinFile::GetPicture(int id) const
{
    const QByteArray bytes = Entry(QStringLiteral("%1.png").arg(id), MaxPictureBytes);
    if (bytes.isEmpty())
        return nullptr;
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return nullptr;
    QImageReader reader(&buffer, "png");
    reader.setAutoTransform(false);
    // The size comes from the picture's header, so an oversized one is turned away before its
    // pixels are decoded; the decoded image is then measured too.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > MaxPictureSide || size.height() > MaxPictureSide)
        return nullptr;
    const QImage image = reader.read();
    if (image.isNull() || image.width() > MaxPictureSide || image.height() > MaxPictureSide)
        return nullptr;
    return std::make_shared<Picture>(image);
}

QByteArray SkinFile::SoundData(int id) const
{
    QByteArray bytes = Entry(QStringLiteral("%1.wav").arg(id), MaxSoundBytes);
    // A WAV file begins with "RIFF", four bytes of length and "WAVE" at offset 8, hence the
    // minimum of 12.
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return {};
    return bytes;
}

bool SkinFile::LooksLikeSkin(const QByteArray& data)
{
    // Spares other data the archive parse. An archive without entries begins with its end record
    // and so fails here.
    if (!data.startsWith("PK\x03\x04"))
        return false;
    const auto skin = FromData(data);
    return skin && (skin->HasEntry(QStringLiteral("129.png")) || skin->HasEntry(QStringLiteral("manifest.txt")));
}

bool SkinFile::IsZipArchive(const QString& path)
{
    // The name alone is enough, even if the file cannot be opened; otherwise the first four bytes
    // decide, the second signature being that of an archive without entries.
    if (path.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive))
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    return head == QByteArrayLiteral("PK\x03\x04") || head == QByteArrayLiteral("PK\x05\x06");
}

// Returns an empty text when the skin can be used. Open gives no reason for a refusal, so the
// particular causes are tested before it and the general message covers the rest.
QString SkinFile::Unusable(const QString& path)
{
    const QFileInfo info(path);
    if (info.size() > MaxFileBytes)
        return QStringLiteral("it is larger than the %1 MB a skin may be").arg(MaxFileBytes / (1024 * 1024));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("it cannot be read (") + file.errorString() + QLatin1Char(')');
    // Under 22 bytes no end record fits; the default Tail passes the next two tests and Open then
    // refuses the file.
    const Tail tail = info.size() >= kEndRecordSize ? ReadTail(FileTail(file)) : Tail {};
    file.close();
    if (tail.entries > MaxEntries)
        return QStringLiteral("it holds %1 entries, more than the %2 a skin may hold").arg(tail.entries).arg(MaxEntries);
    if (tail.zip64)
        return QStringLiteral("it is a 64-bit zip archive, larger than a skin may be");
    const auto skin = Open(path);
    if (!skin)
        return QStringLiteral("it is not a complete, readable zip archive");
    if (!skin->HasEntry(QStringLiteral("129.png")) && !skin->HasEntry(QStringLiteral("manifest.txt")))
        return QStringLiteral("it holds neither \"129.png\" nor \"manifest.txt\", so it is no skin");
    return {};
}

void SkinFile::RegisterSniffer()
{
    static std::once_flag once;
    std::call_once(once, [] {
        MacCodes::RegisterContentSniffer(
            [](const QByteArray& head, const QString& path) -> std::optional<MacCodes::Codes> {
                // Tested on the bytes at hand, so that files of other kinds are not opened as
                // archives.
                if (!head.startsWith("PK\x03\x04"))
                    return std::nullopt;
                const auto skin = Open(path);
                if (!skin || !(skin->HasEntry(QStringLiteral("129.png")) || skin->HasEntry(QStringLiteral("manifest.txt"))))
                    return std::nullopt;
                return MacCodes::Codes { QStringLiteral("skin"), QStringLiteral("Qzvt") };
            });
    });
}
