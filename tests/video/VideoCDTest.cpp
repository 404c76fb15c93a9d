// "Add VCD-tracks": the progress window while the tracks of a VideoCD's MPEGAV folder are
// added, and the notice when no disc is found. The discs are temporary folders laid out as
// mounted discs, with a locked (read-only) MPEGAV folder.
#include "support/PrintQString.h"
#include "support/VideoFixtures.h"

#include "framework/EventLoop.h"
#include "framework/FolderItem.h"
#include "framework/ListBox.h"
#include "framework/ManualClock.h"
#include "framework/ProgressBar.h"
#include "framework/StaticText.h"
#include "framework/Timer.h"
#include "mainwindow/MainWin.h"
#include "state/Globals.h"
#include "video/VideoCDSearch.h"
#include "video/VideoCDWindows.h"

#include <QDir>
#include <QImage>
#include <QList>
#include <QWidget>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class VideoCDTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Globals::ResetAll();
        window = std::make_unique<MainWin>();
        window->SetBounds(200, 100, 359, 254);
    }
    void TearDown() override
    {
        for (Window* w : { static_cast<Window*>(TheAddingVCD.Instance()), static_cast<Window*>(TheNoVCDWin.Instance()) })
            if (w)
                w->Close();
        VideoCD::SetVolumeRootsOverride({});
        EventLoop::SetYieldHook({});
        for (const QString& folder : locked)
            FolderItem(folder).SetLocked(false);
        window.reset();
        Globals::ResetAll();
    }

    // A disc: `volume`/`mpegav` (MPEGAV unless given) with the tracks given, locked when `readOnly`.
    QString Disc(const QString& volume, const QStringList& tracks, bool readOnly = true,
        const QString& mpegav = QStringLiteral("MPEGAV"))
    {
        const QString folder = dir.filePath(volume + QLatin1Char('/') + mpegav);
        EXPECT_TRUE(QDir().mkpath(folder));
        VideoFixtures::Clip clip;
        clip.colours = { Qt::red, Qt::green, Qt::blue };
        for (const QString& track : tracks)
            EXPECT_TRUE(VideoFixtures::WriteMpeg1Clip(folder + QLatin1Char('/') + track, clip));
        if (readOnly) {
            EXPECT_TRUE(FolderItem(folder).SetLocked(true));
            locked << folder;
        }
        return dir.filePath(volume);
    }

    QStringList Names() const
    {
        QStringList names;
        for (int row = 0; row < window->PlayListBox->ListCount(); ++row)
            names << window->PlayListBox->Cell(row, 0);
        return names;
    }

    // Records into `yields` what shows at each turn of the event loop: the status line and the
    // number of rows.
    void RecordYields()
    {
        EventLoop::SetYieldHook([this] {
            AddingVCD* progress = TheAddingVCD.Instance();
            yields << (progress ? progress->addinfo->Text() : QStringLiteral("<closed>")) + QLatin1Char(' ')
                    + QString::number(window->PlayListBox->ListCount());
        });
    }

    QTemporaryDir dir;
    QStringList locked;
    QStringList yields;
    ManualClock clock;
    ClockScope scope { clock };
    std::unique_ptr<MainWin> window;
};

TEST_F(VideoCDTest, TheTracksOfTheFirstDiscAreAddedWithTheProgressWindowOnScreen)
{
    const QString writable = Disc(QStringLiteral("a-usb-stick"), { QStringLiteral("AVSEQ09.DAT") }, false);
    const QString notFolder = dir.filePath(QStringLiteral("b-file"));
    QDir().mkpath(notFolder);
    QFile file(notFolder + QStringLiteral("/MPEGAV"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(FolderItem(file.fileName()).SetLocked(true));
    const QString first = Disc(QStringLiteral("c-disc"), { QStringLiteral("AVSEQ01.DAT"), QStringLiteral("AVSEQ02.DAT") });
    const QString second = Disc(QStringLiteral("d-disc"), { QStringLiteral("AVSEQ03.DAT") });
    VideoCD::SetVolumeRootsOverride({ writable, notFolder, first, second });
    RecordYields();

    window->_FileAddVCD_Action();
    AddingVCD* progress = TheAddingVCD.Instance();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->addinfo->Text(), QStringLiteral("Searching for MPEG-tracks..."));
    EXPECT_EQ(progress->Top(), window->Top() + 110);
    EXPECT_EQ(progress->Left(), window->Left() + 35);
    EXPECT_EQ(progress->ProgressBar1->Maximum(), 0);
    EXPECT_TRUE(window->AddVCDflag);
    clock.Advance(499);
    EXPECT_TRUE(Names().isEmpty()); // the search starts half a second later
    clock.Advance(1);

    EXPECT_EQ(Names(), (QStringList { QStringLiteral("AVSEQ01.DAT"), QStringLiteral("AVSEQ02.DAT") }));
    EXPECT_EQ(Globals::SongType[1], QStringLiteral("FILM"));
    // The event loop turned after each track, with its name on show.
    EXPECT_EQ(yields, (QStringList { QStringLiteral("Adding: AVSEQ01.DAT... 1"), QStringLiteral("Adding: AVSEQ02.DAT... 2") }));
    EXPECT_FALSE(TheAddingVCD.IsOpen());
    EXPECT_FALSE(TheNoVCDWin.IsOpen());
    EXPECT_FALSE(window->AddVCDflag);
    EXPECT_EQ(window->Timer1->Mode(), Timer::ModeOff);
}

// The progress window's bar has no measured value: it is a busy bar, a block that moves along
// the groove, neither empty nor full.
TEST_F(VideoCDTest, TheProgressBarIsABusyBlockThatMoves)
{
    ManualClock clock;
    ClockScope scope { clock };
    AddingVCD* progress = TheAddingVCD.Get();
    progress->Show();
    ProgressBar* busy = progress->ProgressBar1;
    auto* empty = new ProgressBar(progress, 0, 0, busy->Width(), busy->Height());
    empty->SetMaximum(100);
    empty->SetValue(0);
    // The columns along the middle row that differ from the empty groove.
    auto lit = [&] {
        const QImage shown = busy->NativeWidget()->grab().toImage();
        const QImage groove = empty->NativeWidget()->grab().toImage();
        const int y = shown.height() / 2;
        QList<int> columns;
        for (int x = 3; x < shown.width() - 3; ++x)
            if (shown.pixelColor(x, y) != groove.pixelColor(x, y))
                columns << x;
        return columns;
    };
    const QList<int> first = lit();
    const int inside = busy->Width() - 6;
    EXPECT_GT(first.size(), inside / 8);
    EXPECT_LT(first.size(), inside / 2);
    clock.Advance(250);
    const QList<int> later = lit();
    EXPECT_GT(later.size(), inside / 8);
    EXPECT_LT(later.size(), inside / 2);
    EXPECT_NE(later, first); // it moved

    // Given a measured value, the bar shows it and the block is gone.
    busy->SetMaximum(4);
    busy->SetValue(4);
    EXPECT_GT(lit().size(), inside * 9 / 10);
}

TEST_F(VideoCDTest, ADiscMountedWithLowerCaseNamesIsFound)
{
    // Linux mounts ISO 9660 discs with lower-case names unless told otherwise.
    const QString writable = Disc(QStringLiteral("a-stick"), { QStringLiteral("avseq09.dat") }, false, QStringLiteral("mpegav"));
    const QString disc = Disc(QStringLiteral("b-disc"), { QStringLiteral("avseq01.dat"), QStringLiteral("avseq02.dat") },
        true, QStringLiteral("mpegav"));
    VideoCD::SetVolumeRootsOverride({ writable, disc });
    window->_FileAddVCD_Action();
    clock.Advance(500);
    EXPECT_EQ(Names(), (QStringList { QStringLiteral("avseq01.dat"), QStringLiteral("avseq02.dat") }));
    EXPECT_EQ(Globals::SongType[2], QStringLiteral("FILM"));
    EXPECT_FALSE(TheNoVCDWin.IsOpen());
}

TEST_F(VideoCDTest, ATrackChangeDuringTheImportDoesNotStartASecondImport)
{
    VideoCD::SetVolumeRootsOverride({ Disc(QStringLiteral("disc"), { QStringLiteral("AVSEQ01.DAT"), QStringLiteral("AVSEQ02.DAT") }) });
    bool armed = false;
    EventLoop::SetYieldHook([&] {
        if (armed)
            return;
        armed = true;
        window->Timer1->SetMode(Timer::ModeSingle); // as a track change does
        clock.Advance(500);
    });
    window->_FileAddVCD_Action();
    clock.Advance(500);
    EXPECT_EQ(Names(), (QStringList { QStringLiteral("AVSEQ01.DAT"), QStringLiteral("AVSEQ02.DAT") }));
    EXPECT_FALSE(window->AddVCDflag);
    EXPECT_EQ(window->Timer1->Mode(), Timer::ModeOff);
}

TEST_F(VideoCDTest, AnEmptyDiscIsFoundWithoutANotice)
{
    VideoCD::SetVolumeRootsOverride({ Disc(QStringLiteral("empty"), {}) });
    window->_FileAddVCD_Action();
    clock.Advance(500);
    EXPECT_FALSE(TheAddingVCD.IsOpen());
    EXPECT_FALSE(TheNoVCDWin.IsOpen());
    EXPECT_EQ(window->PlayListBox->ListCount(), 0);
}

TEST_F(VideoCDTest, NoDiscGivesTheNotice)
{
    VideoCD::SetVolumeRootsOverride({ dir.path() });
    window->_FileAddVCD_Action();
    clock.Advance(500);
    EXPECT_FALSE(TheAddingVCD.IsOpen());
    NoVCDWin* notice = TheNoVCDWin.Instance();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->Top(), window->Top() + 86);
    EXPECT_EQ(notice->Left(), window->Left() + 35);
    EXPECT_EQ(notice->StaticText2->Text(),
        QStringLiteral("ORVEL can't find any \rWhitebook-compliant \r(ISO-11172) VideoCD\rin the CD-ROM..."));
    EXPECT_EQ(window->PlayListBox->ListCount(), 0);
    notice->NoButton_Action();
    EXPECT_FALSE(TheNoVCDWin.IsOpen());
}

} // namespace
