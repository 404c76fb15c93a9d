// The menu enabling table, the menu commands against the calls they make, and the Tools
// command with its playlist information file.

#include "MainWinTestFixture.h"

#include "app/AppMenuBar.h"
#include "dialogs/Mappinfo.h"
#include "framework/MenuBar.h"
#include "framework/MenuItem.h"
#include "framework/Timer.h"
#include "mainwindow/ToolCommand.h"
#include "framework/Dialogs.h"
#include "support/TempFiles.h"
#include "support/ToneFixtures.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Tests the menus and the Tools command. The menu tests put the window and the globals into a
// state, run the enabling pass or call an action, and compare item states and recorded calls.
// Their fixture ties the shared menubar's enabling pass to the window and gives the window a fixed
// place, from which the expected mixer positions follow. The Tools tests run ToolCommand on a
// temporary folder with a starter that notes each launch instead of making it, and read back the
// playlist information file.
class MainWinMenusTest : public MainWinTest {
protected:
    void SetUp() override
    {
        MainWinTest::SetUp();
        bar = &AppMenuBar();
        // The lambda captures this fixture, so the shared bar must not keep it after the test;
        // TearDown therefore releases the bar.
        bar->EnablingPass = [this] { window->Event_EnableMenuItems(); };
        // Top 43 and left 7 come back in the expected ShowMixerAt calls, and left 7 is also a
        // place at which ResetWindow is enabled.
        window->SetTop(43);
        window->SetLeft(7);
    }
    void TearDown() override
    {
        MainWinTest::TearDown(); // the window lets go of the menubar first
        ReleaseAppMenuBar();
    }

    // The enabled items among the given names, after an enabling pass.
    QStringList Enabled(const QStringList& names)
    {
        // Item states are brought up to date by the pass alone, so it runs before they are read.
        // The result keeps the order of names, and expected lists must be written in that order to
        // compare equal.
        bar->RunEnablingPass();
        QStringList on;
        for (const QString& name : names)
            if (bar->Item(name).Enabled())
                on << name;
        return on;
    }

    // Not owned: it points to the shared bar and is valid from SetUp until ReleaseAppMenuBar.
    MenuBar* bar { nullptr };
};

// The order matters, because the last check of the next test compares the enabled items with this
// whole list.
const QStringList kListItems { "FileNewplaylist", "FileSaveplaylist", "SaveAs", "WindowsSort",
    "Reveal", "EditCut", "EditCopy", "EditClear", "EditPaste" };

// The state grows step by step and each step brings items on. A path in CutPasteItem enables Paste
// even with an empty list, and one entry enables FileNewplaylist.
TEST_F(MainWinMenusTest, ListItemsFollowTheListAndSelection)
{
    EXPECT_EQ(Enabled(kListItems), QStringList());
    window->CutPasteItem = QStringLiteral("/music/1.mp3");
    EXPECT_EQ(Enabled(kListItems), QStringList { "EditPaste" });

    AddEntries(1);
    EXPECT_EQ(Enabled(kListItems), (QStringList { "FileNewplaylist", "EditPaste" }));
    // Selection and list name are set together, and between them they bring on SaveAs, Reveal,
    // Cut, Copy and Clear. Saving and sorting still stay off.
    window->PlayListBox->SetListIndex(0);
    window->PlayListName = QStringLiteral("list");
    EXPECT_EQ(Enabled(kListItems),
        (QStringList { "FileNewplaylist", "SaveAs", "Reveal", "EditCut", "EditCopy", "EditClear", "EditPaste" }));
    // A second entry and the Changed mark bring on the two items still missing, FileSaveplaylist
    // and WindowsSort.
    AddEntries(1);
    Globals::Changed = true;
    EXPECT_EQ(Enabled(kListItems), kListItems);
}

// While stopped the type of the selected row counts; while playing the type of the current song
// does. Row 0 is selected and row 1 is current, so the video case, with an MP3 selected and a FILM
// playing, shows that the full-screen item follows the song. EditUndo and FileEjectCD are listed
// to show that they stay off in these states.
TEST_F(MainWinMenusTest, PlaybackStateItems)
{
    const QStringList names { "ID3tageditor", "SetTC", "FileAddVCD", "WindowsFullscreenmode",
        "EditUndo", "FileEjectCD" };
    struct Case {
        const char* name;
        const char* selectedType;
        const char* currentType;
        bool playing;
        QStringList on;
    } cases[] = {
        { "stopped, MP3 selected", "MP3", "MP3", false, { "ID3tageditor", "SetTC", "FileAddVCD" } },
        { "stopped, MISC selected", "MISC", "MP3", false, { "FileAddVCD" } },
        { "audio playing", "MP3", "MP3", true, { "WindowsFullscreenmode" } },
        { "misc playing", "MISC", "MISC", true, { "WindowsFullscreenmode" } },
        { "video playing", "MP3", "FILM", true, {} },
        { "picture playing", "MP3", "PICT", true, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows live in the window's list box and the song data in the globals, so both are
        // emptied before the next case adds its two entries.
        window->PlayListBox->DeleteAllRows();
        Globals::ResetAll();
        AddEntries(1, QLatin1String(c.selectedType));
        AddEntries(1, QLatin1String(c.currentType));
        window->PlayListBox->SetListIndex(0);
        Globals::CurrentSong = 1;
        window->Playing = c.playing;
        EXPECT_EQ(Enabled(names), c.on);
    }
}

TEST_F(MainWinMenusTest, PictureFullScreenAndWindowPositionRules)
{
    const QStringList names { "WindowsFullscreenmode", "ResetWindow", "WindowsMix", "FilePreferences" };
    AddEntries(1, QStringLiteral("PICT"));
    window->PlayListBox->SetListIndex(0);
    window->Playing = true;
    Globals::PictFull = true;
    EXPECT_EQ(Enabled(names), QStringList());
    // Leaving the full-screen picture brings three items back, but WindowsFullscreenmode stays off
    // because a picture is still playing.
    Globals::PictFull = false;
    EXPECT_EQ(Enabled(names), (QStringList { "ResetWindow", "WindowsMix", "FilePreferences" }));
    // The top stays at 43, so the move from left 7 to left 2 alone turns ResetWindow off.
    window->SetLeft(2);
    EXPECT_EQ(Enabled(names), (QStringList { "WindowsMix", "FilePreferences" }));
}

TEST_F(MainWinMenusTest, ToolItemsAndFontCheckMarks)
{
    // Two tools and a separator.
    auto& tools = *bar;
    tools.Item(QStringLiteral("Toolmenuitem"), 0).SetText(QStringLiteral("Tagger"));
    window->Toolz = 1;
    bar->RunEnablingPass();
    EXPECT_TRUE(tools.Item(QStringLiteral("Toolmenuitem"), 0).Enabled());
    // Playing turns a tool item off, but not the information item: with Toolz at 0 the same item
    // is enabled while the song still plays.
    window->Playing = true;
    bar->RunEnablingPass();
    EXPECT_FALSE(tools.Item(QStringLiteral("Toolmenuitem"), 0).Enabled());
    window->Toolz = 0; // the information item
    bar->RunEnablingPass();
    EXPECT_TRUE(tools.Item(QStringLiteral("Toolmenuitem"), 0).Enabled());

    MenuItem& font = bar->Item(QStringLiteral("FSfont"), 0);
    font.SetText(QStringLiteral("Monaco"));
    window->fonter = 1;
    Globals::Bigfont = QStringLiteral("Monaco");
    bar->RunEnablingPass();
    EXPECT_TRUE(font.Checked());
    Globals::Bigfont = QStringLiteral("Chicago");
    bar->RunEnablingPass();
    EXPECT_FALSE(font.Checked());
    // A stored font name in other letter case is the same font.
    font.SetText(QStringLiteral("Chicago"));
    Globals::Bigfont = QStringLiteral("chicago");
    bar->RunEnablingPass();
    EXPECT_TRUE(font.Checked());
    // The items name the faces as they draw; preferences that say Monaco or Chicago check them,
    // and choosing one stores the name the preferences have always held.
    font.SetText(QStringLiteral("DejaVu Sans Mono"));
    Globals::Bigfont = QStringLiteral("Monaco");
    bar->RunEnablingPass();
    EXPECT_TRUE(font.Checked());
    Globals::Bigfont = QStringLiteral("Chicago");
    bar->RunEnablingPass();
    EXPECT_FALSE(font.Checked());
    // Bigfont holds Chicago and the item reads DejaVu Sans Mono at this point, so Monaco can come
    // only from the action turning the face name into the stored one.
    window->_FSFont_Action(0);
    EXPECT_EQ(Globals::Bigfont, QStringLiteral("Monaco"));
}

TEST_F(MainWinMenusTest, VolumeStepsAndTheirEnds)
{
    struct Case { double from; bool up; double to; const char* calls; } cases[] = {
        { 200, true, 236.5, "VolPictShow" }, { 236.5, true, 255, "VolPictShow" },
        { 213.5, true, 250, "VolPictShow" }, { 255, true, 255, "" },
        { 20, false, 0, "VolPictShow" }, { 0, false, 0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        window->Curvolume = c.from;
        window->ChangedVol.clear();
        c.up ? window->_Functionsvolup_Action() : window->_FunctionsVolDown_Action();
        EXPECT_DOUBLE_EQ(window->Curvolume, c.to);
        EXPECT_EQ(recorder->Take(), QLatin1String(c.calls));
        // The direction is checked only for rows that log a call, since the two rows at the ends
        // have none to expect.
        if (*c.calls) {
            EXPECT_EQ(window->ChangedVol, c.up ? QStringLiteral("UP") : QStringLiteral("DOWN"));
        }
    }
}

TEST_F(MainWinMenusTest, RandomPlaybackRenamesTheNextSong)
{
    // The prefix matters: a name line that shows the next song has to be renewed when random play
    // changes. recorder->nextSong is the answer that the recorded CheckNextSong gives.
    window->CurName = QStringLiteral("Next song: Old");
    recorder->nextSong = QStringLiteral("Song 4");
    window->_Randomplayback_Action();
    EXPECT_TRUE(Globals::RandomPlay);
    EXPECT_TRUE(bar->Item(QStringLiteral("Randomplayback")).Checked());
    EXPECT_EQ(recorder->Take(), QStringLiteral("CheckNextSong NameFieldUpdate(Next song: Song 4)"));
    window->_Loopedplayback_Action();
    EXPECT_TRUE(Globals::LoopPlay);
    EXPECT_TRUE(bar->Item(QStringLiteral("Loopedplayback")).Checked());
}

// Ctrl+T held down opens the track mixer once: the key's repeats do not close it and open a new
// window again and again.
TEST_F(MainWinMenusTest, AHeldCtrlTOpensTheMixerOnce)
{
    window->AddMenuHandlers();
    bar->FrontmostHandlers = [this] { return &window->MenuHandlerTable(); };
    for (int i = 0; i < 6; ++i) {
        // The last argument marks a press as a repeat, so the first of the six is a fresh press
        // and the other five are repeats. A single logged call shows that the repeats were
        // dropped.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_T, Qt::ControlModifier, QString(), i > 0);
        QApplication::sendEvent(window->Widget(), &press);
    }
    EXPECT_EQ(recorder->Take(), QStringLiteral("ShowMixerAt(7,%1)").arg(43 + window->Height() + Globals::xwtop));
}

// After a full-screen presentation the mixer is open but hidden: the menu offers to open it, and
// choosing the item (or clicking the docking triangle) shows it instead of closing it unseen.
TEST_F(MainWinMenusTest, AHiddenMixerIsOpenedNotClosed)
{
    window->AddMenuHandlers();
    bar->FrontmostHandlers = [this] { return &window->MenuHandlerTable(); };
    window->Widget()->show();
    ASSERT_TRUE(window->Visible());
    // xWinUp says that the mixer is open while mixerHidden says that it can't be seen. Both are
    // needed here, as xWinUp alone would make the item close it.
    Globals::xWinUp = true;
    recorder->mixerHidden = true;
    window->Event_EnableMenuItems();
    EXPECT_EQ(bar->Item(QStringLiteral("WindowsMix")).Text(), QStringLiteral("Open Trackmixer"));
    window->_WindowsMix_Action();
    // The click takes the same path as the menu item, so the expected log holds the same call
    // twice.
    window->Canvas1_MouseDown(0, 0);
    const QString shown = QStringLiteral("ShowMixerAt(7,%1)").arg(43 + window->Height() + Globals::xwtop);
    EXPECT_EQ(recorder->Take(), shown + QStringLiteral(" ") + shown);

    recorder->mixerHidden = false; // shown: the same requests close it
    window->Event_EnableMenuItems();
    EXPECT_EQ(bar->Item(QStringLiteral("WindowsMix")).Text(), QStringLiteral("Close Trackmixer"));
    window->_WindowsMix_Action();
    EXPECT_EQ(recorder->Take(), QStringLiteral("CloseMixer"));
}

// Volume Down steps: each repeat of a held Ctrl+- lowers the volume once more.
TEST_F(MainWinMenusTest, AHeldVolumeKeyStepsOnEveryRepeat)
{
    window->AddMenuHandlers();
    bar->FrontmostHandlers = [this] { return &window->MenuHandlerTable(); };
    window->Curvolume = 255;
    for (int i = 0; i < 3; ++i) {
        // Presses two and three are marked as repeats and must still count, unlike those of
        // Ctrl+T.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Minus, Qt::ControlModifier, QStringLiteral("-"), i > 0);
        QApplication::sendEvent(window->Widget(), &press);
    }
    // Three steps from 255 give 218.5, 182 and 145.5. If each press were handled twice the level
    // would be 36, far outside the tolerance of 1.
    EXPECT_NEAR(double(window->Curvolume), 255 - 3 * 36.5, 1.0);
}

// Random play and the check mark of its menu item agree whatever turned it: after a Shift-press
// on Play the item is ticked, and choosing it turns random play off again.
TEST_F(MainWinMenusTest, RandomPlaybackIsTickedWhenShiftPlayTurnsItOn)
{
    MenuItem& item = bar->Item(QStringLiteral("Randomplayback"));
    item.SetChecked(false);
    AddEntries(3);
    Keyboard::SetModifiersOverride(Qt::ShiftModifier);
    window->KnappPlay_MouseDown(0, 0);
    // Shift must be released before the menu action below, which is to be tested as a plain choice
    // of the item.
    Keyboard::ClearOverrides();
    ASSERT_TRUE(Globals::RandomPlay);
    EXPECT_TRUE(item.Checked());

    // Playback and name line are put into a plain state, so that the action has just random play
    // and its check mark to turn back.
    window->Playing = false;
    window->CurName = QStringLiteral("Playlist: x");
    window->_Randomplayback_Action();
    EXPECT_FALSE(Globals::RandomPlay);
    EXPECT_FALSE(item.Checked());
}

// The three calls meet no selection, a MISC row and an MP3 row in turn, so the log reads two beeps
// and then the editor.
TEST_F(MainWinMenusTest, TagEditorOnlyForAnMP3)
{
    AddEntries(1);
    AddEntries(1, QStringLiteral("MISC"));
    window->_ID3tageditor_Action();
    window->PlayListBox->SetListIndex(1);
    window->_ID3tageditor_Action();
    window->PlayListBox->SetListIndex(0);
    window->_ID3tageditor_Action();
    EXPECT_EQ(recorder->Take(), QStringLiteral("Beep Beep ShowTagEditor"));
}

TEST_F(MainWinMenusTest, MixerToggleAndFullScreenGuard)
{
    window->SetHeight(254);
    Globals::xwtop = 3;
    window->_WindowsMix_Action();
    // The recorder opens no mixer, so the open mark is set by hand to make the second call a
    // close. The first call's position is 43 + 254 + 3 = 300, just below the window.
    Globals::xWinUp = true;
    window->_WindowsMix_Action();
    EXPECT_EQ(recorder->Take(), QStringLiteral("ShowMixerAt(7,%1) CloseMixer").arg(window->Top() + 254 + 3));

    AddEntries(1, QStringLiteral("FILM"));
    window->Playing = true;
    // The action is called directly, past the disabled menu item, so it has to refuse a video by
    // itself.
    window->_WindowsFullscreenmode_Action(); // a video: nothing
    EXPECT_FALSE(window->FullScreen());
}

// The action only raises the flag and arms Timer1 for a single run; the import itself is left to
// the timer.
TEST_F(MainWinMenusTest, AddVCDStartsTheImportTimer)
{
    window->_FileAddVCD_Action();
    EXPECT_TRUE(window->AddVCDflag);
    EXPECT_EQ(window->Timer1->Mode(), Timer::ModeSingle);
}

// ---- Edit commands ----------------------------------------------------------------------------

TEST_F(MainWinMenusTest, CutKeepsThePathAndClearRefreshesMixerAndNextSong)
{
    AddEntries(1);
    window->PlayListBox->SetListIndex(0);
    Globals::xWinUp = true;
    // Next song in the name line makes the cut look up the next song again. The mixer is open but
    // is not refreshed, because one song is still counted.
    window->CurName = QStringLiteral("Next song: Song 1");
    recorder->nextSong = QStringLiteral("<None>");
    // The recorder removes nothing: the list empties as RemoveSong would.
    window->_EditCut_Action();
    EXPECT_EQ(window->CutPasteItem, QStringLiteral("/music/1.mp3"));
    EXPECT_TRUE(recorder->removalMarked);
    EXPECT_FALSE(window->NoUpdate); // the mark ends with the edit
    EXPECT_EQ(recorder->Take(), QStringLiteral("RemoveSong CheckNextSong NameFieldUpdate(Next song: <None>)"));

    // Now the list counts as empty, which adds UpdateMixer, and the name line shows the playlist,
    // which drops the next-song calls.
    Globals::NrOfSongs = 0;
    window->CurName = QStringLiteral("Playlist: x");
    window->_EditClear_Action();
    EXPECT_EQ(recorder->Take(), QStringLiteral("RemoveSong UpdateMixer"));
}

TEST_F(MainWinMenusTest, CopyAndPasteInsertAtTheSelection)
{
    ToneFixtures tones;
    // The pasted path has to name a real audio file, because the file is looked at when it is
    // added.
    const QString path = tones.Write(ToneFormat::Mp3, 440.0, 0.5);
    AddEntries(8);
    window->CutPasteItem = path;
    window->PlayListBox->SetListIndex(6);
    // A known value is put in first, so that the check after the paste can tell whether the period
    // was changed.
    window->DCTimer->SetPeriod(550);
    window->_EditPaste_Action();
    EXPECT_NE(window->DCTimer->Period(), 550); // no automatic start after a paste
    clock.Advance(5000); // the add-files queue, when the file went through it
    ASSERT_EQ(Globals::NrOfSongs, 9);
    // Row 6 is index 7 in the song arrays, which count from 1. The pasted file takes that place
    // and the old seventh song moves to index 8, while the selection stays on row 6, now the
    // pasted one.
    EXPECT_EQ(Globals::SongPath[7], path);
    EXPECT_EQ(Globals::SongPath[8], QStringLiteral("/music/7.mp3"));
    EXPECT_EQ(window->PlayListBox->ListIndex(), 6);
}

// ---- Tools ------------------------------------------------------------------------------------

class ToolCommandTest : public MainWinTest {
protected:
    void SetUp() override
    {
        MainWinTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        tool = dir.filePath(QStringLiteral("Tagger"));
        ASSERT_TRUE(WriteBytes(tool, "#!/bin/sh\nexit 0\n"));
        // The file must be executable for Run to accept it as a tool; a later test takes this
        // right away and expects a failure.
        QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Nothing is launched: the starter notes tool and document joined by a bar and reports
        // success. An empty document leaves the bar at the end of the entry.
        starter = [this](const QString& t, const QString& d) {
            started << t + QLatin1Char('|') + d;
            return true;
        };
    }

    void TearDown() override
    {
        // Same order as in the menu tests: the window lets go of the menubar before the bar is
        // released.
        MainWinTest::TearDown();
        ReleaseAppMenuBar();
    }

    QString Info() const
    {
        QFile file(dir.filePath(QStringLiteral("playlist.info")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<none>");
    }

    QTemporaryDir dir;
    QString tool;
    QStringList started;
    ToolCommand::Starter starter;
};

TEST_F(ToolCommandTest, InformationFileMatchesTheGoldenText)
{
    AddEntries(2);
    AddEntries(1, QStringLiteral("PICT"));
    Globals::SongType[2].clear(); // not inspected yet: the line starts with the bullet
    // The letter outside ASCII checks that the file is written as UTF-8, since both texts are
    // decoded that way before they are compared.
    Globals::SongPath[3] = QStringLiteral("/pictures/Sommar \u00e5r.jpg");
    EXPECT_EQ(ToolCommand::Run(dir.path(), QStringLiteral("Tagger"), QString(), starter),
        ToolCommand::Result::Launched);
    // The folder comes from the build as a string literal and is joined to the rest at compile
    // time, so the golden file is found from any working directory.
    QFile golden(QStringLiteral(ORVEL_SOURCE_DIR "/tests/mainwindow/golden/playlist.info"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(Info(), QString::fromUtf8(golden.readAll()));
    EXPECT_EQ(started, QStringList { tool + QLatin1Char('|') });
}

TEST_F(ToolCommandTest, EmptyListWritesAnEmptyFileAndASelectionOpensOnlyItsFile)
{
    EXPECT_EQ(ToolCommand::Run(dir.path(), QStringLiteral("Tagger"), QString(), starter),
        ToolCommand::Result::Launched);
    EXPECT_EQ(Info(), QString());

    AddEntries(3);
    EXPECT_EQ(ToolCommand::Run(dir.path(), QStringLiteral("Tagger"), QStringLiteral("/music/2.mp3"), starter),
        ToolCommand::Result::OpenedWith);
    // The information file still lists all three songs, each ending its line; the selection only
    // decides which document the tool is given.
    EXPECT_EQ(Info().count(QLatin1Char('\n')), 3);
    EXPECT_EQ(started.last(), tool + QStringLiteral("|/music/2.mp3"));
}

TEST_F(ToolCommandTest, AToolThatIsGoneGetsNothing)
{
    AddEntries(2);
    // A name without a file, a name that leads out of the folder and an empty name must all fail
    // before anything is written or started.
    for (const QString& name : { QStringLiteral("Gone"), QStringLiteral("../Tagger"), QString() }) {
        EXPECT_EQ(ToolCommand::Run(dir.path(), name, QString(), starter), ToolCommand::Result::Failed);
    }
    EXPECT_EQ(Info(), QStringLiteral("<none>"));
    EXPECT_TRUE(started.isEmpty());

    // Not executable: no tool either.
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(ToolCommand::Run(dir.path(), QStringLiteral("Tagger"), QString(), starter), ToolCommand::Result::Failed);
    EXPECT_EQ(Info(), QStringLiteral("<none>"));
}

// A folder name that stands twice in a row is cut by one copy per call, so three copies become
// two. A path with one copy, or without that folder, comes back unchanged.
TEST_F(ToolCommandTest, DoubledProgramFolderLosesOneCopy)
{
    const QString one = QStringLiteral("/ORVEL Zerezezoro Player");
    EXPECT_EQ(ToolCommand::CorrectPath(one + one + QStringLiteral("/Tools/x")), one + QStringLiteral("/Tools/x"));
    EXPECT_EQ(ToolCommand::CorrectPath(one + one + one + QStringLiteral("/Tools/x")),
        one + one + QStringLiteral("/Tools/x"));
    EXPECT_EQ(ToolCommand::CorrectPath(one + QStringLiteral("/Tools/x")), one + QStringLiteral("/Tools/x"));
    EXPECT_EQ(ToolCommand::CorrectPath(QStringLiteral("/opt/orvel/Tools/x")), QStringLiteral("/opt/orvel/Tools/x"));
}

TEST_F(ToolCommandTest, InformationItemWritesNoFile)
{
    MenuBar& bar = AppMenuBar();
    bar.Item(QStringLiteral("Toolmenuitem"), 0).SetText(QStringLiteral("Information\u2026"));
    Dialogs::ResetRecords();
    window->_Toolmenuitem_Action(0);
    EXPECT_TRUE(TheMappinfo.IsOpen());   // the Tools-folder information window
    EXPECT_FALSE(window->ExtOperation);
    // The information window is reached through a global and would stay open into later tests, so
    // it is closed here.
    TheMappinfo.Instance()->Close();
}

} // namespace
