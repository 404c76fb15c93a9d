// The playlist model: rows of the list box and the fifteen per-song arrays stay aligned under
// any sequence of edits, the current entry is followed through them, and the capacity of 9999
// entries is never overrun.
#include "framework/ListBox.h"
#include "playlist/PlaylistRows.h"
#include "state/Globals.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace {

using Globals::SongEntry;

// Every field follows from n, so values of two entries that get mixed up no longer fit together.
// For n = 3 the entry is "song 3" with path "/m/3.mp3", type MISC, bitrate 0 and xfade 1.5; n = 4
// gives MP3 and bitrate 132.
SongEntry Numbered(int n)
{
    SongEntry e;
    e.name = QStringLiteral("song %1").arg(n);
    e.path = QStringLiteral("/m/%1.mp3").arg(n);
    e.type = (n % 3 == 0) ? QStringLiteral("MISC") : QStringLiteral("MP3");
    e.duration = n;
    e.trimEnd = n;
    e.bitrate = n % 3 == 0 ? 0 : 128 + n;
    e.xfade = n * 0.5;
    return e;
}

bool Insert(ListBox& box, int row, const SongEntry& e)
{
    return PlaylistRows::InsertEntry(box, row, e, PlaylistRows::RowCells(e.name, QStringLiteral("00:00:01")));
}

// Each row's cells and its element belong to the same entry: the name, and the path that was
// made from the same number.
void ExpectConsistent(const ListBox& box)
{
    // An ASSERT leaves only this helper, so a caller that loops has to look at HasFailure itself
    // before going on.
    ASSERT_TRUE(PlaylistRows::Aligned(box));
    for (int row = 0; row < box.ListCount(); ++row) {
        // Rows count from 0 and array elements from 1, hence row + 1. Cutting the five characters
        // of "song " leaves the number; anything still standing in front of the name would shift
        // the cut and fail the comparison.
        const QString number = Globals::SongName[row + 1].mid(5);
        EXPECT_EQ(Globals::SongPath[row + 1], QStringLiteral("/m/%1.mp3").arg(number));
        EXPECT_EQ(Globals::SongDuration[row + 1], number.toInt());
    }
    if (Globals::NrOfSongs > 0) {
        EXPECT_GE(Globals::CurrentSong, 0);
        EXPECT_LT(Globals::CurrentSong, Globals::NrOfSongs);
    } else {
        // An empty list has to rest at 0, not at -1.
        EXPECT_EQ(Globals::CurrentSong, 0);
    }
}

class PlaylistRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Globals::ResetAll();
        PlaylistRows::SetUp(box);
    }
    void TearDown() override { Globals::ResetAll(); }

    ListBox box;
};

TEST_F(PlaylistRowsTest, RandomEditsKeepRowsAndArraysAligned)
{
    // The fixed seed replays the same edits on each run, so a failing step can be reproduced.
    QRandomGenerator random(20261217);
    int next = 1;
    for (int step = 0; step < 3000; ++step) {
        // Of ten values, 0 to 3 append, 4 to 6 insert, 7 and 8 remove, and 9 clears once in about
        // twenty times and otherwise picks another current entry. On an empty list 4 to 8 do
        // nothing.
        const int op = random.bounded(10);
        const int count = box.ListCount();
        // Read before SetCurrent, which puts its tag in front of this very array element.
        QString currentName = count > 0 ? Globals::SongName[Globals::CurrentSong + 1] : QString();
        if (op < 4) {
            // Append.
            ASSERT_TRUE(Insert(box, count, Numbered(next++)));
        } else if (op < 7 && count > 0) {
            // Insert in the middle, following the current entry through the tag.
            PlaylistRows::SetCurrent();
            // The bound of count + 1 lets the row equal count, so inserting behind the last row is
            // covered too.
            ASSERT_TRUE(Insert(box, random.bounded(count + 1), Numbered(next++)));
            PlaylistRows::TraceCurrent();
            EXPECT_EQ(Globals::SongName[Globals::CurrentSong + 1], currentName);
        } else if (op < 9 && count > 0) {
            const int row = random.bounded(count);
            // Must be worked out before the removal, since the calls below may change CurrentSong.
            const bool removingCurrent = row == Globals::CurrentSong;
            PlaylistRows::SetCurrent();
            PlaylistRows::RemoveEntry(box, row);
            PlaylistRows::TraceCurrent();
            // If the tagged entry was removed, TraceCurrent finds nothing and the old index may
            // now lie past the end.
            PlaylistRows::KeepCurrentValid();
            if (!removingCurrent && box.ListCount() > 0) {
                EXPECT_EQ(Globals::SongName[Globals::CurrentSong + 1], currentName);
            }
        } else if (op == 9 && random.bounded(20) == 0) {
            PlaylistRows::Clear(box);
            for (int element = 1; element <= 50; ++element)
                EXPECT_EQ(Globals::SongAt(element), SongEntry {});
        } else if (count > 0) {
            Globals::CurrentSong = random.bounded(count);
        }
        ExpectConsistent(box);
        // Stops at the first bad step, because all later steps would only repeat its failure.
        if (HasFailure())
            return;
    }
}

TEST_F(PlaylistRowsTest, TagIsOnlyInTheArrayAndOnlyDuringAnEdit)
{
    for (int n = 1; n <= 5; ++n)
        ASSERT_TRUE(Insert(box, box.ListCount(), Numbered(n)));
    // Row 4 is the fifth entry, so the tag is expected in element 5 while the visible cell stays
    // clean.
    Globals::CurrentSong = 4;
    PlaylistRows::SetCurrent();
    EXPECT_TRUE(Globals::SongName[5].startsWith(PlaylistRows::CurrentTag()));
    EXPECT_EQ(box.Cell(4, 0), QStringLiteral("song 5"));
    ASSERT_TRUE(Insert(box, 2, Numbered(6)));
    // Cleared after the insert, so that the check below speaks for TraceCurrent alone.
    Globals::Changed = false;
    PlaylistRows::TraceCurrent();
    EXPECT_EQ(Globals::CurrentSong, 5);   // followed to the new last row
    EXPECT_TRUE(Globals::Changed);
    ExpectConsistent(box);
}

TEST_F(PlaylistRowsTest, RemovingTheCurrentLastRowLeavesAValidCurrentSong)
{
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(Insert(box, box.ListCount(), Numbered(n)));
    Globals::CurrentSong = 2;
    PlaylistRows::SetCurrent();
    PlaylistRows::RemoveEntry(box, 2);
    PlaylistRows::TraceCurrent();
    EXPECT_EQ(Globals::CurrentSong, 2);   // the tag went with the entry
    PlaylistRows::KeepCurrentValid();
    // Two rows are left, so index 2 is pulled back to the last valid one, 1.
    EXPECT_EQ(Globals::CurrentSong, 1);
    ExpectConsistent(box);
}

TEST_F(PlaylistRowsTest, TagCellsTakeTheId3v2Mark)
{
    ASSERT_TRUE(Insert(box, 0, Numbered(1)));
    // Two U+2211 signs in front mark a title as coming from an ID3v2 tag. SetTagCells strips them
    // from both the cell and IDsong, and writes "v2" in their place.
    Globals::IDsong = QStringLiteral("\u2211\u2211Title");
    Globals::IDartist = QStringLiteral("Artist");
    Globals::IDAlbum = QStringLiteral("Album");
    PlaylistRows::SetTagCells(box, 0);
    EXPECT_EQ(box.Cell(0, PlaylistRows::TitleColumn), QStringLiteral("Title"));
    EXPECT_EQ(box.Cell(0, PlaylistRows::V2Column), QStringLiteral("v2"));
    EXPECT_EQ(Globals::IDsong, QStringLiteral("Title"));
    // A later ID3v1 title leaves the "v2" mark alone.
    Globals::IDsong = QStringLiteral("Plain");
    PlaylistRows::SetTagCells(box, 0);
    EXPECT_EQ(box.Cell(0, PlaylistRows::V2Column), QStringLiteral("v2"));
    EXPECT_EQ(box.Cell(0, PlaylistRows::ArtistColumn), QStringLiteral("Artist"));
}

TEST_F(PlaylistRowsTest, TheTenThousandthEntryIsRefused)
{
    for (int n = 1; n <= Globals::MaxSongs; ++n)
        ASSERT_TRUE(Insert(box, box.ListCount(), Numbered(n)));
    EXPECT_FALSE(Insert(box, 0, Numbered(10000)));
    EXPECT_FALSE(Insert(box, box.ListCount(), Numbered(10000)));
    EXPECT_EQ(box.ListCount(), Globals::MaxSongs);
    EXPECT_EQ(Globals::NrOfSongs, Globals::MaxSongs);
    // A refused insert at the front must not have shifted the arrays before giving up.
    EXPECT_EQ(Globals::SongName[1], QStringLiteral("song 1"));
    // Removing keeps room for the full count.
    PlaylistRows::RemoveEntry(box, 0);
    EXPECT_TRUE(Insert(box, box.ListCount(), Numbered(10000)));
    EXPECT_EQ(Globals::SongName[Globals::MaxSongs], QStringLiteral("song 10000"));
}

} // namespace
