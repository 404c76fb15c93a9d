/*
 * Reads and writes a regular file through a POSIX descriptor, at a position the stream keeps
 * itself: pread and pwrite are given m_position, not the descriptor's own offset. Open and Create
 * pass a checked descriptor to the private constructor, and the object owns it until Close. Reads
 * go through one cached block loaded by Fill, while writes go straight to the file and drop that
 * block, so a later read can't return old bytes.
 */
#include "framework/BinaryStream.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 BufferSize = 64 * 1024;

} // namespace

// Opens without blocking (a FIFO or device would otherwise hang the open), then keeps only
// regular files and makes the descriptor blocking again.
int BinaryStream::OpenRegularFile(const QString& path, int flags, int& error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // A folder opens without trouble under O_RDONLY, so open reports no error for it and
        // EISDIR has to be set here.
        error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return -1;
    }
    const int current = ::fcntl(fd, F_GETFL);
    if (current >= 0)
        ::fcntl(fd, F_SETFL, current & ~O_NONBLOCK);
    return fd;
}

int BinaryStream::ReadError(const QString& path)
{
    int error = 0;
    const int fd = OpenRegularFile(path, O_RDONLY, error);
    if (fd < 0)
        return error != 0 ? error : EIO;
    ::close(fd);
    return 0;
}

std::shared_ptr<BinaryStream> BinaryStream::Open(const QString& path, bool readWrite)
{
    int error = 0;
    const int fd = OpenRegularFile(path, readWrite ? O_RDWR : O_RDONLY, error);
    if (fd < 0)
        return nullptr;
    return std::shared_ptr<BinaryStream>(new BinaryStream(fd, readWrite));
}

std::shared_ptr<BinaryStream> BinaryStream::Create(const QString& path)
{
    int error = 0;
    // No O_TRUNC here: the file is emptied by ftruncate only after OpenRegularFile has accepted
    // it.
    const int fd = OpenRegularFile(path, O_RDWR | O_CREAT, error);
    if (fd < 0)
        return nullptr;
    if (::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::shared_ptr<BinaryStream>(new BinaryStream(fd, true));
}

BinaryStream::BinaryStream(int fd, bool writable)
    : m_fd(fd)
    , m_writable(writable)
{
    struct stat info {};
    if (::fstat(m_fd, &info) == 0)
        m_length = info.st_size;
}

BinaryStream::~BinaryStream()
{
    Close();
}

void BinaryStream::Close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_buffer.clear();
}

qint64 BinaryStream::Length() const
{
    return m_fd < 0 ? 0 : m_length;
}

bool BinaryStream::SetLength(qint64 length)
{
    if (m_fd < 0 || !m_writable || length < 0) {
        m_lastError = EBADF;
        return false;
    }
    // The cached block may hold bytes beyond the new end, or stop short where the file now grows
    // with zeros. m_position stays put, even past the new end.
    m_buffer.clear();
    if (::ftruncate(m_fd, length) != 0) {
        m_lastError = errno;
        return false;
    }
    m_length = length;
    return true;
}

void BinaryStream::SetPosition(qint64 position)
{
    m_position = std::max<qint64>(position, 0);
    m_hitEnd = false;
}

bool BinaryStream::Eof() const
{
    // m_length misses changes made by others, so a read that came up short also counts as the end
    // until SetPosition clears it.
    return m_hitEnd || m_position >= Length();
}

// pread may return fewer bytes than asked, so the loop goes on until the block is full, the file
// ends or an error comes. When an error follows some bytes, those are kept and the result is still
// true, with m_lastError set.
bool BinaryStream::Fill(qint64 position)
{
    m_buffer.resize(BufferSize);
    m_bufferStart = position;
    qint64 filled = 0;
    while (filled < BufferSize) {
        const ssize_t got = ::pread(m_fd, m_buffer.data() + filled, BufferSize - filled, position + filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            m_lastError = errno;
            break;
        }
        if (got == 0)
            break;
        filled += got;
    }
    m_buffer.truncate(filled);
    return filled > 0;
}

QByteArray BinaryStream::Read(qint64 count)
{
    QByteArray result;
    if (m_fd < 0 || count <= 0)
        return result;
    while (count > 0) {
        const qint64 offset = m_position - m_bufferStart;
        if (m_buffer.isEmpty() || offset < 0 || offset >= m_buffer.size()) {
            if (!Fill(m_position)) {
                m_hitEnd = true;
                break;
            }
            continue;
        }
        // Example: with a full block starting at 0, position 65530 and count 10, the offset is
        // 65530 and take is 6; the next round refills at 65536 and takes the other 4.
        const qint64 take = std::min<qint64>(count, m_buffer.size() - offset);
        result.append(m_buffer.constData() + offset, take);
        m_position += take;
        count -= take;
    }
    return result;
}

quint8 BinaryStream::ReadByte()
{
    const QByteArray byte = Read(1);
    return byte.isEmpty() ? 0 : static_cast<quint8>(byte.at(0));
}

quint64 BinaryStream::ReadUnsigned(int bytes)
{
    QByteArray data = Read(bytes);
    // Bytes 01 02 give 0x0102 big-endian and 0x0201 little-endian. When only 01 is left in the
    // file, it is padded to 01 00, which gives 0x0100 or 0x0001.
    data = data.leftJustified(bytes, '\0');
    quint64 value = 0;
    for (int i = 0; i < bytes; ++i) {
        const int index = m_littleEndian ? bytes - 1 - i : i;
        value = (value << 8) | static_cast<quint8>(data.at(index));
    }
    return value;
}

quint16 BinaryStream::ReadUInt16()
{
    return static_cast<quint16>(ReadUnsigned(2));
}

quint32 BinaryStream::ReadUInt32()
{
    return static_cast<quint32>(ReadUnsigned(4));
}

quint64 BinaryStream::ReadUInt64()
{
    return ReadUnsigned(8);
}

bool BinaryStream::Write(const QByteArray& bytes)
{
    if (m_fd < 0 || !m_writable) {
        m_lastError = EBADF;
        return false;
    }
    m_buffer.clear();
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::pwrite(m_fd, data, left, m_position);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            // Bytes from earlier rounds stay in the file, and m_position stands just after them.
            m_lastError = errno;
            return false;
        }
        data += written;
        left -= written;
        m_position += written;
        m_length = std::max(m_length, m_position);
    }
    return true;
}

bool BinaryStream::WriteByte(quint8 value)
{
    return Write(QByteArray(1, static_cast<char>(value)));
}

bool BinaryStream::WriteUnsigned(quint64 value, int bytes)
{
    QByteArray data(bytes, '\0');
    for (int i = 0; i < bytes; ++i) {
        // The lowest byte of value comes off first, so big-endian fills data from the back: 0x0102
        // puts 02 at index 1, then 01 at index 0.
        const int index = m_littleEndian ? i : bytes - 1 - i;
        data[index] = static_cast<char>(value & 0xff);
        value >>= 8;
    }
    return Write(data);
}

bool BinaryStream::WriteUInt16(quint16 value)
{
    return WriteUnsigned(value, 2);
}

bool BinaryStream::WriteUInt32(quint32 value)
{
    return WriteUnsigned(value, 4);
}

bool BinaryStream::WriteUInt64(quint64 value)
{
    return WriteUnsigned(value, 8);
}

bool BinaryStream::Flush()
{
    if (m_fd < 0)
        return false;
    if (::fsync(m_fd) != 0) {
        m_lastError = errno;
        return false;
    }
    return true;
}
