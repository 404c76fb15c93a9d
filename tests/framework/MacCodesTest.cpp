#include "framework/FolderItem.h"
#include "framework/MacCodes.h"
#include "support/TempFolderTest.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/xattr.h>

namespace {

class MacCodesTest : public TempFolderTest {
protected:
    void TearDown() override
    {
        // The switch and the sniffers outlast the fixture, so they are reset here to keep one test
        // from changing the results of the next.
        MacCodes::SetAttributesDisabled(false);
        for (int id : sniffers)
            MacCodes::UnregisterContentSniffer(id);
    }

    QByteArray RawInfo(const QString& path)
    {
        // The buffer is larger than the 32 bytes expected, so an attribute that had grown would
        // show in the returned size. A failed read gives an empty array.
        QByteArray info(64, '\0');
        const ssize_t got = ::getxattr(QFile::encodeName(path).constData(), MacCodes::AttributeName,
                                       info.data(), info.size());
        return got < 0 ? QByteArray() : info.left(got);
    }

    std::vector<int> sniffers;
};

TEST_F(MacCodesTest, RoundTripKeepsTheOtherFinderInfoBytes)
{
    const QString path = Write("song", "content");
    QByteArray info(32, '\0');
    for (int i = 8; i < 32; ++i)
        info[i] = char(i);
    ASSERT_EQ(::setxattr(QFile::encodeName(path).constData(), MacCodes::AttributeName, info.constData(),
                         info.size(), 0), 0);

    EXPECT_TRUE(MacCodes::Set(path, "MPG3", "Qzvt"));
    const QByteArray stored = RawInfo(path);
    ASSERT_EQ(stored.size(), 32);
    EXPECT_EQ(stored.left(8), "MPG3Qzvt");
    EXPECT_EQ(stored.mid(8), info.mid(8));

    const auto item = FolderItem::FromPath(path);
    EXPECT_EQ(item->MacType(), "MPG3");
    EXPECT_EQ(item->MacCreator(), "Qzvt");
    EXPECT_TRUE(item->SetMacType("m1a"));   // padded to four characters
    EXPECT_EQ(item->MacType(), "m1a ");
    EXPECT_EQ(item->MacCreator(), "Qzvt");
    EXPECT_TRUE(item->SetMacCreator("TVOD"));
    EXPECT_EQ(MacCodes::Get(path), (MacCodes::Codes { "m1a ", "TVOD" }));
}

TEST_F(MacCodesTest, DerivedCodesWhenNoneAreStored)
{
    struct Case {
        const char* name;
        const char* type;
    };
    const Case cases[] = {
        { "a.mp3", "MPG3" }, { "b.AIFF", "AIFF" }, { "c.wav", "WAVE" }, { "d.jpg", "JPEG" },
        { "e.png", "PNGf" }, { "f.gif", "GIFf" }, { "g.mov", "MooV" }, { "h.mpg", "MPEG" },
        { "i.txt", "TEXT" }, { "j.xyz", "????" }, { "noextension", "????" }, { ".mp3", "????" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(QString::fromLatin1(c.name));
        EXPECT_EQ(MacCodes::Get(path), (MacCodes::Codes { c.type, "????" }));
    }
    EXPECT_EQ(MacCodes::Get(dir.path() + "/missing.mp3"), MacCodes::Codes());
    EXPECT_EQ(MacCodes::Type(dir.path()), "fold");
}

TEST_F(MacCodesTest, ContentSniffersRecogniseTheProgramsOwnFiles)
{
    QByteArray seenHead;
    sniffers.push_back(MacCodes::RegisterContentSniffer(
        [&](const QByteArray& head, const QString&) -> std::optional<MacCodes::Codes> {
            seenHead = head;
            if (head.startsWith("#ORVEL-PLAYLIST"))
                return MacCodes::Codes { "TEXT", "Qzvt" };
            return std::nullopt;
        }));
    // The file has 10016 bytes, and the sniffer gets just the first HeadSize of them. The .txt
    // extension would give TEXT as well, so it is the creator Qzvt that proves the sniffer
    // answered.
    const QString playlist = Write("My List.txt", "#ORVEL-PLAYLIST\n" + QByteArray(10000, 'x'));
    EXPECT_EQ(MacCodes::Get(playlist), (MacCodes::Codes { "TEXT", "Qzvt" }));
    EXPECT_EQ(seenHead.size(), MacCodes::HeadSize);
    EXPECT_EQ(MacCodes::Get(Write("notes.txt", "content")), (MacCodes::Codes { "TEXT", "????" }));

    // Stored codes win over sniffing; a stored code of zeros counts as none.
    EXPECT_TRUE(MacCodes::Set(playlist, "PLST", "Othr"));
    EXPECT_EQ(MacCodes::Get(playlist), (MacCodes::Codes { "PLST", "Othr" }));
    // The two codes fall back separately: the empty type is derived again as TEXT, while the
    // stored creator Othr stays.
    EXPECT_TRUE(MacCodes::Set(playlist, "", "Othr"));
    EXPECT_EQ(MacCodes::Get(playlist), (MacCodes::Codes { "TEXT", "Othr" }));
}

TEST_F(MacCodesTest, WithoutExtendedAttributesCodesAreDerivedAndWritesFailQuietly)
{
    const QString path = Write("tune.mp3", "content");
    // XXXX differs from the MPG3 that .mp3 yields, so each read tells which source answered. The
    // read after switching back shows that the refused writes left the stored codes alone.
    ASSERT_TRUE(MacCodes::Set(path, "XXXX", "YYYY"));
    MacCodes::SetAttributesDisabled(true);
    EXPECT_EQ(MacCodes::Get(path), (MacCodes::Codes { "MPG3", "????" }));
    EXPECT_FALSE(MacCodes::Set(path, "MPEG", "Qzvt"));
    EXPECT_FALSE(FolderItem::FromPath(path)->SetMacType("MPEG"));
    MacCodes::SetAttributesDisabled(false);
    EXPECT_EQ(MacCodes::Get(path), (MacCodes::Codes { "XXXX", "YYYY" }));

    // /proc keeps no user attributes: reading derives, writing fails.
    EXPECT_FALSE(MacCodes::Set("/proc/self/status", "TEXT", "ttxt"));
    EXPECT_EQ(MacCodes::Stored("/proc/self/status"), std::nullopt);
}

} // namespace
