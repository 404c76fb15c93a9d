// Skin files: zip archives read by exact entry name (at the top or under one top folder), with
// every entry and picture capped and anything malformed refused without a crash.
#include "framework/MacCodes.h"
#include "framework/Picture.h"
#include "skins/SkinFile.h"
#include "skins/SkinZip.h"
#include "support/PngBytes.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

namespace {


// Each test writes small archives into a temporary folder with SkinZip, then reads them back
// through SkinFile and checks what comes out or that nothing does. Make covers the plain route of
// writing entries and opening the file from disk. Tests of damaged data take the written bytes
// back, cut or patch them, and pass them to FromData or write them out again. The folder belongs
// to the fixture, so every test starts with an empty one; within a test, two archives under the
// same name share one path.
class SkinFileTest : public ::testing::Test {
protected:
    // The result is null when the archive does not open, so callers assert on it before using it.
    // A failed write is only recorded with EXPECT, because gtest's ASSERT macros cannot be used in
    // a function that returns a value.
    std::unique_ptr<SkinFile> Make(const SkinZip::Entries& entries, const QString& name = QStringLiteral("skin"))
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(SkinZip::Write(path, entries));
        return SkinFile::Open(path);
    }

    QTemporaryDir dir;
};

TEST_F(SkinFileTest, EntriesAreReadByTheirExactName)
{
    // The entry under "sub" lies beside top-level ones, so no single top folder applies to it.
    // "RIFX....WAVE" has the WAVE mark at byte 8 where it belongs, leaving the first four bytes as
    // the reason for refusal.
    const auto skin = Make({
        { "Textcolor-R.txt", "12 and more" },
        { "129.png", PngBytes(359, 254) },
        { "128.wav", SkinZip::Bytes(QStringLiteral(":/skins/original/128.wav")) },
        { "sub/130.png", PngBytes(9, 9) },
        { "131.png", "not a picture" },
        { "132.png", SkinZip::Bytes(QStringLiteral(":/skins/original/128.wav")) },
        { "129.wav", "RIFX....WAVE" },
    });
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->Text(QStringLiteral("Textcolor-R")), QStringLiteral("12 and more"));
    // Letter case counts in entry names. A missing text reads as an empty string, so callers
    // cannot tell it from an empty one.
    EXPECT_EQ(skin->Text(QStringLiteral("textcolor-r")), QString());
    EXPECT_EQ(skin->Text(QStringLiteral("Textcolor-G")), QString());
    const auto background = skin->GetPicture(129);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->Width(), 359);
    EXPECT_EQ(background->Pixel(5, 5), QColor(Qt::red));
    EXPECT_EQ(skin->GetPicture(130), nullptr);   // only at the top level
    EXPECT_EQ(skin->GetPicture(131), nullptr);   // damaged
    EXPECT_EQ(skin->GetPicture(132), nullptr);   // a sound is no picture
    EXPECT_FALSE(skin->SoundData(128).isEmpty());
    EXPECT_TRUE(skin->SoundData(129).isEmpty()); // not a RIFF WAVE file
    EXPECT_TRUE(skin->SoundData(130).isEmpty());
}

TEST_F(SkinFileTest, OversizedEntriesAndPicturesReadAsAbsent)
{
    // The limits are inclusive: a text of exactly MaxTextBytes and a picture exactly
    // MaxPictureSide high are read, while one byte or one pixel more makes the entry absent. The
    // archive itself still opens.
    const auto skin = Make({
        { "Adjustments.txt", QByteArray(SkinFile::MaxTextBytes + 1, '7') },
        { "Playlist Frame.txt", QByteArray(SkinFile::MaxTextBytes, 'N') },
        { "129.png", PngBytes(SkinFile::MaxPictureSide + 1, 4) },
        { "130.png", PngBytes(4, SkinFile::MaxPictureSide) },
        { "131.wav", "RIFF" + QByteArray(SkinFile::MaxSoundBytes, '\0') },
    });
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->Text(QStringLiteral("Adjustments")), QString());
    EXPECT_EQ(skin->Text(QStringLiteral("Playlist Frame")).size(), SkinFile::MaxTextBytes);
    EXPECT_EQ(skin->GetPicture(129), nullptr);
    EXPECT_NE(skin->GetPicture(130), nullptr);
    EXPECT_TRUE(skin->SoundData(131).isEmpty());
}

TEST_F(SkinFileTest, MalformedFilesDoNotOpen)
{
    SkinZip::Entries many;
    // The loop includes its upper bound, which gives one entry too many: 0 to 4096 makes 4097
    // where 4096 are allowed.
    for (int i = 0; i <= SkinFile::MaxEntries; ++i)
        many[QStringLiteral("%1.txt").arg(i)] = QByteArray();
    ASSERT_TRUE(SkinZip::Write(dir.filePath(QStringLiteral("many")), many));
    ASSERT_TRUE(SkinZip::Write(dir.filePath(QStringLiteral("good")), { { "129.png", PngBytes(4, 4) } }));
    const QByteArray good = SkinZip::Bytes(dir.filePath(QStringLiteral("good")));
    QByteArray badCrc = good;
    // In a zip directory record the CRC-32 starts 16 bytes after the signature. XOR with a nonzero
    // value changes the byte whatever it was, and the archive's layout stays intact.
    badCrc[badCrc.lastIndexOf("PK\x01\x02") + 16] ^= 0x55; // the picture's checksum
    QByteArray hugeCount = good;
    const qsizetype end = hugeCount.lastIndexOf("PK\x05\x06");
    // Bytes 8 to 11 of the end record hold two 16-bit entry counts, for this disk and in total.
    // With all bits set, they say that the real count stands in a 64-bit record.
    hugeCount[end + 8] = hugeCount[end + 9] = hugeCount[end + 10] = hugeCount[end + 11] = char(0xff);

    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // The directory and its end record are at the tail of a zip file, so both cuts lose them, even
    // though the second keeps the whole picture data.
    const Case cases[] = {
        { "empty", QByteArray() },
        { "text", QByteArray("Textcolor-R 12\n") },
        { "truncated", good.left(good.size() / 2) },
        { "directory cut off", good.left(good.lastIndexOf("PK\x01\x02")) },
        { "too many entries", SkinZip::Bytes(dir.filePath(QStringLiteral("many"))) },
        { "entry count of the 64-bit format", hugeCount },
    };
    // Every case goes through both ways in, from memory and from disk, which must refuse the same
    // bytes.
    for (const Case& c : cases) {
        EXPECT_EQ(SkinFile::FromData(c.bytes), nullptr) << c.what;
        const QString path = dir.filePath(QStringLiteral("case"));
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        EXPECT_EQ(SkinFile::Open(path), nullptr) << c.what;
    }
    EXPECT_EQ(SkinFile::Open(dir.path()), nullptr);
    EXPECT_EQ(SkinFile::Open(dir.filePath(QStringLiteral("missing"))), nullptr);

    // A damaged entry reads as absent; the rest of the archive stays readable.
    if (const auto skin = SkinFile::FromData(badCrc)) {
        // Refusing the whole archive is accepted too; if it does open, the picture must not be
        // returned, since its data no longer matches the checksum.
        EXPECT_EQ(skin->GetPicture(129), nullptr);
    }
}

// A zip archive that cannot be used as a skin says why: the user is told so, by name.
TEST_F(SkinFileTest, UnusableArchivesSayWhy)
{
    SkinZip::Entries many;
    for (int i = 0; i < 10000; ++i)
        many[QStringLiteral("%1.txt").arg(i)] = QByteArray();
    // This makes 10001 entries, the number the message must give. With the background picture
    // present, the count is the only reason left to refuse the archive.
    many[QStringLiteral("129.png")] = PngBytes(4, 4);
    ASSERT_TRUE(SkinZip::Write(dir.filePath(QStringLiteral("many.zip")), many));
    ASSERT_TRUE(SkinZip::Write(dir.filePath(QStringLiteral("good.zip")), { { "129.png", PngBytes(4, 4) } }));
    ASSERT_TRUE(SkinZip::Write(dir.filePath(QStringLiteral("docs.zip")), { { "notes.txt", "hello" } }));
    const QByteArray good = SkinZip::Bytes(dir.filePath(QStringLiteral("good.zip")));
    ASSERT_TRUE(WriteBytes(dir.filePath(QStringLiteral("cut.zip")), good.left(good.size() / 2)));

    struct Case {
        const char* name;
        QString reason;
    };
    const Case cases[] = {
        { "many.zip", QStringLiteral("it holds 10001 entries, more than the 4096 a skin may hold") },
        { "docs.zip", QStringLiteral("it holds neither \"129.png\" nor \"manifest.txt\", so it is no skin") },
        { "cut.zip", QStringLiteral("it is not a complete, readable zip archive") },
        { "good.zip", QString() },
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        // Being a zip archive and being usable are separate answers: even the half file counts as
        // an archive, and an empty reason means usable.
        EXPECT_TRUE(SkinFile::IsZipArchive(path)) << c.name;
        EXPECT_EQ(SkinFile::Unusable(path), c.reason) << c.name;
    }
    // By its first bytes too, whatever its name; other files are no zip archives.
    ASSERT_TRUE(WriteBytes(dir.filePath(QStringLiteral("skin")), good));
    EXPECT_TRUE(SkinFile::IsZipArchive(dir.filePath(QStringLiteral("skin"))));
    ASSERT_TRUE(WriteBytes(dir.filePath(QStringLiteral("song.mp3")), "ID3\x03"));
    EXPECT_FALSE(SkinFile::IsZipArchive(dir.filePath(QStringLiteral("song.mp3"))));
}

// A compressed folder is a skin like any other: its entries are read under the one top folder
// (beside a "__MACOSX" folder some archivers add); entries under several folders, or beside
// top-level ones, are not.
TEST_F(SkinFileTest, EntriesUnderOneTopFolderAreTheSkin)
{
    const auto folder = Make({
        { "My Skin/", QByteArray() },
        { "My Skin/129.png", PngBytes(359, 254) },
        { "My Skin/Textcolor-R.txt", "7" },
        { "My Skin/128.wav", SkinZip::Bytes(QStringLiteral(":/skins/original/128.wav")) },
        { "__MACOSX/My Skin/._129.png", "resource copy" },
    }, QStringLiteral("Folder"));
    ASSERT_NE(folder, nullptr);
    EXPECT_TRUE(folder->HasEntry(QStringLiteral("129.png")));
    ASSERT_NE(folder->GetPicture(129), nullptr);
    EXPECT_EQ(folder->Text(QStringLiteral("Textcolor-R")), QStringLiteral("7"));
    EXPECT_FALSE(folder->SoundData(128).isEmpty());
    EXPECT_TRUE(SkinFile::LooksLikeSkin(SkinZip::Bytes(dir.filePath(QStringLiteral("Folder")))));

    // Such archives still open, as they are valid zip files; their foldered entries just cannot be
    // found by plain name.
    const auto two = Make({ { "A/129.png", PngBytes(4, 4) }, { "B/Textcolor-R.txt", "7" } }, QStringLiteral("Two"));
    ASSERT_NE(two, nullptr);
    EXPECT_FALSE(two->HasEntry(QStringLiteral("129.png")));
    const auto mixed = Make({ { "A/129.png", PngBytes(4, 4) }, { "Textcolor-R.txt", "7" } }, QStringLiteral("Mixed"));
    ASSERT_NE(mixed, nullptr);
    EXPECT_FALSE(mixed->HasEntry(QStringLiteral("129.png")));
    EXPECT_EQ(mixed->Text(QStringLiteral("Textcolor-R")), QStringLiteral("7"));
}

TEST_F(SkinFileTest, SkinArchivesAreRecognisedByTheirContent)
{
    SkinFile::RegisterSniffer();
    MacCodes::SetAttributesDisabled(true);
    // Only the file on disk matters here, so the returned skin is dropped. Either "129.png" or
    // "manifest.txt" alone is enough to be recognised.
    Make({ { "129.png", PngBytes(4, 4) } }, QStringLiteral("Background"));
    Make({ { "manifest.txt", "ORVEL skin" } }, QStringLiteral("Manifest"));
    Make({ { "readme.txt", "hello" } }, QStringLiteral("Other zip"));
    // The picture's name as plain text in a file that is no archive must not count.
    ASSERT_TRUE(WriteBytes(dir.filePath(QStringLiteral("Plain")), "129.png"));
    EXPECT_EQ(MacCodes::Get(dir.filePath(QStringLiteral("Background"))), (MacCodes::Codes { "skin", "Qzvt" }));
    EXPECT_EQ(MacCodes::Get(dir.filePath(QStringLiteral("Manifest"))), (MacCodes::Codes { "skin", "Qzvt" }));
    EXPECT_NE(MacCodes::Type(dir.filePath(QStringLiteral("Other zip"))), QStringLiteral("skin"));
    EXPECT_NE(MacCodes::Type(dir.filePath(QStringLiteral("Plain"))), QStringLiteral("skin"));
    EXPECT_TRUE(SkinFile::LooksLikeSkin(SkinZip::Bytes(dir.filePath(QStringLiteral("Background")))));
    EXPECT_FALSE(SkinFile::LooksLikeSkin(SkinZip::Bytes(dir.filePath(QStringLiteral("Other zip")))));
    // The switch is not part of the fixture, so it would otherwise stay set for later tests in the
    // same process.
    MacCodes::SetAttributesDisabled(false);
}

} // namespace
