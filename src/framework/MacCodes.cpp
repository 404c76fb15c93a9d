/*
 * Finds and stores the four-character type and creator codes of a file. Get prefers the codes kept
 * in an extended attribute and fills what is missing through Derived, which asks the registered
 * sniffers about the file's first bytes and then falls back on the extension. Set writes both
 * codes into the attribute, and SetType and SetCreator go through Get to supply the other one. The
 * switch for attributes and the list of sniffers are shared by the whole process.
 */
#include "framework/MacCodes.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

// Bytes 0 to 3 hold the type and 4 to 7 the creator; Set carries the other 24 along.
constexpr int FinderInfoSize = 32;
const QString Unknown = QStringLiteral("????");

// While set, Stored finds nothing and Set fails, so Get works from Derived alone.
std::atomic<bool> g_attributesDisabled { false };

// The lock guards both the list and nextId.
struct Sniffers {
    std::mutex lock;
    std::vector<std::pair<int, MacCodes::ContentSniffer>> list;
    int nextId { 1 };
};

// Built on first use, so a sniffer can be registered even during static initialisation elsewhere.
Sniffers& TheSniffers()
{
    static Sniffers sniffers;
    return sniffers;
}

// Extensions are written in lower case, because only the file's own extension is converted before
// comparing. Types are exactly four characters, with a trailing space where needed, as in "M4A ".
struct ExtensionType {
    const char* extension;
    const char* type;
};

// Files not recognised by their content get their type from the extension.
constexpr ExtensionType ExtensionTypes[] = {
    { "mp3", "MPG3" }, { "mp2", "MPG2" }, { "mpa", "MPEG" }, { "mp1", "MPEG" },
    { "aif", "AIFF" }, { "aiff", "AIFF" }, { "aifc", "AIFC" }, { "wav", "WAVE" },
    { "au", "ULAW" }, { "snd", "ULAW" }, { "m4a", "M4A " }, { "aac", "AAC " },
    { "mid", "Midi" }, { "midi", "Midi" },
    { "mov", "MooV" }, { "qt", "MooV" }, { "mpg", "MPEG" }, { "mpeg", "MPEG" },
    { "m1v", "MPEG" }, { "dat", "MPEG" }, { "mp4", "mpg4" }, { "m4v", "M4V " },
    { "avi", "VfW " }, { "dv", "dvc!" },
    { "jpg", "JPEG" }, { "jpeg", "JPEG" }, { "png", "PNGf" }, { "gif", "GIFf" },
    { "bmp", "BMPf" }, { "tif", "TIFF" }, { "tiff", "TIFF" }, { "pct", "PICT" },
    { "pict", "PICT" }, { "psd", "8BPS" },
    { "txt", "TEXT" }, { "text", "TEXT" },
};

QByteArray EncodedPath(const QString& path)
{
    return QFile::encodeName(path);
}

// The stored FinderInfo: 32 bytes, empty when there is none; errno-style code in error.
QByteArray ReadFinderInfo(const QString& path, int& error)
{
    error = 0;
    if (g_attributesDisabled.load()) {
        error = ENOTSUP;
        return {};
    }
    QByteArray info(FinderInfoSize, '\0');
    const ssize_t got = ::getxattr(EncodedPath(path).constData(), MacCodes::AttributeName,
                                   info.data(), FinderInfoSize);
    if (got < 0) {
        // ERANGE means that the value does not fit the buffer; any other failure is passed to the
        // caller.
        if (errno != ERANGE) {
            error = errno;
            return {};
        }
        // Longer than 32 bytes: take its head.
        const ssize_t size = ::getxattr(EncodedPath(path).constData(), MacCodes::AttributeName,
                                        nullptr, 0);
        if (size <= 0)
            return {};
        QByteArray all(size, '\0');
        const ssize_t again = ::getxattr(EncodedPath(path).constData(), MacCodes::AttributeName,
                                         all.data(), all.size());
        if (again < 0)
            return {};
        return all.left(FinderInfoSize).leftJustified(FinderInfoSize, '\0');
    }
    // A value shorter than 32 bytes is filled up with zeros, so that both codes can be read at
    // their fixed places.
    info.truncate(got);
    return info.leftJustified(FinderInfoSize, '\0');
}

bool IsZero(const QByteArray& bytes)
{
    // An empty array counts as zero too, so CodeText gives empty text for it.
    for (char c : bytes) {
        if (c != 0)
            return false;
    }
    return true;
}

QByteArray ReadHead(const QString& path)
{
    // Regular files only, opened without blocking (a FIFO must not hang us).
    const int fd = ::open(EncodedPath(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat info {};
    QByteArray head;
    // The check is made on the open descriptor, so it concerns the very file that is read next.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        head.resize(MacCodes::HeadSize);
        qsizetype filled = 0;
        // A single read may return less than asked for, so it is repeated until the head is full,
        // the file ends or an error occurs; what was read before an error is kept.
        while (filled < head.size()) {
            const ssize_t got = ::read(fd, head.data() + filled, head.size() - filled);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            filled += got;
        }
        head.truncate(filled);
    }
    ::close(fd);
    return head;
}

} // namespace

QByteArray MacCodes::CodeBytes(const QString& code)
{
    // No code is stored as four zero bytes, which CodeText turns back into empty text.
    if (code.isEmpty())
        return QByteArray(4, '\0');
    // Longer codes are cut and shorter ones padded: "MP" is stored with two spaces after it and
    // read back with them.
    QByteArray bytes = code.left(4).toLatin1();
    return bytes.leftJustified(4, ' ', true);
}

QString MacCodes::CodeText(const QByteArray& bytes)
{
    const QByteArray code = bytes.left(4);
    if (IsZero(code))
        return {};
    return QString::fromLatin1(code);
}

std::optional<MacCodes::Codes> MacCodes::Stored(const QString& path)
{
    int error = 0;
    const QByteArray info = ReadFinderInfo(path, error);
    if (info.isEmpty())
        return std::nullopt;
    const QString type = CodeText(info.mid(0, 4));
    const QString creator = CodeText(info.mid(4, 4));
    // An attribute may exist for its other bytes alone; with both codes zero it counts as not
    // stored.
    if (type.isEmpty() && creator.isEmpty())
        return std::nullopt;
    return Codes { type, creator };
}

QString MacCodes::TypeForExtension(const QString& extension)
{
    const QString lower = extension.toLower();
    for (const auto& entry : ExtensionTypes) {
        if (lower == QLatin1String(entry.extension))
            return QString::fromLatin1(entry.type);
    }
    return Unknown;
}

MacCodes::Codes MacCodes::Derived(const QString& path)
{
    struct stat info {};
    if (::stat(EncodedPath(path).constData(), &info) != 0)
        return {};
    if (S_ISDIR(info.st_mode))
        return { QStringLiteral("fold"), QStringLiteral("MACS") };

    // The sniffers are copied under the lock and run after its release, so a slow one blocks
    // nobody and one may register or unregister sniffers itself. A sniffer unregistered meanwhile
    // can therefore still be called once more.
    std::vector<ContentSniffer> sniffers;
    {
        Sniffers& all = TheSniffers();
        std::lock_guard guard(all.lock);
        for (const auto& entry : all.list)
            sniffers.push_back(entry.second);
    }
    if (!sniffers.empty() && S_ISREG(info.st_mode)) {
        const QByteArray head = ReadHead(path);
        // They are asked in order of registration, and the first that answers decides both codes.
        for (const auto& sniffer : sniffers) {
            if (auto codes = sniffer(head, path))
                return *codes;
        }
    }

    const QString name = path.section(QLatin1Char('/'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot > 0 ? name.mid(dot + 1) : QString();
    return { TypeForExtension(extension), Unknown };
}

MacCodes::Codes MacCodes::Get(const QString& path)
{
    const auto stored = Stored(path);
    // With both codes stored the file itself need not be opened.
    if (stored && !stored->first.isEmpty() && !stored->second.isEmpty())
        return *stored;
    Codes derived = Derived(path);
    if (stored) {
        // One code stored, the other left zero: derive only the missing one.
        if (!stored->first.isEmpty())
            derived.first = stored->first;
        if (!stored->second.isEmpty())
            derived.second = stored->second;
    }
    return derived;
}

bool MacCodes::Set(const QString& path, const QString& type, const QString& creator)
{
    if (g_attributesDisabled.load())
        return false;
    int error = 0;
    QByteArray info = ReadFinderInfo(path, error);
    // ENODATA only says that there is no attribute yet, so writing goes on from 32 zero bytes;
    // other errors end the call.
    if (error != 0 && error != ENODATA)
        return false;
    if (info.isEmpty())
        info = QByteArray(FinderInfoSize, '\0');
    info.replace(0, 4, CodeBytes(type));
    info.replace(4, 4, CodeBytes(creator));
    // The flags value 0 lets the call create the attribute or replace an existing one.
    return ::setxattr(EncodedPath(path).constData(), AttributeName, info.constData(), info.size(), 0) == 0;
}

bool MacCodes::SetType(const QString& path, const QString& type)
{
    return Set(path, type, Get(path).second);
}

bool MacCodes::SetCreator(const QString& path, const QString& creator)
{
    return Set(path, Get(path).first, creator);
}

int MacCodes::RegisterContentSniffer(ContentSniffer sniffer)
{
    Sniffers& all = TheSniffers();
    std::lock_guard guard(all.lock);
    // Numbers only go up, so the id of a removed sniffer is not given to a later one.
    const int id = all.nextId++;
    all.list.emplace_back(id, std::move(sniffer));
    return id;
}

void MacCodes::UnregisterContentSniffer(int id)
{
    Sniffers& all = TheSniffers();
    std::lock_guard guard(all.lock);
    // An id that is not in the list removes nothing.
    std::erase_if(all.list, [id](const auto& entry) { return entry.first == id; });
}

void MacCodes::SetAttributesDisabled(bool disabled)
{
    g_attributesDisabled.store(disabled);
}
