// The relink window and its folder pass, and the media-information update windows: answers
// from the file dialog are queued, time runs on the ManualClock, media files are generated.
#include "mainwindow/MainWinTestFixture.h"

#include "framework/Dialogs.h"
#include "framework/EditField.h"
#include "framework/EventLoop.h"
#include "framework/FolderItem.h"
#include "framework/ProgressBar.h"
#include "framework/PushButton.h"
#include "framework/StaticText.h"
#include "framework/Timer.h"
#include "mixer/XfadeWin.h"
#include "playlist/PlaylistRows.h"
#include "framework/TextArea.h"
#include "playlist/SearchWin.h"
#include "playlist/TypeUpdateWin.h"
#include "playlist/UpdatingWin.h"
#include "support/ToneFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class RelinkTest : public MainWinTest {
protected:
    void SetUp() override
    {
        MainWinTest::SetUp();
        Dialogs::ClearAnswers();
    }

    void TearDown() override
    {
        if (UpdatingWin* progress = TheUpdatingWin.Instance())
            progress->Close();
        if (SearchWin* search = TheSearchWin.Instance())
            search->Close();
        if (TypesUpdated* notice = TheTypesUpdated.Instance())
            notice->Close();
        Dialogs::ClearAnswers();
        MainWinTest::TearDown();
    }

    void Add(const QString& name, const QString& path, const QString& type)
    {
        Globals::SongEntry e = Globals::NewSongEntry(name, path, type, 50, 0);
        e.trimStart = 3;
        e.trimEnd = 40;
        e.vol = 80;
        ASSERT_TRUE(Globals::AppendSongEntry(e));
        window->PlayListBox->AddRow(QStringList { name, QStringLiteral("◊"), QStringLiteral("00:00:50"),
            QStringLiteral("old artist"), QStringLiteral("old title"), QStringLiteral("old album"), QStringLiteral("v2") });
    }

    // Opens the relink window for `row`, as the callers do.
    SearchWin* Open(int row)
    {
        Globals::CurrentSong = row;
        SearchWin* search = TheSearchWin.Get();
        search->Show();
        return search;
    }

    ListBox& Box() { return *window->PlayListBox; }
    ToneFixtures tones;
};

} // namespace

TEST_F(RelinkTest, OpeningMarksTheEntryAndStopsPlaybackFlags)
{
    Add(QStringLiteral("a.mp3"), QStringLiteral("/gone/a.mp3"), QStringLiteral("MP3"));
    Add(QStringLiteral("b.mp3"), QStringLiteral("/gone/b.mp3"), QStringLiteral("MP3"));
    window->Playing = true;
    window->PauseOverRide = true;
    Globals::MControlUp = true;
    SearchWin* search = Open(1);
    EXPECT_EQ(Box().Cell(1, PlaylistRows::LengthColumn), QStringLiteral("where?"));
    EXPECT_EQ(Box().Cell(0, PlaylistRows::LengthColumn), QStringLiteral("00:00:50"));
    EXPECT_FALSE(window->Playing);
    EXPECT_FALSE(window->PauseOverRide);
    EXPECT_FALSE(Globals::MControlUp);
    EXPECT_EQ(search->EditField1->Text(), QStringLiteral("/gone/b.mp3"));

    // The sign: empty, then Warning2 after 250 ms, then Warning1, taking turns.
    EXPECT_FALSE(search->Wblink);
    clock.Advance(250);
    EXPECT_TRUE(search->Wblink);
    clock.Advance(250);
    EXPECT_FALSE(search->Wblink);

    search->NoButton_Action(); // Cancel: the entry stays, marked "where?"
    EXPECT_FALSE(TheSearchWin.IsOpen());
    EXPECT_EQ(Globals::SongPath[2], QStringLiteral("/gone/b.mp3"));
    EXPECT_EQ(Globals::NrOfSongs, 2);
}

TEST_F(RelinkTest, ALongPathShowsWholeOverSeveralLinesWithAScrollBar)
{
    const QString path = QStringLiteral(
        "/home/listener/Music/The Longest Artist Name Ever Written/An Album Title (Deluxe Anniversary "
        "Edition)/CD2/07 - A Song Whose Title Goes On.mp3");
    Add(QStringLiteral("07 - A Song.mp3"), path, QStringLiteral("MP3"));
    SearchWin* search = Open(0);
    EXPECT_EQ(search->EditField1->Text(), path);
    EXPECT_TRUE(search->EditField1->ReadOnly());
    EXPECT_TRUE(search->EditField1->ScrollBarVertical());
    EXPECT_GT(search->EditField1->LineCount(), 2);
    EXPECT_EQ(search->EditField1->Bounds(), QRect(67, 19, 210, 32));
}

TEST_F(RelinkTest, RemoveTakesOutTheCurrentRowWhateverIsSelected)
{
    Add(QStringLiteral("a.mp3"), QStringLiteral("/gone/a.mp3"), QStringLiteral("MP3"));
    Add(QStringLiteral("b.mp3"), QStringLiteral("/gone/b.mp3"), QStringLiteral("MP3"));
    Add(QStringLiteral("c.mp3"), QStringLiteral("/gone/c.mp3"), QStringLiteral("MP3"));
    Box().SetListIndex(0);
    SearchWin* search = Open(1);
    search->RemoveButton_Action();
    EXPECT_FALSE(TheSearchWin.IsOpen());
    EXPECT_EQ(Globals::NrOfSongs, 2);
    EXPECT_EQ(Box().Cell(0, 0), QStringLiteral("a.mp3"));
    EXPECT_EQ(Box().Cell(1, 0), QStringLiteral("c.mp3"));
    EXPECT_TRUE(PlaylistRows::Aligned(Box()));
}

TEST_F(RelinkTest, SearchCancelledOrNotARegularFileChangesNothing)
{
    Add(QStringLiteral("a.mp3"), QStringLiteral("/gone/a.mp3"), QStringLiteral("MP3"));
    SearchWin* search = Open(0);
    Globals::Changed = false;
    Dialogs::QueueFileAnswer(nullptr);
    search->SearchButton_Action();
    ASSERT_TRUE(TheSearchWin.IsOpen());
    EXPECT_FALSE(TheUpdatingWin.IsOpen());
    // A folder (or a device, a pipe) is no stand-in for the missing file.
    const int beeps = Dialogs::BeepCount();
    Dialogs::QueueFileAnswer(FolderItem::FromPath(tones.Folder()));
    search->SearchButton_Action();
    EXPECT_EQ(Dialogs::BeepCount(), beeps + 1);
    EXPECT_TRUE(TheSearchWin.IsOpen());
    EXPECT_FALSE(TheUpdatingWin.IsOpen());
    EXPECT_EQ(Globals::SongPath[1], QStringLiteral("/gone/a.mp3"));
    EXPECT_FALSE(Globals::Changed);
}

TEST_F(RelinkTest, FolderPassRelinksEveryEntryNamedLikeAFileThere)
{
    ToneSpec spec;
    spec.seconds = 2.0;
    spec.name = QStringLiteral("chosen file with a rather long name, longer than 31");
    const QString chosen = tones.Write(ToneFormat::Mp3, spec);
    spec.name = QStringLiteral("other");
    spec.seconds = 1.0;
    const QString other = tones.Write(ToneFormat::Wav, spec);
    ASSERT_FALSE(chosen.isEmpty());
    ASSERT_FALSE(other.isEmpty());
    ASSERT_TRUE(QDir(tones.Folder()).mkdir(QStringLiteral("keep.mp3"))); // a folder bearing a name

    Add(QStringLiteral("gone.mp3"), QStringLiteral("/gone/gone.mp3"), QStringLiteral("MP3"));
    Add(QStringLiteral("OTHER.wav"), QStringLiteral("/old/other.wav"), QString()); // case differs
    Add(QStringLiteral("keep.mp3"), QStringLiteral("/old/keep.mp3"), QStringLiteral("MP3"));
    Add(QStringLiteral("other.WAV"), QStringLiteral("/elsewhere/other.wav"), QString());

    SearchWin* search = Open(0);
    window->NameFieldUpdate(QStringLiteral("gone.mp3")); // as the play that failed left it
    Dialogs::QueueFileAnswer(FolderItem::FromPath(chosen));
    search->SearchButton_Action();

    ASSERT_TRUE(TheUpdatingWin.IsOpen());
    UpdatingWin* progress = TheUpdatingWin.Get();
    EXPECT_EQ(progress->foundnr->Text(), QStringLiteral("3"));
    EXPECT_EQ(progress->foundnr2->Text(), QStringLiteral("3"));
    EXPECT_TRUE(progress->DoneButton->Enabled());
    EXPECT_EQ(progress->ProgressBar1->Maximum(), 100);
    EXPECT_EQ(progress->ProgressBar1->Value(), 100);
    EXPECT_TRUE(Globals::Changed);

    // The chosen entry: the file's full name, path, type and length; trims and settings kept.
    const QString name = QFileInfo(chosen).fileName();
    EXPECT_EQ(Globals::SongName[1], name);
    EXPECT_EQ(Box().Cell(0, 0), name);
    EXPECT_TRUE(recorder->calls.contains(QStringLiteral("NameFieldUpdate(%1)").arg(name))); // the name line too
    EXPECT_EQ(Globals::SongPath[1], chosen);
    EXPECT_EQ(Globals::SongType[1], QStringLiteral("MP3"));
    EXPECT_EQ(Globals::SongDuration[1], 2);
    EXPECT_EQ(Box().Cell(0, PlaylistRows::LengthColumn), QStringLiteral("00:00:02"));
    EXPECT_EQ(Globals::TrimStart[1], 3);
    EXPECT_EQ(Globals::TrimEnd[1], 40);
    EXPECT_EQ(Globals::xVol[1], 80);

    // Both entries named like "other.wav" point at it now: not MP3, so the tag columns stay.
    for (int element : { 2, 4 }) {
        SCOPED_TRACE(element);
        EXPECT_EQ(Globals::SongPath[element], other);
        EXPECT_EQ(Globals::SongType[element], QStringLiteral("MISC"));
        EXPECT_EQ(Globals::SongDuration[element], 1);
        EXPECT_EQ(Box().Cell(element - 1, PlaylistRows::LengthColumn), QStringLiteral("00:00:01"));
        EXPECT_EQ(Box().Cell(element - 1, PlaylistRows::ArtistColumn), QStringLiteral("old artist"));
    }
    // A sub-folder that bears an entry's name is not taken for its file.
    EXPECT_EQ(Globals::SongPath[3], QStringLiteral("/old/keep.mp3"));

    // "Done!" closes both windows.
    EXPECT_TRUE(TheSearchWin.IsOpen());
    progress->DoneButton_Action();
    EXPECT_FALSE(TheSearchWin.IsOpen());
    EXPECT_FALSE(TheUpdatingWin.IsOpen());
    EXPECT_TRUE(PlaylistRows::Aligned(Box()));
}

// The track mixer names the entry it edits: relinking that entry to a file of another name
// renames it in the mixer's title at once; relinking another entry leaves the title alone.
TEST_F(RelinkTest, TheMixerNamesTheRelinkedEntryAtOnce)
{
    ToneSpec spec;
    spec.seconds = 1.0;
    spec.name = QStringLiteral("moved");
    const QString moved = tones.Write(ToneFormat::Wav, spec);
    ASSERT_FALSE(moved.isEmpty());
    const QString name = QFileInfo(moved).fileName();
    for (int edited : { 0, 1 }) {
        SCOPED_TRACE(edited);
        Globals::ResetAll();
        PlaylistRows::Clear(Box());
        Add(QStringLiteral("gone.wav"), QStringLiteral("/gone/gone.wav"), QStringLiteral("MISC"));
        Add(QStringLiteral("other.wav"), QStringLiteral("/gone/other.wav"), QStringLiteral("MISC"));
        Box().SetListIndex(edited);
        XfadeWin* mixer = TheXfadeWin.Get();
        mixer->Show();
        const QString before = QLatin1Char(' ') + Globals::SongName[edited + 1] + QLatin1Char(' ');
        ASSERT_EQ(mixer->Title(), before);

        SearchWin* search = Open(0);
        Dialogs::QueueFileAnswer(FolderItem::FromPath(moved));
        search->SearchButton_Action();
        ASSERT_EQ(Globals::SongName[1], name);
        EXPECT_EQ(mixer->Title(), edited == 0 ? QLatin1Char(' ') + name + QLatin1Char(' ') : before);
        EXPECT_EQ(mixer->CurItem, edited);
        if (UpdatingWin* progress = TheUpdatingWin.Instance())
            progress->DoneButton_Action();
        mixer->Close();
        Window::DeleteClosedWindows();
    }
}

TEST_F(RelinkTest, EntriesWhoseFilesAreThereKeepThem)
{
    // "song.wav" in the chosen folder; another "song.wav", a different file, elsewhere.
    ToneSpec spec;
    spec.name = QStringLiteral("chosen");
    const QString chosen = tones.Write(ToneFormat::Wav, spec);
    spec.name = QStringLiteral("song");
    spec.seconds = 1.0;
    const QString there = tones.Write(ToneFormat::Wav, spec);
    ToneFixtures elsewhere;
    spec.seconds = 3.0;
    const QString own = elsewhere.Write(ToneFormat::Mp3, spec);
    const QString renamed = QFileInfo(own).path() + QStringLiteral("/song.wav");
    ASSERT_TRUE(QFile::rename(own, renamed));

    Add(QStringLiteral("gone.wav"), QStringLiteral("/gone/gone.wav"), QString());
    Add(QStringLiteral("song.wav"), renamed, QStringLiteral("MP3"));        // its file is fine
    Add(QStringLiteral("SONG.wav"), QStringLiteral("/gone/song.wav"), QString()); // missing
    SearchWin* search = Open(0);
    Dialogs::QueueFileAnswer(FolderItem::FromPath(chosen));
    search->SearchButton_Action();

    EXPECT_EQ(TheUpdatingWin.Get()->foundnr->Text(), QStringLiteral("2"));
    EXPECT_EQ(Globals::SongPath[2], renamed);
    EXPECT_EQ(Globals::SongType[2], QStringLiteral("MP3"));
    EXPECT_EQ(Globals::SongDuration[2], 50);
    EXPECT_EQ(Box().Cell(1, PlaylistRows::LengthColumn), QStringLiteral("00:00:50"));
    EXPECT_EQ(Globals::SongPath[3], there);
    EXPECT_EQ(Globals::SongDuration[3], 1);
}

// The rows show the "where?" mark as the window opens, and the relinked rows their new names
// and lengths as soon as the pass is done, without waiting for another row to be clicked.
TEST_F(RelinkTest, MarkedAndRelinkedRowsAreRedrawnAtOnce)
{
    ToneSpec spec;
    spec.name = QStringLiteral("moved here");
    const QString chosen = tones.Write(ToneFormat::Wav, spec);
    Add(QStringLiteral("old name.wav"), QStringLiteral("/gone/old name.wav"), QString());
    recorder->Take();
    SearchWin* search = Open(0);
    EXPECT_EQ(recorder->Take(), QStringLiteral("UpdatePlaylist"));
    Dialogs::QueueFileAnswer(FolderItem::FromPath(chosen));
    search->SearchButton_Action();
    EXPECT_EQ(Box().Cell(0, 0), QStringLiteral("moved here.wav"));
    EXPECT_EQ(recorder->Take(), QStringLiteral("UpdatePlaylist"));
    TheUpdatingWin.Get()->DoneButton_Action();
}

TEST_F(RelinkTest, UnreadableMatchKeepsItsDuration)
{
    ToneSpec spec;
    spec.name = QStringLiteral("good");
    const QString good = tones.Write(ToneFormat::Wav, spec);
    const QString junk = tones.Folder() + QStringLiteral("/junk.bin");
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(300, 'x'));
    }
    Add(QStringLiteral("good.wav"), QStringLiteral("/gone/good.wav"), QString());
    Add(QStringLiteral("junk.bin"), QStringLiteral("/gone/junk.bin"), QStringLiteral("MISC"));
    Globals::SongDuration[2] = 77;
    SearchWin* search = Open(0);
    Dialogs::QueueFileAnswer(FolderItem::FromPath(good));
    search->SearchButton_Action();
    EXPECT_EQ(Globals::SongPath[2], junk);
    // Not the length left over from "good.wav": the entry keeps its own.
    EXPECT_EQ(Globals::SongDuration[2], 77);
    EXPECT_EQ(Box().Cell(1, PlaylistRows::LengthColumn), QStringLiteral("00:01:17"));
    EXPECT_EQ(Globals::SongType[2], QStringLiteral("MISC"));
}

// ---- Media-information update windows ---------------------------------------------------------

TEST_F(RelinkTest, UpdateRunShowsProgressThenTheNoticeThatCountsItself)
{
    ToneSpec spec;
    spec.name = QStringLiteral("t");
    const QString wav = tones.Write(ToneFormat::Wav, spec);
    for (int i = 0; i < 3; ++i)
        Add(QStringLiteral("t.wav"), wav, QString());
    TypeUpdateWin* progress = TheTypeUpdateWin.Get();
    progress->Show();
    EXPECT_EQ(progress->ProgressBar1->Maximum(), 100);
    progress->ProgressBar1->SetMaximum(1); // the run replaces it with the entry count
    recorder->Take();
    window->TypeUpdate();
    EXPECT_EQ(recorder->Take(), QStringLiteral("UpdatePlaylist")); // the lengths it found are shown
    EXPECT_FALSE(TheTypeUpdateWin.IsOpen());
    ASSERT_TRUE(TheTypesUpdated.IsOpen());
    EXPECT_EQ(Globals::AnyWinUp, 1);
    // A second run brings the same notice forward without counting it twice.
    window->TypeUpdate();
    EXPECT_EQ(Globals::AnyWinUp, 1);
    TheTypesUpdated.Get()->PushButton1_Action(); // Later
    EXPECT_FALSE(TheTypesUpdated.IsOpen());
    EXPECT_EQ(Globals::AnyWinUp, 0);
}

// The re-inspection and the relink pass let the event loop turn after each entry: timers that
// fall due meanwhile (the playback tick among them) fire, and the bar stands at entry n then.
TEST_F(RelinkTest, LongRunsKeepTheEventLoopTurning)
{
    ToneSpec spec;
    spec.name = QStringLiteral("t");
    const QString wav = tones.Write(ToneFormat::Wav, spec);
    for (int i = 0; i < 3; ++i)
        Add(QStringLiteral("t.wav"), wav, QString());
    Timer tick;
    int ticks = 0;
    tick.Action = [&](Timer&) { ++ticks; };
    tick.SetPeriod(100);
    tick.SetMode(Timer::ModeMultiple);
    QList<int> barAtYield;
    EventLoop::SetYieldHook([&] {
        if (TypeUpdateWin* progress = TheTypeUpdateWin.Instance())
            barAtYield << progress->ProgressBar1->Value();
        clock.Advance(100);
    });
    window->TypeUpdate();
    EXPECT_EQ(barAtYield, (QList<int> { 1, 2, 3 }));
    EXPECT_EQ(ticks, 3);

    // The relink pass, over the same three entries, whose files have gone meanwhile.
    ticks = 0;
    for (int element = 1; element <= 3; ++element)
        Globals::SongPath[element] = QStringLiteral("/gone/t.wav");
    SearchWin* search = Open(0);
    Dialogs::QueueFileAnswer(FolderItem::FromPath(wav));
    search->SearchButton_Action();
    EventLoop::SetYieldHook(nullptr);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(TheUpdatingWin.Get()->foundnr->Text(), QStringLiteral("3"));
}

TEST_F(RelinkTest, SaveOnAnUnnamedPlaylistAsksAndClosesEvenWhenCancelled)
{
    Add(QStringLiteral("a.mp3"), QStringLiteral("/gone/a.mp3"), QStringLiteral("MP3"));
    window->PlayListName.clear();
    TypesUpdated* notice = TheTypesUpdated.Get();
    notice->Show();
    EXPECT_EQ(notice->PushButton1->Caption(), QStringLiteral("Later"));
    EXPECT_EQ(notice->PushButton2->Caption(), QStringLiteral("Save"));
    Dialogs::QueueFileAnswer(nullptr);
    notice->PushButton2_Action();
    EXPECT_EQ(Dialogs::PendingFileAnswers(), 0); // the save dialog was asked
    EXPECT_FALSE(TheTypesUpdated.IsOpen());
    EXPECT_EQ(Globals::AnyWinUp, 0);
}
