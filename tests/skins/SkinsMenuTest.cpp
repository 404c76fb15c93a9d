// The Skins menu built from the Skins folder, and loading the built-in skin into Globals.
#include "app/AppMenuBar.h"
#include "framework/FolderItem.h"
#include "framework/MacCodes.h"
#include "framework/Picture.h"
#include "skins/LoadSkin.h"
#include "skins/SkinsMenu.h"
#include "state/Globals.h"
#include "skins/SkinZip.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// Fill changes the shared menu bar and LoadSkin changes Globals, so both are put back after each
// test; otherwise a test would start from the menu and skin of the one before.
class SkinsMenuTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        ReleaseAppMenuBar();
        Globals::ResetAll();
    }

    // The content is four plain bytes, not an archive, so such a file can be recognised by its
    // type and creator codes alone. Returns false when the codes could not be stored, which the
    // caller takes as a reason to skip; a failed write is a test failure instead.
    bool MakeSkin(const QString& name, const char* type = "skin", const char* creator = "Qzvt")
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(WriteBytes(path, "skin"));
        return MacCodes::Set(path, QString::fromLatin1(type), QString::fromLatin1(creator));
    }

    QStringList Texts(const QString& array)
    {
        QStringList texts;
        for (MenuItem* item : AppMenuBar().Elements(array))
            texts << item->Text();
        return texts;
    }

    QTemporaryDir dir;
};

TEST_F(SkinsMenuTest, SkinsGoToTheSubmenuOfTheirFirstLetter)
{
    bool ok = MakeSkin(QStringLiteral("amber"));
    ok = ok && MakeSkin(QStringLiteral("Rock & Roll"));
    ok = ok && MakeSkin(QStringLiteral("Arctic"));
    ok = ok && MakeSkin(QStringLiteral("9 Lives"));
    ok = ok && MakeSkin(QStringLiteral("&more"));
    ok = ok && MakeSkin(QStringLiteral("Readme"), "TEXT", "ttxt");  // not a skin
    ok = ok && MakeSkin(QStringLiteral("Ruby"), "skin", "XXXX");    // another program's
    ok = ok && MakeSkin(QStringLiteral("Playlist"), "TEXT", "Qzvt"); // a playlist
    // The chain stops calling MakeSkin after the first failure, so the folder may be incomplete
    // here and the counts below would mean nothing.
    if (!ok)
        GTEST_SKIP() << "the temporary folder keeps no extended attributes";

    // Slots 0 to 25 stand for the letters A to Z, so R is slot 17 and O is slot 14; slot 26
    // collects names that begin with anything else.
    std::array<int, 27> counters {};
    SkinsMenu::Fill(AppMenuBar(), FolderItem::FromPath(dir.path()), counters);
    EXPECT_EQ(counters[0], 2);
    EXPECT_EQ(counters['R' - 'A'], 1);
    EXPECT_EQ(counters['O' - 'A'], 1); // the built-in skin
    EXPECT_EQ(counters[26], 2);
    // Case is ignored both for the letter and for the order: by character codes "Arctic" would
    // come before "amber".
    EXPECT_EQ(Texts(QStringLiteral("AskinsItem")), (QStringList { "amber", "Arctic" }));
    // A single ampersand in a menu text would mark a shortcut letter, so the one in the name is
    // expected doubled.
    EXPECT_EQ(Texts(QStringLiteral("RskinsItem")), QStringList { "Rock && Roll" });
    EXPECT_EQ(Texts(QStringLiteral("OskinsItem")), QStringList { QString::fromLatin1(Globals::kBuiltinSkinName) });
    EXPECT_EQ(Texts(QStringLiteral("xxskinsItem")), (QStringList { "&&more", "9 Lives" }));
    // Letters without skins are gone, with their template element.
    EXPECT_EQ(AppMenuBar().Find(QStringLiteral("Bskins")), nullptr);
    EXPECT_EQ(AppMenuBar().Find(QStringLiteral("Bskinsitem")), nullptr);
    EXPECT_EQ(AppMenuBar().Find(QStringLiteral("Mskins")), nullptr);
    EXPECT_NE(AppMenuBar().Find(QStringLiteral("Askins")), nullptr);
    // The four are the submenus for A, O, R and the other characters; the two are the items that
    // remain without any skins, as the missing folder test shows.
    EXPECT_EQ(AppMenuBar().Item(QStringLiteral("SkinsMenu")).Count(), 2 + 4);
}

// Skin archives are recognised by their content, so this runs on every file system.
TEST_F(SkinsMenuTest, TheBuiltInSkinStandsAmongTheONames)
{
    struct Case {
        const char* what;
        QStringList files;
        QStringList o;
        int letters;
    };
    const QString builtin = QString::fromLatin1(Globals::kBuiltinSkinName);
    // The built-in name is expected with a bullet appended when another O name follows it in the
    // submenu, and plain when it comes last.
    const QString bullet = builtin + QChar(0x2022);
    // In the first case Aqua, Metal & Wood, the O names and 9 Lives fill four slots, so letters is
    // 4. The built-in skin counts among the O names, which is why even a folder without skins
    // gives 1.
    const Case cases[] = {
        { "worked example", { "Aqua", "Metal & Wood", "O2 Blue", "Ozone", "9 Lives" },
            { "O2 Blue", bullet, "Ozone" }, 4 },
        { "no O name after it", { "Aqua", "O2 Blue" }, { "O2 Blue", builtin }, 2 },
        { "a file of the built-in name is not listed", { "orvel original skin", "Orwell" },
            { bullet, "Orwell" }, 1 },
        { "entries but no skin file", {}, { builtin }, 1 },
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        ASSERT_TRUE(WriteBytes(folder.filePath(QStringLiteral("Read me")), "hello\n"));
        for (const QString& name : c.files)
            ASSERT_TRUE(SkinZip::Write(folder.filePath(name), { { "129.png", "x" } }));
        // Fill removes the submenus of letters without skins, so every case needs a fresh menu
        // bar; a letter dropped in one case could be needed in the next.
        ReleaseAppMenuBar();
        std::array<int, 27> counters {};
        SkinsMenu::Fill(AppMenuBar(), FolderItem::FromPath(folder.path()), counters);
        EXPECT_EQ(Texts(QStringLiteral("OskinsItem")), c.o) << c.what;
        EXPECT_EQ(counters['O' - 'A'], c.o.size()) << c.what;
        int letters = 0;
        for (int count : counters)
            letters += count > 0 ? 1 : 0;
        EXPECT_EQ(letters, c.letters) << c.what;
        EXPECT_EQ(AppMenuBar().Item(QStringLiteral("SkinsMenu")).Count(), 2 + c.letters) << c.what;
    }
    // The menu bar still holds the last case, where the built-in skin stands alone.
    EXPECT_EQ(Texts(QStringLiteral("OskinsItem")).size(), 1);
}

TEST_F(SkinsMenuTest, NoFolderLeavesOnlyTheCurrentSkinItem)
{
    std::array<int, 27> counters {};
    // Starting from 3 shows that Fill clears the counters itself, even when it finds no folder.
    // The O counter must be 0 as well: without a folder the built-in skin is not listed either.
    counters.fill(3);
    SkinsMenu::Fill(AppMenuBar(), FolderItem::FromPath(dir.filePath(QStringLiteral("Skins"))), counters);
    for (int c : counters)
        EXPECT_EQ(c, 0);
    EXPECT_EQ(AppMenuBar().Item(QStringLiteral("SkinsMenu")).Count(), 2);
}

TEST_F(SkinsMenuTest, TheBuiltInSkinFillsTheSkinSet)
{
    // No skin has this name, so LoadSkin falls back to the built-in one and writes that name back
    // into CurrentSkin.
    Globals::CurrentSkin = QStringLiteral("Missing skin");
    Globals::LoadSkin();
    EXPECT_EQ(Globals::CurrentSkin, QString::fromLatin1(Globals::kBuiltinSkinName));
    EXPECT_EQ(currskin().Text(), QString::fromLatin1(Globals::kBuiltinSkinName));
    EXPECT_EQ(Globals::Textcol, QColor(96, 255, 128));
    EXPECT_EQ(Globals::HelpCol, QColor(168, 204, 176));
    EXPECT_EQ(Globals::ShadowCol, QColor(8, 48, 22));
    EXPECT_EQ(Globals::ShadowMix, QColor(40, 43, 47));
    EXPECT_EQ(Globals::TextMix, QColor(150, 235, 165));
    EXPECT_EQ(Globals::HelpMix, QColor(92, 100, 108));
    EXPECT_TRUE(Globals::PLFrame);
    ASSERT_NE(Globals::zBg, nullptr);
    // The two pointers are compared, not the pixels: both names refer to one picture object.
    EXPECT_EQ(Globals::zBg, Globals::zBg1);
    EXPECT_EQ(Globals::zBg->Width(), 359);
    ASSERT_NE(Globals::zArrowR1, nullptr);
    EXPECT_TRUE(Globals::zArrowR1->Transparent());
    EXPECT_EQ(Globals::zArrowD1->Width(), 15);
    EXPECT_FALSE(Globals::zPlay1->Transparent());
    EXPECT_NE(Globals::zPlay3, Globals::zPlay1); // the skin has its own pointer-over pictures
    EXPECT_NE(Globals::zRemove0, nullptr);
    EXPECT_NE(Globals::zClick1, nullptr);
    EXPECT_NE(Globals::zAlert, nullptr);
    // A loaded skin does not fill the whole set, so code that uses these pictures has to allow for
    // null.
    EXPECT_EQ(Globals::zWelcome, nullptr);
    EXPECT_NE(Globals::zTopInact2, nullptr);
    EXPECT_FALSE(Globals::ActUp); // no main window: its lamp mode reads as normal
}

} // namespace
