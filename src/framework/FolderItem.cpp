/*
 * Wraps one cleaned absolute path and looks up file status on disk at each query, so answers
 * follow changes made elsewhere; only a folder's listing is kept between calls. Paths become bytes
 * through Encoded before a system call, and names that come back pass through FileName::Decode.
 * Count fills the listing that Item then indexes, and Rename drops it together with the old path.
 * Calls that record an error put an errno value in m_lastError, and a later success does not clear
 * it. Stream and Mac code calls only hand the path on, so they leave m_lastError alone.
 */
#include "framework/FolderItem.h"

#include "framework/BinaryStream.h"
#include "framework/FileName.h"
#include "framework/MacCodes.h"
#include "framework/TextInputStream.h"
#include "framework/TextOutputStream.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

bool StatPath(const QString& path, struct stat& info)
{
    // stat follows links: callers learn about the target, and a link that leads nowhere counts as
    // missing.
    return ::stat(Encoded(path).constData(), &info) == 0;
}

QDateTime FromTimespec(const struct timespec& time)
{
    // Nanoseconds are cut to whole milliseconds: 5 s and 250,900,000 ns give 5250.
    return QDateTime::fromMSecsSinceEpoch(qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000);
}

QString JoinPath(const QString& folder, const QString& name)
{
    // The root already ends in its separator; adding another would give "//etc".
    return folder == QLatin1String("/") ? folder + name : folder + QLatin1Char('/') + name;
}

} // namespace

FolderItem::FolderItem(const QString& path)
    : m_path(CleanPath(path))
{
}

std::shared_ptr<FolderItem> FolderItem::FromPath(const QString& path)
{
    return std::make_shared<FolderItem>(path);
}

QString FolderItem::CleanPath(const QString& path)
{
    if (path.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(path);
    // Cleaning works on the text alone: in /home/a, "x/../b" becomes /home/a/b without asking
    // whether x exists or is a link.
    return QDir::cleanPath(QDir::currentPath() + QLatin1Char('/') + path);
}

bool FolderItem::IsValidName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

QString FolderItem::Name() const
{
    if (m_path == QLatin1String("/"))
        return m_path;
    return m_path.mid(m_path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString FolderItem::DisplayName() const
{
    return Name();
}

QString FolderItem::Extension() const
{
    const QString name = Name();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot in first place marks a hidden file, not an extension: ".profile" gives "", "a.tar.gz"
    // gives "gz", and "song." gives "".
    return dot > 0 ? name.mid(dot + 1) : QString();
}

bool FolderItem::Exists() const
{
    struct stat info {};
    return StatPath(m_path, info);
}

bool FolderItem::Directory() const
{
    struct stat info {};
    return StatPath(m_path, info) && S_ISDIR(info.st_mode);
}

bool FolderItem::IsRegularFile() const
{
    struct stat info {};
    return StatPath(m_path, info) && S_ISREG(info.st_mode);
}

bool FolderItem::IsSymbolicLink() const
{
    struct stat info {};
    // lstat looks at the link itself, so this can be true while Exists() is false.
    return ::lstat(Encoded(m_path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

qint64 FolderItem::Length() const
{
    struct stat info {};
    return StatPath(m_path, info) && S_ISREG(info.st_mode) ? info.st_size : 0;
}

bool FolderItem::Visible() const
{
    return !Name().startsWith(QLatin1Char('.'));
}

bool FolderItem::Locked() const
{
    struct stat info {};
    // A missing item counts as not locked.
    if (!StatPath(m_path, info))
        return false;
    // No write permission for anyone counts even for root, who may write anyway.
    if ((info.st_mode & 0222) == 0)
        return true;
    if (::access(Encoded(m_path).constData(), W_OK) != 0)
        return true;
    struct statvfs volume {};
    return ::statvfs(Encoded(m_path).constData(), &volume) == 0 && (volume.f_flag & ST_RDONLY);
}

bool FolderItem::SetLocked(bool locked)
{
    struct stat info {};
    if (!StatPath(m_path, info)) {
        m_lastError = errno;
        return false;
    }
    // Locking takes write permission from owner, group and others, but unlocking gives it back to
    // the owner alone: 0664 becomes 0444, then 0644. The mask 07777 drops the file type bits that
    // st_mode also carries and keeps setuid, setgid and sticky.
    const mode_t mode = locked ? (info.st_mode & 07777 & ~mode_t(0222)) : ((info.st_mode & 07777) | S_IWUSR);
    if (::chmod(Encoded(m_path).constData(), mode) != 0) {
        m_lastError = errno;
        return false;
    }
    return true;
}

QDateTime FolderItem::ModificationDate() const
{
    struct stat info {};
    return StatPath(m_path, info) ? FromTimespec(info.st_mtim) : QDateTime();
}

QDateTime FolderItem::CreationDate() const
{
    struct statx info {};
    if (::statx(AT_FDCWD, Encoded(m_path).constData(), 0, STATX_BTIME | STATX_MTIME, &info) != 0)
        return QDateTime();
    // statx can succeed without a birth time; stx_mask tells which fields were really filled in.
    const struct statx_timestamp& time = (info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_mtime;
    return QDateTime::fromMSecsSinceEpoch(time.tv_sec * 1000 + time.tv_nsec / 1000000);
}

QString FolderItem::MacType() const
{
    return MacCodes::Type(m_path);
}

QString FolderItem::MacCreator() const
{
    return MacCodes::Creator(m_path);
}

bool FolderItem::SetMacType(const QString& type)
{
    return MacCodes::SetType(m_path, type);
}

bool FolderItem::SetMacCreator(const QString& creator)
{
    return MacCodes::SetCreator(m_path, creator);
}

void FolderItem::ReadListing()
{
    m_listing.clear();
    // Set before the folder is opened, so a failed read counts as an empty listing and Item() does
    // not try again; the next Count() does.
    m_listed = true;
    DIR* folder = ::opendir(Encoded(m_path).constData());
    if (!folder) {
        m_lastError = errno;
        return;
    }
    QStringList names;
    while (const dirent* entry = ::readdir(folder)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        names.append(FileName::Decode(name));
    }
    ::closedir(folder);
    // The exact comparison breaks ties between names that differ only in case, which keeps the
    // order the same on each read: "b", "a", "A" become "A", "a", "b".
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    m_listing.reserve(names.size());
    for (const QString& name : names) {
        // Links are resolved after sorting, so an entry keeps the place of its own name even when
        // its target is called something else.
        const QString path = JoinPath(m_path, name);
        struct stat info {};
        char resolved[PATH_MAX];
        if (::lstat(Encoded(path).constData(), &info) == 0 && S_ISLNK(info.st_mode)
            && ::realpath(Encoded(path).constData(), resolved))
            m_listing.append(FileName::Decode(resolved));
        else
            m_listing.append(path);   // a plain entry, or a link that leads nowhere
    }
}

int FolderItem::Count()
{
    ReadListing();
    return static_cast<int>(m_listing.size());
}

std::shared_ptr<FolderItem> FolderItem::Item(int index)
{
    if (!m_listed)
        ReadListing();
    // The index is checked against the stored listing, not the folder as it is now; an entry
    // deleted since then still yields an item.
    if (index < 1 || index > m_listing.size())
        return nullptr;
    return FromPath(m_listing.at(index - 1));
}

std::shared_ptr<FolderItem> FolderItem::Parent() const
{
    if (m_path == QLatin1String("/"))
        return nullptr;
    const qsizetype slash = m_path.lastIndexOf(QLatin1Char('/'));
    // For "/a" the only slash is at 0, and left(0) would be empty, so the root is named outright;
    // "/a/b" gives "/a".
    return FromPath(slash <= 0 ? QStringLiteral("/") : m_path.left(slash));
}

std::shared_ptr<FolderItem> FolderItem::Child(const QString& name) const
{
    if (!IsValidName(name))
        return nullptr;
    // The child need not exist, which lets callers build an item first and create it afterwards.
    return FromPath(JoinPath(m_path, name));
}

bool FolderItem::Rename(const QString& newName)
{
    if (!IsValidName(newName) || m_path == QLatin1String("/")) {
        m_lastError = EINVAL;
        return false;
    }
    const qsizetype slash = m_path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash <= 0 ? QStringLiteral("/") : m_path.left(slash);
    const QString target = JoinPath(folder, newName);
    // Renaming to the present name must stop here: RENAME_NOREPLACE would find the item itself and
    // fail with EEXIST.
    if (target == m_path)
        return Exists();
    const QByteArray from = Encoded(m_path);
    const QByteArray to = Encoded(target);
    // With RENAME_NOREPLACE the kernel checks for the target and renames in one step. The three
    // errors let through below lead to the fallback; others, such as EEXIST, are final.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
            m_lastError = errno;
            return false;
        }
        // The file system cannot refuse replacing by itself: look first.
        struct stat info {};
        // lstat makes a broken link under the new name count as taken, where stat would miss it.
        if (::lstat(to.constData(), &info) == 0) {
            m_lastError = EEXIST;
            return false;
        }
        if (::rename(from.constData(), to.constData()) != 0) {
            m_lastError = errno;
            return false;
        }
    }
    // Changed only once the disk has changed, so after a failure the item still names the old
    // path. The listing goes because its entries lie under the old folder name.
    m_path = target;
    m_listed = false;
    m_listing.clear();
    return true;
}

bool FolderItem::Delete()
{
    struct stat info {};
    const QByteArray path = Encoded(m_path);
    // lstat keeps a link to a folder from being taken for a folder: the link is unlinked and its
    // target stays. rmdir refuses a folder that still has entries.
    if (::lstat(path.constData(), &info) != 0) {
        m_lastError = errno;
        return false;
    }
    const int result = S_ISDIR(info.st_mode) ? ::rmdir(path.constData()) : ::unlink(path.constData());
    if (result != 0) {
        m_lastError = errno;
        return false;
    }
    return true;
}

bool FolderItem::CreateAsFolder()
{
    // The process umask narrows 0777; with 022 the folder gets 0755. A missing parent makes the
    // call fail.
    if (::mkdir(Encoded(m_path).constData(), 0777) != 0) {
        m_lastError = errno;
        return false;
    }
    return true;
}

std::shared_ptr<BinaryStream> FolderItem::OpenAsBinaryFile(bool readWrite) const
{
    return BinaryStream::Open(m_path, readWrite);
}

std::shared_ptr<BinaryStream> FolderItem::CreateBinaryFile() const
{
    return BinaryStream::Create(m_path);
}

std::shared_ptr<TextInputStream> FolderItem::OpenAsTextFile() const
{
    return TextInputStream::Open(m_path);
}

std::shared_ptr<TextOutputStream> FolderItem::CreateTextFile() const
{
    return TextOutputStream::Create(m_path);
}

std::shared_ptr<TextOutputStream> FolderItem::AppendToTextFile() const
{
    return TextOutputStream::Append(m_path);
}

std::shared_ptr<FolderItem> FolderItem::PreferencesFolder()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!base.startsWith(QLatin1Char('/'))) {
        // Unset, empty or relative: the standard place under the home folder.
        QString home = qEnvironmentVariable("HOME");
        if (!home.startsWith(QLatin1Char('/'))) {
            // Without an absolute HOME, the home folder comes from the user database entry for the
            // real user id.
            if (const passwd* user = ::getpwuid(::getuid()))
                home = FileName::Decode(user->pw_dir);
        }
        base = home + QStringLiteral("/.config");
    }
    const QString path = CleanPath(base + QStringLiteral("/ORVEL"));
    QDir().mkpath(path);
    return FromPath(path);
}

std::shared_ptr<FolderItem> FolderItem::ApplicationFolder()
{
    // applicationDirPath needs the application object, so calls made before it exists read the
    // link in /proc instead.
    if (QCoreApplication::instance())
        return FromPath(QCoreApplication::applicationDirPath());
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return FromPath(QDir::currentPath());
    // readlink writes no terminating NUL, so the length has to be passed along.
    const QString executable = FileName::Decode(QByteArray(buffer, length));
    // At least one character is kept, so an executable directly under the root, "/app", gives "/"
    // and not an empty path.
    return FromPath(executable.left(std::max<qsizetype>(executable.lastIndexOf(QLatin1Char('/')), 1)));
}

std::shared_ptr<FolderItem> FolderItem::TemporaryFolder()
{
    return FromPath(QDir::tempPath());
}

std::shared_ptr<FolderItem> GetFolderItem(const QString& path)
{
    const auto application = FolderItem::ApplicationFolder();
    if (path.isEmpty())
        return application;
    if (path.startsWith(QLatin1Char('/')))
        return FolderItem::FromPath(path);
    // The constructor cleans the joined path, so "../x.txt" with the program in /opt/app leads to
    // /opt/x.txt.
    return FolderItem::FromPath(application->AbsolutePath() + QLatin1Char('/') + path);
}
