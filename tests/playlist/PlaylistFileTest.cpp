// The playlist file: the writer against committed golden files, the reader's rules for missing
// and cut-off sections and the preferences file, a round trip of every per-song value, the
// content sniffer and saving that never loses the old file.
#include "framework/AtomicFile.h"
#include "framework/MacCodes.h"
#include "playlist/PlaylistFile.h"
#include "state/Globals.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRandomGenerator>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Globals::SongEntry;

// A golden file that can't be opened fails the test under its name, yet the test goes on with
// whatever readAll gives, so a comparison failure may follow the one that matters.
QByteArray Golden(const char* name)
{
    QFile file(QStringLiteral(ORVEL_SOURCE_DIR "/tests/playlist/golden/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Fields other than name and path keep the defaults of SongEntry, so a test sets just the values
// it is about.
SongEntry Entry(const QString& name, const QString& path)
{
    SongEntry entry;
    entry.name = name;
    entry.path = path;
    return entry;
}

// Each line gets its line end, the last one too, so a case "cut off" after such a list ends
// between lines, not inside one. The pieces are C strings and end at a NUL, which is why cases
// with NUL bytes append a QByteArray of given length instead.
QByteArray Lines(std::initializer_list<const char*> lines)
{
    QByteArray out;
    for (const char* line : lines) {
        out += line;
        out += '\n';
    }
    return out;
}

// Append, Write and the counting form of Format work on the process-wide playlist. It is emptied
// before and after each test, so entries or an image path from one test can't show up in the bytes
// of the next.
class PlaylistFileTest : public ::testing::Test {
protected:
    void SetUp() override { Globals::ResetAll(); }
    void TearDown() override { Globals::ResetAll(); }
};

TEST_F(PlaylistFileTest, WriterMatchesGoldenFiles)
{
    // An empty list is not an empty file: the golden file holds the section markers, and that is
    // what later reads back with typeUpdate false.
    EXPECT_EQ(PlaylistFile::Format({}, QString()), Golden("empty.txt"));

    SongEntry one = Entry(QStringLiteral("Song One"), QStringLiteral("/music/Song One.mp3"));
    one.type = QStringLiteral("MP3");
    one.duration = 187;
    one.trimEnd = 187;
    one.bitrate = 128;
    const QByteArray oneBytes = PlaylistFile::Format({ one }, QString());
    EXPECT_EQ(oneBytes, Golden("one-entry.txt"));
    // One entry takes 15 lines: name and path 2, overlap and volume 2, fades 2, type 1, duration
    // 1, pitch 1, balance, bass and treble 3, trim 2, bit rate 1. Another 20 are there whatever
    // the count: "<EOF>", the opening and closing markers of nine sections, and the image line,
    // which is written even when the path is empty. 15 + 20 = 35.
    EXPECT_EQ(oneBytes.count('\n'), 35);

    // Negative and fractional values, a trim range inside the duration and an image path pin down
    // how the writer spells numbers; a change of spelling breaks the byte comparison even if the
    // reader would still accept it.
    SongEntry pause = Entry(QStringLiteral("Intermission"), QStringLiteral("/music/Intermission.wav"));
    pause.xfade = -1.5;
    pause.vol = 80;
    pause.fadeIn = 2;
    pause.fadeOut = 3;
    pause.type = QStringLiteral("MISC");
    pause.duration = 60;
    pause.pitch = 120;
    pause.bal = -64;
    pause.bass = 100;
    pause.treble = -200;
    pause.trimStart = 5;
    pause.trimEnd = 55;
    SongEntry finale = Entry(QStringLiteral("Finale"), QStringLiteral("/music/Finale.flac"));
    finale.xfade = 2.25;
    finale.type = QStringLiteral("MISC");
    finale.duration = 245;
    finale.trimEnd = 245;
    EXPECT_EQ(PlaylistFile::Format({ pause, finale }, QStringLiteral("/pictures/cover.jpg")),
        Golden("negative-overlap.txt"));
}

TEST_F(PlaylistFileTest, GoldenFilesReadBackEveryValue)
{
    const auto contents = PlaylistFile::Parse(Golden("negative-overlap.txt"));
    EXPECT_FALSE(contents.refusedAsPreferences);
    EXPECT_FALSE(contents.typeUpdate);
    ASSERT_EQ(contents.pairs, 2);
    ASSERT_EQ(contents.entries.size(), 2u);
    // CountFromSections is checked beside pairs because the two can differ: pairs counts the names
    // with paths, the other follows the last section present.
    EXPECT_EQ(contents.CountFromSections(), 2);
    EXPECT_DOUBLE_EQ(contents.entries[0].xfade, -1.5);
    EXPECT_EQ(contents.entries[0].bal, -64);
    EXPECT_EQ(contents.entries[0].treble, -200);
    EXPECT_EQ(contents.entries[0].trimStart, 5);
    EXPECT_EQ(contents.entries[1].name, QStringLiteral("Finale"));
    EXPECT_TRUE(contents.hasImage);
    EXPECT_EQ(contents.imagePath, QStringLiteral("/pictures/cover.jpg"));

    const auto empty = PlaylistFile::Parse(Golden("empty.txt"));
    EXPECT_EQ(empty.pairs, 0);
    EXPECT_TRUE(empty.entries.empty());
    // A list without entries still has its sections, so nothing asks for a new inspection of the
    // media. An empty file, by contrast, gives typeUpdate true in the cases further down.
    EXPECT_FALSE(empty.typeUpdate);
}

TEST_F(PlaylistFileTest, RoundTripOfEveryPerSongValueThroughTheArrays)
{
    // Distinct values in every field, including texts with non-ASCII characters.
    for (int i = 1; i <= 40; ++i) {
        SongEntry e = Entry(QStringLiteral("Låt %1 •").arg(i), QStringLiteral("/musik/Ä/%1.mp3").arg(i));
        e.type = (i % 2) ? QStringLiteral("MP3") : QStringLiteral("FILM");
        e.duration = 100 + i;
        // A product such as -0.1 * 3 has no exact binary value, so the writer has to put out
        // enough digits for the number read back to equal the stored one.
        e.xfade = (i % 3 == 0) ? -0.1 * i : 0.25 * i;
        e.fadeIn = i % 19;
        e.fadeOut = (i * 7) % 19;
        e.vol = 200 - i;
        e.pitch = 25 + i * 3;
        e.bal = -128 + i;
        e.bass = -256 + i * 5;
        e.treble = 256 - i * 5;
        // For each i the start i lies before the end 90 + i, which lies within the duration 100 +
        // i. The reader gives out only trim points that can be played, so values outside this
        // order could not be expected to come back unchanged.
        e.trimStart = i;
        e.trimEnd = 90 + i;
        // The cycle of four gives -192, -1, 128 and 128: negative numbers have to survive here as
        // they are, without being clamped or turned positive.
        e.bitrate = (i % 4 == 0) ? -192 : (i % 4 == 1 ? -1 : 128);
        ASSERT_TRUE(Globals::AppendSongEntry(e));
    }
    Globals::PLimagePath = QStringLiteral("/pictures/Omslag.png");
    // This form of Format takes the first NrOfSongs entries from the global arrays, where the
    // other tests mostly pass their own vector.
    const QByteArray bytes = PlaylistFile::Format(Globals::NrOfSongs, Globals::PLimagePath);
    // 15 lines for each of the 40 entries and the 20 fixed ones make 620. A text that broke into
    // two lines, or a section short of a value, would show here first.
    EXPECT_EQ(bytes.count('\n'), 15 * 40 + 20);
    const auto contents = PlaylistFile::Parse(bytes);
    ASSERT_EQ(contents.entries.size(), 40u);
    // The playlist counts its songs from 1 and the vector from 0, hence entry i - 1 against
    // SongAt(i).
    for (int i = 1; i <= 40; ++i)
        EXPECT_EQ(contents.entries[std::size_t(i - 1)], Globals::SongAt(i)) << "entry " << i;
    EXPECT_EQ(contents.imagePath, QStringLiteral("/pictures/Omslag.png"));
}

TEST_F(PlaylistFileTest, ReaderRulesForMissingAndCutOffSections)
{
    // The pairs are the names read with their paths, the count is what the sections yield, and
    // typeUpdate asks for the media to be inspected again.
    struct Case {
        const char* what;
        QByteArray bytes;
        int pairs;
        int count;
        bool typeUpdate;
        bool hasImage;
    };
    const QByteArray full = Golden("negative-overlap.txt");
    // A name without its path is dropped, so A, /a, B gives one pair. Any missing section up to
    // <KBPS> sets typeUpdate, while a missing <PLIMG> does not, since the image says nothing about
    // the songs.
    const Case cases[] = {
        { "ends after <EOF>", Lines({ "A", "/a", "B", "/b", "<EOF>" }), 2, 2, true, false },
        { "no <EOF> at all", Lines({ "A", "/a", "B", "/b" }), 2, 2, true, false },
        { "name without its path", Lines({ "A", "/a", "B" }), 1, 1, true, false },
        { "every section but <KBPS> and <PLIMG>",
            full.left(full.indexOf("<KBPS>")), 2, 2, true, false },
        { "cut inside <TYPES>", full.left(full.indexOf("<EOT>")), 2, 2, true, false },
        { "only trailing <PLIMG> missing", full.left(full.indexOf("<PLIMG>")), 2, 2, false, false },
        { "empty file", QByteArray(), 0, 0, true, false },
        { "CRLF line ends", QByteArray(full).replace("\n", "\r\n"), 2, 2, false, true },
    };
    for (const Case& c : cases) {
        const auto contents = PlaylistFile::Parse(c.bytes);
        EXPECT_EQ(contents.pairs, c.pairs) << c.what;
        EXPECT_EQ(contents.CountFromSections(), c.count) << c.what;
        EXPECT_EQ(contents.typeUpdate, c.typeUpdate) << c.what;
        EXPECT_EQ(contents.hasImage, c.hasImage) << c.what;
    }

    // A missing <X-FADES> uses up the <FADES> header: the later sections are lost, and
    // the media must be inspected again.
    const QByteArray noXfades = Lines({ "A", "/a", "<EOF>", "<FADES>", "2", "3", "<EOFF>", "<TYPES>",
        "MP3", "<EOT>" });
    const auto shifted = PlaylistFile::Parse(noXfades);
    EXPECT_FALSE(shifted.present[PlaylistFile::XFades]);
    EXPECT_FALSE(shifted.present[PlaylistFile::Fades]);
    EXPECT_TRUE(shifted.typeUpdate);
    // The 2 that stands behind <FADES> in the file must not end up in any entry once the sections
    // are out of step; the fade keeps its default.
    EXPECT_EQ(shifted.entries[0].fadeIn, 0);

    // The count follows the last section present: more <KBPS> values than names give entries
    // with empty name and path.
    const QByteArray moreKbps = Lines({ "A", "/a", "<EOF>", "<X-FADES>", "<EOXF>", "<FADES>", "<EOFF>",
        "<TYPES>", "<EOT>", "<DURATIONS>", "<EOD>", "<PITCHES>", "<EOP>", "<EQ>", "<EOQ>", "<TRIM>",
        "<EOTR>", "<KBPS>", "128", "64", "32", "<EOKBPS>" });
    const auto longer = PlaylistFile::Parse(moreKbps);
    // One name against three bit rates gives 3, not 1. The rule works downwards as well: two names
    // with a single <KBPS> value count as 1 in the test of lossy lists.
    EXPECT_EQ(longer.CountFromSections(), 3);
    ASSERT_EQ(longer.entries.size(), 3u);
    EXPECT_TRUE(longer.entries[2].name.isEmpty());
    EXPECT_EQ(longer.entries[2].bitrate, 32);
    EXPECT_EQ(longer.entries[2].vol, 100);   // reset value where the file gives none
}

// A list written in UTF-16 with its byte order mark reads as the same list in UTF-8, both byte
// orders; bytes that are no UTF-16 are read as best they can be and marked as garbled.
TEST_F(PlaylistFileTest, TextIsReadByItsByteOrderMark)
{
    SongEntry one = Entry(QStringLiteral("L\u00E5t \u266B"), QStringLiteral("/m/L\u00E5t \u266B.mp3"));
    one.type = QStringLiteral("MP3");
    one.duration = 61;
    one.trimEnd = 61;
    one.xfade = -1.5;
    // The mark at the start of this name is part of the text, not of the file, and must come back.
    // The note behind it lies outside the 16-bit range, so in UTF-16 it takes two units, D83C and
    // DFB5.
    SongEntry two = Entry(QStringLiteral("\uFEFFmarked \U0001F3B5"), QStringLiteral("/m/2.flac"));
    const std::vector<SongEntry> list { one, two };
    const QString text = QString::fromUtf8(PlaylistFile::Format(list, QStringLiteral("/m/cover.png")));
    // utf16() gives the units in the byte order of the host, so these bytes fit the FF FE mark on
    // a little-endian machine. Each unit takes two bytes, hence size() * 2.
    const QByteArray little = QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    QByteArray big;
    // The high byte of each unit goes first, built by shifting, so this half does not depend on
    // the byte order of the host.
    for (const QChar c : text) {
        big += char(c.unicode() >> 8);
        big += char(c.unicode() & 0xFF);
    }
    for (const QByteArray& bytes : { little, QByteArray("\xFE\xFF") + big }) {
        const auto contents = PlaylistFile::Parse(bytes);
        EXPECT_TRUE(contents.IsPlaylist());
        EXPECT_FALSE(contents.Lossy());
        EXPECT_EQ(contents.entries, list);
        EXPECT_EQ(contents.imagePath, QStringLiteral("/m/cover.png"));
        EXPECT_FALSE(contents.typeUpdate);
    }
    // A half of a surrogate pair, or an odd byte at the end.
    QByteArray half = little;
    // 3C D8 B5 DF is the surrogate pair of the note in little-endian bytes. Its second half
    // becomes a plain x (78 00), which leaves D83C alone. The length stays the same and no line
    // end is touched, so both pairs must still be read; the lengths are given because the new
    // bytes hold a NUL.
    half.replace(QByteArray("\x3C\xD8\xB5\xDF", 4), QByteArray("\x3C\xD8x\0", 4));
    const auto halfRead = PlaylistFile::Parse(half);
    EXPECT_TRUE(halfRead.garbled);
    EXPECT_TRUE(halfRead.Lossy());
    EXPECT_EQ(halfRead.pairs, 2);
    // The text before the extra byte is intact, as the replacement above was made in a copy; the
    // single byte that can't form a unit is enough to mark the result.
    EXPECT_TRUE(PlaylistFile::Parse(little + 'x').garbled);
}

// Any file can be chosen as a playlist: text without names and paths closed by "<EOF>", and
// bytes that are not text, are no playlists; a list cut off before its "<EOF>" still is one.
TEST_F(PlaylistFileTest, FilesThatAreNotPlaylists)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        bool playlist;
    };
    // 7919 is odd, so each run of 256 bytes holds every byte value once, NUL included, and the
    // bytes are the same on each run of the test.
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 7919) % 256);
    // The last two cases show what decides for a list without "<EOF>": "/a" looks like a path and
    // the list is accepted, "a.mp3" does not and it is refused. The strings with NUL bytes carry
    // their lengths, 8 and 16, since they would otherwise end at the first NUL.
    const Case cases[] = {
        { "a README", Lines({ "# ORVEL", "", "ORVEL is a skinnable desktop media player.", "", "## Two commands", "",
                           "```sh", "make run", "```" }), false },
        { "binary bytes", binary, false },
        { "one line of 10 MB", QByteArray(10 * 1024 * 1024, 'x'), false },
        { "text with NUL", Lines({ "A", "/a" }) + QByteArray("\0\n<EOF>\n", 8), false },
        { "UTF-16 text of a README", QByteArray("\xFF\xFE#\0 \0O\0\n\0\n\0T\0\n\0", 16), false },
        { "a byte order mark alone", QByteArray("\xEF\xBB\xBF"), false },
        { "a list", Golden("negative-overlap.txt"), true },
        { "ends after <EOF>", Lines({ "A", "/a", "<EOF>" }), true },
        { "no entries", Lines({ "<EOF>" }), true },
        { "cut off inside the names", Lines({ "A", "/a", "B", "/b", "C" }), true },
        { "a path that is no path, cut off", Lines({ "A", "a.mp3" }), false },
    };
    for (const Case& c : cases) {
        const auto contents = PlaylistFile::Parse(c.bytes);
        EXPECT_EQ(contents.IsPlaylist(), c.playlist) << c.what;
        // A refusal always has to come with a reason that can be shown to the user.
        if (!c.playlist) {
            EXPECT_FALSE(contents.RefusalReason().isEmpty()) << c.what;
        }
    }
    EXPECT_EQ(PlaylistFile::Parse(binary).RefusalReason(), QStringLiteral("it is not a text file"));
}

// What was read is what a re-save would write: a file whose reading lost or garbled entries is
// lossy, one that is only short of later sections (an older list) is not. A list cut off inside
// a section keeps every entry whose name and path were read.
TEST_F(PlaylistFileTest, CutOffAndGarbledListsAreLossy)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        int count;
        bool lossy;
    };
    const QByteArray full = Golden("negative-overlap.txt");
    // "<TRIM>" and its line end are 7 bytes, so trim is the offset of the first number in that
    // section. The cut after <PLIMG> adds 8 in the same way and leaves the header without its
    // path.
    const qsizetype trim = full.indexOf("<TRIM>\n") + 7;
    // What matters is where the cut falls. Before a section header the file is just an older,
    // shorter list; behind a header or among the values something was lost. A section opened but
    // cut short leaves the count at 2, whereas a <KBPS> section that is closed with one value for
    // two names brings it down to 1.
    const Case cases[] = {
        { "whole", full, 2, false },
        { "ends after <EOF>", Lines({ "A", "/a", "B", "/b", "<EOF>" }), 2, false },
        { "every section but <KBPS> and <PLIMG>", full.left(full.indexOf("<KBPS>")), 2, false },
        { "cut after <TRIM> and its first number", full.left(full.indexOf('\n', trim) + 1), 2, true },
        { "cut right after <TRIM>", full.left(trim), 2, true },
        { "cut inside <TYPES>", full.left(full.indexOf("<EOT>")), 2, true },
        { "cut inside the names", Lines({ "A", "/a", "B" }), 1, true },
        { "cut after <PLIMG>", full.left(full.indexOf("<PLIMG>") + 8), 2, true },
        { "<X-FADES> missing before later sections", Lines({ "A", "/a", "<EOF>", "<FADES>", "2", "3", "<EOFF>" }), 1, true },
        { "a Latin-1 line", QByteArray("L\xE5t\n/m/l\xE5t.mp3\n<EOF>\n"), 1, true },
        { "fewer <KBPS> values than names", Lines({ "A", "/a", "B", "/b", "<EOF>", "<X-FADES>", "<EOXF>", "<FADES>",
                                                "<EOFF>", "<TYPES>", "<EOT>", "<DURATIONS>", "<EOD>", "<PITCHES>", "<EOP>",
                                                "<EQ>", "<EOQ>", "<TRIM>", "<EOTR>", "<KBPS>", "128", "<EOKBPS>" }),
            1, true },
    };
    for (const Case& c : cases) {
        const auto contents = PlaylistFile::Parse(c.bytes);
        EXPECT_TRUE(contents.IsPlaylist()) << c.what;
        EXPECT_EQ(contents.CountFromSections(), c.count) << c.what;
        EXPECT_EQ(contents.Lossy(), c.lossy) << c.what;
    }
    // The values read before the cut are kept; the names and paths are all there.
    const auto cut = PlaylistFile::Parse(full.left(full.indexOf('\n', trim) + 1));
    ASSERT_EQ(cut.entries.size(), 2u);
    // The trim section holds two numbers for each song. The single number read before the cut is
    // half a pair, and the entries come out as if it had not been there.
    EXPECT_EQ(cut.entries, PlaylistFile::Parse(full.left(trim)).entries);
    EXPECT_FALSE(cut.entries[1].name.isEmpty());
    EXPECT_FALSE(cut.entries[1].path.isEmpty());
}

TEST_F(PlaylistFileTest, ByteOrderMarkAndLatin1LinesAreRead)
{
    // Each line is decoded by itself: E5 followed by t is no valid UTF-8 and is read as Latin-1,
    // while C3 A5 in the next line is read as UTF-8, and both give the same letter. The closing
    // marker counts in lower case too.
    const auto contents = PlaylistFile::Parse(QByteArray("\xEF\xBB\xBFL\xE5t\n/m/\xC3\xA5.mp3\n<eof>\n"));
    ASSERT_EQ(contents.pairs, 1);
    EXPECT_EQ(contents.entries[0].name, QStringLiteral("L\u00E5t"));
    EXPECT_EQ(contents.entries[0].path, QStringLiteral("/m/\u00E5.mp3"));
}

// Names that read like the end of the names or like the preferences file's first line, in any
// letter case and behind any number of byte order marks, come back as names: a saved list
// always reads back whole, on its own, as the first entry, and the only one.
TEST_F(PlaylistFileTest, HostileNamesAndPathsReadBackWhole)
{
    const QString bom(QChar(0xFEFF));
    // Beside exact markers the list has near misses, such as a marker with a space before or after
    // it, the empty text and a mark with nothing behind it, so that neither the writer's escaping
    // nor the reader's undoing of it changes a text that merely resembles a marker.
    const QString hostile[] = {
        QStringLiteral("<EOF>"), QStringLiteral("<eof>"), QStringLiteral("<EoF>"),
        bom + QStringLiteral("<EOF>"), bom + bom + QStringLiteral("<eof>"), bom,
        QStringLiteral("[ORVEL VERSION: 1.9].mp3"), QStringLiteral("[orvel version:"),
        bom + QStringLiteral("[ORVEL VERSION: 1.9]"), QStringLiteral("[ORVEL VERSION"),
        QStringLiteral("<X-FADES>"), QStringLiteral("<EOXF>"), QStringLiteral("<EOPLIMG>"),
        QStringLiteral("<PLIMG>"), QStringLiteral("<EOF> "), QStringLiteral(" <EOF>"),
        QStringLiteral("<EOF>.mp3"), QString(), QStringLiteral("\u00E5<EOF>"),
    };
    const SongEntry plain = Entry(QStringLiteral("Song"), QStringLiteral("/m/song.mp3"));
    for (const QString& text : hostile) {
        SCOPED_TRACE(text.toStdString());
        SongEntry named = Entry(text, QStringLiteral("/m/") + text);
        named.type = QStringLiteral("MP3");
        named.duration = 60;
        named.trimEnd = 60;
        SongEntry asPath = Entry(QStringLiteral("p"), text);
        // The position matters: as the first entry the name shares its line with the file's own
        // byte order mark, between others it could end the names early, twice in a row it must be
        // escaped both times, and as a path it stands on a line of the other kind.
        const std::vector<std::vector<SongEntry>> lists
            = { { named }, { plain, named, plain }, { named, named }, { asPath, named } };
        for (const auto& list : lists) {
            // The same text serves as image path, so "<EOPLIMG>" also stands directly before the
            // marker that closes its section.
            const auto contents = PlaylistFile::Parse(PlaylistFile::Format(list, text));
            EXPECT_FALSE(contents.refusedAsPreferences);
            ASSERT_EQ(contents.pairs, int(list.size()));
            EXPECT_EQ(contents.entries, list);
            // The bit rates come last of the values kept for each song, so a full count here shows
            // that no earlier section has slipped by a line.
            EXPECT_EQ(contents.groups[PlaylistFile::Kbps], int(list.size()));
            EXPECT_TRUE(contents.hasImage);
            EXPECT_EQ(contents.imagePath, text);
        }
    }
}

// The mark in front of such a name is the writer's: a line holding it reads as the name
// without it, and older files that have no mark read as before.
TEST_F(PlaylistFileTest, TheMarkInFrontOfAMarkerLikeNameIsTakenOff)
{
    const QByteArray bom("\xEF\xBB\xBF");
    // One mark before <EOF> is taken off and leaves the name "<EOF>"; of two marks before <eof>
    // one is taken off and one stays; before plain nothing is taken off, because the writer puts
    // no mark there and it must belong to the name.
    const auto contents = PlaylistFile::Parse(Lines({ "first", "/m/1.mp3" }) + bom
        + Lines({ "<EOF>", "/m/2.mp3" }) + bom + bom + Lines({ "<eof>", "/m/3.mp3" }) + bom
        + Lines({ "plain", "/m/4.mp3", "<EOF>" }));
    ASSERT_EQ(contents.pairs, 4);
    EXPECT_EQ(contents.entries[1].name, QStringLiteral("<EOF>"));
    EXPECT_EQ(contents.entries[2].name, QStringLiteral("\uFEFF<eof>"));
    EXPECT_EQ(contents.entries[3].name, QStringLiteral("\uFEFFplain"));
    // The first name behind the file's own mark.
    const auto first = PlaylistFile::Parse(bom + bom + Lines({ "<EOF>", "/m/1.mp3", "<EOF>" }));
    // The first of the two marks is the file's, the second the writer's. With a single one the
    // line would read as a bare "<EOF>" and end the names with no entry at all.
    ASSERT_EQ(first.pairs, 1);
    EXPECT_EQ(first.entries[0].name, QStringLiteral("<EOF>"));
    // What the writer puts in the file: the name behind one mark, the file's own mark first.
    EXPECT_TRUE(PlaylistFile::Format({ Entry(QStringLiteral("<EOF>"), QStringLiteral("/a")) }, QString())
                    .startsWith(bom + bom + "<EOF>\n/a\n<EOF>\n"));
    // With a plain name in front the file gets no mark of its own, and the only one stands before
    // the name that begins like a preferences file.
    EXPECT_TRUE(PlaylistFile::Format({ Entry(QStringLiteral("a"), QStringLiteral("/a")),
                                         Entry(QStringLiteral("[ORVEL VERSION: 1.9].mp3"), QStringLiteral("/b")) },
        QString())
                    .startsWith("a\n/a\n" + bom + "[ORVEL VERSION: 1.9].mp3\n/b\n<EOF>\n"));
}

TEST_F(PlaylistFileTest, ScrambledFilesReadWithinBoundsAndRoundTrip)
{
    // Lines drawn from the format's markers, numbers and texts, in random order.
    const char* pieces[] = { "<EOF>", "<X-FADES>", "<EOXF>", "<FADES>", "<EOFF>", "<TYPES>", "<EOT>",
        "<DURATIONS>", "<EOD>", "<PITCHES>", "<EOP>", "<EQ>", "<EOQ>", "<TRIM>", "<EOTR>", "<KBPS>",
        "<EOKBPS>", "<PLIMG>", "<EOPLIMG>", "-1.5", "1e999", "12abc", "", "name", "/path", "\xFF\xFE" };
    // The fixed seed gives the same 300 files on each run, so a failure can be repeated.
    QRandomGenerator random(4104);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes;
        const int lines = random.bounded(80);
        for (int i = 0; i < lines; ++i) {
            bytes += pieces[random.bounded(int(std::size(pieces)))];
            bytes += random.bounded(4) == 0 ? "\r\n" : "\n";
        }
        const auto contents = PlaylistFile::Parse(bytes);
        ASSERT_LE(int(contents.entries.size()), Globals::MaxSongs);
        // The second reading is compared with the first, not with the scrambled bytes: lines that
        // fit nowhere may be dropped once, but what was accepted must then stay stable.
        const auto again = PlaylistFile::Parse(PlaylistFile::Format(contents.entries, contents.imagePath));
        ASSERT_EQ(again.entries.size(), contents.entries.size()) << bytes.toStdString();
        for (std::size_t k = 0; k < contents.entries.size(); ++k)
            ASSERT_EQ(again.entries[k], contents.entries[k]) << bytes.toStdString();
    }
}

TEST_F(PlaylistFileTest, PreferencesFileIsRefused)
{
    const auto contents = PlaylistFile::Parse(Lines({ "[ORVEL VERSION: 2.1]", "1", "0", "<EOF>" }));
    EXPECT_TRUE(contents.refusedAsPreferences);
    // The beginning is recognised in any letter case, without its closing bracket and on the line
    // of a later name as well. Names in saved lists escape this through the mark the writer puts
    // before them.
    EXPECT_TRUE(PlaylistFile::Parse(Lines({ "A", "/a", "[orvel version: x", "/b", "<EOF>" })).refusedAsPreferences);
}

TEST_F(PlaylistFileTest, HugeFilesStopAtTheCapacity)
{
    QByteArray bytes;
    // More pairs than the playlist can hold: reading stops at MaxSongs, and leftOut tells the
    // caller that the file had more.
    for (int i = 0; i < 10005; ++i)
        bytes += "n\n/p\n";
    bytes += "<EOF>\n";
    const auto contents = PlaylistFile::Parse(bytes);
    EXPECT_EQ(contents.pairs, Globals::MaxSongs);
    EXPECT_EQ(int(contents.entries.size()), Globals::MaxSongs);
    EXPECT_TRUE(contents.leftOut);
    EXPECT_FALSE(PlaylistFile::Parse(Golden("one-entry.txt")).leftOut);
}

TEST_F(PlaylistFileTest, WriterRefusesTextsThatWouldShiftTheLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list"));
    ASSERT_TRUE(Globals::AppendSongEntry(Entry(QStringLiteral("A"), QStringLiteral("/a"))));
    // Written as it is, this path would fill two lines; the second would be read as the next name
    // and everything behind it would move by one.
    ASSERT_TRUE(Globals::AppendSongEntry(Entry(QStringLiteral("B"), QStringLiteral("/music/B\n/etc/passwd"))));
    QString unstorable;
    EXPECT_EQ(PlaylistFile::Write(path, &unstorable), PlaylistFile::WriteResult::NotOneLine);
    EXPECT_EQ(unstorable, QStringLiteral("B"));
    // The refusal leaves no file behind, not even a partly written one.
    EXPECT_FALSE(QFile::exists(path));
    // Index 2 is the second song, as the arrays count from 1. With its path mended, the image path
    // is the only text left to refuse, which shows that it is checked too.
    Globals::SongPath[2] = QStringLiteral("/b");
    Globals::PLimagePath = QStringLiteral("/pictures/x\ry.png");
    EXPECT_EQ(PlaylistFile::Write(path), PlaylistFile::WriteResult::NotOneLine);
    Globals::PLimagePath.clear();
    EXPECT_EQ(PlaylistFile::Write(path), PlaylistFile::WriteResult::Written);
}

TEST_F(PlaylistFileTest, NumbersThatAreNotNumbersReadAsZero)
{
    const auto contents = PlaylistFile::Parse(Lines({ "A", "/a", "<EOF>", "<X-FADES>", "nan", "lots",
        "<EOXF>" }));
    // Common number parsers accept "nan", but a NaN is not equal to itself, so such an entry would
    // never compare equal after a round trip.
    EXPECT_DOUBLE_EQ(contents.entries[0].xfade, 0.0);
    // A line that is there but holds no number counts as 0. That differs from a value the file
    // doesn't give, where the volume keeps its reset value of 100.
    EXPECT_EQ(contents.entries[0].vol, 0);
}

TEST_F(PlaylistFileTest, LineBreaksAreDetected)
{
    EXPECT_TRUE(PlaylistFile::HasLineBreak(QStringLiteral("a\nb")));
    EXPECT_TRUE(PlaylistFile::HasLineBreak(QStringLiteral("a\rb")));
    // The Unicode line separator is refused along with \n and \r, although the writer itself ends
    // its lines with \n.
    EXPECT_TRUE(PlaylistFile::HasLineBreak(QString(QChar(0x2028))));
    EXPECT_FALSE(PlaylistFile::HasLineBreak(QStringLiteral("/music/a b.mp3")));
}

TEST_F(PlaylistFileTest, SnifferRecognisesPlaylistsWithoutAttributes)
{
    QTemporaryDir dir;
    // Without attributes the type and creator have to come from the content, through the sniffer
    // registered next. The switch holds for the whole process and is set back at the end.
    MacCodes::SetAttributesDisabled(true);
    PlaylistFile::RegisterSniffer();
    const QString list = dir.filePath(QStringLiteral("mix"));
    const QString cut = dir.filePath(QStringLiteral("cut"));
    const QString text = dir.filePath(QStringLiteral("notes"));
    ASSERT_TRUE(AtomicFile::WriteAll(list, Golden("one-entry.txt")));
    ASSERT_TRUE(AtomicFile::WriteAll(cut, Lines({ "A", "/a", "<EOF>" })));
    // The marker stands inside a line here. Only a line that consists of it closes the names, so
    // these notes must not pass for a list.
    ASSERT_TRUE(AtomicFile::WriteAll(text, "just some notes\nabout <EOF>s\n"));
    EXPECT_EQ(MacCodes::Get(list), MacCodes::Codes(QStringLiteral("TEXT"), QStringLiteral("Qzvt")));
    EXPECT_EQ(MacCodes::Get(cut), MacCodes::Codes(QStringLiteral("TEXT"), QStringLiteral("Qzvt")));
    EXPECT_NE(MacCodes::Creator(text), QStringLiteral("Qzvt"));

    // In UTF-16 both ways round, longer than the bytes the sniffer reads at either end.
    std::vector<SongEntry> entries;
    for (int n = 0; n < 200; ++n)
        entries.push_back(Entry(QStringLiteral("L\u00E5t %1").arg(n), QStringLiteral("/music/%1.mp3").arg(n)));
    const QString whole = QString::fromUtf8(PlaylistFile::Format(entries, QString()));
    for (const bool bigEndian : { false, true }) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        QByteArray bytes = QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(whole.utf16()), whole.size() * 2);
        if (bigEndian) {
            // The swap runs over the byte order mark too, turning FF FE into FE FF, so the mark
            // and the text stay in step.
            for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
                std::swap(bytes[i], bytes[i + 1]);
        }
        // The test is worth something only if the head and the tail leave a gap between them.
        // Should HeadSize grow, this fails instead of letting a file pass that was read whole.
        ASSERT_GT(bytes.size(), 2 * MacCodes::HeadSize);
        const QString wide = dir.filePath(bigEndian ? QStringLiteral("wide-be") : QStringLiteral("wide-le"));
        ASSERT_TRUE(AtomicFile::WriteAll(wide, bytes));
        EXPECT_EQ(MacCodes::Get(wide), MacCodes::Codes(QStringLiteral("TEXT"), QStringLiteral("Qzvt")));
        // With a stray byte at its end, as the reader takes it.
        ASSERT_TRUE(AtomicFile::WriteAll(wide, bytes + '\n'));
        // The extra byte makes the length odd, so a tail measured from the end of the file starts
        // one byte further on than before. Decoded from its first byte without regard to that, its
        // units would be put together from the wrong halves.
        EXPECT_EQ(MacCodes::Get(wide), MacCodes::Codes(QStringLiteral("TEXT"), QStringLiteral("Qzvt")));
        EXPECT_TRUE(PlaylistFile::Parse(bytes + '\n').IsPlaylist());
    }
    MacCodes::SetAttributesDisabled(false);
}

TEST_F(PlaylistFileTest, WriteSetsCodesAndAFailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(Globals::AppendSongEntry(Entry(QStringLiteral("A"), QStringLiteral("/a"))));
    const QString path = dir.filePath(QStringLiteral("list"));
    EXPECT_EQ(PlaylistFile::Write(path), PlaylistFile::WriteResult::Written);
    EXPECT_EQ(MacCodes::Creator(path), QStringLiteral("Qzvt"));
    EXPECT_EQ(MacCodes::Type(path), QStringLiteral("TEXT"));
    // Taken while the list still has one song, so it equals the bytes just written.
    const QByteArray old = PlaylistFile::Format(1, QString());

    // A folder that has gone: nothing is created.
    EXPECT_EQ(PlaylistFile::Write(dir.filePath(QStringLiteral("gone/list"))),
        PlaylistFile::WriteResult::CannotCreate);

    // The second song makes the list in memory differ from the file, so a write that wrongly went
    // through would show in the comparison below.
    ASSERT_TRUE(Globals::AppendSongEntry(Entry(QStringLiteral("B"), QStringLiteral("/b"))));
    // Root is not held back by permission bits, so neither refusal could be brought about.
    if (::geteuid() != 0) {
        // A locked file is refused and stays as it was.
        ::chmod(QFile::encodeName(path).constData(), 0444);
        // Replacing a file by renaming needs write permission on the folder alone, so a read-only
        // list is kept only if the writer looks at the file's own permissions.
        EXPECT_EQ(PlaylistFile::Write(path), PlaylistFile::WriteResult::Locked);
        ::chmod(QFile::encodeName(path).constData(), 0644);
        // A folder that cannot take the temporary file: the old file stays.
        ::chmod(QFile::encodeName(dir.path()).constData(), 0555);
        EXPECT_EQ(PlaylistFile::Write(path), PlaylistFile::WriteResult::CannotCreate);
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
        // Both permissions are back by now, so the file can be read and the temporary folder can
        // be removed.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), old);
    }
}

// A save cut short by the end of the program leaves its temporary file beside the list; the
// next save of that list removes it, and nothing else: not another list's, not a file that
// holds no list, not the one a save still running right now writes.
TEST_F(PlaylistFileTest, LeftoversOfAnInterruptedSaveGoAtTheNextSave)
{
    QTemporaryDir dir;
    std::vector<SongEntry> entries;
    for (int n = 0; n < 500; ++n)
        entries.push_back(Entry(QStringLiteral("Song %1").arg(n), QStringLiteral("/music/Song %1.mp3").arg(n)));
    const QByteArray list = PlaylistFile::Format(entries, QString());
    const QByteArray half = list.left(list.size() / 2);
    const auto put = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // These three have the right name and content that an interrupted save can leave: half a list,
    // nothing at all, and the first 12 bytes of an empty list, which end inside its second marker.
    put(QStringLiteral(".list.1x9kq0.tmp"), half);
    put(QStringLiteral(".list.z.tmp"), QByteArray());
    put(QStringLiteral(".list.3ab.tmp"), PlaylistFile::Format({}, QString()).left(12));
    // From here on each file misses one condition: the content is no list, the name belongs to
    // another list, the leading dot is missing, or something follows .tmp.
    put(QStringLiteral(".list.notes.tmp"), "the user's own notes\n");
    put(QStringLiteral(".other.1x9kq0.tmp"), half);
    put(QStringLiteral("list.1x9kq0.tmp"), half);
    put(QStringLiteral(".list.1x9kq0.tmp~"), half);
    const auto names = [&] {
        // The temporary files begin with a dot, so without QDir::Hidden the listing would pass
        // over the very files in question.
        QStringList all = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        all.sort();
        return all.join(QLatin1String(" | ")).toStdString();
    };
    // Its temporary file stands for the same list and also holds half of one, so name and content
    // alone can't tell it from a leftover.
    AtomicFile running(dir.filePath(QStringLiteral("list")));
    ASSERT_TRUE(running.Open() && running.Write(half));
    // Listed after the running save has opened its file, so that file is among those expected to
    // stay without the test having to know its name. Taking out the three leftovers also proves
    // that they were there.
    QStringList kept = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const char* gone : { ".list.1x9kq0.tmp", ".list.z.tmp", ".list.3ab.tmp" })
        ASSERT_TRUE(kept.removeOne(QLatin1String(gone)));
    kept.append(QStringLiteral("list"));
    kept.sort();

    ASSERT_TRUE(Globals::AppendSongEntry(Entry(QStringLiteral("A"), QStringLiteral("/a"))));
    EXPECT_EQ(PlaylistFile::Write(dir.filePath(QStringLiteral("list"))), PlaylistFile::WriteResult::Written);
    EXPECT_EQ(names(), kept.join(QLatin1String(" | ")).toStdString());
    // The save that was running goes on undisturbed.
    EXPECT_TRUE(running.Write(list.mid(half.size())) && running.Commit());
    // The running save commits last and replaces the one-song list written in between, so all 500
    // songs are read; had its temporary file been removed, the commit could not have delivered
    // them.
    EXPECT_EQ(PlaylistFile::Read(dir.filePath(QStringLiteral("list"))).pairs, 500);
}

} // namespace
