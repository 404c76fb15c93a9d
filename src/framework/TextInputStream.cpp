/*
 * Reads text line by line from a file descriptor or from bytes in memory, through one buffer.
 * m_offset marks the first byte not yet handed out; FillMore appends a chunk and may drop
 * everything before that mark. ReadLine and ReadAll both begin with Eof, which loads the first
 * bytes and steps over a byte order mark.
 */
#include "framework/TextInputStream.h"

#include "framework/BinaryStream.h"

#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qsizetype ChunkSize = 64 * 1024;

QString Decode(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes an error instead of keeping it
    // for a later call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    // The fallback covers all the bytes passed in: one line from ReadLine, but the whole rest from
    // ReadAll.
    if (decoder.hasError())
        return QString::fromLatin1(bytes);
    return text;
}

} // namespace

std::shared_ptr<TextInputStream> TextInputStream::Open(const QString& path)
{
    int error = 0;
    const int fd = BinaryStream::OpenRegularFile(path, O_RDONLY, error);
    if (fd < 0)
        return nullptr;
    return std::shared_ptr<TextInputStream>(new TextInputStream(fd));
}

TextInputStream::TextInputStream(const QByteArray& data)
    : m_buffer(data)
    , m_sourceDone(true)
{
}

TextInputStream::TextInputStream(int fd)
    : m_fd(fd)
{
}

TextInputStream::~TextInputStream()
{
    Close();
}

void TextInputStream::Close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    // Bytes already buffered can still be read after closing; only further reads from the
    // descriptor stop.
    m_sourceDone = true;
}

bool TextInputStream::FillMore()
{
    if (m_sourceDone)
        return false;
    QByteArray chunk(ChunkSize, Qt::Uninitialized);
    ssize_t got;
    do {
        got = ::read(m_fd, chunk.data(), ChunkSize);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
        m_sourceDone = true;
        return false;
    }
    // Drop what was consumed only when something new comes, so offsets held by the caller
    // stay valid when nothing does.
    if (m_offset > 0) {
        m_buffer.remove(0, m_offset);
        m_offset = 0;
    }
    m_buffer.append(chunk.constData(), got);
    return true;
}

QString TextInputStream::ReadLine()
{
    // An empty line also gives an empty string, so callers tell the end by Eof.
    if (Eof())
        return {};
    qsizetype scan = m_offset;
    for (;;) {
        qsizetype end = -1;
        for (qsizetype i = scan; i < m_buffer.size(); ++i) {
            const char c = m_buffer.at(i);
            if (c == '\n' || c == '\r') {
                end = i;
                break;
            }
        }
        if (end >= 0 && m_buffer.at(end) == '\r' && end + 1 == m_buffer.size() && !m_sourceDone) {
            // A CR at the end of what is read so far may be the start of CRLF.
            const qsizetype keep = end - m_offset;
            // FillMore may move the buffer's start, so the position is kept relative to m_offset:
            // offset 10 and a CR at 65535 give keep 65525, which is the CR's new index once the
            // offset is 0.
            if (FillMore()) {
                scan = m_offset + keep;
                continue;
            }
        }
        if (end < 0) {
            const qsizetype scanned = m_buffer.size() - m_offset;
            if (FillMore()) {
                scan = m_offset + scanned;
                continue;
            }
            const QString line = Decode(m_buffer.mid(m_offset));
            m_offset = m_buffer.size();
            return line;
        }
        const QString line = Decode(m_buffer.mid(m_offset, end - m_offset));
        m_offset = end + 1;
        // CRLF is one line end: in "a\r\nb" the CR at 1 moves the offset to 2, and the LF moves it
        // to 3.
        if (m_buffer.at(end) == '\r' && m_offset < m_buffer.size() && m_buffer.at(m_offset) == '\n')
            ++m_offset;
        return line;
    }
}

QString TextInputStream::ReadAll()
{
    Eof();   // skips a byte order mark
    while (FillMore()) { }
    const QString text = Decode(m_buffer.mid(m_offset));
    m_offset = m_buffer.size();
    return text;
}

bool TextInputStream::Eof()
{
    if (m_offset >= m_buffer.size())
        FillMore();
    if (!m_bomChecked) {
        // A read may return fewer than three bytes, so the mark is looked for only once three are
        // there or the source has ended.
        while (m_buffer.size() - m_offset < 3 && FillMore()) { }
        m_bomChecked = true;
        if (m_buffer.mid(m_offset, 3) == QByteArray("\xEF\xBB\xBF"))
            m_offset += 3;
        // When the buffer held nothing but the mark, more must be read before the end can be
        // reported.
        if (m_offset >= m_buffer.size())
            FillMore();
    }
    return m_offset >= m_buffer.size();
}
