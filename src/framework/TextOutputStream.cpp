/*
 * Writes UTF-8 text either through an AtomicFile or straight to a descriptor opened for appending.
 * Both routes meet in WriteBytes, where the first failure is remembered and later writes are
 * dropped, so callers may write freely and check the result of Close. Close and Cancel each end
 * the stream once; whichever comes first wins.
 */
#include "framework/TextOutputStream.h"

#include "framework/AtomicFile.h"

#include <QFile>

#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::shared_ptr<TextOutputStream> TextOutputStream::Create(const QString& path)
{
    std::shared_ptr<TextOutputStream> stream(new TextOutputStream);
    stream->m_atomic = std::make_unique<AtomicFile>(path);
    if (!stream->m_atomic->Open())
        return nullptr;
    // The destructor compares with this count, not with zero, so a stream created and finished
    // during the unwinding of another exception still closes normally.
    stream->m_uncaught = std::uncaught_exceptions();
    return stream;
}

std::shared_ptr<TextOutputStream> TextOutputStream::Append(const QString& path)
{
    // O_NONBLOCK keeps the open from waiting on something like a pipe. The file type is checked on
    // the open descriptor, and the flag is cleared again for ordinary writing.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::shared_ptr<TextOutputStream> stream(new TextOutputStream);
    stream->m_fd = fd;
    stream->m_uncaught = std::uncaught_exceptions();
    return stream;
}

TextOutputStream::~TextOutputStream()
{
    // Destroyed by an exception on its way up: whatever was written is incomplete.
    if (std::uncaught_exceptions() > m_uncaught)
        Cancel();
    else
        Close();
}

void TextOutputStream::Write(const QString& text)
{
    WriteBytes(text.toUtf8());
}

void TextOutputStream::WriteLine(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    bytes.append('\n');
    WriteBytes(bytes);
}

void TextOutputStream::WriteBytes(const QByteArray& bytes)
{
    if (m_closed || m_failed)
        return;
    if (m_atomic) {
        if (!m_atomic->Write(bytes))
            m_failed = true;
        return;
    }
    if (!AtomicFile::WriteFully(m_fd, bytes))
        m_failed = true;
}

bool TextOutputStream::Close()
{
    if (m_closed)
        return !m_failed;
    m_closed = true;
    if (m_atomic) {
        if (m_failed) {
            m_atomic->Cancel();
            return false;
        }
        if (!m_atomic->Commit())
            m_failed = true;
        return !m_failed;
    }
    if (m_fd >= 0) {
        // Closing can report a write error that the system had held back, so it counts as a
        // failure too.
        if (::close(m_fd) != 0)
            m_failed = true;
        m_fd = -1;
    }
    return !m_failed;
}

void TextOutputStream::Cancel()
{
    if (m_closed)
        return;
    m_closed = true;
    if (m_atomic)
        m_atomic->Cancel();
    // Appended bytes already written stay in the file; only the descriptor is released.
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}
