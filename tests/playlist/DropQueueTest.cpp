// The add-files queue: the folder walk (depth limit measured for each dropped folder, links
// back into the walk, FIFOs and hidden or text files left out), the drain with its progress
// window, a refused file pausing it, and Ctrl-period.
#include "framework/AtomicFile.h"
#include "framework/FolderItem.h"
#include "framework/Keyboard.h"
#include "framework/ListBox.h"
#include "framework/ProgressBar.h"
#include "framework/StaticText.h"
#include "framework/Window.h"
#include "playlist/DropQueue.h"
#include "playlist/FolderAdder.h"
#include "state/Globals.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class DropQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Globals::ResetAll();
        Keyboard::ClearOverrides();
        root = dir.path() + QStringLiteral("/Music");
        QDir().mkpath(root + QStringLiteral("/Live/1999"));
        File(QStringLiteral("a.mp3"));
        File(QStringLiteral("Live/b.mp3"));
        File(QStringLiteral("Live/1999/c.mp3"));
        File(QStringLiteral(".hidden.mp3"));
        AtomicFile::WriteAll(root + QStringLiteral("/list"), "A\n/a\n<EOF>\n");   // a playlist: "TEXT"
        ::mkfifo(QFile::encodeName(root + QStringLiteral("/pipe.mp3")).constData(), 0600);
    }
    void TearDown() override
    {
        Keyboard::ClearOverrides();
        Globals::ResetAll();
    }

    void File(const QString& relative)
    {
        ASSERT_TRUE(AtomicFile::WriteAll(root + QLatin1Char('/') + relative, "data"));
    }

    // The files queued; `leftDeeper` tells whether folders were left for the depth.
    QStringList Walk(const QString& folder, int maxDepth, bool* leftDeeper = nullptr)
    {
        ListBox queue;
        int depth = 0;
        const bool left = DropQueue::Queue(queue, FolderItem(folder), maxDepth, depth);
        if (leftDeeper)
            *leftDeeper = left;
        EXPECT_EQ(depth, DropQueue::PathFields(folder));
        QStringList rows;
        for (int row = 0; row < queue.ListCount(); ++row)
            rows << QDir(root).relativeFilePath(queue.Cell(row, 0));
        return rows;
    }

    QTemporaryDir dir;
    QString root;
};

TEST_F(DropQueueTest, FolderWalkFollowsTheDepthLimit)
{
    // A hidden folder is never walked, so it is never left for the depth either.
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Live/1999/.thumbs/old")));
    bool leftDeeper = false;
    EXPECT_EQ(Walk(root, 1, &leftDeeper), QStringList({ "a.mp3" }));
    EXPECT_TRUE(leftDeeper);
    EXPECT_EQ(Walk(root, 2, &leftDeeper), QStringList({ "a.mp3", "Live/b.mp3" }));
    EXPECT_TRUE(leftDeeper);
    EXPECT_EQ(Walk(root, 3, &leftDeeper), QStringList({ "a.mp3", "Live/1999/c.mp3", "Live/b.mp3" }));
    EXPECT_FALSE(leftDeeper);
    EXPECT_EQ(DropQueue::PathFields(QStringLiteral("/Music")), 2);
    EXPECT_EQ(DropQueue::PathFields(QStringLiteral("/Music/Live")), 3);
}

TEST_F(DropQueueTest, EachDroppedFolderIsMeasuredAfresh)
{
    // A deep folder first, then a shallow one: the shallow one's sub-folder stays out at depth 1.
    ListBox queue;
    int depth = 0;
    DropQueue::Queue(queue, FolderItem(root + QStringLiteral("/Live/1999")), 1, depth);
    DropQueue::Queue(queue, FolderItem(root), 1, depth);
    ASSERT_EQ(queue.ListCount(), 2);
    EXPECT_TRUE(queue.Cell(0, 0).endsWith(QStringLiteral("/c.mp3")));
    EXPECT_TRUE(queue.Cell(1, 0).endsWith(QStringLiteral("/a.mp3")));
    // A single file is queued as it is, whatever it is.
    DropQueue::Queue(queue, FolderItem(root + QStringLiteral("/list")), 1, depth);
    EXPECT_EQ(queue.ListCount(), 3);
}

TEST_F(DropQueueTest, LinkBackIntoTheWalkIsNotFollowedAgain)
{
    ASSERT_EQ(::symlink(QFile::encodeName(root).constData(),
                  QFile::encodeName(root + QStringLiteral("/Live/back")).constData()),
        0);
    EXPECT_EQ(Walk(root, 5), QStringList({ "a.mp3", "Live/1999/c.mp3", "Live/b.mp3" }));
}

TEST_F(DropQueueTest, UnreadableFilesDoNotBlockTheWalk)
{
    // The FIFO is left out above; a folder that cannot be read gives nothing.
    QDir().mkpath(root + QStringLiteral("/Locked"));
    File(QStringLiteral("Locked/x.mp3"));
    ::chmod(QFile::encodeName(root + QStringLiteral("/Locked")).constData(), 0000);
    const QStringList rows = Walk(root, 2);
    ::chmod(QFile::encodeName(root + QStringLiteral("/Locked")).constData(), 0755);
    EXPECT_TRUE(rows.contains(QStringLiteral("a.mp3")));
    EXPECT_FALSE(rows.contains(QStringLiteral("pipe.mp3")));
}

class DrainTest : public DropQueueTest {
protected:
    void SetUp() override
    {
        DropQueueTest::SetUp();
        anchor = std::make_unique<Window>();
        anchor->SetBounds(100, 50, 359, 254);
        FolderAdder::Anchor = anchor.get();
        for (int i = 1; i <= 5; ++i) {
            File(QStringLiteral("t%1.mp3").arg(i));
            queue.AddRow(root + QStringLiteral("/t%1.mp3").arg(i));
        }
    }
    void TearDown() override
    {
        if (TheFolderAdder.IsOpen())
            TheFolderAdder.Get()->Close();
        Window::DeleteClosedWindows();
        FolderAdder::Anchor = nullptr;
        anchor.reset();
        DropQueueTest::TearDown();
    }

    // Runs a drain in which the file whose name is `refusedName` is refused, recording the
    // progress counter as each file is added.
    DropQueue::Outcome Run(int offset, const QString& refusedName)
    {
        DropQueue::Drain drain;
        drain.addFile = [this, refusedName](const std::shared_ptr<FolderItem>& file) {
            const QString counter = TheFolderAdder.IsOpen() ? TheFolderAdder.Get()->cntinfo1->Text() : QString();
            seen << file->Name() + QLatin1Char('@') + counter;
            refused = file->Name() == refusedName;
        };
        drain.refused = [this] { return refused; };
        return DropQueue::Run(queue, offset, memzorter, drain);
    }

    std::unique_ptr<Window> anchor;
    ListBox queue;
    int memzorter { 0 };
    bool refused { false };
    QStringList seen;
};

TEST_F(DrainTest, RefusalPausesAndTheCountGoesOnAfterOK)
{
    EXPECT_EQ(Run(0, QStringLiteral("t3.mp3")), DropQueue::Outcome::Paused);
    EXPECT_EQ(seen, QStringList({ "t1.mp3@1 of 5 items...", "t2.mp3@2 of 5 items...", "t3.mp3@3 of 5 items..." }));
    EXPECT_EQ(memzorter, 2);
    ASSERT_EQ(queue.ListCount(), 3);
    EXPECT_TRUE(queue.Cell(0, 0).endsWith(QStringLiteral("t3.mp3")));
    EXPECT_FALSE(TheFolderAdder.IsOpen());
    EXPECT_EQ(Globals::AnyWinUp, 0);

    // "OK" on the notice drops the refused file; the drain resumes at 3 of 4.
    queue.RemoveRow(0);
    refused = false;
    seen.clear();
    EXPECT_EQ(Run(memzorter, QString()), DropQueue::Outcome::Completed);
    EXPECT_EQ(seen, QStringList({ "t4.mp3@3 of 4 items...", "t5.mp3@4 of 4 items..." }));
    EXPECT_EQ(memzorter, 0);
    EXPECT_FALSE(TheFolderAdder.IsOpen());
    EXPECT_EQ(Globals::AnyWinUp, 0);
}

TEST_F(DrainTest, RetypedFileIsOfferedAgainWithTheSameTotal)
{
    EXPECT_EQ(Run(0, QStringLiteral("t3.mp3")), DropQueue::Outcome::Paused);
    seen.clear();
    EXPECT_EQ(Run(memzorter, QString()), DropQueue::Outcome::Completed);
    EXPECT_EQ(seen.first(), QStringLiteral("t3.mp3@3 of 5 items..."));
    EXPECT_EQ(seen.size(), 3);
}

TEST_F(DrainTest, CtrlPeriodEmptiesTheQueue)
{
    Keyboard::SetUserCancelledOverride(true);
    EXPECT_EQ(Run(0, QString()), DropQueue::Outcome::Cancelled);
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(queue.ListCount(), 0);
    EXPECT_EQ(memzorter, 0);
    EXPECT_FALSE(TheFolderAdder.IsOpen());
    EXPECT_EQ(Globals::AnyWinUp, 0);
}

TEST_F(DrainTest, SingleFileShowsNoProgress)
{
    while (queue.ListCount() > 1)
        queue.RemoveRow(1);
    EXPECT_EQ(Run(0, QString()), DropQueue::Outcome::Completed);
    EXPECT_EQ(seen, QStringList({ "t1.mp3@" }));
}

TEST_F(DrainTest, ProgressWindowSitsOnTheMainWindow)
{
    FolderAdder* window = TheFolderAdder.Get();
    EXPECT_EQ(window->Top(), 160);
    EXPECT_TRUE(window->Left() == 141 || window->Left() == 142) << window->Left();
    EXPECT_EQ(window->Width(), 276);
    EXPECT_EQ(window->Height(), 87);
    // It names the key that stops the adding here.
    EXPECT_EQ(window->StaticText5->Text(), QStringLiteral("( Use Ctrl+. to abort )"));
    EXPECT_EQ(Globals::AnyWinUp, 1);
    window->Close();
    EXPECT_EQ(Globals::AnyWinUp, 0);
}

} // namespace
