/*
 * Replaces a file in one step by way of a locked temporary file beside it. Open creates that file
 * and gives it the old one's mode and attributes, Write appends to it, and Commit flushes it,
 * renames it over the target and closes it. The first error is kept and bars later writes and the
 * rename until Open starts afresh. The lock ties Open to RemoveLeftovers: whoever holds it, and
 * finds the name still standing for the open file, may go on.
 */
#include "framework/AtomicFile.h"

#include "framework/FileName.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// Copies the user attributes (type and creator codes among them) of the old file.
void CopyAttributes(const QByteArray& from, int toFd)
{
    // The first call asks for the size, the second fetches the list. If the list has grown in
    // between, the second call fails and no attributes are copied.
    const ssize_t size = ::listxattr(from.constData(), nullptr, 0);
    if (size <= 0)
        return;
    QByteArray names(size, '\0');
    const ssize_t got = ::listxattr(from.constData(), names.data(), names.size());
    if (got <= 0)
        return;
    names.truncate(got);
    // Each name ends in a zero byte, so the split yields an empty last piece, which the prefix
    // test drops.
    for (const QByteArray& name : names.split('\0')) {
        if (!name.startsWith("user."))
            continue;
        const ssize_t valueSize = ::getxattr(from.constData(), name.constData(), nullptr, 0);
        // A size of 0 is a valid empty attribute and is copied too.
        if (valueSize < 0)
            continue;
        QByteArray value(valueSize, '\0');
        const ssize_t read = ::getxattr(from.constData(), name.constData(), value.data(), value.size());
        if (read < 0)
            continue;
        ::fsetxattr(toFd, name.constData(), value.constData(), read, 0);
    }
}

// The name still stands for the open file: nobody removed or replaced it in between.
bool SameFile(int fd, const QByteArray& name)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(name.constData(), &named) == 0 && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino;
}

} // namespace

AtomicFile::AtomicFile(const QString& path)
    : m_path(path)
{
}

AtomicFile::~AtomicFile()
{
    Cancel();
}

void AtomicFile::Fail(int error)
{
    // Keeps the first error, so that failures following from it do not hide the cause.
    if (!m_failed) {
        m_failed = true;
        m_lastError = error;
    }
}

QString AtomicFile::Target(const QString& path)
{
    // Replace the file a symbolic link points to, not the link.
    char resolved[PATH_MAX];
    struct stat link {};
    // lstat looks at the link itself; stat would follow it and never report one.
    if (::lstat(Encoded(path).constData(), &link) == 0 && S_ISLNK(link.st_mode)
        && ::realpath(Encoded(path).constData(), resolved))
        return FileName::Decode(resolved);
    return path;
}

int AtomicFile::RemoveLeftovers(const QString& path, const std::function<bool(const QByteArray& head)>& ours)
{
    constexpr qint64 kHead = 4096;
    const QString target = Target(path);
    const qsizetype slash = target.lastIndexOf(QLatin1Char('/'));
    // For "/a" the slash is at 0 and left(0) would be empty, so the root is named outright; "/x/a"
    // gives "/x".
    const QString folder = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : target.left(slash);
    const QString name = slash < 0 ? target : target.mid(slash + 1);
    // ".<name>.<random in base 36>.tmp", as Open makes them.
    const QRegularExpression pattern(QStringLiteral("^\\.") + QRegularExpression::escape(name.left(200))
        + QStringLiteral("\\.[0-9a-z]{1,7}\\.tmp$"));
    int removed = 0;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (!pattern.match(entry).hasMatch())
            continue;
        const QByteArray file = Encoded(folder + QLatin1Char('/') + entry);
        struct stat info {};
        if (::lstat(file.constData(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        // Should the name have changed since lstat, O_NOFOLLOW refuses a link and O_NONBLOCK keeps
        // a pipe from blocking the open.
        const int fd = ::open(file.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A write still going on (another instance saving the same file) holds its lock.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !SameFile(fd, file)) {
            ::close(fd);
            continue;
        }
        QByteArray head(kHead, '\0');
        const ssize_t got = ::read(fd, head.data(), head.size());
        if (got >= 0) {
            // A file shorter than 4096 bytes gives a shorter head, and an empty file an empty one,
            // which `ours` must cope with.
            head.truncate(got);
            if (ours(head) && ::unlink(file.constData()) == 0)
                ++removed;
        }
        ::close(fd);
    }
    return removed;
}

bool AtomicFile::Open()
{
    // Opening again drops an unfinished write together with its temporary file.
    Cancel();
    m_failed = false;
    m_lastError = 0;

    // Resolved once, so that Commit renames over the very file whose mode and attributes were
    // copied, even if the link changes meanwhile.
    m_target = Target(m_path);

    struct stat old {};
    const bool hasOld = ::stat(Encoded(m_target).constData(), &old) == 0;
    // A directory, device or pipe in the target's place is refused; a target that does not exist
    // yet is fine.
    if (hasOld && !S_ISREG(old.st_mode)) {
        Fail(EISDIR);
        return false;
    }

    const qsizetype slash = m_target.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QStringLiteral("./") : m_target.left(slash + 1);
    const QString name = slash < 0 ? m_target : m_target.mid(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // RemoveLeftovers matches this form, so change both together: the same cut at 200
        // characters, and at most seven digits, which is what a 32-bit number needs in base 36.
        const QString candidate = folder + QLatin1Char('.') + name.left(200) + QLatin1Char('.')
            + QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".tmp");
        // 0666 less the umask, like any new file; the old file's mode is copied below.
        const int fd = ::open(Encoded(candidate).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // Locked until the rename, so that no removal of leftovers takes it for one (a file
            // system without locks goes without); a removal that came between creating and
            // locking it leaves a name to try again.
            ::flock(fd, LOCK_EX);
            if (!SameFile(fd, Encoded(candidate))) {
                ::close(fd);
                continue;
            }
            m_fd = fd;
            m_temporary = candidate;
            break;
        }
        // Just a name already taken is worth another try; other errors, such as a folder without
        // write permission, would come again.
        if (errno != EEXIST) {
            Fail(errno);
            return false;
        }
    }
    if (m_fd < 0) {
        Fail(EEXIST);
        return false;
    }
    // The umask has cut the mode given to open: under 022 an old 0664 would come out as 0644, so
    // it is set again here.
    if (hasOld) {
        ::fchmod(m_fd, old.st_mode & 07777);
        CopyAttributes(Encoded(m_target), m_fd);
    }
    return true;
}

bool AtomicFile::Write(const QByteArray& bytes)
{
    if (m_fd < 0) {
        Fail(EBADF);
        return false;
    }
    // After a failed write the file may have a gap, so nothing more is added and Commit will
    // discard it.
    if (m_failed)
        return false;
    if (!WriteFully(m_fd, bytes)) {
        Fail(errno);
        return false;
    }
    return true;
}

bool AtomicFile::WriteFully(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than asked: if 4096 of 10000 go out, the loop continues with
        // the remaining 5904.
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

bool AtomicFile::Commit()
{
    if (m_fd < 0) {
        Fail(EBADF);
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (!m_failed && ::fsync(m_fd) != 0)
        Fail(errno);
    // Renamed while still open and locked; once fsync has succeeded, closing has nothing left
    // to report.
    if (!m_failed && ::rename(Encoded(m_temporary).constData(), Encoded(m_target).constData()) != 0)
        Fail(errno);
    const int fd = m_fd;
    m_fd = -1;
    ::close(fd);
    if (m_failed) {
        ::unlink(Encoded(m_temporary).constData());
        m_temporary.clear();
        return false;
    }
    // The temporary name is gone after the rename; clearing it keeps Cancel, which the destructor
    // calls, from unlinking that path.
    m_temporary.clear();
    // Make the rename itself durable.
    const qsizetype slash = m_target.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash <= 0 ? QStringLiteral("/") : m_target.left(slash);
    const int dirFd = ::open(Encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

void AtomicFile::Cancel()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(Encoded(m_temporary).constData());
        m_temporary.clear();
    }
}

bool AtomicFile::WriteAll(const QString& path, const QByteArray& bytes)
{
    AtomicFile file(path);
    // Stops at the first step that fails; the destructor then removes any temporary file.
    return file.Open() && file.Write(bytes) && file.Commit();
}
