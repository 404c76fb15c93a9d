#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// Bytes of a file at a position. Opening for reading accepts regular files only: FIFOs,
// devices and folders are refused at once, without blocking. Reads past the end return what
// there is (Read is short, the integer readers fill missing bytes with 0) and set Eof().
// Integers are big-endian unless SetLittleEndian(true). Reads are buffered; Length is
// taken at open and follows this stream's own writes.
class BinaryStream {
public:
    // nullptr when the file is missing, not a regular file or cannot be opened.
    static std::shared_ptr<BinaryStream> Open(const QString& path, bool readWrite = false);
    // Creates or truncates a regular file, open for reading and writing.
    static std::shared_ptr<BinaryStream> Create(const QString& path);

    // The descriptor of a regular file opened with the given open(2) flags, without blocking
    // on FIFOs or devices (they are refused); -1 with error set otherwise.
    static int OpenRegularFile(const QString& path, int flags, int& error);
    // Why `path` cannot be opened for reading as a regular file: ENOENT when nothing is there,
    // EISDIR for a folder, EINVAL for a FIFO or device, EACCES when it may not be read, ...;
    // 0 when it can be.
    static int ReadError(const QString& path);

    ~BinaryStream();
    BinaryStream(const BinaryStream&) = delete;
    BinaryStream& operator=(const BinaryStream&) = delete;

    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    bool Writable() const { return m_writable; }

    qint64 Length() const;
    bool SetLength(qint64 length);
    qint64 Position() const { return m_position; }
    void SetPosition(qint64 position);   // negative counts as 0
    // True once a read reached the end of the file, or the position is at or past the end.
    bool Eof() const;

    QByteArray Read(qint64 count);
    quint8 ReadByte();
    quint8 ReadUInt8() { return ReadByte(); }
    qint8 ReadInt8() { return static_cast<qint8>(ReadByte()); }
    quint16 ReadUInt16();
    qint16 ReadInt16() { return static_cast<qint16>(ReadUInt16()); }
    quint32 ReadUInt32();
    qint32 ReadInt32() { return static_cast<qint32>(ReadUInt32()); }
    quint64 ReadUInt64();
    qint64 ReadInt64() { return static_cast<qint64>(ReadUInt64()); }

    // Writes at the position and moves it; false on failure (read-only stream, disk full).
    bool Write(const QByteArray& bytes);
    bool WriteByte(quint8 value);
    bool WriteUInt16(quint16 value);
    bool WriteUInt32(quint32 value);
    bool WriteUInt64(quint64 value);
    bool Flush();   // to the disk (fsync)

    bool LittleEndian() const { return m_littleEndian; }
    void SetLittleEndian(bool little) { m_littleEndian = little; }
    int LastErrorCode() const { return m_lastError; }

private:
    BinaryStream(int fd, bool writable);
    quint64 ReadUnsigned(int bytes);
    bool WriteUnsigned(quint64 value, int bytes);
    bool Fill(qint64 position);

    int m_fd { -1 };
    bool m_writable { false };
    bool m_littleEndian { false };
    bool m_hitEnd { false };
    qint64 m_position { 0 };
    qint64 m_length { 0 };      // kept up to date by our own writes
    QByteArray m_buffer;        // read cache of the file from m_bufferStart
    qint64 m_bufferStart { 0 };
    int m_lastError { 0 };
};
