#pragma once

#include <QString>

#include <memory>

class AtomicFile;

// UTF-8 text written to a file; WriteLine ends lines with LF.
//
// Create() writes through an AtomicFile: the old file is replaced only when Close() finds
// everything written and flushed, and keeps its type and creator codes. A stream destroyed
// without Close() closes itself, unless it is destroyed by an exception unwinding the stack:
// then the old file stays as it was. Append() adds to the end of the file in place.
class TextOutputStream {
public:
    static std::shared_ptr<TextOutputStream> Create(const QString& path);
    static std::shared_ptr<TextOutputStream> Append(const QString& path);
    ~TextOutputStream();
    TextOutputStream(const TextOutputStream&) = delete;
    TextOutputStream& operator=(const TextOutputStream&) = delete;

    void Write(const QString& text);
    void WriteLine(const QString& text = {});
    // Finishes the file; false when any write failed or the file could not be put in place.
    bool Close();
    // Drops what was written by Create() and leaves the old file.
    void Cancel();
    bool Failed() const { return m_failed; }

private:
    TextOutputStream() = default;
    void WriteBytes(const QByteArray& bytes);

    std::unique_ptr<AtomicFile> m_atomic;
    int m_fd { -1 };
    bool m_failed { false };
    bool m_closed { false };
    int m_uncaught { 0 };
};
