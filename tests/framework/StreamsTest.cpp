/*
 * Reads and writes real files in the fixture's temporary folder through the binary and text
 * streams. Input cases put bytes on disk first and compare what a stream returns; output cases
 * compare what the disk holds afterwards. An open that fails shows as a null stream, not as an
 * exception. Text output adds a rule of its own: Create leaves the old file in place until the
 * stream is closed, while Append adds to it.
 */
#include "framework/BinaryStream.h"
#include "framework/FolderItem.h"
#include "framework/TextInputStream.h"
#include "framework/TextOutputStream.h"
#include "support/TempFolderTest.h"

#include <QElapsedTimer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>
#include <sys/stat.h>

namespace {

class StreamsTest : public TempFolderTest {};

TEST_F(StreamsTest, OnlyRegularFilesOpenAndFifosDoNotBlock)
{
    // Mode 0644 lets the owner read and write, so it is not missing permission that makes the
    // opens below fail. No process holds the other end, which is the situation in which a plain
    // open of a FIFO waits.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo")).constData(), 0644), 0);
    QElapsedTimer elapsed;
    elapsed.start();
    // A FIFO, a folder, a character device and a missing name: both readers must turn each of them
    // down with null.
    for (const QString& path : { Path("fifo"), dir.path(), QStringLiteral("/dev/null"), Path("none") }) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(BinaryStream::Open(path), nullptr);
        EXPECT_EQ(TextInputStream::Open(path), nullptr);
    }
    // The writing side has the same hazard, since opening a FIFO only for writing waits for a
    // reader.
    EXPECT_EQ(BinaryStream::Create(Path("fifo")), nullptr);
    EXPECT_EQ(TextOutputStream::Append(Path("fifo")), nullptr);
    EXPECT_LT(elapsed.elapsed(), 2000);   // a blocking open would hang forever
}

TEST_F(StreamsTest, BinaryReadsAreShortAtTheEndAndIntegersBigEndian)
{
    Write("bin", QByteArray::fromHex("0102030405060708090a"));
    const auto stream = BinaryStream::Open(Path("bin"));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Length(), 10);
    EXPECT_EQ(stream->ReadUInt16(), 0x0102);
    EXPECT_EQ(stream->ReadUInt32(), 0x03040506u);
    // The byte order can change in mid-stream without moving the position: bytes 6 and 7 are 07
    // 08, read here as 0x0807.
    stream->SetLittleEndian(true);
    EXPECT_EQ(stream->ReadUInt16(), 0x0807);
    stream->SetLittleEndian(false);
    EXPECT_FALSE(stream->Eof());
    // Eight bytes are consumed, so a request for five returns the two that remain.
    EXPECT_EQ(stream->Read(5), QByteArray::fromHex("090a"));
    EXPECT_TRUE(stream->Eof());
    // A read past the end gives 0, the same as a stored zero byte; only Eof tells them apart.
    EXPECT_EQ(stream->ReadByte(), 0);
    stream->SetPosition(9);
    EXPECT_EQ(stream->ReadUInt16(), 0x0a00);   // missing byte reads as 0
    // The position stops at the length: 9 plus the one byte present, not 11.
    EXPECT_EQ(stream->Position(), 10);
    stream->SetPosition(2);
    EXPECT_EQ(stream->ReadByte(), 3);
    EXPECT_FALSE(stream->Write("x"));          // opened for reading
    EXPECT_EQ(Read("bin"), QByteArray::fromHex("0102030405060708090a"));
}

TEST_F(StreamsTest, BinaryWritesAtThePositionAndReadsThemBack)
{
    const auto stream = FolderItem::FromPath(Path("out"))->CreateBinaryFile();
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(stream->WriteUInt32(0xDEADBEEF));
    EXPECT_TRUE(stream->Write("tail"));
    EXPECT_EQ(stream->Length(), 8);
    stream->SetPosition(0);
    EXPECT_EQ(stream->ReadUInt32(), 0xDEADBEEFu);
    stream->SetPosition(1);
    // Overwrites the second byte in place, so DE AD BE EF becomes DE 00 BE EF and the length stays
    // 8.
    EXPECT_TRUE(stream->WriteByte(0));
    stream->SetPosition(0);
    EXPECT_EQ(stream->Read(3), QByteArray::fromHex("de00be"));   // the read cache saw the write
    stream->Close();
    EXPECT_EQ(Read("out"), QByteArray::fromHex("de00beef") + "tail");
}

TEST_F(StreamsTest, TextLinesAcceptEveryLineEnd)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList lines;
    };
    // A line end finishes a line and does not start another, so "one\ntwo\n" is two lines. In the
    // mixed case CRLF ends "a", the lone LF makes an empty line, CR ends "b", and "c" counts
    // without any ending. The byte E4 followed by "r" is not valid UTF-8, so that line is expected
    // as Latin-1.
    const Case cases[] = {
        { "LF", "one\ntwo\n", { "one", "two" } },
        { "CRLF", "one\r\ntwo\r\n", { "one", "two" } },
        { "CR", "one\rtwo\r", { "one", "two" } },
        { "mixed and unterminated", "a\r\n\nb\rc", { "a", "", "b", "c" } },
        { "empty lines", "\n\n", { "", "" } },
        { "byte order mark", "\xEF\xBB\xBFx\n", { "x" } },
        { "UTF-8", "K\xC3\xA4rlek\n", { QString::fromUtf8("K\xC3\xA4rlek") } },
        { "not UTF-8 keeps its bytes", "K\xE4rlek\n", { QString::fromLatin1("K\xE4rlek") } },
        { "empty file", "", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("text", c.bytes);
        const auto stream = TextInputStream::Open(Path("text"));
        ASSERT_NE(stream, nullptr);
        QStringList lines;
        // Eof must already be true for an empty file, or the loop would collect one empty line.
        while (!stream->Eof())
            lines << stream->ReadLine();
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(stream->ReadLine(), "");
    }
}

TEST_F(StreamsTest, CrlfSplitAcrossReadChunksIsOneLineEnd)
{
    // The reader takes 64 KiB at a time: put the CR last in the first chunk.
    QByteArray bytes(64 * 1024 - 1, 'x');
    // The CR sits at offset 65535 and the LF at 65536, the first byte of the second chunk.
    bytes += "\r\nnext\n";
    Write("big", bytes);
    const auto stream = TextInputStream::Open(Path("big"));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->ReadLine().size(), 64 * 1024 - 1);
    // If the LF were taken as a line end of its own, this would read an empty line.
    EXPECT_EQ(stream->ReadLine(), "next");
    EXPECT_TRUE(stream->Eof());
}

TEST_F(StreamsTest, TextOutputReplacesTheFileOnlyWhenClosed)
{
    Write("list.txt", "old\n");
    {
        const auto out = TextOutputStream::Create(Path("list.txt"));
        ASSERT_NE(out, nullptr);
        out->WriteLine(QString::fromUtf8("r\xC3\xA4tt"));
        out->Write("2.5");
        EXPECT_EQ(Read("list.txt"), "old\n");   // not yet
        EXPECT_TRUE(out->Close());
    }
    EXPECT_EQ(Read("list.txt"), "r\xC3\xA4tt\n2.5");

    // Destroyed without Close: closes itself.
    TextOutputStream::Create(Path("list.txt"))->WriteLine("auto");
    // The temporary stream dies at the end of the statement above, so its destructor has already
    // put the file in place.
    EXPECT_EQ(Read("list.txt"), "auto\n");

    // Destroyed by an exception: the old file stays.
    try {
        const auto out = TextOutputStream::Create(Path("list.txt"));
        out->WriteLine("half");
        // Unwinding destroys the stream without Close; unlike the plain destruction above, this
        // must drop the half-written text.
        throw std::runtime_error("failed while writing");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Read("list.txt"), "auto\n");
    // Hidden files are listed too, so a leftover working file would show up even under a dot name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "list.txt" });

    const auto append = TextOutputStream::Append(Path("list.txt"));
    ASSERT_NE(append, nullptr);
    append->WriteLine("more");
    EXPECT_TRUE(append->Close());
    EXPECT_EQ(Read("list.txt"), "auto\nmore\n");

    EXPECT_EQ(TextOutputStream::Create(Path("missing/folder/x")), nullptr);
}

} // namespace
