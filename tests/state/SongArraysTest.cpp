/*
 * Checks the global song list, whose entries are spread over parallel arrays such as SongName,
 * xVol and bitrate and are read back as one SongEntry through SongAt. Tests fill the list with
 * entries built from an id, edit it, then compare the ids left in order, so a field that failed to
 * move with its neighbours shows up as a mismatch. Edits take rows counted from 0, while SongAt
 * and the arrays count elements from 1, hence the recurring + 1. The arrays, NrOfSongs and
 * NextRandom are global state, so the fixture resets them around each test.
 */
#include "state/Globals.h"
#include "state/SongArrays.h"
#include "support/PrintQString.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using Globals::SongEntry;

} // namespace

namespace Globals {

// GoogleTest finds this printer by argument-dependent lookup, so it has to sit in the namespace of
// SongEntry; in the anonymous namespace a failed comparison would not print the fields.
void PrintTo(const SongEntry& e, std::ostream* out)
{
    *out << "{" << e.name.toStdString() << ", " << e.path.toStdString() << ", " << e.type.toStdString() << ", "
         << e.duration << ", " << e.xfade << ", " << e.fadeIn << ", " << e.fadeOut << ", " << e.vol << ", " << e.pitch
         << ", " << e.bal << ", " << e.bass << ", " << e.treble << ", " << e.trimStart << ", " << e.trimEnd << ", "
         << e.bitrate << "}";
}

} // namespace Globals

namespace {

// An entry whose every field is derived from `id`, so that a misaligned array shows.
SongEntry Entry(int id)
{
    SongEntry e;
    e.name = QStringLiteral("name%1").arg(id);
    e.path = QStringLiteral("/music/%1.mp3").arg(id);
    e.type = id % 2 ? QStringLiteral("MP3") : QStringLiteral("FILM");
    e.duration = 100 + id;
    // Quarters are exact in binary, so entries can be compared with plain equality.
    e.xfade = id / 4.0;
    e.fadeIn = id % 19;
    e.fadeOut = (id + 1) % 19;
    e.vol = 30 + id;
    e.pitch = 40 + id;
    // Balance, bass and treble get different signs or factors, so that two of them stored in each
    // other's array would not compare equal.
    e.bal = -id;
    e.bass = 2 * id;
    e.treble = -2 * id;
    e.trimStart = id;
    e.trimEnd = 100 + id;
    // Only the odd ids, which are MP3, carry a bit-rate code: id 3 gives -131, id 4 gives 0.
    e.bitrate = id % 2 ? -128 - id : 0;
    return e;
}

class SongArraysTest : public ::testing::Test {
protected:
    void SetUp() override { Globals::ResetAll(); }
    // Some tests leave the count or the drawn row at odd values, which must not reach whatever
    // runs next in this process.
    void TearDown() override { Globals::ResetAll(); }

    // Fills entries with ids 1..count.
    static void Fill(int count)
    {
        // A failed ASSERT returns from this helper only; the calling test goes on with a shorter
        // list.
        for (int id = 1; id <= count; ++id)
            ASSERT_TRUE(Globals::AppendSongEntry(Entry(id)));
    }

    // The entries in use hold exactly these ids, in order, in every array.
    static void ExpectIds(const std::vector<int>& ids)
    {
        // The count is checked first and ends the helper on a mismatch, so the loop compares just
        // the entries in use.
        ASSERT_EQ(Globals::NrOfSongs, int(ids.size()));
        for (int i = 0; i < int(ids.size()); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Globals::SongAt(i + 1), Entry(ids[i]));
        }
    }
};

TEST_F(SongArraysTest, ShortNames)
{
    const QString name31(31, 'n');
    EXPECT_EQ(Globals::ShortSongName(name31), name31);
    // 32 characters are one too many: 30 are kept and the ellipsis makes the 31st.
    EXPECT_EQ(Globals::ShortSongName(name31 + "x"), QString(30, 'n') + QStringLiteral("\u2026"));
    EXPECT_EQ(Globals::ShortSongName(""), "");
}

TEST_F(SongArraysTest, NewEntryValues)
{
    // The length is cut, not rounded, so 125.9 gives 125, and the trim end starts out at that same
    // value.
    const SongEntry mp3 = Globals::NewSongEntry("song.mp3", "/m/song.mp3", "MP3", 125.9, -192);
    EXPECT_EQ(mp3.type, "MP3");
    EXPECT_EQ(mp3.duration, 125);
    EXPECT_EQ(mp3.trimEnd, 125);
    EXPECT_EQ(mp3.trimStart, 0);
    EXPECT_EQ(mp3.bitrate, -192);
    EXPECT_EQ(mp3.vol, 100);
    EXPECT_EQ(mp3.pitch, 100);
    EXPECT_EQ(mp3.xfade, 0.0);

    const SongEntry film = Globals::NewSongEntry("clip.mov", "/m/clip.mov", "FILM", 10.0, -192);
    EXPECT_EQ(film.bitrate, 0);
    // An empty type becomes MISC, the rate is dropped because the type is not MP3, and a length
    // beyond int is capped instead of overflowing.
    const SongEntry untyped = Globals::NewSongEntry("a.wav", "/m/a.wav", "", 1e12, 128);
    EXPECT_EQ(untyped.type, "MISC");
    EXPECT_EQ(untyped.bitrate, 0);
    EXPECT_EQ(untyped.duration, std::numeric_limits<int>::max());
    EXPECT_EQ(Globals::NewSongEntry("n", "p", "PICT", -3.0, 0).duration, 0);
    EXPECT_EQ(Globals::NewSongEntry(QString(40, 'x'), "p", "MP3", 1, 0).name.size(), 31);
}

TEST_F(SongArraysTest, EditsKeepEveryArrayAligned)
{
    Fill(5);
    ExpectIds({ 1, 2, 3, 4, 5 });

    ASSERT_TRUE(Globals::InsertSongEntry(2, Entry(6)));
    ExpectIds({ 1, 2, 6, 3, 4, 5 });
    ASSERT_TRUE(Globals::InsertSongEntry(0, Entry(7)));
    // A row equal to the count is valid for inserting and appends: seven entries are present here,
    // so id 8 lands on row 7.
    ASSERT_TRUE(Globals::InsertSongEntry(Globals::NrOfSongs, Entry(8)));
    ExpectIds({ 7, 1, 2, 6, 3, 4, 5, 8 });

    Globals::RemoveSongEntry(3);
    ExpectIds({ 7, 1, 2, 3, 4, 5, 8 });
    Globals::RemoveSongEntry(0);
    Globals::RemoveSongEntry(Globals::NrOfSongs - 1);
    ExpectIds({ 1, 2, 3, 4, 5 });
    // The element freed by a removal takes the reset values.
    EXPECT_EQ(Globals::SongAt(6), SongEntry {});

    Globals::MoveSongEntry(0, 1);
    ExpectIds({ 2, 1, 3, 4, 5 });
    Globals::MoveSongEntry(4, 3);
    ExpectIds({ 2, 1, 3, 5, 4 });
    // The target is the row the entry holds afterwards, so moving row 0 to 4 puts id 2 last and
    // shifts the other four up by one.
    Globals::MoveSongEntry(0, 4);
    ExpectIds({ 1, 3, 5, 4, 2 });
    Globals::MoveSongEntry(4, 0);
    ExpectIds({ 2, 1, 3, 5, 4 });

    Globals::SwapSongEntries(0, 4);
    ExpectIds({ 4, 1, 3, 5, 2 });
    Globals::SwapSongEntries(2, 2);
    ExpectIds({ 4, 1, 3, 5, 2 });
}

// Random play's drawn next row names the same entry after every edit that moves rows; a
// removed one leaves the row to its follower (the caller draws again), and "none left" (-1)
// stays as it is.
TEST_F(SongArraysTest, TheDrawnNextRowFollowsItsEntry)
{
    struct Case {
        const char* what;
        int drawn; // the drawn next row before the edit (entries 1..5 on rows 0..4)
        // Kept as a callable because it must run only after the list has been refilled and the
        // drawn row set for its case.
        std::function<void()> edit;
        int after;
    };
    const Case cases[] = {
        { "insert above", 2, [] { Globals::InsertSongEntry(1, Entry(9)); }, 3 },
        { "insert on its row", 2, [] { Globals::InsertSongEntry(2, Entry(9)); }, 3 },
        { "insert below", 2, [] { Globals::InsertSongEntry(3, Entry(9)); }, 2 },
        { "remove above", 2, [] { Globals::RemoveSongEntry(0); }, 1 },
        { "remove it", 2, [] { Globals::RemoveSongEntry(2); }, 2 },
        { "remove below", 2, [] { Globals::RemoveSongEntry(4); }, 2 },
        { "move it down", 2, [] { Globals::MoveSongEntry(2, 3); }, 3 },
        { "move it to the top", 2, [] { Globals::MoveSongEntry(2, 0); }, 0 },
        { "move one from above past it", 1, [] { Globals::MoveSongEntry(0, 3); }, 0 },
        { "move one from below past it", 2, [] { Globals::MoveSongEntry(3, 2); }, 3 },
        { "move two others", 4, [] { Globals::MoveSongEntry(0, 3); }, 4 },
        { "swap it", 1, [] { Globals::SwapSongEntries(4, 1); }, 4 },
        { "swap others", 1, [] { Globals::SwapSongEntries(0, 2); }, 1 },
        { "none left", -1, [] { Globals::MoveSongEntry(0, 4); }, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Globals::ResetAll();
        Fill(5);
        // Set after the fill, so that only the edit under test can shift it.
        Globals::NextRandom = c.drawn;
        const SongEntry drawn = c.drawn >= 0 ? Globals::SongAt(c.drawn + 1) : SongEntry {};
        c.edit();
        EXPECT_EQ(Globals::NextRandom, c.after);
        // After "remove it" row 2 holds id 4 instead of the drawn id 3, so there is no entry to
        // compare; -1 names no row at all. The std::string makes this a comparison of text rather
        // than of pointers.
        if (c.drawn >= 0 && std::string(c.what) != "remove it")
            EXPECT_EQ(Globals::SongAt(Globals::NextRandom + 1), drawn);
    }
}

TEST_F(SongArraysTest, InsertMovesBitRateCodesWhateverTheType)
{
    Fill(3);
    const int lastCode = Globals::bitrate[3];
    // The picture takes element 2 with rate 0 although -320 was passed, and the code of id 3 moves
    // from element 3 to 4. A shift that skipped entries without a rate would lose it.
    ASSERT_TRUE(Globals::InsertSongEntry(1, Globals::NewSongEntry("pic.jpg", "/p.jpg", "PICT", 0, -320)));
    EXPECT_EQ(Globals::bitrate[2], 0);
    EXPECT_EQ(Globals::bitrate[4], lastCode);
    Globals::RemoveSongEntry(1);
    EXPECT_EQ(Globals::bitrate[3], lastCode);
}

TEST_F(SongArraysTest, ClearResetsEverySetting)
{
    Fill(4);
    Globals::CurrentSong = 2;
    Globals::ClearSongEntries();
    EXPECT_EQ(Globals::NrOfSongs, 0);
    // Clearing empties the list but leaves the current song number alone, even though it no longer
    // refers to an entry.
    EXPECT_EQ(Globals::CurrentSong, 2);
    for (int element = 1; element <= 4; ++element) {
        SCOPED_TRACE(element);
        EXPECT_EQ(Globals::SongAt(element), SongEntry {});
        // The arrays are also read directly, since comparing with a default SongEntry would not
        // pin down the actual numbers.
        EXPECT_EQ(Globals::xBal[element], 0);
        EXPECT_EQ(Globals::xBass[element], 0);
        EXPECT_EQ(Globals::xTreble[element], 0);
        EXPECT_EQ(Globals::xVol[element], 100);
        EXPECT_EQ(Globals::xPitch[element], 100);
    }
}

TEST_F(SongArraysTest, TheTenThousandthEntryIsRefused)
{
    Fill(Globals::MaxSongs);
    ASSERT_EQ(Globals::NrOfSongs, 9999);
    const SongEntry first = Globals::SongAt(1);
    const SongEntry last = Globals::SongAt(9999);

    EXPECT_FALSE(Globals::AppendSongEntry(Entry(10000)));
    EXPECT_FALSE(Globals::InsertSongEntry(0, Entry(10000)));
    // Had this refused insert shifted anything, element 5001 would no longer hold id 5001.
    EXPECT_FALSE(Globals::InsertSongEntry(5000, Entry(10000)));
    EXPECT_EQ(Globals::NrOfSongs, 9999);
    EXPECT_EQ(Globals::SongAt(1), first);
    EXPECT_EQ(Globals::SongAt(9999), last);
    EXPECT_EQ(Globals::SongAt(5001), Entry(5001));

    // Removing makes room again, however often it happens.
    for (int round = 0; round < 3; ++round) {
        // Id 1 is taken out and put back in front, so each round ends with the same full list.
        Globals::RemoveSongEntry(0);
        EXPECT_TRUE(Globals::InsertSongEntry(0, Entry(1)));
        EXPECT_FALSE(Globals::AppendSongEntry(Entry(10000)));
    }
    EXPECT_EQ(Globals::SongAt(1), first);
}

TEST_F(SongArraysTest, AccessOutsideTheBoundsThrows)
{
    Fill(3);
    EXPECT_THROW(Globals::SongName[10000], OutOfBoundsException);
    EXPECT_THROW(Globals::xVol[-1], OutOfBoundsException);
    EXPECT_NO_THROW(Globals::Xfade[9999]);
    EXPECT_THROW(Globals::SongAt(0), OutOfBoundsException);
    EXPECT_THROW(Globals::SetSongAt(10000, Entry(1)), OutOfBoundsException);
    // With three entries the rows are 0 to 2, so 3 is out of range for removing and moving, while
    // inserting accepts 3 and fails from 4 on.
    EXPECT_THROW(Globals::RemoveSongEntry(3), OutOfBoundsException);
    EXPECT_THROW(Globals::RemoveSongEntry(-1), OutOfBoundsException);
    EXPECT_THROW(Globals::InsertSongEntry(4, Entry(4)), OutOfBoundsException);
    EXPECT_THROW(Globals::MoveSongEntry(0, 3), OutOfBoundsException);
    EXPECT_THROW(Globals::SwapSongEntries(-1, 0), OutOfBoundsException);
    // The rejected edits must have thrown before changing anything.
    ExpectIds({ 1, 2, 3 });

    Globals::NrOfSongs = 10000; // a count that has left the arrays
    // A full list of 9999 makes an append return false; a count beyond that is a broken state and
    // throws.
    EXPECT_THROW(Globals::AppendSongEntry(Entry(4)), OutOfBoundsException);
    Globals::NrOfSongs = 0;
    EXPECT_THROW(Globals::RemoveSongEntry(0), OutOfBoundsException);
}

TEST_F(SongArraysTest, LowVolumeAndRateAreCorrected)
{
    struct Case {
        int vol, pitch, wantVol, wantPitch;
        bool changed;
    };
    // Values below 25 go back to 100, volume and pitch separately: 200 with 24 keeps the volume
    // and resets only the pitch. 25 itself is kept.
    const Case cases[] = {
        { 24, 100, 100, 100, true },
        { 25, 25, 25, 25, false },
        { 0, 0, 100, 100, true },
        { 200, 24, 200, 100, true },
    };
    for (const Case& c : cases) {
        // Element 7 is used while the list is empty, so the correction works on the element alone
        // and does not depend on the count.
        Globals::xVol[7] = c.vol;
        Globals::xPitch[7] = c.pitch;
        EXPECT_EQ(Globals::CorrectSongLevels(7), c.changed);
        EXPECT_EQ(Globals::xVol[7], c.wantVol);
        EXPECT_EQ(Globals::xPitch[7], c.wantPitch);
    }
}

} // namespace
