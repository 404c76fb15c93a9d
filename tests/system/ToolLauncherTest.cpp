/*
 * Starts small shell scripts through ToolLauncher and judges them by the marker file they leave
 * behind. WriteTool creates a script in the test's temporary folder, WaitForFile blocks until its
 * marker appears, and MarkerLines reads back the working folder and then the arguments. Wait
 * before reading, because the tool runs in a process of its own. The refusal test checks paths
 * that must not be started at all.
 */
#include "system/ToolLauncher.h"
#include "support/TempFiles.h"
#include "support/PrintQString.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemWatcher>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The tools run detached: the test waits on the folder for the marker to appear.
bool WaitForFile(const QString& path, int timeoutMs = 10000)
{
    if (QFile::exists(path))
        return true;
    // A file that does not exist yet cannot be watched, so the watcher is set on its folder.
    QFileSystemWatcher watcher({ QFileInfo(path).absolutePath() });
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The folder also changes when marker.tmp is created, so each signal is checked against the
    // wanted path before the loop ends.
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, [&] {
        if (QFile::exists(path))
            loop.quit();
    });
    timeout.start(timeoutMs);
    // The file may have appeared after the first check but before the watcher was set; no signal
    // would come for it, and the loop would run until the timeout.
    if (!QFile::exists(path))
        loop.exec();
    // Both the timer and the watcher end the loop, so the file itself decides the result.
    return QFile::exists(path);
}

class ToolLauncherTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // A tool that writes its working folder and its arguments, one a line, to a marker file
    // (written aside and renamed, so the marker appears complete).
    QString WriteTool(const QString& name, bool executable = true)
    {
        const QString path = Path(name);
        // The marker's name is relative, so it appears in the test folder only if the tool was
        // started with that as its working folder.
        EXPECT_TRUE(WriteBytes(path, "#!/bin/sh\n"
                                     "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > marker.tmp\n"
                                     "mv marker.tmp marker\n"));
        if (executable)
            QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
        return path;
    }

    QStringList MarkerLines()
    {
        QFile marker(Path(QStringLiteral("marker")));
        if (!marker.open(QIODevice::ReadOnly))
            return {};
        // The text ends in a newline; skipping empty parts keeps that from adding a last empty
        // line.
        return QString::fromUtf8(marker.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // gtest builds a new fixture for each test, so a marker left by one test cannot satisfy the
    // wait of another.
    QTemporaryDir m_dir;
};

TEST_F(ToolLauncherTest, LaunchStartsToolInItsFolderWithoutArguments)
{
    const QString tool = WriteTool(QStringLiteral("Tag Cleaner"));
    ASSERT_TRUE(ToolLauncher::Launch(tool));
    ASSERT_TRUE(WaitForFile(Path(QStringLiteral("marker"))));
    // A single line means that no argument was passed. The path is canonical because the tool's
    // pwd may give the folder with links resolved.
    EXPECT_EQ(MarkerLines(), QStringList { QDir(m_dir.path()).canonicalPath() });
}

TEST_F(ToolLauncherTest, OpenWithPassesTheDocumentAsOneArgument)
{
    const QString tool = WriteTool(QStringLiteral("tool.sh"));
    // Nothing in the name is read by a shell.
    const QString document = Path(QStringLiteral("a b; touch pwned $(touch pwned2) `x` 'q\".mp3"));
    ASSERT_TRUE(ToolLauncher::OpenWith(tool, document));
    ASSERT_TRUE(WaitForFile(Path(QStringLiteral("marker"))));
    const QStringList lines = MarkerLines();
    // The folder and one argument make two lines; a name split at its spaces would give more.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1], document);
    // The tool runs in the test folder, so a touch executed from the name would leave its file
    // there.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("pwned"))));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("pwned2"))));
}

TEST_F(ToolLauncherTest, RelativeDocumentIsMadeAbsolute)
{
    const QString tool = WriteTool(QStringLiteral("tool.sh"));
    // The name looks like an option. Made absolute it begins with a slash, so the tool cannot take
    // it for one.
    ASSERT_TRUE(ToolLauncher::OpenWith(tool, QStringLiteral("--help")));
    ASSERT_TRUE(WaitForFile(Path(QStringLiteral("marker"))));
    const QStringList lines = MarkerLines();
    ASSERT_EQ(lines.size(), 2);
    // The base is the current folder of the test process, not the folder the tool runs in.
    EXPECT_EQ(lines[1], QDir::current().absoluteFilePath(QStringLiteral("--help")));
}

TEST_F(ToolLauncherTest, RefusesWhatIsNotAnExecutableRegularFile)
{
    const QString plain = WriteTool(QStringLiteral("plain.sh"), false);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("Folder.app")));
    const QString fifo = Path(QStringLiteral("fifo"));
    // Mode 0700 gives the FIFO the owner's execute bit, so it has to be refused for its file type
    // and not for its permissions.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0700), 0);
    const QString good = WriteTool(QStringLiteral("good.sh"));

    const QString refused[] = { plain, Path(QStringLiteral("Folder.app")), fifo,
        Path(QStringLiteral("missing")), QString() };
    for (const QString& path : refused) {
        EXPECT_FALSE(ToolLauncher::IsTool(path)) << path.toStdString();
        EXPECT_FALSE(ToolLauncher::Launch(path)) << path.toStdString();
        EXPECT_FALSE(ToolLauncher::OpenWith(path, good)) << path.toStdString();
    }
    EXPECT_TRUE(ToolLauncher::IsTool(good));
    // A valid tool is not enough: an empty document is refused as well.
    EXPECT_FALSE(ToolLauncher::OpenWith(good, QString()));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("marker"))));
}

TEST_F(ToolLauncherTest, LinkToToolCounts)
{
    const QString tool = WriteTool(QStringLiteral("real.sh"));
    const QString link = Path(QStringLiteral("link"));
    // On Unix QFile::link makes a symbolic link. Link and target share one folder, so the marker
    // lands there whichever of the two sets the working folder.
    ASSERT_TRUE(QFile::link(tool, link));
    EXPECT_TRUE(ToolLauncher::IsTool(link));
    ASSERT_TRUE(ToolLauncher::Launch(link));
    EXPECT_TRUE(WaitForFile(Path(QStringLiteral("marker"))));
}

} // namespace
