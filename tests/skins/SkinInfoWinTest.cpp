// The skin information window: the current skin's splash picture near the main window, closed
// by a click or by losing the activation.
#include "app/AppMenuBar.h"
#include "app/BuiltinResources.h"
#include "framework/Canvas.h"
#include "framework/Picture.h"
#include "framework/RectangleControl.h"
#include "mainwindow/MainWinTestFixture.h"
#include "skins/LoadSkin.h"
#include "skins/SkinInfoWin.h"
#include "skins/SkinsMenu.h"
#include "skins/SkinZip.h"

#include <QTemporaryDir>

namespace {

// The information window is placed relative to the main window, so the fixture puts the main
// window at a fixed spot, top 45 and left 1, and gives the Skins menu a temporary folder to look
// in.
class SkinInfoWinTest : public MainWinTest {
protected:
    void SetUp() override
    {
        MainWinTest::SetUp();
        SkinsMenu::SetSkinsFolder(dir.path());
        window->SetTop(45);
        window->SetLeft(1);
    }
    void TearDown() override
    {
        // The second test ends with the window open, and the first does too if an assertion stops
        // it early, so it is closed here before the main window's own tear-down.
        if (Theskininfo.IsOpen())
            Theskininfo.Instance()->Close();
        Window::DeleteClosedWindows();
        SkinsMenu::SetSkinsFolder(QString());
        MainWinTest::TearDown();
        ReleaseAppMenuBar();
    }
    void Load(const QString& name)
    {
        // LoadSkin takes no argument: it reads the name from Globals::CurrentSkin, so the name has
        // to be set first.
        Globals::CurrentSkin = name;
        Globals::LoadSkin();
    }

    QTemporaryDir dir;
};

TEST_F(SkinInfoWinTest, ShowsTheSplashPictureBesideTheMainWindow)
{
    Load(QString());
    ShowSkinInfo();
    skininfo* info = Theskininfo.Instance();
    ASSERT_NE(info, nullptr);
    // With the main window at top 45 and left 1, the expected 95 and 36 mean 50 pixels down and 35
    // to the right.
    EXPECT_EQ(info->Top(), 95);
    EXPECT_EQ(info->Left(), 36);
    EXPECT_EQ(info->Width(), 290);
    EXPECT_EQ(info->Height(), 146);
    EXPECT_EQ(info->Title(), QStringLiteral("Skin information"));
    EXPECT_EQ(info->WindowFrame(), Window::Frame::PlainBox);
    EXPECT_EQ(info->BackColor(), QColor(221, 221, 221));
    EXPECT_EQ(info->Rectangle1->BorderWidth(), 2);
    EXPECT_EQ(info->SkinPict->Encloser(), info->Rectangle1);
    ASSERT_NE(Globals::zSkinsplash, nullptr);
    EXPECT_EQ(info->SkinPict->Backdrop(), Globals::zSkinsplash);

    // Choosing the item again shows the same window.
    ShowSkinInfo();
    EXPECT_EQ(Theskininfo.Instance(), info);

    // A click on the grey background closes it.
    info->DispatchMouseDown(3, 3);
    Window::DeleteClosedWindows();
    EXPECT_FALSE(Theskininfo.IsOpen());
}

TEST_F(SkinInfoWinTest, ASkinWithoutSplashShowsTheBuiltInPictureUntilTheNextLoad)
{
    SkinZip::Entries skin = SkinZip::Builtin();
    // Dropping one entry from a complete skin makes the absent splash picture the one difference
    // from the built-in skin.
    skin.erase("128.png");
    ASSERT_TRUE(SkinZip::Write(dir.filePath(QStringLiteral("Plain")), skin));
    Load(QStringLiteral("Plain"));
    ASSERT_EQ(Globals::zSkinsplash, nullptr);

    ShowSkinInfo();
    const auto noskin = Builtin::noskin();
    ASSERT_NE(noskin, nullptr);
    // ShowSkinInfo stores the fallback in the global itself, which was null after the load, so it
    // stays there until another skin is loaded.
    EXPECT_EQ(Globals::zSkinsplash, noskin);
    EXPECT_EQ(Theskininfo.Instance()->SkinPict->Backdrop(), noskin);

    // Losing the activation closes it; the next opening takes the new skin's picture.
    Theskininfo.Instance()->Event_Deactivate();
    Window::DeleteClosedWindows();
    EXPECT_FALSE(Theskininfo.IsOpen());
    Load(QString());
    EXPECT_NE(Globals::zSkinsplash, noskin);
    ShowSkinInfo();
    EXPECT_EQ(Theskininfo.Instance()->SkinPict->Backdrop(), Globals::zSkinsplash);
}

} // namespace
