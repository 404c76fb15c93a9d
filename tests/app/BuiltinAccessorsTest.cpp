// The accessors of the built-in pictures, sounds and pointer: one object per resource for the
// run, white transparency where it belongs, pictures tried again after a failure, sounds tried
// once.
#include "app/BuiltinResources.h"
#include "framework/Picture.h"
#include "media/Sound.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class BuiltinAccessorsTest : public ::testing::Test {
protected:
    void TearDown() override { Builtin::SetResourceFolder(QString()); }

    // Copies one built-in file into the folder under the given name.
    static void CopyIn(const QString& folder, const QString& resource, const QString& as)
    {
        QFile::remove(folder + QLatin1Char('/') + as);
        ASSERT_TRUE(QFile::copy(QStringLiteral(":/builtin/") + resource, folder + QLatin1Char('/') + as));
    }
};

TEST_F(BuiltinAccessorsTest, EveryResourceLoadsOnceAndStaysTheSameObject)
{
    const QStringList pictures = Builtin::PictureNames();
    ASSERT_EQ(pictures.size(), 67);
    ASSERT_EQ(Builtin::SoundNames(), (QStringList { "click1", "click2", "Alert" }));
    int whiteClear = 0;
    for (const QString& name : pictures) {
        SCOPED_TRACE(name.toStdString());
        const auto first = Builtin::PictureNamed(name);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(Builtin::PictureNamed(name), first);
        EXPECT_EQ(first->Transparent(), Builtin::IsWhiteTransparent(name));
        whiteClear += first->Transparent();
    }
    EXPECT_EQ(whiteClear, 42);
    // The named accessors share the holders.
    EXPECT_EQ(Builtin::Maximize1(), Builtin::PictureNamed(QStringLiteral("Maximize1")));
    EXPECT_EQ(Builtin::in(7), Builtin::PictureNamed(QStringLiteral("in7")));
    EXPECT_EQ(Builtin::out(19), Builtin::PictureNamed(QStringLiteral("out19")));
    EXPECT_EQ(Builtin::in(0), nullptr);
    EXPECT_EQ(Builtin::out(20), nullptr);
    EXPECT_TRUE(Builtin::box()->Transparent());
    EXPECT_FALSE(Builtin::Warning1()->Transparent());
    EXPECT_EQ(Builtin::FullBox()->Width(), 540);
    EXPECT_EQ(Builtin::PictureNamed(QStringLiteral("click1")), nullptr); // a sound, not a picture

    for (const auto& sound : { Builtin::click1(), Builtin::click2(), Builtin::Alert() })
        EXPECT_NE(sound, nullptr);
    EXPECT_EQ(Builtin::click2(), Builtin::click2());
    const auto cursor = Builtin::InvCurs();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(Builtin::InvCurs(), cursor);
    EXPECT_EQ(cursor->hotSpot(), QPoint(0, 0));
}

TEST_F(BuiltinAccessorsTest, APictureIsTriedAgainUntilItLoads)
{
    QTemporaryDir dir;
    Builtin::SetResourceFolder(dir.path());
    EXPECT_EQ(Builtin::in(5), nullptr);
    EXPECT_EQ(Builtin::in(5), nullptr); // again, without an exception

    // An unreadable file counts as absent and is tried again too.
    ASSERT_TRUE(WriteBytes(dir.filePath(Builtin::FileName(QStringLiteral("in5"))), "not a picture"));
    EXPECT_EQ(Builtin::in(5), nullptr);

    CopyIn(dir.path(), QStringLiteral("in5.png"), Builtin::FileName(QStringLiteral("in5")));
    const auto loaded = Builtin::in(5);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->Transparent());
    // Once loaded it no longer depends on the file.
    QFile::remove(dir.filePath(Builtin::FileName(QStringLiteral("in5"))));
    EXPECT_EQ(Builtin::in(5), loaded);
}

TEST_F(BuiltinAccessorsTest, ASoundIsTriedOncePerRun)
{
    QTemporaryDir dir;
    Builtin::SetResourceFolder(dir.path());
    EXPECT_EQ(Builtin::click1(), nullptr);
    CopyIn(dir.path(), QStringLiteral("click1.wav"), Builtin::FileName(QStringLiteral("click1")));
    EXPECT_EQ(Builtin::click1(), nullptr); // stays absent for the run

    // A sound whose file is there at its first use loads.
    CopyIn(dir.path(), QStringLiteral("Alert.wav"), Builtin::FileName(QStringLiteral("Alert")));
    const auto alert = Builtin::Alert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(Builtin::Alert(), alert);
}

TEST_F(BuiltinAccessorsTest, ResourcesAreFoundOnlyUnderTheirOwnFileNames)
{
    QTemporaryDir dir;
    Builtin::SetResourceFolder(dir.path());
    // A bare "FullBox" (or any other name) is not the full-screen background.
    CopyIn(dir.path(), QStringLiteral("FullBox.png"), QStringLiteral("FullBox"));
    CopyIn(dir.path(), QStringLiteral("lock.png"), QStringLiteral("lock.pct"));
    EXPECT_EQ(Builtin::FullBox(), nullptr);
    EXPECT_EQ(Builtin::lock(), nullptr);
    CopyIn(dir.path(), QStringLiteral("FullBox.png"), Builtin::FileName(QStringLiteral("FullBox")));
    EXPECT_NE(Builtin::FullBox(), nullptr);

    // No resource folder at all: nothing, and no exception.
    Builtin::SetResourceFolder(dir.filePath(QStringLiteral("missing")));
    EXPECT_EQ(Builtin::box(), nullptr);
    EXPECT_EQ(Builtin::click2(), nullptr);
    EXPECT_EQ(Builtin::InvCurs(), nullptr);
}

} // namespace
