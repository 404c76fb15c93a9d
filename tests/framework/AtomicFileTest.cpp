/*
 * Checks that replacing a file through AtomicFile either succeeds completely or leaves the old
 * content in place. Some tests use the single call WriteAll, others drive Open, Write and Commit
 * by hand to stop at a chosen step. Several also compare the folder's listing, so a leftover
 * working file fails them just as wrong content does.
 */
#include "framework/AtomicFile.h"
#include "framework/MacCodes.h"
#include "support/TempFolderTest.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class AtomicFileTest : public TempFolderTest {};

TEST_F(AtomicFileTest, ReplacesKeepingPermissionsAndCodes)
{
    Write("prefs", "old");
    // 0640 is neither the usual 0644 of a new file nor the 0600 of a private temporary one, so a
    // mode that was not carried over shows up.
    ASSERT_EQ(::chmod(QFile::encodeName(Path("prefs")).constData(), 0640), 0);
    ASSERT_TRUE(MacCodes::Set(Path("prefs"), "TEXT", "Qzvt"));

    EXPECT_TRUE(AtomicFile::WriteAll(Path("prefs"), "new"));
    EXPECT_EQ(Read("prefs"), "new");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(Path("prefs")).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(MacCodes::Get(Path("prefs")), (MacCodes::Codes { "TEXT", "Qzvt" }));
    EXPECT_EQ(Files(), QStringList { "prefs" });
}

TEST_F(AtomicFileTest, NewFileAndSymbolicLink)
{
    EXPECT_TRUE(AtomicFile::WriteAll(Path("fresh"), "1"));
    EXPECT_EQ(Read("fresh"), "1");

    Write("real", "old");
    ASSERT_EQ(::symlink("real", QFile::encodeName(Path("link")).constData()), 0);
    EXPECT_TRUE(AtomicFile::WriteAll(Path("link"), "through link"));
    EXPECT_EQ(Read("real"), "through link");
    struct stat info {};
    // lstat examines the link itself; stat would follow it and report the regular file behind it.
    ASSERT_EQ(::lstat(QFile::encodeName(Path("link")).constData(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
}

TEST_F(AtomicFileTest, AFailedWriteLeavesTheOldFileUntouched)
{
    Write("list", "precious");

    // Root may write anywhere, but not past the file size limit: the write fails part way.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process; ignored, it lets the oversized write return an error
    // instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit drops, so the process may raise it again afterwards.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    AtomicFile file(Path("list"));
    const bool opened = file.Open();
    const bool written = file.Write(QByteArray(64 * 1024, 'x'));
    const bool committed = file.Commit();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    // The limit covers the whole process, test output included, so results are checked only once
    // it is restored.
    EXPECT_TRUE(opened);
    EXPECT_FALSE(written);
    EXPECT_FALSE(committed);
    EXPECT_TRUE(file.Failed());
    EXPECT_NE(file.LastErrorCode(), 0);
    EXPECT_EQ(Read("list"), "precious");
    EXPECT_EQ(Files(), QStringList { "list" });
}

TEST_F(AtomicFileTest, MissingFolderAndAbandonedWrites)
{
    AtomicFile nowhere(Path("gone/list"));
    EXPECT_FALSE(nowhere.Open());
    EXPECT_FALSE(nowhere.Write("x"));
    EXPECT_FALSE(nowhere.Commit());

    Write("list", "keep");
    {
        // Leaving the block destroys the object without a Commit, which must discard "lost".
        AtomicFile abandoned(Path("list"));
        ASSERT_TRUE(abandoned.Open());
        abandoned.Write("lost");
    }
    AtomicFile cancelled(Path("list"));
    ASSERT_TRUE(cancelled.Open());
    cancelled.Write("lost");
    cancelled.Cancel();
    EXPECT_FALSE(cancelled.Commit());
    EXPECT_EQ(Read("list"), "keep");
    EXPECT_EQ(Files(), QStringList { "list" });

    // A folder is never replaced by a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    EXPECT_FALSE(AtomicFile::WriteAll(Path("folder"), "x"));
}

} // namespace
