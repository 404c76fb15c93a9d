#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Writes a file through a temporary file in the same folder and renames it over the old file
// only after a complete, flushed write. Any failure leaves the old file untouched and is
// reported. The new file keeps the old one's permissions and its type and creator codes; when
// the path is a symbolic link, the file it points to is replaced and the link stays.
// Destroying an AtomicFile that was not committed removes the temporary file.
class AtomicFile {
public:
    explicit AtomicFile(const QString& path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool Open();
    bool Write(const QByteArray& bytes);
    bool Commit();
    void Cancel();

    QString Path() const { return m_path; }
    bool Failed() const { return m_failed; }
    int LastErrorCode() const { return m_lastError; }

    // Open, write, commit in one call.
    static bool WriteAll(const QString& path, const QByteArray& bytes);

    // Removes what interrupted writes of `path` left behind (the program ended between creating
    // a temporary file and renaming it): files of this user in the same folder, named as Open
    // names its temporary files, that `ours` takes for its own given their first bytes. Anything
    // else there is left alone, and so is a temporary file that a write still going on holds
    // (Open locks its file until the rename). Returns how many were removed.
    static int RemoveLeftovers(const QString& path, const std::function<bool(const QByteArray& head)>& ours);

    // Writes all of `bytes` to the open descriptor `fd`, going on after interrupted writes;
    // false with errno set when a write failed.
    static bool WriteFully(int fd, const QByteArray& bytes);

private:
    void Fail(int error);
    // The file written in place of `path`: the file a symbolic link points to.
    static QString Target(const QString& path);

    QString m_path;
    QString m_target;
    QString m_temporary;
    int m_fd { -1 };
    bool m_failed { false };
    int m_lastError { 0 };
};
