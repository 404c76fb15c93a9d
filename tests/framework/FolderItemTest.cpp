/*
 * Checks FolderItem against real files: they are laid out in a temporary folder with the base
 * fixture's helpers and direct system calls, then looked at, renamed and deleted through
 * FolderItem. Much of it is about names, since an item reaches its file by path: listing order,
 * resolved links, leading marks that must survive, and names that would lead out of the folder.
 * The special folders test changes environment variables of the whole process and puts them back
 * before it goes on.
 */
#include "framework/FolderItem.h"
#include "support/TempFolderTest.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FolderItemTest : public TempFolderTest {};

TEST_F(FolderItemTest, PropertiesOfFilesAndFolders)
{
    Write("Song.MP3", "12345");
    Write(".hidden");
    ASSERT_EQ(::mkdir(QFile::encodeName(Path("sub")).constData(), 0755), 0);

    const auto file = FolderItem::FromPath(Path("Song.MP3"));
    EXPECT_TRUE(file->Exists());
    EXPECT_TRUE(file->IsRegularFile());
    EXPECT_FALSE(file->Directory());
    EXPECT_EQ(file->Length(), 5);
    EXPECT_EQ(file->Name(), "Song.MP3");
    EXPECT_EQ(file->DisplayName(), "Song.MP3");
    // The extension comes back as it is written in the name, not folded to lower case.
    EXPECT_EQ(file->Extension(), "MP3");
    EXPECT_TRUE(file->Visible());
    EXPECT_TRUE(file->ModificationDate().isValid());
    EXPECT_EQ(file->Parent()->AbsolutePath(), dir.path());

    EXPECT_FALSE(FolderItem::FromPath(Path(".hidden"))->Visible());
    const auto sub = FolderItem::FromPath(Path("sub/"));   // trailing slash cleaned away
    EXPECT_EQ(sub->AbsolutePath(), Path("sub"));
    EXPECT_TRUE(sub->Directory());
    // A folder's length is 0, not the size that the file system keeps for the directory itself.
    EXPECT_EQ(sub->Length(), 0);

    // The path comes back without its ".." step, and a file that is not there still gives an item,
    // not nullptr; its date is merely invalid.
    const auto missing = FolderItem::FromPath(Path("sub/../none.txt"));
    EXPECT_EQ(missing->AbsolutePath(), Path("none.txt"));
    EXPECT_FALSE(missing->Exists());
    EXPECT_FALSE(missing->ModificationDate().isValid());

    // The root has no parent, so a walk upwards through Parent ends with nullptr.
    EXPECT_EQ(FolderItem::FromPath("/")->Parent(), nullptr);
    EXPECT_EQ(FolderItem::FromPath("/etc")->Parent()->AbsolutePath(), "/");
}

// Root may write to a file whose permission bits forbid it, so a lock that asked just whether this
// process can write would read as open when the tests run as root.
TEST_F(FolderItemTest, LockedMeansNotWritableEvenForRoot)
{
    Write("f");
    const auto file = FolderItem::FromPath(Path("f"));
    EXPECT_FALSE(file->Locked());
    EXPECT_TRUE(file->SetLocked(true));
    EXPECT_TRUE(file->Locked());
    EXPECT_TRUE(file->SetLocked(false));
    EXPECT_FALSE(file->Locked());
    // /proc/version sits on a file system that refuses writes.
    EXPECT_TRUE(FolderItem::FromPath("/proc/version")->Locked());
}

TEST_F(FolderItemTest, ItemsComeInNameOrderWithLinksResolved)
{
    // Written out of order and with two names that differ in case alone, so neither the order of
    // creation nor a plain byte sort gives the list expected below.
    for (const char* name : { "b.mp3", "A.mp3", "c.mp3", "a.mp3", ".dot" })
        Write(QString::fromLatin1(name));
    ASSERT_EQ(::mkdir(QFile::encodeName(Path("target")).constData(), 0755), 0);
    Write("target/real.mp3");
    ASSERT_EQ(::symlink(QFile::encodeName(Path("target/real.mp3")).constData(),
                        QFile::encodeName(Path("B-link")).constData()), 0);
    ASSERT_EQ(::symlink("nowhere", QFile::encodeName(Path("dangling")).constData()), 0);

    const auto folder = FolderItem::FromPath(dir.path());
    // Five files, the folder target and two links make 8; real.mp3 lies inside target and is not
    // counted.
    ASSERT_EQ(folder->Count(), 8);
    QStringList seen;
    // Items are numbered from 1, so 1 to 8 are valid here, and 0 and 9 below give nullptr.
    for (int i = 1; i <= folder->Count(); ++i)
        seen << folder->Item(i)->AbsolutePath().mid(dir.path().size() + 1);
    // B-link is sorted by its own name, between a.mp3 and b.mp3, but appears as the file it points
    // to. Names equal except for case put the capital first.
    EXPECT_EQ(seen, (QStringList { ".dot", "A.mp3", "a.mp3", "target/real.mp3", "b.mp3",
                                   "c.mp3", "dangling", "target" }));
    EXPECT_EQ(folder->Item(0), nullptr);
    EXPECT_EQ(folder->Item(9), nullptr);
    EXPECT_FALSE(folder->Item(7)->Exists());   // the dangling link stays itself

    // Item works before Count, and a file has no items.
    EXPECT_EQ(FolderItem::FromPath(dir.path())->Item(2)->Name(), "A.mp3");
    EXPECT_EQ(FolderItem::FromPath(Path("a.mp3"))->Count(), 0);
}

// A name is its bytes: one that begins with U+FEFF (the bytes EF BB BF, a byte-order mark in
// a text file) is listed and reached whole, not as the name without it, which is another file.
TEST_F(FolderItemTest, NamesBeginningWithFeffAreListedWhole)
{
    const QString bom(QChar(0xFEFF));
    // The last two names differ by the mark alone: if it were dropped, both would lead to the same
    // file.
    const QStringList names { bom + "bom1.mp3", bom + bom + "bom2.mp3", bom + "<EOF>", "<EOF>" };
    // Each file holds its own name in UTF-8, so its length tells which file was reached: the
    // marked "<EOF>" has 3 + 5 = 8 bytes, the plain one 5.
    for (const QString& name : names)
        Write(name, name.toUtf8());

    const auto folder = FolderItem::FromPath(dir.path());
    ASSERT_EQ(folder->Count(), names.size());
    QStringList listed;
    for (int i = 1; i <= folder->Count(); ++i) {
        const auto item = folder->Item(i);
        listed << item->Name();
        EXPECT_EQ(item->AbsolutePath(), Path(item->Name()));
        EXPECT_TRUE(item->Exists());
        EXPECT_EQ(item->Length(), item->Name().toUtf8().size()); // its own file, not another
        EXPECT_EQ(folder->Child(item->Name())->Length(), item->Length());
    }
    // Both lists are sorted because the order of listing is not the question here.
    listed.sort();
    QStringList expected = names;
    expected.sort();
    EXPECT_EQ(listed, expected);

    // Through a symbolic link, the resolved path keeps the name too.
    ASSERT_EQ(::mkdir(QFile::encodeName(Path("links")).constData(), 0755), 0);
    // The link's own name has no mark, so a mark in the resolved path can come from the target
    // alone.
    ASSERT_EQ(::symlink(QFile::encodeName(Path(bom + "bom1.mp3")).constData(),
                  QFile::encodeName(Path("links/link.mp3")).constData()), 0);
    const auto link = FolderItem::FromPath(Path("links"))->Item(1);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->AbsolutePath(), Path(bom + "bom1.mp3"));
}

TEST_F(FolderItemTest, RenameNeverOverwrites)
{
    Write("old.txt", "old");
    Write("taken.txt", "taken");
    const auto item = FolderItem::FromPath(Path("old.txt"));

    // The system's plain rename replaces an existing target without a word, so both contents are
    // read back after the refusal.
    EXPECT_FALSE(item->Rename("taken.txt"));
    EXPECT_EQ(Read("taken.txt"), "taken");
    EXPECT_EQ(Read("old.txt"), "old");

    EXPECT_TRUE(item->Rename("new.txt"));
    // After a successful rename the same item stands for the file under its new name.
    EXPECT_EQ(item->AbsolutePath(), Path("new.txt"));
    EXPECT_EQ(Read("new.txt"), "old");
    EXPECT_FALSE(QFile::exists(Path("old.txt")));
}

TEST_F(FolderItemTest, NamesFromOutsideCannotLeaveTheFolder)
{
    ASSERT_EQ(::mkdir(QFile::encodeName(Path("sub")).constData(), 0755), 0);
    Write("sub/song.mp3");
    const auto sub = FolderItem::FromPath(Path("sub"));
    const auto song = sub->Child("song.mp3");
    // An empty name, the folder itself, its parent, a path upwards, a path downwards, and a name
    // with a NUL, at which a C string would end. Child and Rename must both refuse them.
    for (const QString& bad : { QString(), QStringLiteral("."), QStringLiteral(".."),
                                QStringLiteral("../escape"), QStringLiteral("a/b"),
                                QStringLiteral("nul") + QChar(0) }) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_EQ(sub->Child(bad), nullptr);
        EXPECT_FALSE(song->Rename(bad));
    }
    EXPECT_TRUE(song->Exists());
    // This is where "../escape" would have put the song, seen from sub.
    EXPECT_FALSE(QFile::exists(Path("escape")));
    // A harmless name gives an item even though no such file exists.
    EXPECT_EQ(sub->Child("x")->AbsolutePath(), Path("sub/x"));
}

TEST_F(FolderItemTest, CreateAndDelete)
{
    const auto folder = FolderItem::FromPath(Path("new"));
    EXPECT_TRUE(folder->CreateAsFolder());
    EXPECT_FALSE(folder->CreateAsFolder());
    Write("new/f");
    EXPECT_FALSE(folder->Delete());   // not empty
    EXPECT_TRUE(folder->Child("f")->Delete());
    EXPECT_TRUE(folder->Delete());
    EXPECT_FALSE(folder->Exists());
    EXPECT_FALSE(folder->Delete());
    // The failed Delete just above leaves its error code in the item.
    EXPECT_NE(folder->LastErrorCode(), 0);
}

TEST_F(FolderItemTest, SpecialFolders)
{
    // qgetenv gives a null array for an unset variable and an empty one for an empty value, so
    // isNull below decides between unsetting and restoring.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Path("config")));
    const auto prefs = FolderItem::PreferencesFolder();
    EXPECT_EQ(prefs->AbsolutePath(), Path("config/ORVEL"));
    // The test made no such folder, so PreferencesFolder must have created it.
    EXPECT_TRUE(prefs->Directory());

    // A relative value is passed over in favour of .config under HOME, which is pointed at the
    // temporary folder so that the user's own settings stay untouched.
    qputenv("XDG_CONFIG_HOME", "relative/ignored");
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(Path("home")));
    EXPECT_EQ(FolderItem::PreferencesFolder()->AbsolutePath(), Path("home/.config/ORVEL"));
    qputenv("HOME", home);
    if (saved.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", saved);

    char exe[4096] = {};
    // readlink adds no terminating NUL; the zeroed buffer and the one byte held back supply it.
    ASSERT_GT(::readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    const auto app = FolderItem::ApplicationFolder();
    // The application folder is the one that holds the running executable, whatever the current
    // directory is.
    EXPECT_TRUE(app->Child(FolderItem::FromPath(QFile::decodeName(exe))->Name())->Exists());
    // An empty path means the application folder, a relative one is taken from there, and an
    // absolute one stands as it is.
    EXPECT_EQ(GetFolderItem("")->AbsolutePath(), app->AbsolutePath());
    EXPECT_EQ(GetFolderItem("Skins")->AbsolutePath(), app->AbsolutePath() + "/Skins");
    EXPECT_EQ(GetFolderItem("/tmp/x")->AbsolutePath(), "/tmp/x");
}

} // namespace
