// The main window's playlist: removing entries while songs play, adding files in place, the
// drop queue with its timer states, saving and loading with every load mode, re-inspection,
// marking files with the program's type and the list box's selection handling.
#include "app/App.h"
#include "app/AppMenuBar.h"
#include "dialogs/QuitPrompts.h"
#include "dialogs/NixWin.h"
#include "dialogs/SaveFirst.h"
#include "dialogs/WarningWin.h"
#include "framework/RadioButton.h"
#include "framework/AtomicFile.h"
#include "framework/Canvas.h"
#include "framework/Clock.h"
#include "framework/Dialogs.h"
#include "framework/EventLoop.h"
#include "framework/FolderItem.h"
#include "framework/Graphics.h"
#include "framework/Keyboard.h"
#include "framework/ListBox.h"
#include "framework/MacCodes.h"
#include "framework/Picture.h"
#include "framework/ManualClock.h"
#include "framework/MenuBar.h"
#include "framework/ScrollBar.h"
#include "framework/Timer.h"
#include "mainwindow/MainWin.h"
#include "mainwindow/MainWinCalls.h"
#include "playlist/FolderAdder.h"
#include "playlist/PlaylistFile.h"
#include "playlist/PlaylistRows.h"
#include "support/VideoFixtures.h"
#include "playlist/SearchWin.h"
#include "playlist/TypeUpdateWin.h"
#include "skins/SkinFile.h"
#include "skins/SkinZip.h"
#include "state/Globals.h"
#include "state/MpegAudio.h"

#include "support/TempFolderTest.h"
#include "support/OtherFormatFixtures.h"
#include "support/NameLineFit.h"
#include "support/ToneFixtures.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QWidget>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>


namespace {

using Globals::SongEntry;

// Starting and stopping are recorded instead of played: a start plays the current row, a stop
// ends playback at once.
class RecordingCalls : public MainWinCalls {
public:
    RecordingCalls(MainWin& window, QStringList& log) : MainWinCalls(window), m_w(window), m_log(log) {}
    void StartPlaying() override
    {
        m_log << QStringLiteral("start %1").arg(Globals::CurrentSong);
        m_w.Playing = true;
    }
    void StopPlaying() override
    {
        m_log << QStringLiteral("stop");
        m_w.Playing = false;
    }

private:
    MainWin& m_w;
    QStringList& m_log;
};

class MainWinPlaylistTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        Globals::ResetAll();
        Globals::CreateBitsTable();
        Keyboard::ClearOverrides();
        Dialogs::ClearAnswers();
        Dialogs::ResetRecords();
        SaveFirst::ClearAnswers();
        w = std::make_unique<MainWin>();
        w->SetCalls(std::make_unique<RecordingCalls>(*w, log));
        w->MaxDepth = 1;
        box = w->PlayListBox;
        box->Change = [this] { w->PlayListBox_Change(); };
    }
    void TearDown() override
    {
        for (Window* window : std::vector<Window*>(Window::All())) {
            if (window != w.get())
                window->Close();
        }
        Window::DeleteClosedWindows();
        w.reset();
        Keyboard::ClearOverrides();
        SaveFirst::ClearAnswers();
        Dialogs::ClearAnswers();
        Globals::ResetAll();
    }

    void AddEntries(int count, const QString& prefix = QStringLiteral("song"))
    {
        for (int i = 0; i < count; ++i) {
            SongEntry e;
            const int n = box->ListCount();
            e.name = QStringLiteral("%1 %2").arg(prefix).arg(n);
            e.path = dir.filePath(e.name);
            e.type = QStringLiteral("MP3");
            e.duration = 60 + n;
            e.trimEnd = 60 + n;
            ASSERT_TRUE(PlaylistRows::InsertEntry(*box, n, e, PlaylistRows::RowCells(e.name, QStringLiteral("00:01:00"))));
        }
    }

    // The entries' file paths, in list order.
    QStringList Paths() const
    {
        QStringList paths;
        for (int element = 1; element <= Globals::NrOfSongs; ++element)
            paths << Globals::SongPath[element];
        return paths;
    }

    QString Names() const
    {
        QStringList names;
        for (int row = 0; row < box->ListCount(); ++row)
            names << box->Cell(row, 0);
        return names.join(QLatin1Char(','));
    }

    ManualClock clock;
    ClockScope scope { clock };
    QStringList log;
    std::unique_ptr<MainWin> w;
    ListBox* box { nullptr };
};

// ---- Removing entries ---------------------------------------------------------------------

TEST_F(MainWinPlaylistTest, RemovingAnotherRowKeepsThePlayingEntry)
{
    AddEntries(5);
    Globals::CurrentSong = 3;
    w->Playing = true;
    box->SetListIndex(1);
    w->NoUpdate = true;
    w->RemoveSong();
    EXPECT_EQ(Names(), QStringLiteral("song 0,song 2,song 3,song 4"));
    EXPECT_EQ(box->ListIndex(), 1);
    EXPECT_EQ(Globals::CurrentSong, 2);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(PlaylistRows::Aligned(*box));
    EXPECT_TRUE(Globals::Changed);
}

TEST_F(MainWinPlaylistTest, RemovingThePlayingEntryStartsTheOneInItsPlace)
{
    struct Case {
        int rows;
        int removed;
        QString names;
        int selected;
        QStringList calls;
        QString direction;
    };
    const Case cases[] = {
        { 5, 4, QStringLiteral("song 0,song 1,song 2,song 3"), 3, { "stop", "start 3" }, QStringLiteral("NEXT") },
        { 3, 1, QStringLiteral("song 0,song 2"), 1, { "stop", "start 1" }, QStringLiteral("NEXT") },
        { 1, 0, QString(), -1, { "stop" }, QString() },
    };
    for (const Case& c : cases) {
        PlaylistRows::Clear(*box);
        log.clear();
        Globals::Direction.clear();
        w->Fading = 0;
        AddEntries(c.rows);
        Globals::CurrentSong = c.removed;
        w->Playing = true;
        box->SetListIndex(c.removed);
        w->RemoveSong();
        EXPECT_EQ(Names(), c.names) << c.rows;
        EXPECT_EQ(box->ListIndex(), c.selected) << c.rows;
        EXPECT_EQ(log, c.calls) << c.rows;
        EXPECT_EQ(Globals::Direction, c.direction) << c.rows;
        EXPECT_EQ(Globals::CurrentSong, std::max(c.selected, 0)) << c.rows;
        if (c.rows == 1) {
            EXPECT_EQ(w->Fading, -1);
        }
        EXPECT_TRUE(PlaylistRows::Aligned(*box));
    }
}

TEST_F(MainWinPlaylistTest, RemovingTheLastCurrentRowWhileStoppedKeepsCurrentSongValid)
{
    AddEntries(3);
    Globals::CurrentSong = 2;
    box->SetListIndex(2);
    w->RemoveSong();
    EXPECT_EQ(Globals::CurrentSong, 1);
    box->SetListIndex(0);
    w->RemoveSong();
    box->SetListIndex(0);
    w->RemoveSong();
    EXPECT_EQ(Globals::NrOfSongs, 0);
    EXPECT_EQ(Globals::CurrentSong, 0);
}

TEST_F(MainWinPlaylistTest, RemoveRefreshesTheNameLine)
{
    AddEntries(5);
    const struct {
        QString shown;
        QString after;
    } cases[] = {
        { QStringLiteral("Nr of items in playlist: 5"), QStringLiteral("Nr of items in playlist: 4") },
        { QStringLiteral("Some song"), QStringLiteral("Playlist: <no name>") },
    };
    for (const auto& c : cases) {
        w->NameFieldUpdate(c.shown);
        box->SetListIndex(0);
        w->RemoveSong();
        EXPECT_EQ(w->CurName, c.after);
    }
    w->NameFieldUpdate(QStringLiteral("Total playing time: 00:04:00"));
    box->SetListIndex(0);
    w->RemoveSong();
    EXPECT_TRUE(w->CurName.startsWith(QStringLiteral("Total playing time: ")));
    EXPECT_EQ(w->CurName, QStringLiteral("Total playing time: ") + Globals::TotalLength);

    // No selection: nothing changes but the refresh.
    const QString names = Names();
    box->SetListIndex(-1);
    w->RemoveSong();
    EXPECT_EQ(Names(), names);
}

// ---- Remove button and DCTimer ------------------------------------------------------------

TEST_F(MainWinPlaylistTest, HoldingRemoveRepeatsAfterOneSecondThenEveryFifth)
{
    AddEntries(10);
    box->SetListIndex(0);
    EXPECT_TRUE(w->KnappRemove_MouseDown(1, 1));
    EXPECT_EQ(Globals::NrOfSongs, 9);
    EXPECT_EQ(w->buttdwn, 1);
    EXPECT_EQ(w->DCTimer->Period(), 1000);
    EXPECT_EQ(w->DCTimer->Mode(), 1);
    // Drag events arrive all the time; removals only when the gate has opened.
    for (int t = 0; t < 1500; t += 50) {
        clock.Advance(50);
        w->KnappRemove_MouseDrag(1, 1);
    }
    EXPECT_EQ(Globals::NrOfSongs, 6);   // at the press, ~1.0 s, ~1.2 s and ~1.4 s
    EXPECT_EQ(Names(), QStringLiteral("song 4,song 5,song 6,song 7,song 8,song 9"));
    w->KnappRemove_MouseUp(1, 1);
    EXPECT_EQ(w->DCTimer->Period(), 500);
    EXPECT_EQ(w->buttdwn, 0);
}

TEST_F(MainWinPlaylistTest, CommandPressClearsTheWholeList)
{
    AddEntries(20);
    for (int element = 1; element <= 20; ++element) {
        Globals::xVol[element] = 50;
        Globals::xPitch[element] = 300;
        Globals::Xfade[element] = 3.0;
    }
    w->PlayListName = QStringLiteral("Party");
    Globals::CurrentSong = 7;
    w->Playing = true;
    box->SetListIndex(3);
    Keyboard::SetModifiersOverride(Qt::ControlModifier);
    EXPECT_TRUE(w->KnappRemove_MouseDown(1, 1));
    Keyboard::ClearOverrides();
    EXPECT_EQ(log, QStringList({ "stop" }));
    EXPECT_TRUE(w->UserStop);
    EXPECT_EQ(box->ListCount(), 0);
    EXPECT_EQ(Globals::NrOfSongs, 0);
    EXPECT_EQ(Globals::CurrentSong, 0);
    for (int element = 1; element <= 20; ++element)
        EXPECT_EQ(Globals::SongAt(element), SongEntry {});
    EXPECT_EQ(w->CurName, QStringLiteral("Playlist: <no name>"));
    EXPECT_TRUE(Globals::Changed);
    EXPECT_TRUE(w->PlayListName.isEmpty());
    Globals::PLimagePath = QStringLiteral("/p.png");
    w->KnappRemove_MouseDrag(1, 1);   // removes nothing
    w->KnappRemove_MouseUp(1, 1);
    EXPECT_TRUE(Globals::PLimagePath.isEmpty());

    // A press with no selection is not taken.
    EXPECT_FALSE(w->KnappRemove_MouseDown(1, 1));
}

TEST_F(MainWinPlaylistTest, RemoveButtonHelpLine)
{
    Globals::Helptexts = true;
    w->KnappRemove_MouseEnter();
    EXPECT_EQ(Globals::HelpText, QStringLiteral("Click this button to remove a selected item in the playlist"));
    w->KnappRemove_MouseExit();
    EXPECT_TRUE(Globals::HelpText.trimmed().isEmpty());
    Globals::Helptexts = false;
    Globals::HelpText = QStringLiteral("kept");
    w->KnappRemove_MouseEnter();
    EXPECT_EQ(Globals::HelpText, QStringLiteral("kept"));
}

// ---- Adding files -------------------------------------------------------------------------

TEST_F(MainWinPlaylistTest, FilesGoAfterTheSelectionAndTheCurrentEntryFollows)
{
    ToneFixtures tones;
    AddEntries(4);
    Globals::CurrentSong = 3;
    box->SetListIndex(2);
    w->AddFiles(FolderItem::FromPath(tones.Write(ToneFormat::Wav, 440.0, 1.0)));
    w->AddFiles(FolderItem::FromPath(tones.Write(ToneFormat::Mp3, 660.0, 1.0)));
    ASSERT_EQ(Globals::NrOfSongs, 6);
    EXPECT_EQ(box->ListIndex(), 4);
    EXPECT_EQ(Globals::SongType[4], QStringLiteral("MISC"));
    EXPECT_EQ(Globals::SongType[5], QStringLiteral("MP3"));
    EXPECT_EQ(Globals::bitrate[4], 0);
    EXPECT_NE(Globals::bitrate[5], 0);
    EXPECT_EQ(Globals::SongName[6], QStringLiteral("song 3"));
    EXPECT_EQ(Globals::CurrentSong, 5);
    EXPECT_TRUE(PlaylistRows::Aligned(*box));
    EXPECT_TRUE(Globals::Changed);
    EXPECT_TRUE(Globals::PlayStart);
    EXPECT_EQ(w->CurName, QStringLiteral("Playlist: <no name>"));
    EXPECT_EQ(w->Depth, 0);

    // Shift: the file takes the selected row's place.
    w->NameFieldUpdate(QStringLiteral("Nr of items in playlist: 6"));
    box->SetListIndex(1);
    Keyboard::SetModifiersOverride(Qt::ShiftModifier);
    w->AddFiles(FolderItem::FromPath(tones.Write(ToneFormat::Wav, 880.0, 1.0)));
    Keyboard::ClearOverrides();
    EXPECT_EQ(box->Cell(2, 0), QStringLiteral("song 1"));
    EXPECT_EQ(Globals::SongType[2], QStringLiteral("MISC"));
    EXPECT_EQ(w->CurName, QStringLiteral("Nr of items in playlist: 7"));
    EXPECT_TRUE(PlaylistRows::Aligned(*box));
}

TEST_F(MainWinPlaylistTest, RefusedFilesOpenTheNoticeAndAddNothing)
{
    AddEntries(2);
    Globals::Changed = false;
    const QString noise = Write(QStringLiteral("noise.mp3"), QByteArray(6000, 'q'));
    w->AddFiles(FolderItem::FromPath(noise));
    EXPECT_TRUE(Globals::NixWinUp);
    ASSERT_TRUE(Globals::Fixfile);
    EXPECT_EQ(Globals::Fixfile->AbsolutePath(), noise);
    EXPECT_EQ(Globals::NrOfSongs, 2);
    EXPECT_FALSE(Globals::Changed);
    TheNixWin.Get()->OKButton_Action();
    EXPECT_FALSE(Globals::NixWinUp);

    // A missing file adds nothing, without a notice.
    w->AddFiles(FolderItem::FromPath(dir.filePath(QStringLiteral("gone.mp3"))));
    EXPECT_FALSE(Globals::NixWinUp);
    EXPECT_EQ(Globals::NrOfSongs, 2);
}

// A skin that cannot be used and a file that may not be read are told as what they are, with
// their names and why, not with the unsupported-file notice.
TEST_F(MainWinPlaylistTest, UnusableSkinsAndUnreadableFilesAreToldByName)
{
    SkinFile::RegisterSniffer();
    AddEntries(2);
    SkinZip::Entries many;
    for (int i = 0; i < 10000; ++i)
        many[QStringLiteral("%1.txt").arg(i)] = QByteArray();
    many[QStringLiteral("129.png")] = QByteArray("png");
    const QString skin = Path(QStringLiteral("Huge skin.zip"));
    ASSERT_TRUE(SkinZip::Write(skin, many));
    w->AddFiles(FolderItem::FromPath(skin));
    EXPECT_FALSE(Globals::NixWinUp);
    ASSERT_EQ(Dialogs::MessagesShown().size(), 1);
    EXPECT_EQ(Dialogs::MessagesShown().constFirst(),
        QStringLiteral("This file cannot be added to the playlist:\n\n\"Huge skin.zip\" (in ") + dir.path()
            + QStringLiteral("): it cannot be used as a skin: it holds 10001 entries, more than the 4096 a skin may hold."));

    ToneFixtures tones;
    QFile song(tones.Write(ToneFormat::Mp3, 440.0, 1.0));
    ASSERT_TRUE(song.open(QIODevice::ReadOnly));
    const QString locked = Write(QStringLiteral("locked.mp3"), song.readAll());
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    {
        const Unprivileged user;
        w->AddFiles(FolderItem::FromPath(locked));
    }
    EXPECT_FALSE(Globals::NixWinUp);
    ASSERT_EQ(Dialogs::MessagesShown().size(), 2);
    EXPECT_TRUE(Dialogs::MessagesShown().constLast().endsWith(
        QStringLiteral("\"locked.mp3\" (in ") + dir.path() + QStringLiteral("): it cannot be read (Permission denied).")));
    EXPECT_EQ(Globals::NrOfSongs, 2);
}

// A dropped or handed-over folder that may not be read is not passed over in silence: the
// name line says which and why, as for a file that is not there, and the rest of the drop is
// added.
TEST_F(MainWinPlaylistTest, UnreadableFoldersAreToldInTheNameLine)
{
    ToneFixtures tones;
    QFile wav(tones.Write(ToneFormat::Wav, 440.0, 1.0));
    ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
    const QByteArray sound = wav.readAll();
    const QString locked = dir.filePath(QStringLiteral("Locked"));
    const QString open = dir.filePath(QStringLiteral("Open"));
    ASSERT_TRUE(QDir().mkpath(locked));
    ASSERT_TRUE(QDir().mkpath(open + QStringLiteral("/Shut")));
    ASSERT_TRUE(AtomicFile::WriteAll(locked + QStringLiteral("/hidden.wav"), sound));
    ASSERT_TRUE(AtomicFile::WriteAll(open + QStringLiteral("/Shut/inner.wav"), sound));
    const QString free = Write(QStringLiteral("free.wav"), sound);
    for (const QString& path : { dir.path(), open })
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0755), 0);
    for (const QString& path : { locked, open + QStringLiteral("/Shut") })
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
    w->MaxDepth = 3;

    {
        const Unprivileged user;
        w->Dropper_DropObject({ locked, free });
    }
    EXPECT_EQ(Names(), QStringLiteral("free.wav"));
    EXPECT_EQ(w->iCurName, QStringLiteral(">> Permission denied: Locked"));
    EXPECT_FALSE(Globals::NixWinUp);

    // Handed over, and a folder inside the one handed over: told when the queue is drained.
    {
        const Unprivileged user;
        w->QueueArrival(FolderItem::FromPath(open));
        w->QueueArrival(FolderItem::FromPath(locked));
        w->DCTimer_Action();
    }
    EXPECT_EQ(w->iCurName, QStringLiteral(">> Permission denied: Shut +1"));
    EXPECT_EQ(Names(), QStringLiteral("free.wav"));

    for (const QString& path : { locked, open + QStringLiteral("/Shut") })
        ::chmod(QFile::encodeName(path).constData(), 0755);
}

// Files the playlist cannot hold for their names (a line break, bytes that are not UTF-8)
// are not taken for unsupported files: the user is told what is wrong with each name, once
// for a whole drop, and the other files are added.
TEST_F(MainWinPlaylistTest, FilesRefusedForTheirNamesAreToldInOneMessage)
{
    ToneFixtures tones;
    const QString folder = dir.filePath(QStringLiteral("Drop"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile wav(tones.Write(ToneFormat::Wav, 440.0, 1.0));
    ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
    const QByteArray sound = wav.readAll();
    for (const char* name : { "/a good.wav", "/b two\nlines.wav", "/c\r\n.wav", "/d good.wav" })
        ASSERT_TRUE(AtomicFile::WriteAll(folder + QLatin1String(name), sound));
    const QByteArray latin1 = QFile::encodeName(folder) + "/caf\xE9.wav";
    const int fd = ::open(latin1.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, sound.constData(), size_t(sound.size())), sound.size());
    ::close(fd);

    w->Dropper_DropObject({ folder });
    EXPECT_FALSE(Globals::NixWinUp);
    EXPECT_EQ(Names(), QStringLiteral("a good.wav,d good.wav"));
    const QStringList messages = Dialogs::MessagesShown();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("These files cannot be added to the playlist:\n\n\"b two\u21B5lines.wav\" (in ")
        + folder + QStringLiteral("): its name holds a line break, which a playlist cannot keep.\n")))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("\"c\u21B5\u21B5.wav\"")));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("\"caf\uFFFD.wav\" (in ") + folder
        + QStringLiteral("): its name is not valid UTF-8 text, so ORVEL cannot open it.")));
    EXPECT_EQ(Dialogs::BeepCount(), 1);
    EXPECT_EQ(w->zorter->ListCount(), 0);

    // One file on its own (a paste, a document): told at once.
    Dialogs::ResetRecords();
    w->AddFiles(FolderItem::FromPath(folder + QStringLiteral("/b two\nlines.wav")));
    EXPECT_EQ(Dialogs::MessagesShown().size(), 1);
    EXPECT_FALSE(Globals::NixWinUp);
    EXPECT_EQ(Globals::NrOfSongs, 2);

    // A drop that arrives while the message waits for the user adds its own files only.
    Dialogs::ResetRecords();
    ASSERT_TRUE(AtomicFile::WriteAll(folder + QStringLiteral("/e next.wav"), sound));
    Dialogs::SetWhileMessageShown([&] { w->Dropper_DropObject({ folder + QStringLiteral("/e next.wav") }); });
    w->Dropper_DropObject({ folder + QStringLiteral("/a good.wav"), folder + QStringLiteral("/b two\nlines.wav") });
    EXPECT_EQ(Names().toStdString(), "a good.wav,d good.wav,a good.wav,e next.wav");
    EXPECT_EQ(Dialogs::MessagesShown().size(), 1);
    EXPECT_EQ(w->zorter->ListCount(), 0);
}

// A drop holding pictures beyond the size limit: the JPEG photo is added (it is read scaled),
// the PNG is told in one message with its size, not taken for an unsupported file, and the
// other files are added.
TEST_F(MainWinPlaylistTest, PictureTooLargeIsToldWithItsSize)
{
    ToneFixtures tones;
    const QString folder = dir.filePath(QStringLiteral("Drop"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile wav(tones.Write(ToneFormat::Wav, 440.0, 1.0));
    ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
    ASSERT_TRUE(AtomicFile::WriteAll(folder + QStringLiteral("/a song.wav"), wav.readAll()));
    ASSERT_TRUE(VideoFixtures::WriteMonoPng(folder + QStringLiteral("/b giant.png"), QSize(16000, 16000)));
    if (!VideoFixtures::WritePhotoJpeg(folder + QStringLiteral("/c photo.jpg"), QSize(12000, 8000)))
        GTEST_SKIP() << "the ffmpeg tool cannot make the photo";

    w->Dropper_DropObject({ folder });
    EXPECT_FALSE(Globals::NixWinUp);
    EXPECT_EQ(Names(), QStringLiteral("a song.wav,c photo.jpg"));
    EXPECT_EQ(Globals::SongType[2], QStringLiteral("PICT"));
    EXPECT_EQ(Dialogs::MessagesShown(),
        QStringList { QStringLiteral("This file cannot be added to the playlist:\n\n\"b giant.png\" (in ") + folder
            + QStringLiteral("): its picture is too large to show: 16000 \u00D7 16000 pixels (at most 8192 \u00D7 8192).") });
    EXPECT_EQ(Dialogs::BeepCount(), 1);

    // One file on its own (a paste, a document): told at once.
    Dialogs::ResetRecords();
    w->AddFiles(FolderItem::FromPath(folder + QStringLiteral("/b giant.png")));
    EXPECT_EQ(Dialogs::MessagesShown().size(), 1);
    EXPECT_FALSE(Globals::NixWinUp);
    EXPECT_EQ(Globals::NrOfSongs, 2);
}

TEST_F(MainWinPlaylistTest, FullPlaylistTellsTheUserAndAddsNothing)
{
    ToneFixtures tones;
    const QString wav = tones.Write(ToneFormat::Wav, 440.0, 1.0);
    SongEntry e;
    e.name = QStringLiteral("x");
    for (int i = 0; i < Globals::MaxSongs; ++i)
        ASSERT_TRUE(PlaylistRows::InsertEntry(*box, i, e, PlaylistRows::RowCells(e.name, QString())));
    w->AddFiles(FolderItem::FromPath(wav));
    EXPECT_EQ(Globals::NrOfSongs, Globals::MaxSongs);
    EXPECT_EQ(box->ListCount(), Globals::MaxSongs);
    EXPECT_EQ(w->iCurName, QStringLiteral(">> The playlist is full (9999 items)"));
    EXPECT_TRUE(NameLineShowsWhole(w->iCurName));
    EXPECT_FALSE(Globals::NixWinUp);
}

// A library of Artist/Album/song folders dropped at a scan depth that does not reach the songs
// adds nothing: the name line says so, whole, naming the setting and its depth. A drop that
// adds a file, or whose folders hold nothing deeper (hidden folders do not count), keeps the
// name line as it was.
TEST_F(MainWinPlaylistTest, ADropWhoseSongsLieDeeperThanTheScanDepthSaysSo)
{
    ToneFixtures tones;
    QFile wav(tones.Write(ToneFormat::Wav, 440.0, 1.0));
    ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
    const QByteArray sound = wav.readAll();
    const QString library = dir.filePath(QStringLiteral("Library"));
    const QString loose = dir.filePath(QStringLiteral("loose.wav"));
    const QString hidden = dir.filePath(QStringLiteral("Hidden"));
    const QString empty = dir.filePath(QStringLiteral("Empty"));
    ASSERT_TRUE(QDir().mkpath(library + QStringLiteral("/Artist/Album")));
    ASSERT_TRUE(QDir().mkpath(hidden + QStringLiteral("/.cache")));
    ASSERT_TRUE(QDir().mkpath(empty));
    ASSERT_TRUE(AtomicFile::WriteAll(library + QStringLiteral("/Artist/Album/song.wav"), sound));
    ASSERT_TRUE(AtomicFile::WriteAll(hidden + QStringLiteral("/.cache/old.wav"), sound));
    ASSERT_TRUE(AtomicFile::WriteAll(loose, sound));

    const QString quiet;
    struct Case {
        const char* name;
        QStringList drop;
        int depth;
        const char* added;
        QString told;
    };
    const Case cases[] = {
        { "songs two levels down, depth 1", { library }, 1, "", QStringLiteral(">> No files within Folder scan-depth 1") },
        { "songs two levels down, depth 2", { library }, 2, "", QStringLiteral(">> No files within Folder scan-depth 2") },
        { "depth 3 reaches them", { library }, 3, "song.wav", quiet },
        { "a file in the same drop", { library, loose }, 1, "loose.wav", quiet },
        { "an empty folder", { empty }, 1, "", quiet },
        { "only a hidden folder deeper", { hidden }, 1, "", quiet },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->MaxDepth = c.depth;
        w->Dropper_DropObject(c.drop);
        EXPECT_EQ(Names(), QString::fromLatin1(c.added));
        if (c.told.isEmpty()) {
            EXPECT_FALSE(w->iCurName.contains(QStringLiteral("scan-depth"))) << w->iCurName.toStdString();
        } else {
            EXPECT_EQ(w->iCurName, c.told);
            EXPECT_TRUE(NameLineShowsWhole(w->iCurName));
            // The message goes after a while, like the name line's other messages.
            EXPECT_EQ(w->ErrTimer->Mode(), Timer::ModeSingle);
        }
        EXPECT_FALSE(w->FoldersLeftDeeper);
        EXPECT_TRUE(Dialogs::MessagesShown().isEmpty());
        TearDown();
        SetUp();
    }
}

// A name line that shows the list's count or total follows the list while a song plays, and
// the total follows the lengths that a re-inspection finds.
TEST_F(MainWinPlaylistTest, ANameLineShowingTheListFollowsItWhilePlaying)
{
    ToneFixtures tones;
    AddEntries(2); // 60 and 61 seconds
    w->Playing = true;
    box->SetListIndex(-1);
    w->NameFieldUpdate(QStringLiteral("Total playing time: 00:00:00"));
    w->Dropper_DropObject({ tones.Write(ToneFormat::Wav, 440.0, 3.0) });
    EXPECT_EQ(w->CurName, QStringLiteral("Total playing time: 00:02:04"));
    w->NameFieldUpdate(QStringLiteral("Nr of items in playlist: 3"));
    w->Dropper_DropObject({ tones.Write(ToneFormat::Wav, 550.0, 4.0) });
    EXPECT_EQ(w->CurName, QStringLiteral("Nr of items in playlist: 4"));

    // The last entry as a list without lengths holds it: the re-inspection finds its 4 seconds.
    Globals::SongDuration[4] = 0;
    Globals::TrimEnd[4] = 0;
    w->NameFieldUpdate(QStringLiteral("Total playing time: 00:02:04"));
    w->TypeUpdate();
    EXPECT_EQ(w->CurName, QStringLiteral("Total playing time: 00:02:08"));
}

TEST_F(MainWinPlaylistTest, DropWithARefusalPausesAndResumesOnTheTimer)
{
    ToneFixtures tones;
    QStringList paths;
    for (int i = 0; i < 5; ++i)
        paths << (i == 2 ? Write(QStringLiteral("bad.wav"), QByteArray(6000, 'q'))
                         : tones.Write(ToneFormat::Wav, 300.0 + i * 100, 1.0));
    w->Dropper_DropObject(paths);
    EXPECT_EQ(Globals::NrOfSongs, 2);
    EXPECT_TRUE(Globals::NixWinUp);
    EXPECT_EQ(w->memzorter, 2);
    EXPECT_EQ(w->zorter->ListCount(), 3);
    TheNixWin.Get()->OKButton_Action();
    EXPECT_EQ(w->DCTimer->Mode(), 1);
    clock.Advance(500);
    EXPECT_EQ(Globals::NrOfSongs, 4);
    EXPECT_EQ(w->zorter->ListCount(), 0);
    EXPECT_EQ(w->memzorter, 0);
    EXPECT_EQ(w->DCTimer->Mode(), 0);
    EXPECT_TRUE(PlaylistRows::Aligned(*box));
}

TEST_F(MainWinPlaylistTest, AutoPlayArmsTheTimerAndStartsTheFirstAddedEntry)
{
    ToneFixtures tones;
    AddEntries(2);
    box->SetListIndex(1);
    Globals::AutoPlay = true;
    w->Dropper_DropObject({ tones.Write(ToneFormat::Wav, 440.0, 1.0), tones.Write(ToneFormat::Wav, 550.0, 1.0) });
    EXPECT_EQ(Globals::NrOfSongs, 4);
    EXPECT_EQ(Globals::CurrentSong, 2);
    EXPECT_EQ(w->DCTimer->Period(), 550);
    EXPECT_EQ(w->DCTimer->Mode(), 1);
    clock.Advance(549);
    EXPECT_TRUE(log.isEmpty());
    clock.Advance(1);
    EXPECT_EQ(log, QStringList({ "start 2" }));
    EXPECT_EQ(w->DCTimer->Period(), 500);
    EXPECT_TRUE(w->BypassRandom);
}

TEST_F(MainWinPlaylistTest, DropWithoutAutoPlaySelectsTheFirstAddedEntry)
{
    ToneFixtures tones;
    AddEntries(3);
    box->SetListIndex(0);
    w->Dropper_DropObject({ tones.Write(ToneFormat::Wav, 440.0, 1.0) });
    EXPECT_EQ(Globals::CurrentSong, 1);
    EXPECT_EQ(box->ListIndex(), 1);
    EXPECT_EQ(w->DCTimer->Mode(), 0);

    // Dropping an empty folder adds nothing and leaves CurrentSong valid.
    const QString empty = dir.filePath(QStringLiteral("empty"));
    QDir().mkpath(empty);
    box->SetListIndex(-1);
    Globals::CurrentSong = 3;
    w->Dropper_DropObject({ empty });
    EXPECT_EQ(Globals::NrOfSongs, 4);
    EXPECT_EQ(Globals::CurrentSong, 3);
}

TEST_F(MainWinPlaylistTest, CtrlPeriodStopsTheDrain)
{
    ToneFixtures tones;
    Keyboard::SetUserCancelledOverride(true);
    w->Dropper_DropObject({ tones.Write(ToneFormat::Wav, 440.0, 1.0), tones.Write(ToneFormat::Wav, 550.0, 1.0) });
    Keyboard::ClearOverrides();
    EXPECT_EQ(Globals::NrOfSongs, 0);
    EXPECT_EQ(w->zorter->ListCount(), 0);
    EXPECT_EQ(w->DCTimer->Mode(), 0);
    EXPECT_EQ(Globals::AnyWinUp, 0);
}

// The drain checks for Ctrl-period by letting the event loop turn; what arrives then (a file
// handed over by a later start, a drop) waits for the drain's end instead of joining the queue
// it is taking rows from or draining that queue a second time.
TEST_F(MainWinPlaylistTest, FilesArrivingDuringADrainAreAddedAfterIt)
{
    ToneFixtures tones;
    QStringList dropped;
    for (int i = 0; i < 3; ++i)
        dropped << tones.Write(ToneFormat::Wav, 300.0 + 100 * i, 1.0);
    const QString handed = tones.Write(ToneFormat::Wav, 700.0, 1.0);
    const QString droppedLater = tones.Write(ToneFormat::Wav, 800.0, 1.0);
    App app;
    App::SetMainWindowReady(true);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            app.Event_OpenDocument(FolderItem::FromPath(handed));
            w->Dropper_DropObject({ droppedLater });
        },
        Qt::QueuedConnection);
    w->Dropper_DropObject(dropped);
    App::SetMainWindowReady(false);

    EXPECT_EQ(Paths(), dropped);
    EXPECT_EQ(w->zorter->ListCount(), 2);
    EXPECT_EQ(w->DCTimer->Mode(), Timer::ModeSingle);
    clock.Advance(500);
    EXPECT_EQ(Paths(), dropped + QStringList({ handed, droppedLater }));
    EXPECT_EQ(w->zorter->ListCount(), 0);
    EXPECT_EQ(Globals::AnyWinUp, 0);
}

// A drain that was pending (files handed over) when a drop drained the queue, with an
// auto-start pending from the drain before, falls due while the drop's drain still runs: the
// timer acts once that drain is over, not inside it.
TEST_F(MainWinPlaylistTest, TheTimerThatFallsDueDuringADrainActsAfterIt)
{
    ToneFixtures tones;
    AddEntries(1);
    Globals::AutoPlay = true;
    const QString first = tones.Write(ToneFormat::Wav, 440.0, 1.0);
    w->Dropper_DropObject({ first });
    ASSERT_EQ(w->DCTimer->Period(), 550);
    const QString handed = tones.Write(ToneFormat::Wav, 500.0, 1.0);
    w->AddZorter(FolderItem::FromPath(handed));
    w->DCTimer->SetMode(Timer::ModeSingle);

    QStringList dropped;
    for (int i = 0; i < 3; ++i)
        dropped << tones.Write(ToneFormat::Wav, 600.0 + 100 * i, 1.0);
    // Adding the first file takes long enough for the timer to fall due.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { clock.Advance(600); }, Qt::QueuedConnection);
    w->Dropper_DropObject(dropped);

    EXPECT_EQ(Paths().mid(1), QStringList({ first, handed }) + dropped);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(Globals::CurrentSong, 2);
    EXPECT_EQ(w->DCTimer->Period(), 550);
    EXPECT_EQ(w->DCTimer->Mode(), Timer::ModeSingle);
    clock.Advance(550);
    EXPECT_EQ(log, QStringList { QStringLiteral("start 2") });
    EXPECT_EQ(Globals::NrOfSongs, 6);
}

// Keys and clicks that arrive while the queue drains reach the program once it is done, even
// when adding a file turns the event loop (a loaded list being read again).
TEST_F(MainWinPlaylistTest, InputDuringADrainWaitsForItsEnd)
{
    ToneFixtures tones;
    const QString song = tones.Write(ToneFormat::Wav, 440.0, 1.0);
    const QString bare = Write(QStringLiteral("Bare"), (QStringLiteral("Song\n") + song + QStringLiteral("\n<EOF>\n")).toUtf8());
    QWidget keys;
    int pressed = 0;
    struct Counter : QObject {
        int* count;
        explicit Counter(int* c) : count(c) { }
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress)
                ++*count;
            return false;
        }
    } counter(&pressed);
    keys.installEventFilter(&counter);
    QList<int> pressedAtTurns;
    EventLoop::SetYieldHook([&] { pressedAtTurns << pressed; });
    QCoreApplication::postEvent(&keys, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
    w->Dropper_DropObject({ bare, tones.Write(ToneFormat::Wav, 550.0, 1.0) });
    EventLoop::SetYieldHook(nullptr);
    if (TheTypesUpdated.IsOpen())
        TheTypesUpdated.Get()->PushButton1_Action(); // Later
    EXPECT_EQ(Globals::NrOfSongs, 2);
    ASSERT_FALSE(pressedAtTurns.isEmpty());
    EXPECT_EQ(pressedAtTurns, QList<int>(pressedAtTurns.size(), 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(pressed, 1);

    // Ctrl-period typed before the drain reaches its first check stops it.
    QCoreApplication::postEvent(w->Widget(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Period, Qt::ControlModifier, QStringLiteral(".")));
    w->Dropper_DropObject({ tones.Write(ToneFormat::Wav, 660.0, 1.0), tones.Write(ToneFormat::Wav, 770.0, 1.0) });
    EXPECT_EQ(Globals::NrOfSongs, 2);
    EXPECT_EQ(w->zorter->ListCount(), 0);
    EXPECT_FALSE(TheFolderAdder.IsOpen());
    // A plain key after it: the application keeps the modifiers of the last key press it saw.
    QCoreApplication::postEvent(&keys, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
    QCoreApplication::processEvents();
}

TEST_F(MainWinPlaylistTest, RetypedFileStaysQueuedAndCancelDropsIt)
{
    const QString bad = Write(QStringLiteral("bad.wav"), QByteArray(6000, 'q'));
    const QString also = Write(QStringLiteral("also.wav"), QByteArray(6000, 'q'));
    w->Dropper_DropObject({ bad, also });
    ASSERT_TRUE(Globals::NixWinUp);
    ASSERT_EQ(w->zorter->ListCount(), 2);
    TheNixWin.Get()->ChangeButton_Action();
    TheForceOpen.Get()->ChangeFiletype(ForceOpen::Kind::Audio);
    EXPECT_FALSE(Globals::NixWinUp);
    EXPECT_EQ(w->zorter->ListCount(), 2);   // offered again when the drain resumes
    EXPECT_EQ(w->DCTimer->Mode(), 1);
    if (MacCodes::Stored(bad)) {
        EXPECT_EQ(MacCodes::Type(bad), QStringLiteral("MPEG"));
    }
    clock.Advance(500);                      // refused again
    ASSERT_TRUE(Globals::NixWinUp);
    TheNixWin.Get()->ChangeButton_Action();
    TheForceOpen.Get()->CancelButton_Action();
    EXPECT_EQ(w->zorter->ListCount(), 1);
}

TEST_F(MainWinPlaylistTest, NewPlaylistWarningErasesEverything)
{
    AddEntries(3);
    Globals::Changed = true;
    Globals::CurrentSong = 2;
    w->PlayListName = QStringLiteral("Old");
    WarningWin::EraseAll();
    EXPECT_EQ(box->ListCount(), 0);
    EXPECT_EQ(Globals::NrOfSongs, 0);
    EXPECT_EQ(Globals::CurrentSong, 0);
    EXPECT_EQ(Globals::SongAt(3), SongEntry {});
    EXPECT_EQ(w->CurName, QStringLiteral("Playlist: <no name>"));
    EXPECT_FALSE(Globals::Changed);
}

TEST_F(MainWinPlaylistTest, LoadDialogPreselectsTheLastChoice)
{
    const int choices[] = { 1, 3, 2 };   // AppendList 0 save first, 1 append, 2 replace
    for (int appendList = 0; appendList < 3; ++appendList) {
        Globals::AppendList = appendList;
        auto* dialog = new SaveFirst();
        dialog->Open();
        dialog->ExecuteButton_Action();
        EXPECT_EQ(Globals::LoadAction, choices[appendList]) << appendList;
    }
    auto* dialog = new SaveFirst();
    dialog->Open();
    dialog->CancelButton_Action();
    EXPECT_EQ(Globals::LoadAction, 0);
    Window::DeleteClosedWindows();
}

// ---- Saving and loading -------------------------------------------------------------------

TEST_F(MainWinPlaylistTest, SaveBindsTheListAndAFailedSaveChangesNothing)
{
    AddEntries(2);
    Globals::Changed = true;
    const auto file = FolderItem::FromPath(dir.filePath(QStringLiteral("Mix")));
    Dialogs::QueueFileAnswer(file);
    w->SaveList(QStringLiteral("ASK"));
    EXPECT_EQ(Dialogs::LastFileDialog().value(2), QStringLiteral("New Playlist"));
    EXPECT_EQ(w->PlayListName, QStringLiteral("Mix"));
    EXPECT_EQ(Globals::PLPath, file->AbsolutePath());
    EXPECT_FALSE(Globals::Changed);
    EXPECT_EQ(w->CurName, QStringLiteral("Playlist: Mix"));
    EXPECT_EQ(MacCodes::Creator(file->AbsolutePath()), QStringLiteral("Qzvt"));

    // DONTASK writes without a dialog.
    AddEntries(1);
    Globals::Changed = true;
    w->SaveList(QStringLiteral("DONTASK"));
    EXPECT_EQ(Dialogs::PendingFileAnswers(), 0);
    EXPECT_FALSE(Globals::Changed);
    EXPECT_EQ(PlaylistFile::Read(file->AbsolutePath()).pairs, 3);

    // A folder that has gone: the message, and nothing else changes.
    AddEntries(1);
    Globals::Changed = true;
    Dialogs::QueueFileAnswer(FolderItem::FromPath(dir.filePath(QStringLiteral("gone/Other"))));
    w->SaveList(QStringLiteral("ASK"));
    EXPECT_EQ(Dialogs::MessagesShown().value(0), QStringLiteral("Error! The file could not be created (Volume full?)"));
    EXPECT_TRUE(Globals::Changed);
    EXPECT_EQ(w->PlayListName, QStringLiteral("Mix"));
    EXPECT_EQ(PlaylistFile::Read(file->AbsolutePath()).pairs, 3);

    // Cancelled: nothing happens.
    Dialogs::QueueFileAnswer(nullptr);
    w->SaveList(QStringLiteral("ASK"));
    EXPECT_TRUE(Globals::Changed);
}

TEST_F(MainWinPlaylistTest, SaveRefusesATextThatCannotStandOnOneLine)
{
    AddEntries(2);
    Globals::SongPath[2] = dir.filePath(QStringLiteral("two\nlines.mp3"));
    Globals::Changed = true;
    const QString path = dir.filePath(QStringLiteral("Mix"));
    Dialogs::QueueFileAnswer(FolderItem::FromPath(path));
    EXPECT_FALSE(w->SaveList(QStringLiteral("ASK")));
    EXPECT_EQ(Dialogs::BeepCount(), 1);
    EXPECT_EQ(Dialogs::MessagesShown().value(0),
        QStringLiteral("Error! The playlist could not be saved: the name or path of \"song 1\" holds a line break."));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(Globals::Changed);
    EXPECT_TRUE(w->PlayListName.isEmpty());
}

class LoadTest : public MainWinPlaylistTest {
protected:
    // A playlist file of `count` entries named "<prefix> k" with distinct settings.
    std::shared_ptr<FolderItem> ListFile(const QString& name, int count, const QString& prefix)
    {
        std::vector<SongEntry> entries;
        for (int k = 0; k < count; ++k) {
            SongEntry e;
            e.name = QStringLiteral("%1 %2").arg(prefix).arg(k);
            e.path = dir.filePath(e.name);
            e.type = QStringLiteral("MISC");
            e.duration = 100 + k;
            e.trimEnd = k == 0 ? 0 : 90;
            e.bal = 10 + k;
            e.xfade = -1.5;
            entries.push_back(e);
        }
        return FolderItem::FromPath(Write(name, PlaylistFile::Format(entries, QString())));
    }
};

// Load playlist, by the Load button and by the File menu alike: a file without its media
// sections gets its entries re-inspected at once, so their length column is filled.
TEST_F(LoadTest, LoadingAFileWithoutMediaSectionsFillsTheLengths)
{
    ToneFixtures tones;
    const QString song = tones.Write(ToneFormat::Wav, 440.0, 2.0);
    const QString listPath = Write(QStringLiteral("Bare"), (QStringLiteral("Song\n") + song + QStringLiteral("\n<EOF>\n")).toUtf8());
    for (bool menu : { false, true }) {
        SCOPED_TRACE(menu);
        PlaylistRows::Clear(*box);
        w->PlayListName.clear();
        Globals::Changed = false;
        Dialogs::QueueFileAnswer(FolderItem::FromPath(listPath));
        if (menu)
            w->_FileOpenplaylist_Action();
        else
            w->KnappLoad_MouseDown(0, 0);
        ASSERT_EQ(Globals::NrOfSongs, 1);
        EXPECT_EQ(box->Cell(0, PlaylistRows::LengthColumn), QStringLiteral("00:00:02"));
        EXPECT_EQ(Globals::SongDuration[1], 2);
        EXPECT_FALSE(w->TypeUpdateFlag);
        ASSERT_TRUE(TheTypesUpdated.IsOpen());
        TheTypesUpdated.Get()->PushButton1_Action(); // Later
    }
}

// A list written when AAC songs could be typed "MP3" keeps that type only until its entries
// are inspected again: then the song is what its file is, and has no bit rate.
TEST_F(LoadTest, ReinspectionRetypesAnotherFormatTypedMp3)
{
    ASSERT_FALSE(OtherFormatFixtures::All().empty());
    const QString aac = OtherFormatFixtures::All().front().path;
    const QString listPath = Write(QStringLiteral("Older"),
        (QStringLiteral("Song\n") + aac + QStringLiteral("\n<EOF>\n<X-FADES>\n0\n100\n<EOXF>\n<FADES>\n0\n0\n<EOFF>\n"
            "<TYPES>\nMP3\n<EOT>\n")).toUtf8());
    Dialogs::QueueFileAnswer(FolderItem::FromPath(listPath));
    w->KnappLoad_MouseDown(0, 0);
    ASSERT_EQ(Globals::NrOfSongs, 1);
    EXPECT_NE(Globals::SongType[1], QStringLiteral("MP3"));
    EXPECT_EQ(Globals::bitrate[1], 0);
    EXPECT_GT(Globals::SongDuration[1], 0);
    if (TheTypesUpdated.IsOpen())
        TheTypesUpdated.Get()->PushButton1_Action(); // Later
}

TEST_F(LoadTest, EmptyUnnamedListLoadsWithoutAsking)
{
    const auto file = ListFile(QStringLiteral("Three"), 3, QStringLiteral("new"));
    SaveFirst::QueueAnswer(0);   // would cancel, were it asked
    w->LoadList(file);
    EXPECT_EQ(Names(), QStringLiteral("new 0,new 1,new 2"));
    EXPECT_EQ(w->CurName, QStringLiteral("Playlist: Three"));
    EXPECT_FALSE(Globals::Changed);
    EXPECT_EQ(Globals::TrimEnd[1], 100);   // TrimEnd 0 becomes the duration
    EXPECT_EQ(Globals::TrimEnd[2], 90);
    EXPECT_DOUBLE_EQ(Globals::Xfade[3], -1.5);
    EXPECT_EQ(box->Cell(1, PlaylistRows::LengthColumn), QStringLiteral("00:01:41"));
    EXPECT_FALSE(w->TypeUpdateFlag);
    EXPECT_EQ(box->ListIndex(), -1);
    EXPECT_TRUE(PlaylistRows::Aligned(*box));
}

// The name line's information cycle shows the list as it is when shown, however the list
// changed: loaded, then files dropped with nothing selected.
TEST_F(LoadTest, TheInformationCycleShowsTheListAsItIsNow)
{
    ToneFixtures tones;
    const auto pressName = [this] {
        w->OverTitle = true;
        w->Event_MouseDown(0, 0);
        w->OverTitle = false;
        return w->CurName;
    };
    w->LoadList(ListFile(QStringLiteral("Three"), 3, QStringLiteral("new")));
    ASSERT_EQ(w->CurName, QStringLiteral("Playlist: Three"));
    EXPECT_EQ(pressName(), QStringLiteral("Nr of items in playlist: 3"));
    // 100 + 90 + 90 seconds, and three pauses of 1.5 seconds taken whole one by one.
    EXPECT_EQ(pressName(), QStringLiteral("Total playing time: 00:04:43"));
    for (int press = 0; press < 3; ++press)
        pressName();
    ASSERT_EQ(w->CurName, QStringLiteral("Playlist: Three"));

    box->SetListIndex(-1);
    w->Dropper_DropObject({ tones.Write(ToneFormat::Wav, 440.0, 3.0), tones.Write(ToneFormat::Wav, 550.0, 4.0) });
    ASSERT_EQ(Globals::NrOfSongs, 5);
    ASSERT_EQ(w->CurName, QStringLiteral("Playlist: Three"));
    EXPECT_EQ(pressName(), QStringLiteral("Nr of items in playlist: 5"));
    EXPECT_EQ(pressName(), QStringLiteral("Total playing time: 00:04:50"));
}

TEST_F(LoadTest, AppendAfterTheSelectedRowKeepsEveryOldEntry)
{
    AddEntries(5, QStringLiteral("old"));
    for (int element = 1; element <= 5; ++element)
        Globals::xBass[element] = element * 11;
    w->PlayListName = QStringLiteral("Old");
    Globals::CurrentSong = 3; // "old 3" plays
    const QString played = box->Cell(0, PlaylistRows::PlayedColumn) + QStringLiteral("\u25CA");
    box->SetCell(0, PlaylistRows::PlayedColumn, played);
    box->SetCell(3, PlaylistRows::PlayedColumn, played);
    box->SetListIndex(1);
    SaveFirst::QueueAnswer(3);
    w->LoadList(ListFile(QStringLiteral("Three"), 3, QStringLiteral("new")));
    EXPECT_EQ(Names(), QStringLiteral("old 0,old 1,new 0,new 1,new 2,old 2,old 3,old 4"));
    // The played marks stay on their rows (random play goes by them).
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(box->Cell(row, PlaylistRows::PlayedColumn), row == 0 || row == 6 ? played : QString()) << row;
    // The current song stays on its entry, which the inserted rows moved down.
    EXPECT_EQ(Globals::CurrentSong, 6);
    EXPECT_EQ(Globals::NrOfSongs, 8);
    EXPECT_EQ(Globals::xBass[6], 33);
    EXPECT_EQ(Globals::xBass[3], 0);
    EXPECT_EQ(Globals::xBal[3], 10);
    EXPECT_TRUE(w->PlayListName.isEmpty());
    EXPECT_TRUE(Globals::Changed);
    EXPECT_EQ(w->CurName, QStringLiteral("Playlist 'Three' appended..."));
    EXPECT_TRUE(PlaylistRows::Aligned(*box));

    // Without a selection the entries go to the end.
    SaveFirst::QueueAnswer(3);
    w->LoadList(ListFile(QStringLiteral("Two"), 2, QStringLiteral("end")));
    EXPECT_EQ(box->Cell(8, 0), QStringLiteral("end 0"));
    EXPECT_EQ(Globals::NrOfSongs, 10);
    EXPECT_EQ(Globals::CurrentSong, 6);
}

TEST_F(LoadTest, ReplaceResetsValuesTheFileDoesNotGive)
{
    AddEntries(4, QStringLiteral("old"));
    for (int element = 1; element <= 4; ++element)
        Globals::xTreble[element] = 99;
    Globals::Changed = true;
    w->Playing = true;
    SaveFirst::QueueAnswer(2);
    w->LoadList(FolderItem::FromPath(Write(QStringLiteral("Bare"), "a\n/a\nb\n/b\n<EOF>\n")));
    EXPECT_EQ(log, QStringList({ "stop" }));
    EXPECT_EQ(Names(), QStringLiteral("a,b"));
    EXPECT_EQ(Globals::xTreble[1], 0);
    EXPECT_EQ(Globals::xTreble[3], 0);   // the replaced list's values are gone
    EXPECT_EQ(Globals::xVol[2], 100);
    EXPECT_TRUE(w->TypeUpdateFlag);
    EXPECT_FALSE(Globals::Changed);
    EXPECT_EQ(Globals::CurrentSong, 0);
}

TEST_F(LoadTest, CancelAndFailedSaveFirstKeepTheCurrentList)
{
    AddEntries(3, QStringLiteral("old"));
    Globals::Changed = true;
    const auto file = ListFile(QStringLiteral("Three"), 3, QStringLiteral("new"));

    SaveFirst::QueueAnswer(0);
    w->LoadList(file);
    EXPECT_EQ(Names(), QStringLiteral("old 0,old 1,old 2"));

    // "Save first" with the save dialog cancelled: the load is abandoned.
    SaveFirst::QueueAnswer(1);
    Dialogs::QueueFileAnswer(nullptr);
    w->LoadList(file);
    EXPECT_EQ(Names(), QStringLiteral("old 0,old 1,old 2"));
    EXPECT_TRUE(Globals::Changed);

    // "Save first" that saves: the list is replaced.
    SaveFirst::QueueAnswer(1);
    Dialogs::QueueFileAnswer(FolderItem::FromPath(dir.filePath(QStringLiteral("Saved"))));
    w->LoadList(file);
    EXPECT_EQ(Names(), QStringLiteral("new 0,new 1,new 2"));
    EXPECT_EQ(PlaylistFile::Read(dir.filePath(QStringLiteral("Saved"))).pairs, 3);
}

TEST_F(LoadTest, PreferencesFileIsRefusedAndChangesNothing)
{
    AddEntries(2, QStringLiteral("old"));
    w->PlayListName = QStringLiteral("Old");
    Globals::Changed = false;
    Keyboard::SetModifiersOverride(Qt::ControlModifier);
    SaveFirst::QueueAnswer(2);
    w->LoadList(FolderItem::FromPath(Write(QStringLiteral("ORVEL Preferences"), "[ORVEL VERSION: 1.0]\n1\n2\n")));
    Keyboard::ClearOverrides();
    EXPECT_EQ(w->iCurName, QStringLiteral(">> Error! Leave the prefsfile alone!"));
    EXPECT_EQ(Names(), QStringLiteral("old 0,old 1"));
    EXPECT_EQ(w->PlayListName, QStringLiteral("Old"));
    EXPECT_FALSE(w->TypeUpdateFlag);

    // The Command key marks the list for re-inspection even when the dialog was cancelled.
    Keyboard::SetModifiersOverride(Qt::ControlModifier);
    SaveFirst::QueueAnswer(0);
    w->LoadList(FolderItem::FromPath(Write(QStringLiteral("x"), "a\n/a\n<EOF>\n")));
    Keyboard::ClearOverrides();
    EXPECT_TRUE(w->TypeUpdateFlag);
}

// Entries named like the file's markers or like the preferences file's first line: the saved
// list loads whole, and saving it again from the load's prompt keeps every entry.
TEST_F(LoadTest, ListsWithMarkerLikeNamesLoadWhole)
{
    const QString names[] = { QStringLiteral("<EOF>"), QStringLiteral("<eof>"),
        QStringLiteral("[ORVEL VERSION: 1.9].mp3"), QStringLiteral("\uFEFF<EOF>") };
    for (const QString& hostile : names) {
        SCOPED_TRACE(hostile.toStdString());
        PlaylistRows::Clear(*box);
        w->PlayListName.clear();
        w->PlayListPath.reset();
        AddEntries(1, QStringLiteral("first"));
        SongEntry e;
        e.name = hostile;
        e.path = dir.filePath(QStringLiteral("odd.mp3"));
        e.type = QStringLiteral("MP3");
        e.duration = 61;
        e.trimEnd = 61;
        ASSERT_TRUE(PlaylistRows::InsertEntry(*box, 1, e, PlaylistRows::RowCells(e.name, QStringLiteral("00:01:01"))));
        AddEntries(1, QStringLiteral("last"));
        const QString expected = Names();
        const auto file = FolderItem::FromPath(dir.filePath(QStringLiteral("Mix")));
        Dialogs::QueueFileAnswer(file);
        ASSERT_TRUE(w->SaveList(QStringLiteral("ASK")));

        // Loaded over the named list, saving it first ("Save" at the prompt).
        SaveFirst::QueueAnswer(1);
        w->LoadList(file);
        EXPECT_NE(w->iCurName, QStringLiteral(">> Error! Leave the prefsfile alone!"));
        EXPECT_EQ(Names(), expected);
        EXPECT_EQ(Globals::SongName[2], hostile);
        EXPECT_EQ(PlaylistFile::Read(file->AbsolutePath()).pairs, 3);
        EXPECT_TRUE(PlaylistRows::Aligned(*box));
    }
}

TEST_F(LoadTest, TooLongAFileLoadsTheFirst9999)
{
    QByteArray bytes;
    for (int i = 0; i < 10010; ++i)
        bytes += "n\n/p\n";
    bytes += "<EOF>\n";
    w->LoadList(FolderItem::FromPath(Write(QStringLiteral("Huge"), bytes)));
    EXPECT_EQ(Globals::NrOfSongs, Globals::MaxSongs);
    EXPECT_EQ(box->ListCount(), Globals::MaxSongs);
    // The name line says so for a while, in words that fit it whole, then names the list.
    EXPECT_EQ(w->iCurName, QStringLiteral(">> Only the first 9999 items loaded!"));
    EXPECT_TRUE(NameLineShowsWhole(w->iCurName));
    // Long enough to be read; then the line names the list as the new list it now is.
    clock.Advance(3000);
    EXPECT_EQ(w->iCurName, QStringLiteral(">> Only the first 9999 items loaded!"));
    clock.Advance(2000);
    EXPECT_EQ(w->iCurName, QStringLiteral("Playlist: <no name>"));

    // One more file handed over: the list is full, and the line says so whole.
    ToneFixtures tones;
    w->AddFiles(FolderItem::FromPath(tones.Write(ToneFormat::Wav, 440.0, 1.0)));
    EXPECT_EQ(Globals::NrOfSongs, Globals::MaxSongs);
    EXPECT_EQ(w->iCurName, QStringLiteral(">> The playlist is full (9999 items)"));
    EXPECT_TRUE(NameLineShowsWhole(w->iCurName));
    clock.Advance(5000);
    EXPECT_EQ(w->iCurName, QStringLiteral("Playlist: <no name>"));

    // Appending more than fits: as many as fit, and the same message.
    w->PlayListBox->SetListIndex(-1);
    const auto file = ListFile(QStringLiteral("Three"), 3, QStringLiteral("new"));
    for (int row = 0; row < 2; ++row)
        PlaylistRows::RemoveEntry(*box, 0);
    Globals::Changed = true; // as the user's removal leaves it: Load asks what to do
    SaveFirst::QueueAnswer(3);
    w->LoadList(file);
    EXPECT_EQ(Globals::NrOfSongs, Globals::MaxSongs);
    EXPECT_EQ(box->Cell(Globals::MaxSongs - 1, 0), QStringLiteral("new 1"));
    EXPECT_EQ(w->iCurName, QStringLiteral(">> Only the first 9999 items loaded!"));
}

// A list loaded in part is not bound to its file: Save (the button and Ctrl+S alike) asks for
// a name as for a new list, and the file keeps every entry it held.
TEST_F(LoadTest, AListLoadedInPartIsNeverSavedOverItsFile)
{
    const auto huge = ListFile(QStringLiteral("Huge"), 10010, QStringLiteral("s"));
    const QByteArray bytes = Read(QStringLiteral("Huge"));
    w->LoadList(huge);
    ASSERT_EQ(Globals::NrOfSongs, Globals::MaxSongs);
    box->SetListIndex(0);
    w->RemoveSong();
    ASSERT_TRUE(Globals::Changed);

    Dialogs::QueueFileAnswer(nullptr);
    w->_FileSaveplaylist_Action();
    EXPECT_EQ(Dialogs::LastFileDialog().value(2), QStringLiteral("New Playlist"));
    EXPECT_EQ(Read(QStringLiteral("Huge")), bytes);
    EXPECT_TRUE(Globals::Changed);

    const auto copy = FolderItem::FromPath(dir.filePath(QStringLiteral("Part")));
    Dialogs::QueueFileAnswer(copy);
    w->KnappSave_MouseDown(0, 0);
    EXPECT_EQ(Dialogs::PendingFileAnswers(), 0);
    EXPECT_EQ(Read(QStringLiteral("Huge")), bytes);
    EXPECT_EQ(PlaylistFile::Read(copy->AbsolutePath()).pairs, Globals::MaxSongs - 1);
    EXPECT_EQ(w->PlayListName, QStringLiteral("Part"));
}

// A list read in part is an unsaved list from the moment it loads, before any edit: the Save
// button is drawn usable, "Save playlist" and "Save playlist as..." are enabled and both ask
// for a name, and quitting asks about it; the file keeps every entry it held.
TEST_F(LoadTest, AListLoadedInPartIsAnUnsavedListAtOnce)
{
    const auto solid = [](const QColor& colour) {
        auto picture = NewPicture(80, 30, 32);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 80; ++x)
                picture->SetPixel(x, y, colour);
        return picture;
    };
    Globals::zSave0 = solid(Qt::red);   // disabled
    Globals::zSave1 = solid(Qt::green); // usable
    MenuBar& bar = AppMenuBar();
    bar.EnablingPass = [this] { w->Event_EnableMenuItems(); };
    struct Unhook {
        MenuBar& bar;
        ~Unhook() { bar.EnablingPass = nullptr; }
    } unhook { bar };
    const auto enabled = [&bar](const char* item) {
        bar.RunEnablingPass();
        return bar.Item(QString::fromLatin1(item)).Enabled();
    };

    // A whole list, for contrast: only Save as until it is edited.
    w->LoadList(ListFile(QStringLiteral("Small"), 3, QStringLiteral("s")));
    ASSERT_EQ(Globals::NrOfSongs, 3);
    EXPECT_FALSE(enabled("FileSaveplaylist"));
    EXPECT_TRUE(enabled("SaveAs"));
    EXPECT_EQ(w->KnappSave->Image()->Pixel(5, 5), QColor(Qt::red));

    const auto huge = ListFile(QStringLiteral("Huge"), 12000, QStringLiteral("s"));
    const QByteArray bytes = Read(QStringLiteral("Huge"));
    SaveFirst::QueueAnswer(2); // close the small list without saving
    w->LoadList(huge);
    ASSERT_EQ(Globals::NrOfSongs, Globals::MaxSongs);
    EXPECT_TRUE(Globals::Changed);
    EXPECT_EQ(w->KnappSave->Image()->Pixel(5, 5), QColor(Qt::green));
    EXPECT_TRUE(enabled("FileSaveplaylist"));
    EXPECT_TRUE(enabled("SaveAs"));
    Globals::SaveQuit = true;
    EXPECT_TRUE(QuitPrompts::PromptWanted());

    // Each way to save asks for a name; cancelled, nothing is written and the list stays unsaved.
    const std::function<void()> saves[] = {
        [this] { w->_FileSaveplaylist_Action(); },
        [this] { w->_SaveAs_Action(); },
        [this] { w->KnappSave_MouseDown(0, 0); w->KnappSave_MouseUp(0, 0); },
    };
    for (const auto& save : saves) {
        Dialogs::QueueFileAnswer(nullptr);
        save();
        EXPECT_EQ(Dialogs::PendingFileAnswers(), 0);
        EXPECT_EQ(Read(QStringLiteral("Huge")), bytes);
        EXPECT_TRUE(Globals::Changed);
    }
    EXPECT_EQ(w->KnappSave->Image()->Pixel(5, 5), QColor(Qt::green));

    // Saved under a new name: the list is that file's now.
    const auto part = FolderItem::FromPath(dir.filePath(QStringLiteral("Part")));
    Dialogs::QueueFileAnswer(part);
    w->_FileSaveplaylist_Action();
    EXPECT_EQ(PlaylistFile::Read(part->AbsolutePath()).pairs, Globals::MaxSongs);
    EXPECT_EQ(Read(QStringLiteral("Huge")), bytes);
    EXPECT_FALSE(Globals::Changed);
    EXPECT_FALSE(enabled("FileSaveplaylist"));
    EXPECT_EQ(w->KnappSave->Image()->Pixel(5, 5), QColor(Qt::red));

    // Read in part again, then emptied by New playlist: a list put together afterwards is a new
    // list like any other, to be named by Save.
    SaveFirst::QueueAnswer(2);
    w->LoadList(huge);
    ASSERT_TRUE(enabled("SaveAs"));
    TheWarningWin.Get()->OKButton_Action();
    ASSERT_EQ(Globals::NrOfSongs, 0);
    AddEntries(2);
    EXPECT_FALSE(enabled("SaveAs"));
}

TEST_F(LoadTest, ValuesOutsideTheirRangesAreBroughtIntoThem)
{
    // One entry as a damaged or hand-edited file gives it: ±1e300, INT_MIN, NaN.
    const QByteArray bytes = "Wild\n/music/wild.mp3\n<EOF>\n"
                             "<X-FADES>\nnan\n1e300\n<EOXF>\n<FADES>\n-1e300\n99\n<EOFF>\n"
                             "<TYPES>\nMP3\n<EOT>\n<DURATIONS>\n1e300\n<EOD>\n<PITCHES>\n-2147483648\n<EOP>\n"
                             "<EQ>\n999\n-1e300\n300\n<EOQ>\n<TRIM>\n-5\n2147483647\n<EOTR>\n"
                             "<KBPS>\n1e300\n<EOKBPS>\n<PLIMG>\n\n<EOPLIMG>\n";
    w->LoadList(FolderItem::FromPath(Write(QStringLiteral("Wild"), bytes)));
    ASSERT_EQ(Globals::NrOfSongs, 1);
    EXPECT_DOUBLE_EQ(Globals::Xfade[1], 0.0);
    EXPECT_EQ(Globals::xVol[1], 200);
    EXPECT_EQ(Globals::FadeIn[1], 0);
    EXPECT_EQ(Globals::FadeOut[1], 19);
    EXPECT_EQ(Globals::xPitch[1], 0);
    EXPECT_EQ(Globals::xBal[1], 128);
    EXPECT_EQ(Globals::xBass[1], -256);
    EXPECT_EQ(Globals::xTreble[1], 256);
    EXPECT_EQ(Globals::bitrate[1], 448);
    // A length that is no measurement counts as not measured: the entry is inspected again
    // rather than shown as hundreds of thousands of hours.
    EXPECT_EQ(Globals::SongDuration[1], 0);
    EXPECT_TRUE(w->TypeUpdateFlag);
    EXPECT_TRUE(box->Cell(0, PlaylistRows::LengthColumn).isEmpty());
    EXPECT_EQ(Globals::TrimStart[1], 0);
    EXPECT_EQ(Globals::TrimEnd[1], 0);   // beyond any length: unset

    // The re-inspection measures the file and shows its length.
    ToneFixtures tones;
    Globals::SongPath[1] = tones.Write(ToneFormat::Mp3, 440.0, 2.0);
    w->TypeUpdate();
    EXPECT_EQ(Globals::SongDuration[1], 2);
    EXPECT_EQ(Globals::TrimEnd[1], 2);
    EXPECT_EQ(box->Cell(0, PlaylistRows::LengthColumn), QStringLiteral("00:00:02"));
}

TEST_F(LoadTest, TrimStartsOutsideTheSongReadAsNone)
{
    struct Case {
        const char* duration;
        const char* trimStart;
        const char* trimEnd;
        int start, end; // after the load
    };
    const Case cases[] = {
        { "0", "1e9", "0", 0, 0 },
        { "0", "1e308", "1e308", 0, 0 },
        { "20", "99999999999999999999", "0", 0, 20 },
        { "200", "180", "100", 0, 100 },    // past its end
        { "0", "30", "0", 30, 0 },          // within any length: the file's length decides
        { "200", "10", "150", 10, 150 },    // as the program writes them: as before
        { "200", "30", "0", 30, 200 },
    };
    QByteArray names, durations, trims, empty;
    for (const Case& c : cases) {
        names += "Song\n/music/song.mp3\n";
        durations += QByteArray(c.duration) + "\n";
        trims += QByteArray(c.trimStart) + "\n" + c.trimEnd + "\n";
    }
    const QByteArray bytes = names + "<EOF>\n<X-FADES>\n<EOXF>\n<FADES>\n<EOFF>\n<TYPES>\n<EOT>\n<DURATIONS>\n"
        + durations + "<EOD>\n<PITCHES>\n<EOP>\n<EQ>\n<EOQ>\n<TRIM>\n" + trims + "<EOTR>\n";
    w->LoadList(FolderItem::FromPath(Write(QStringLiteral("Trims"), bytes)));
    ASSERT_EQ(Globals::NrOfSongs, int(std::size(cases)));
    for (int i = 0; i < Globals::NrOfSongs; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Globals::TrimStart[i + 1], cases[i].start);
        EXPECT_EQ(Globals::TrimEnd[i + 1], cases[i].end);
    }

    // Measured at last, the song is 2 s long: a start past it is no start, and the length shown
    // is the song's.
    ToneFixtures tones;
    Globals::SongPath[5] = tones.Write(ToneFormat::Mp3, 440.0, 2.0);
    w->TypeUpdate();
    EXPECT_EQ(Globals::SongDuration[5], 2);
    EXPECT_EQ(Globals::TrimStart[5], 0);
    EXPECT_EQ(Globals::TrimEnd[5], 2);
    EXPECT_EQ(box->Cell(4, PlaylistRows::LengthColumn), QStringLiteral("00:00:02"));
}

// "Load playlist" takes any file: one that is not a playlist is refused with a message that
// names it and why, and nothing changes, the file least of all.
TEST_F(LoadTest, AFileThatIsNotAPlaylistIsRefusedByName)
{
    QByteArray binary;
    for (int i = 0; i < 2048; ++i)
        binary += char((i * 31 + 7) % 256);
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;
    };
    const Case cases[] = {
        { "notes.txt", "# ORVEL\n\nORVEL is a skinnable desktop media player.\n\n## Two commands\n", "holds no names and paths" },
        { "garbage.bin", binary, "is not a text file" },
        { "line.txt", QByteArray(1024 * 1024, 'x'), "holds no names and paths" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialogs::ResetRecords();
        PlaylistRows::Clear(*box);
        AddEntries(2, QStringLiteral("old"));
        w->PlayListName = QStringLiteral("Old");
        Globals::Changed = false;
        const QString path = Write(QString::fromLatin1(c.name), c.bytes);
        SaveFirst::QueueAnswer(2);
        Dialogs::QueueFileAnswer(FolderItem::FromPath(path));
        w->KnappLoad_MouseDown(0, 0);
        ASSERT_EQ(Dialogs::MessagesShown().size(), 1);
        const QString message = Dialogs::MessagesShown().constFirst();
        EXPECT_TRUE(message.contains(QStringLiteral("\"") + QString::fromLatin1(c.name) + QStringLiteral("\" (in ") + dir.path()))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(c.reason))) << message.toStdString();
        EXPECT_EQ(Names(), QStringLiteral("old 0,old 1"));
        EXPECT_EQ(w->PlayListName, QStringLiteral("Old"));
        EXPECT_FALSE(TheTypesUpdated.IsOpen());
        EXPECT_EQ(Read(QString::fromLatin1(c.name)), c.bytes);
    }

    // A list that may not be read: it is named, with the reason.
    Dialogs::ResetRecords();
    const QString locked = Write(QStringLiteral("locked.txt"), "a\n/a\n<EOF>\n");
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    SaveFirst::QueueAnswer(2);
    {
        const Unprivileged user;
        w->LoadList(FolderItem::FromPath(locked));
    }
    ASSERT_EQ(Dialogs::MessagesShown().size(), 1);
    EXPECT_TRUE(Dialogs::MessagesShown().constFirst().contains(QStringLiteral("\"locked.txt\"")));
    EXPECT_TRUE(Dialogs::MessagesShown().constFirst().contains(QStringLiteral("Permission denied")));
    EXPECT_EQ(Names(), QStringLiteral("old 0,old 1"));
}

// A list cut off inside a later section loads every entry whose name and path were read, and
// the re-inspection that follows does not offer to save over the damaged file; a whole list in
// UTF-16 loads as the same list in UTF-8, and its re-save writes it whole.
TEST_F(LoadTest, CutOffListsLoadWhatWasReadAndAreNotOfferedForResave)
{
    ToneFixtures tones;
    const QString a = tones.Write(ToneFormat::Wav, 440.0, 2.0);
    const QString b = tones.Write(ToneFormat::Wav, 660.0, 3.0);
    SongEntry first;
    first.name = QStringLiteral("L\u00E5t A");
    first.path = a;
    SongEntry second;
    second.name = QStringLiteral("Song B");
    second.path = b;
    const QByteArray whole = PlaylistFile::Format({ first, second }, QString());
    const qsizetype trim = whole.indexOf("<TRIM>\n") + 7;
    const QByteArray cut = whole.left(whole.indexOf('\n', trim) + 1);
    const QString cutPath = Write(QStringLiteral("cut.txt"), cut);
    Dialogs::QueueFileAnswer(FolderItem::FromPath(cutPath));
    w->KnappLoad_MouseDown(0, 0);
    EXPECT_EQ(Names(), QStringLiteral("L\u00E5t A,Song B"));
    EXPECT_EQ(box->Cell(1, PlaylistRows::LengthColumn), QStringLiteral("00:00:03"));
    EXPECT_FALSE(TheTypesUpdated.IsOpen());
    EXPECT_EQ(w->iCurName, QStringLiteral(">> Playlist read only in part!"));
    EXPECT_TRUE(NameLineShowsWhole(w->iCurName));
    EXPECT_EQ(Read(QStringLiteral("cut.txt")), cut);

    // The same list in UTF-16, without its media sections: the notice's Save writes it whole.
    const QString text = QString::fromUtf8(whole.left(whole.indexOf("<EOF>\n") + 6));
    const QByteArray utf16 = QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    const QString utf16Path = Write(QStringLiteral("wide.txt"), utf16);
    SaveFirst::QueueAnswer(2);
    Dialogs::QueueFileAnswer(FolderItem::FromPath(utf16Path));
    w->KnappLoad_MouseDown(0, 0);
    EXPECT_EQ(Names(), QStringLiteral("L\u00E5t A,Song B"));
    EXPECT_EQ(Globals::SongPath[1], a);
    ASSERT_TRUE(TheTypesUpdated.IsOpen());
    TheTypesUpdated.Get()->PushButton2_Action(); // Save
    const auto saved = PlaylistFile::Read(utf16Path);
    EXPECT_FALSE(saved.Lossy());
    ASSERT_EQ(saved.pairs, 2);
    EXPECT_EQ(saved.entries[0].name, QStringLiteral("L\u00E5t A"));
    EXPECT_EQ(saved.entries[1].path, b);
    EXPECT_EQ(saved.entries[1].duration, 3);
}

TEST_F(LoadTest, DroppedPlaylistFileIsLoaded)
{
    const auto file = ListFile(QStringLiteral("Dropped"), 2, QStringLiteral("d"));
    w->AddFiles(file);
    EXPECT_EQ(Names(), QStringLiteral("d 0,d 1"));
    EXPECT_EQ(w->PlayListName, QStringLiteral("Dropped"));
}

// A list in UTF-16 (with its byte order mark, either order) is a playlist however it arrives:
// dropped, as the Load button takes it; a file of UTF-16 notes is no list.
TEST_F(LoadTest, DroppedUtf16ListsAreLoaded)
{
    SongEntry first;
    first.name = QStringLiteral("L\u00E5t A");
    first.path = QStringLiteral("/music/L\u00E5t A.mp3");
    SongEntry second;
    second.name = QStringLiteral("Song B");
    second.path = QStringLiteral("/music/Song B.mp3");
    const QString text = QString::fromUtf8(PlaylistFile::Format({ first, second }, QString()));
    const auto wide = [](const QString& content, bool bigEndian) {
        QByteArray bytes = QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(content.utf16()), content.size() * 2);
        if (bigEndian) {
            for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
                std::swap(bytes[i], bytes[i + 1]);
        }
        return bytes;
    };
    for (const bool bigEndian : { false, true }) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        w->PlayListName.clear();
        Globals::Changed = false;
        const QString name = bigEndian ? QStringLiteral("wide-be.txt") : QStringLiteral("wide-le.txt");
        const QString path = Write(name, wide(text, bigEndian));
        w->Dropper_DropObject({ path });
        EXPECT_EQ(Names(), QStringLiteral("L\u00E5t A,Song B"));
        EXPECT_EQ(Globals::SongPath[1], first.path);
        EXPECT_EQ(w->PlayListName, name);
        EXPECT_FALSE(TheNixWin.IsOpen());
    }
    const QString notes = Write(QStringLiteral("notes.txt"), wide(QStringLiteral("Some notes\nabout a list\n"), false));
    EXPECT_NE(MacCodes::Creator(notes), QStringLiteral("Qzvt"));
}

// ---- Re-inspection, re-reading and file types ---------------------------------------------

TEST_F(MainWinPlaylistTest, TypeUpdateFillsWhatTheFileDidNotGive)
{
    ToneFixtures tones;
    AddEntries(5);
    Globals::SongPath[1] = tones.Write(ToneFormat::Mp3, 440.0, 2.0);
    Globals::SongType[1].clear();
    Globals::xVol[1] = 20;
    Globals::xPitch[1] = 25;
    Globals::SongType[2] = QStringLiteral("FILM");   // file missing: keeps type and duration
    Globals::SongDuration[2] = 77;
    Globals::SongType[3].clear();                    // file missing, no type: MISC
    box->SetCell(3, PlaylistRows::LengthColumn, QStringLiteral("????"));
    Globals::xVol[4] = 3;                            // skipped whole
    Globals::TrimStart[5] = 10;
    Globals::TrimEnd[5] = 50;
    w->TypeUpdateFlag = true;
    w->TypeUpdate();
    EXPECT_EQ(Globals::SongType[1], QStringLiteral("MP3"));
    EXPECT_EQ(Globals::SongDuration[1], 2);
    EXPECT_NE(Globals::bitrate[1], 0);
    EXPECT_EQ(Globals::xVol[1], 100);
    EXPECT_EQ(Globals::xPitch[1], 25);
    EXPECT_EQ(Globals::SongType[2], QStringLiteral("FILM"));
    EXPECT_EQ(Globals::SongDuration[2], 77);
    EXPECT_EQ(Globals::SongType[3], QStringLiteral("MISC"));
    EXPECT_EQ(Globals::xVol[4], 3);
    EXPECT_EQ(box->Cell(4, PlaylistRows::LengthColumn), QStringLiteral("00:00:40"));
    EXPECT_FALSE(w->TypeUpdateFlag);
    EXPECT_TRUE(TheTypesUpdated.IsOpen());
    EXPECT_FALSE(TheTypeUpdateWin.IsOpen());
}

TEST_F(MainWinPlaylistTest, ActivationAfterAToolRereadsEntriesAndKeepsMissingLengths)
{
    ToneFixtures tones;
    AddEntries(3);
    Globals::SongPath[3] = tones.Write(ToneFormat::Mp3, 440.0, 3.0);
    Globals::SongType[3] = QStringLiteral("MISC");
    Globals::SongDuration[2] = 42;   // its file is missing
    w->ExtOperation = true;
    w->ExtAll = true;
    w->Event_Activate();
    EXPECT_EQ(Globals::SongType[3], QStringLiteral("MP3"));
    EXPECT_EQ(Globals::SongDuration[3], 3);
    EXPECT_EQ(Globals::SongDuration[2], 42);
    EXPECT_EQ(Globals::SongType[2], QStringLiteral("MP3"));   // not recognised: kept
    EXPECT_FALSE(w->ExtOperation);
    EXPECT_FALSE(w->ExtAll);

    // Merely switching back changes nothing.
    Globals::SongDuration[3] = 1;
    w->Event_Activate();
    EXPECT_EQ(Globals::SongDuration[3], 1);
}

TEST_F(MainWinPlaylistTest, SetTypeMarksMp3FilesOnly)
{
    AddEntries(3);
    const QString one = Write(QStringLiteral("song 0"), "x");
    Write(QStringLiteral("song 1"), QByteArray());
    Globals::SongType[3] = QStringLiteral("FILM");
    box->SetListIndex(0);
    w->SetType();
    if (MacCodes::Stored(one)) {
        EXPECT_EQ(MacCodes::Type(one), QStringLiteral("MPEG"));
        EXPECT_EQ(MacCodes::Creator(one), QStringLiteral("Qzvt"));
    }
    const int beeps = Dialogs::BeepCount();
    box->SetListIndex(2);
    w->SetType();
    EXPECT_EQ(Dialogs::BeepCount(), beeps + 1);
    box->SetListIndex(1);   // an empty file: the relink window for it
    w->SetType();
    EXPECT_EQ(Globals::CurrentSong, 1);
    ASSERT_TRUE(TheSearchWin.IsOpen());
    EXPECT_EQ(TheSearchWin.Get()->Entry(), 1);
    EXPECT_EQ(box->Cell(1, PlaylistRows::LengthColumn), QStringLiteral("where?"));
}

// ---- The list box's selection -------------------------------------------------------------

TEST_F(MainWinPlaylistTest, SelectionScrollsTheSkinnedView)
{
    AddEntries(40);
    w->Scroller->SetMaximum(40);
    box->SetListIndex(30);
    EXPECT_EQ(w->Offset, 19);
    w->Offset = 10;
    box->SetListIndex(5);
    EXPECT_EQ(w->Offset, 5);
    w->Offset = 10;
    box->SetListIndex(-1);
    EXPECT_EQ(w->Offset, 0);

    // A program edit's selection: no scrolling, and the flag is spent.
    w->Offset = 0;
    w->NoUpdate = true;
    box->SetListIndex(35);
    EXPECT_EQ(w->Offset, 0);
    EXPECT_FALSE(w->NoUpdate);
}

TEST_F(MainWinPlaylistTest, DoubleClickPlaysTheRow)
{
    AddEntries(4);
    w->Playing = true;
    Globals::CurrentSong = 0;
    box->SetListIndex(2);
    w->PlayListBox_DoubleClick();
    EXPECT_EQ(log.last(), QStringLiteral("start 2"));
    EXPECT_TRUE(w->BypassRandom);

    // Command and Shift on a stopped list whose current entry is not MP3: a beep.
    w->Playing = false;
    Globals::SongType[3] = QStringLiteral("FILM");
    const int beeps = Dialogs::BeepCount();
    Keyboard::SetModifiersOverride(Qt::ControlModifier | Qt::ShiftModifier);
    w->PlayListBox_DoubleClick();
    Keyboard::ClearOverrides();
    EXPECT_EQ(Dialogs::BeepCount(), beeps + 1);
}

} // namespace
