// The file-type table: the six registered types and what the drop targets and file dialogs
// accept by name.
#include "app/FileTypes.h"
#include "framework/Dialogs.h"
#include "framework/MacCodes.h"
#include "support/TempFolderTest.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// Checks the table of file types by asking it questions by name, against real files written into a
// temporary folder. The table is state shared by the whole program: SetUp fills it and TearDown
// empties it, so each test starts from a newly built one. Find looks up a single name, Matches
// tests one path against one name, and Accepts tests a path against a whole list, as a drop target
// does. The last test asks the file dialogs about the same names.
class FileTypesTest : public TempFolderTest {
protected:
    void SetUp() override { FileTypes::Initialize(); }
    void TearDown() override { FileTypes::Reset(); }
};

TEST_F(FileTypesTest, SixTypesInTableOrder)
{
    struct Expected {
        const char* name;
        const char* type;
        const char* creator;
    };
    const Expected table[] = {
        { "text", "TEXT", "Qzvt" }, { "Skin", "skin", "Qzvt" }, { "anyfile", "????", "????" },
        { "ORVELfile", "MPEG", "Qzvt" }, { "folder", "fold", "Qzvt" }, { "Disk", "disk", "Qzvt" },
    };
    const auto all = FileTypes::All();
    // Fatal on a mismatch, because the loop below indexes the list up to 5.
    ASSERT_EQ(all.size(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(table[i].name);
        EXPECT_EQ(all[i]->name, QString::fromLatin1(table[i].name));
        EXPECT_EQ(all[i]->macType, QString::fromLatin1(table[i].type));
        EXPECT_EQ(all[i]->macCreator, QString::fromLatin1(table[i].creator));
        EXPECT_TRUE(all[i]->extensions.isEmpty());
    }
    // Names differing only in letter case find the same type; unknown names none.
    EXPECT_EQ(FileTypes::Find(QStringLiteral("TEXT")), &FileTypes::pText);
    EXPECT_EQ(FileTypes::Find(QStringLiteral("skin")), &FileTypes::pSkin);
    EXPECT_EQ(FileTypes::Find(QStringLiteral("disk")), &FileTypes::pDisk);
    EXPECT_EQ(FileTypes::Find(QStringLiteral("SoundApp")), nullptr);

    // TearDown calls Reset again after this, so Reset has to cope with a table that is already
    // empty.
    FileTypes::Reset();
    EXPECT_TRUE(FileTypes::All().isEmpty());
    EXPECT_EQ(FileTypes::Find(QStringLiteral("text")), nullptr);
}

TEST_F(FileTypesTest, DropTargetsAcceptByName)
{
    const QStringList dropper { "SoundApp", "MacAmp", "MPEGPlayer", "ORVELfile", "aiff", "SoundDesigner",
        "QuickTime", "Wave", "Generic", "TVOD", "mp3!", "MPG3-mAmp", "TEXT", "skin", "new1", "new2", "new3",
        "new4", "new5", "new6", "anyfile", "folder", "disk" };
    // Keeps "anyfile" but loses the folder and disk names, so this list still takes any file and
    // no folder. removeAll compares letter case, hence the exact spellings.
    QStringList plainList = dropper;
    for (const char* name : { "TEXT", "skin", "folder", "disk" })
        plainList.removeAll(QString::fromLatin1(name));

    // An unknown extension and no codes set, so only "anyfile" can let this file in.
    const QString song = Write(QStringLiteral("song.xyz"));
    const QString sub = dir.filePath(QStringLiteral("sub"));
    ASSERT_TRUE(QDir().mkdir(sub));

    // Any file, whatever its codes, through "anyfile"; a folder only on the main window.
    EXPECT_TRUE(FileTypes::Accepts(dropper, song));
    EXPECT_TRUE(FileTypes::Accepts(plainList, song));
    EXPECT_TRUE(FileTypes::Accepts(dropper, sub));
    EXPECT_FALSE(FileTypes::Accepts(plainList, sub));
    // Even "anyfile" and "folder" together do not accept a path where nothing exists.
    EXPECT_FALSE(FileTypes::Accepts(dropper, dir.filePath(QStringLiteral("missing"))));
    // The root of the file system is a disk.
    EXPECT_TRUE(FileTypes::Matches(QStringLiteral("disk"), QStringLiteral("/")));
    EXPECT_FALSE(FileTypes::Matches(QStringLiteral("disk"), sub));
    // An unregistered name matches nothing, so the many such names in the lists above are
    // harmless.
    EXPECT_FALSE(FileTypes::Matches(QStringLiteral("SoundApp"), song));
}

TEST_F(FileTypesTest, KindsAreToldByTheirCodes)
{
    // The names carry no extension, which leaves the codes as the only way to tell the files
    // apart.
    const QString list = Write(QStringLiteral("list"));
    const QString skin = Write(QStringLiteral("skin"));
    const QString other = Write(QStringLiteral("other"));
    if (!MacCodes::Set(list, QStringLiteral("TEXT"), QStringLiteral("Qzvt")))
        GTEST_SKIP() << "the temporary folder keeps no extended attributes";
    // Once the first Set has worked the folder does keep attributes, so a failure from here on is
    // an error and no reason to skip.
    ASSERT_TRUE(MacCodes::Set(skin, QStringLiteral("skin"), QStringLiteral("Qzvt")));
    ASSERT_TRUE(MacCodes::Set(other, QStringLiteral("TEXT"), QStringLiteral("ttxt")));

    EXPECT_TRUE(FileTypes::Matches(QStringLiteral("TEXT"), list));
    EXPECT_FALSE(FileTypes::Matches(QStringLiteral("TEXT"), other)); // another program's text
    EXPECT_TRUE(FileTypes::Matches(QStringLiteral("skin"), skin));
    // The creator fits here and the type does not; with `other` above it is the reverse. Both
    // codes have to agree.
    EXPECT_FALSE(FileTypes::Matches(QStringLiteral("skin"), list));
    EXPECT_FALSE(FileTypes::Matches(QStringLiteral("folder"), list));
}

TEST_F(FileTypesTest, FileDialogsKnowTheTypesByName)
{
    // FilterForType is itself a value that can be empty, and it must be set before it is called.
    ASSERT_TRUE(Dialogs::FilterForType);
    EXPECT_FALSE(Dialogs::FilterForType(QStringLiteral("TEXT")).isEmpty());
    EXPECT_FALSE(Dialogs::FilterForType(QStringLiteral("anyfile")).isEmpty());
    EXPECT_TRUE(Dialogs::FilterForType(QStringLiteral("nothing")).isEmpty());

    // Drops answers left queued by earlier tests, so the null queued next is the one this dialog
    // gets.
    Dialogs::ClearAnswers();
    Dialogs::QueueFileAnswer(nullptr);
    EXPECT_EQ(Dialogs::GetOpenFolderItem(QStringLiteral("TEXT")), nullptr);
    const QStringList last = Dialogs::LastFileDialog();
    ASSERT_GE(last.size(), 2);
    EXPECT_EQ(last[1], QStringLiteral("Playlists (*)"));
}

} // namespace
