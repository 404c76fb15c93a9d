#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// Lines of a UTF-8 text file (a byte order mark at the start is skipped). ReadLine returns a
// line without its end and accepts LF, CRLF and CR. A line that is not valid UTF-8 is read as
// Latin-1, so no byte is lost. Opening accepts regular files only, without blocking.
class TextInputStream {
public:
    static std::shared_ptr<TextInputStream> Open(const QString& path);
    // A stream over bytes in memory.
    explicit TextInputStream(const QByteArray& data);
    ~TextInputStream();
    TextInputStream(const TextInputStream&) = delete;
    TextInputStream& operator=(const TextInputStream&) = delete;

    QString ReadLine();
    QString ReadAll();
    bool Eof();
    void Close();

private:
    explicit TextInputStream(int fd);
    bool FillMore();

    int m_fd { -1 };
    QByteArray m_buffer;
    qsizetype m_offset { 0 };
    bool m_sourceDone { false };
    bool m_bomChecked { false };
};
