/*
 * Drives the windows that open over the main window by calling their button actions directly, or
 * through real mouse clicks for the About link, and checks what they leave behind. Results travel
 * through state that outlives a window: the arrays and flags in Globals, the main window's own
 * list and name, and the records kept by Dialogs. A blocking dialog takes its answer from a queue,
 * so a test has to queue the answer before it presses the button that asks. Time moves when a test
 * advances the manual clock, which makes blinking and animation exact to the millisecond. The
 * fixture empties the queues, records and hooks before a test and closes leftover windows after
 * it.
 */
#include "app/BuiltinResources.h"
#include "app/AppMenuBar.h"
#include "framework/MenuBar.h"
#include "dialogs/AboutWin.h"
#include "dialogs/IncorrectPrefs.h"
#include "dialogs/Mappinfo.h"
#include "dialogs/NixWin.h"
#include "dialogs/QuitPrompts.h"
#include "dialogs/SaveFirst.h"
#include "dialogs/WarningWin.h"
#include "framework/Canvas.h"
#include "framework/Dialogs.h"
#include "framework/FolderItem.h"
#include "framework/Graphics.h"
#include "framework/MacCodes.h"
#include "framework/Picture.h"
#include "framework/PushButton.h"
#include "framework/RadioButton.h"
#include "framework/Screen.h"
#include "framework/ScrollBar.h"
#include "framework/StaticText.h"
#include "framework/Timer.h"
#include "mainwindow/MainWinTestFixture.h"
#include "playlist/SearchWin.h"
#include "playlist/SortWin.h"
#include "playlist/TypeUpdateWin.h"
#include "skins/SkinInfoWin.h"
#include "support/CaptionFit.h"
#include "support/TempFolderTest.h"
#include "video/VideoWin.h"

#include <QTemporaryDir>
#include <QtTest/QTest>

#include <functional>

namespace {

// A main window on a ManualClock with a temporary folder, closing every other window after.
class DialogsTest : public MainWinTest {
protected:
    // The queues and records live outside the fixture object, so an answer left by an earlier test
    // would otherwise reply to a dialog of this one.
    void SetUp() override
    {
        MainWinTest::SetUp();
        Dialogs::ClearAnswers();
        Dialogs::ResetRecords();
        QuitPrompts::ClearAnswers();
        SaveFirst::ClearAnswers();
        IncorrectPrefs::ResetTimesShown();
        // Expected positions are worked out from these bounds: left 100, top 80, width 400, height
        // 300.
        window->SetBounds(100, 80, 400, 300);
        quitRequests = 0;
        // Counts the requests in place of leaving the program. The function captures this fixture,
        // so it has to be taken out again before the fixture goes.
        QuitPrompts::RequestQuit() = [this] { ++quitRequests; };
    }
    void TearDown() override
    {
        // Walks a copy of the window list, because closing a window may change the list being
        // iterated. The main window is left to the base fixture.
        for (Window* other : std::vector<Window*>(Window::All())) {
            if (other != window.get())
                other->Close();
        }
        Window::DeleteClosedWindows();
        QuitPrompts::ClearAnswers();
        // Drops the function that points into this fixture, before the fixture is destroyed.
        QuitPrompts::RequestQuit() = nullptr;
        Dialogs::ClearAnswers();
        MainWinTest::TearDown();
    }

    // Builds a path without creating anything. A name such as "gone/lost.txt" therefore lies in a
    // folder that does not exist, which is how the tests make a save fail.
    QString TempPath(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }

    // The folder and its files are removed when the fixture is destroyed.
    QTemporaryDir dir;
    int quitRequests { 0 };
};

// Compares one point, so it tells two pictures apart only where they differ. A missing picture
// gives false, which makes an undrawn canvas a failed check and not a crash.
bool SamePixel(const std::shared_ptr<Picture>& shown, const std::shared_ptr<Picture>& source, int x, int y)
{
    return shown && source && shown->Pixel(x, y) == source->Pixel(x, y);
}

// ---- The warning-notice family ---------------------------------------------------------------

TEST_F(DialogsTest, NoticeBlinksWarning2ThenWarning1AndMovesDownAsItOpens)
{
    WarningWin* notice = TheWarningWin.Get();
    // The integer division drops the half: 80 + (300 - 111) / 2 = 80 + 94 = 174, and the notice
    // then stands 65 lower, at 239.
    const int centredTop = window->Top() + (window->Height() - 111) / 2;
    EXPECT_EQ(notice->Top(), centredTop + 65);
    EXPECT_EQ(notice->Width(), 289);
    EXPECT_FALSE(notice->Wblink);
    EXPECT_FALSE(notice->Wsign->Image()) << "nothing is drawn before the first tick";
    ASSERT_TRUE(Builtin::Warning1());
    ASSERT_TRUE(Builtin::Warning2());

    const int x = 23;
    const int y = 35;
    // One millisecond short of the period nothing may have changed; the next one brings the first
    // tick, at exactly 250.
    clock.Advance(249);
    EXPECT_FALSE(notice->Wblink);
    clock.Advance(1);
    EXPECT_TRUE(notice->Wblink);
    EXPECT_TRUE(SamePixel(notice->Wsign->Image(), Builtin::Warning2(), x, y));
    // The second tick turns the flag back, so true goes with Warning2 and false with Warning1.
    clock.Advance(250);
    EXPECT_FALSE(notice->Wblink);
    EXPECT_TRUE(SamePixel(notice->Wsign->Image(), Builtin::Warning1(), x, y));
    clock.Advance(250);
    EXPECT_TRUE(notice->Wblink);

    // Closed, the timer stops; the next opening starts over with Warning2.
    notice->NoButton_Action();
    EXPECT_FALSE(TheWarningWin.IsOpen());
    // The earlier notice was closed with its flag true, so false here shows that the state was not
    // carried over.
    WarningWin* again = TheWarningWin.Get();
    EXPECT_FALSE(again->Wblink);
    clock.Advance(250);
    EXPECT_TRUE(again->Wblink);
}

// ---- New playlist ----------------------------------------------------------------------------

TEST_F(DialogsTest, NewPlaylistOpensTheNoticeOnlyWithEntriesAndCancelIsTheDefault)
{
    // With no entries there is nothing to lose, and the command runs without asking.
    window->_FileNewplaylist_Action();
    EXPECT_FALSE(TheWarningWin.IsOpen());

    AddEntries(2);
    window->_FileNewplaylist_Action();
    ASSERT_TRUE(TheWarningWin.IsOpen());
    // Instance gives the notice the command opened. Get, used elsewhere, opens one when none is
    // open.
    WarningWin* notice = TheWarningWin.Instance();
    EXPECT_TRUE(notice->NoButton->Default());
    EXPECT_EQ(notice->NoButton->Caption(), QStringLiteral("Cancel"));
    EXPECT_FALSE(notice->OKButton->Default());
    notice->NoButton_Action();
    EXPECT_FALSE(TheWarningWin.IsOpen());
    // The count in Globals and the rows of the list box are kept separately, so both are checked.
    EXPECT_EQ(Globals::NrOfSongs, 2);
    EXPECT_EQ(window->PlayListBox->ListCount(), 2);
}

TEST_F(DialogsTest, OKStopsPlaybackAndClearsEveryEntryAndTheName)
{
    AddEntries(3);
    // Song arrays count from 1 while list rows count from 0. The values set here all differ from
    // the ones a cleared entry has, so a reset that is left out shows up.
    for (int i = 1; i <= 3; ++i) {
        Globals::xPitch[i] = 90;
        Globals::xVol[i] = 50;
        Globals::Xfade[i] = 2.5;
        Globals::xBal[i] = 12;
    }
    Globals::CurrentSong = 2;
    Globals::Changed = true;
    Globals::PLPath = QStringLiteral("/lists/old.txt");
    window->PlayListName = QStringLiteral("old.txt");
    window->PlayListPath = FolderItem::FromPath(QStringLiteral("/lists/old.txt"));
    window->Playing = true;
    // Row 1 is the row of song 2, the current song above.
    window->PlayListBox->SetListIndex(1);
    window->Scroller->SetEnabled(true);

    TheWarningWin.Get()->OKButton_Action();
    EXPECT_FALSE(TheWarningWin.IsOpen());
    EXPECT_TRUE(recorder->calls.contains(QStringLiteral("StopPlaying")));
    EXPECT_EQ(window->PlayListBox->ListCount(), 0);
    // An index of -1 means no row is selected.
    EXPECT_EQ(window->PlayListBox->ListIndex(), -1);
    EXPECT_EQ(Globals::NrOfSongs, 0);
    EXPECT_EQ(Globals::CurrentSong, 0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(Globals::SongName[i].isEmpty());
        EXPECT_TRUE(Globals::SongPath[i].isEmpty());
        EXPECT_EQ(Globals::SongDuration[i], 0);
        // A cleared entry goes back to neutral values and not to zero throughout: 100 for pitch
        // and volume, 0 for fade and balance.
        EXPECT_EQ(Globals::xPitch[i], 100);
        EXPECT_EQ(Globals::xVol[i], 100);
        EXPECT_EQ(Globals::Xfade[i], 0.0);
        EXPECT_EQ(Globals::xBal[i], 0);
    }
    EXPECT_TRUE(window->PlayListName.isEmpty());
    EXPECT_FALSE(window->PlayListPath);
    EXPECT_EQ(window->CurName, QStringLiteral("Playlist: <no name>"));
    EXPECT_FALSE(Globals::Changed);
    EXPECT_FALSE(window->Scroller->Enabled());
    // The name and the file item of the list are dropped, but this path text outlives the
    // clearing.
    EXPECT_EQ(Globals::PLPath, QStringLiteral("/lists/old.txt"));
    // With no entries and no change left, closing the program would not ask about saving.
    EXPECT_FALSE(QuitPrompts::PromptWanted());
}

TEST_F(DialogsTest, SaveFirstKeepsTheListWhenTheSaveIsCancelledOrFails)
{
    AddEntries(2);
    // The save dialog cancelled; then a named list whose folder has gone ("could not be
    // created"): the notice closes and the list stays as it was, still unsaved.
    const auto cancel = [] { Dialogs::QueueFileAnswer(nullptr); };
    // Naming the list makes the save go straight to its own file, and the missing folder makes
    // that file impossible to create.
    const auto fail = [this] {
        window->PlayListName = QStringLiteral("lost.txt");
        window->PlayListPath = FolderItem::FromPath(TempPath(QStringLiteral("gone/lost.txt")));
    };
    // The cancelled case has to come first. The failing one leaves the list named, and a named
    // list is saved without a dialog, so the queued null answer would stay unused.
    for (const auto& arrange : { std::function<void()>(cancel), std::function<void()>(fail) }) {
        Globals::Changed = true;
        arrange();
        TheWarningWin.Get()->SaveButton_Action();
        EXPECT_FALSE(TheWarningWin.IsOpen());
        EXPECT_EQ(Globals::NrOfSongs, 2);
        EXPECT_EQ(window->PlayListBox->ListCount(), 2);
        EXPECT_EQ(Globals::SongName[2], QStringLiteral("Song 2"));
        EXPECT_TRUE(Globals::Changed);
    }
    // The failure's message is the first one recorded, so the cancelled save before it showed
    // none.
    EXPECT_EQ(Dialogs::MessagesShown().value(0), QStringLiteral("Error! The file could not be created (Volume full?)"));
    EXPECT_EQ(window->PlayListName, QStringLiteral("lost.txt"));
}

TEST_F(DialogsTest, SaveFirstAsksForAFileWhenUnnamedThenClears)
{
    AddEntries(2);
    Globals::Changed = true;
    const QString path = TempPath(QStringLiteral("picked.txt"));
    // Queued before the press, since the dialog is asked and answered inside the button's action.
    Dialogs::QueueFileAnswer(FolderItem::FromPath(path));
    TheWarningWin.Get()->SaveButton_Action();
    EXPECT_EQ(Dialogs::LastFileDialog().value(0), QStringLiteral("save"));
    EXPECT_TRUE(QFileInfo::exists(path));
    // The list is cleared once the file is written, so the save has to come first; the existing
    // file above shows that it did.
    EXPECT_EQ(Globals::NrOfSongs, 0);
    EXPECT_FALSE(TheWarningWin.IsOpen());
}

TEST_F(DialogsTest, SaveFirstWritesANamedListWithoutAsking)
{
    AddEntries(2);
    Globals::Changed = true;
    const QString path = TempPath(QStringLiteral("mine.txt"));
    window->PlayListName = QStringLiteral("mine.txt");
    window->PlayListPath = FolderItem::FromPath(path);
    TheWarningWin.Get()->SaveButton_Action();
    // An empty record means that no file dialog was asked for.
    EXPECT_TRUE(Dialogs::LastFileDialog().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(Globals::NrOfSongs, 0);
    EXPECT_EQ(window->CurName, QStringLiteral("Playlist: <no name>"));
}

// ---- Quit prompts ----------------------------------------------------------------------------

TEST_F(DialogsTest, APromptIsWantedOnlyForAChangedNonEmptyListWithTheSavePromptOn)
{
    // The first three fields are the flags gAvsluta, Changed and SaveQuit, in that order.
    struct Case {
        bool confirmed, changed, saveQuit;
        int songs;
        bool wanted;
    };
    // The first row meets all the conditions. The others each change one value of it, so a wrong
    // result points at one condition.
    const Case cases[] = {
        { false, true, true, 3, true },
        { false, true, false, 3, false },
        { false, false, true, 3, false },
        { false, true, true, 0, false },
        { true, true, true, 3, false },
    };
    for (const Case& c : cases) {
        Globals::gAvsluta = c.confirmed;
        Globals::Changed = c.changed;
        Globals::SaveQuit = c.saveQuit;
        Globals::NrOfSongs = c.songs;
        EXPECT_EQ(QuitPrompts::PromptWanted(), c.wanted) << c.confirmed << c.changed << c.saveQuit << c.songs;
    }
    // The loop set the count without adding entries, so it goes back to 0 to agree with the empty
    // list.
    Globals::NrOfSongs = 0;
}

TEST_F(DialogsTest, NoAndCancelAnswerThroughTheConfirmation)
{
    AddEntries(1);
    Globals::Changed = true;
    QuitPrompts::QueueAnswer(QuitPrompts::Answer::Cancel);
    // The result tells the waiting close request whether it may go on; false keeps the program
    // open.
    EXPECT_FALSE(QuitPrompts::AskToSave());
    EXPECT_FALSE(TheNewListWin.IsOpen());
    EXPECT_TRUE(Globals::Changed);
    EXPECT_EQ(quitRequests, 0);

    QuitPrompts::QueueAnswer(QuitPrompts::Answer::No);
    // No lets the close go on without saving. The caller carries on by itself, so no quit request
    // is made.
    EXPECT_TRUE(QuitPrompts::AskToSave());
    EXPECT_EQ(quitRequests, 0);
    EXPECT_TRUE(Dialogs::LastFileDialog().isEmpty());

    // Without a queued answer on a headless run nothing is lost: "Cancel".
    Globals::gAvsluta = false;
    // The flag is cleared beforehand because it counts as a confirmation already given.
    EXPECT_FALSE(QuitPrompts::AskToSave());
}

TEST_F(DialogsTest, SaveInTheUnnamedPromptAsksForAFileThenQuits)
{
    AddEntries(1);
    Globals::Changed = true;
    const QString path = TempPath(QStringLiteral("New Playlist"));
    Dialogs::QueueFileAnswer(FolderItem::FromPath(path));
    QuitPrompts::QueueAnswer(QuitPrompts::Answer::Save);
    EXPECT_TRUE(QuitPrompts::AskToSave());
    EXPECT_EQ(Dialogs::LastFileDialog().value(0), QStringLiteral("save"));
    // Entry 0 of the record is the kind of dialog and entry 2 the file name it proposes.
    EXPECT_EQ(Dialogs::LastFileDialog().value(2), QStringLiteral("New Playlist"));
    EXPECT_TRUE(QFileInfo::exists(path));
    // The close request that asked goes on by itself: no second close from inside it.
    EXPECT_EQ(quitRequests, 0);
    // The saved list confirms the quit, so a later check would not prompt again.
    EXPECT_TRUE(Globals::gAvsluta);
}

TEST_F(DialogsTest, SaveThatIsCancelledOrFailsAnswersAsCancel)
{
    AddEntries(1);
    // The unnamed prompt's save dialog cancelled; the named prompt's file cannot be created.
    struct Case {
        const char* what;
        bool named;
    };
    // The unnamed case has to run first, because the named one leaves its name on the window, and
    // that decides which prompt appears.
    for (const Case c : { Case { "cancelled", false }, Case { "failed", true } }) {
        SCOPED_TRACE(c.what);
        Globals::Changed = true;
        Globals::gAvsluta = false;
        if (c.named) {
            window->PlayListName = QStringLiteral("list.txt");
            window->PlayListPath = FolderItem::FromPath(TempPath(QStringLiteral("gone/list.txt")));
        } else {
            // A null item stands for a dialog that was cancelled.
            Dialogs::QueueFileAnswer(nullptr);
        }
        QuitPrompts::QueueAnswer(QuitPrompts::Answer::Save);
        EXPECT_FALSE(QuitPrompts::AskToSave());
        // If the flag were set here, the program could close with the list still unsaved.
        EXPECT_FALSE(Globals::gAvsluta);
        EXPECT_TRUE(Globals::Changed);
        EXPECT_EQ(Globals::NrOfSongs, 1);
        // Pressed outside a waiting close request, nothing asks the application to quit either.
        Globals::Changed = true;
        // The first null answer was used up by AskToSave, so the second press needs its own. The
        // cast below gives both prompts their common base type, as the conditional expression
        // needs one type for its two branches.
        if (!c.named)
            Dialogs::QueueFileAnswer(nullptr);
        (c.named ? static_cast<QuitPrompt*>(TheChangedWin.Get()) : TheNewListWin.Get())->OKButton_Action();
        EXPECT_FALSE(Globals::gAvsluta);
        EXPECT_EQ(quitRequests, 0);
    }
}

TEST_F(DialogsTest, SaveOutsideAWaitingCloseRequestAsksTheApplicationToQuit)
{
    AddEntries(1);
    // No close request is waiting here, because the button is pressed without AskToSave. The
    // prompt therefore has to ask for the quit itself, and does so once.
    Dialogs::QueueFileAnswer(FolderItem::FromPath(TempPath(QStringLiteral("saved.txt"))));
    TheNewListWin.Get()->OKButton_Action();
    EXPECT_FALSE(TheNewListWin.IsOpen());
    EXPECT_TRUE(Globals::gAvsluta);
    EXPECT_EQ(quitRequests, 1);
}

TEST_F(DialogsTest, SaveInTheNamedPromptWritesTheListsOwnFile)
{
    AddEntries(1);
    Globals::Changed = true;
    const QString path = TempPath(QStringLiteral("named.txt"));
    window->PlayListName = QStringLiteral("named.txt");
    window->PlayListPath = FolderItem::FromPath(path);
    QuitPrompts::QueueAnswer(QuitPrompts::Answer::Save);
    EXPECT_TRUE(QuitPrompts::AskToSave());
    // The list already has a file, so Save writes it without asking where.
    EXPECT_TRUE(Dialogs::LastFileDialog().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(path));
    // A successful save takes the changed mark off, where a failed one leaves it.
    EXPECT_FALSE(Globals::Changed);
}

TEST_F(DialogsTest, PromptsReadTheirTextsAndSaveIsTheDefault)
{
    ChangedWin* changed = TheChangedWin.Get();
    EXPECT_EQ(changed->StaticText1->Text(), QStringLiteral("SAVE CHANGES?"));
    EXPECT_TRUE(changed->OKButton->Default());
    EXPECT_EQ(changed->OKButton->Caption(), QStringLiteral("Save"));
    EXPECT_EQ(changed->Width(), 289);
    // Closes the first prompt before the second one opens.
    changed->CancelButt_Action();
    NewListWin* unnamed = TheNewListWin.Get();
    EXPECT_EQ(unnamed->StaticText1->Text(), QStringLiteral("UNSAVED NEW PLAYLIST"));
    EXPECT_TRUE(unnamed->OKButton->Default());
    EXPECT_EQ(unnamed->Width(), 274);
    unnamed->NoButton_Action();
    // No confirms the quit as Save does, though nothing has been written.
    EXPECT_TRUE(Globals::gAvsluta);
}

// ---- Unsupported file and force-open ---------------------------------------------------------

TEST_F(DialogsTest, SheetStandsLowerUnlessAnotherWindowIsCounted)
{
    // With the main window at 100, 80 the sheet stands at 135, 195.
    NixWin* sheet = TheNixWin.Get();
    EXPECT_EQ(sheet->Left(), window->Left() + 35);
    EXPECT_EQ(sheet->Top(), window->Top() + 115);
    sheet->NoButton_Action();

    // Set by hand, as if another window were open. The top offset then falls from 115 to 50, which
    // puts the sheet at 130 in place of 195.
    Globals::AnyWinUp = 1;
    sheet = TheNixWin.Get();
    EXPECT_EQ(sheet->Top(), window->Top() + 50);
    sheet->NoButton_Action();
    // The count is global and was changed by hand, so it is put back by hand.
    Globals::AnyWinUp = 0;
}

TEST_F(DialogsTest, PlaybackRefusalStopsAtOnceAndOffersOnlyOK)
{
    // Without a file to fix, the sheet takes the role of a playback refusal.
    Globals::Fixfile.reset();
    window->Playing = true;
    window->VideoWinUp = true;
    window->PauseOverRide = true;
    // Opened so that the sheet has a video window to close.
    TheVideoWin.Get();
    // The checks that follow come before any button is pressed: the stopping is done while the
    // sheet opens.
    NixWin* sheet = TheNixWin.Get();
    EXPECT_TRUE(Globals::NixWinUp);
    EXPECT_FALSE(TheVideoWin.IsOpen());
    EXPECT_FALSE(window->VideoWinUp);
    EXPECT_FALSE(window->PauseOverRide);
    EXPECT_EQ(window->Fading, -1);
    EXPECT_TRUE(recorder->calls.contains(QStringLiteral("StopPlaying")));
    EXPECT_EQ(sheet->fnamn->Text(), QStringLiteral("FFmpeg refuses to play this file!"));
    // The hidden button is the one that leads to force-open, which has no file to work on here.
    EXPECT_FALSE(sheet->PushButton1->Visible());

    sheet->NoButton_Action();
    EXPECT_FALSE(Globals::NixWinUp);
    EXPECT_EQ(window->zorter->ListCount(), 0);
    // The queue is empty, so closing the sheet leaves its timer off.
    EXPECT_EQ(window->DCTimer->Mode(), 0);
}

TEST_F(DialogsTest, ForceOpenWritesTheChosenCodesAndKeepsTheFileQueued)
{
    // The file has to exist on disk, because the codes are written to it.
    const QString path = TempPath(QStringLiteral("odd.bin"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("data");
    file.close();
    Globals::Fixfile = FolderItem::FromPath(path);
    // The sheet deals with the file in the queue, so the path needs a row there as well as in
    // Fixfile.
    window->zorter->AddRow(path);

    NixWin* sheet = TheNixWin.Get();
    EXPECT_EQ(sheet->fnamn->Text(), Globals::Fixfile->DisplayName());
    EXPECT_TRUE(sheet->PushButton1->Visible());
    sheet->PushButton1_Action();
    ASSERT_TRUE(TheForceOpen.IsOpen());
    ForceOpen* force = TheForceOpen.Instance();
    // Audio is chosen beforehand; picking Image below has to replace it.
    EXPECT_TRUE(force->RadioAudio->Value());
    force->RadioImage->SetValue(true);
    // In this window NoButton carries out the choice and PushButton1 cancels, whatever the names
    // suggest. One press closes both the choice and the sheet beneath it.
    force->NoButton_Action();
    EXPECT_FALSE(TheForceOpen.IsOpen());
    EXPECT_FALSE(TheNixWin.IsOpen());
    EXPECT_FALSE(Globals::NixWinUp);
    // The row stays and the timer runs, so the queue comes back to the file with its new codes.
    EXPECT_EQ(window->zorter->ListCount(), 1);
    EXPECT_EQ(window->DCTimer->Mode(), 1);
    // Codes are compared only where Stored reports them, so a path that keeps none does not fail
    // the test.
    if (MacCodes::Stored(path)) {
        EXPECT_EQ(MacCodes::Type(path), QStringLiteral("PICT"));
        EXPECT_EQ(MacCodes::Creator(path), QStringLiteral("ttxt"));
    }
}

TEST_F(DialogsTest, ForceOpenCancelReArmsTheQueueThenDropsTheFile)
{
    const QString path = TempPath(QStringLiteral("last.bin"));
    // No file is created at this path, since cancelling writes nothing.
    Globals::Fixfile = FolderItem::FromPath(path);
    window->zorter->AddRow(path);
    TheNixWin.Get()->PushButton1_Action();
    TheForceOpen.Get()->PushButton1_Action();
    EXPECT_EQ(window->DCTimer->Mode(), 1);    // the row was still there as the sheet closed
    // The row goes after the timer was set, so the timer is running although the queue is now
    // empty.
    EXPECT_EQ(window->zorter->ListCount(), 0);
    EXPECT_FALSE(Globals::NixWinUp);
}

TEST_F(DialogsTest, ForceOpenRefusesALockedFile)
{
    const QString path = TempPath(QStringLiteral("locked.bin"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    auto item = FolderItem::FromPath(path);
    item->SetLocked(true);
    // Asked after locking, because an account that may write any file still finds this one
    // unlocked.
    if (!item->Locked())
        GTEST_SKIP() << "this account can write any file";
    Globals::Fixfile = item;
    window->zorter->AddRow(path);
    TheNixWin.Get()->PushButton1_Action();
    TheForceOpen.Get()->NoButton_Action();
    EXPECT_EQ(Dialogs::BeepCount(), 1);
    // Comparing the whole list also proves that no second message appeared.
    EXPECT_EQ(Dialogs::MessagesShown(),
        QStringList { QStringLiteral("This file is locked or resides on a locked volume. It cannot be changed.") });
    // A refused file leaves the queue, unlike one whose codes were written.
    EXPECT_EQ(window->zorter->ListCount(), 0);
    EXPECT_FALSE(TheNixWin.IsOpen());
    // Unlocked again before the temporary folder is removed.
    item->SetLocked(false);
}

// ---- Load-playlist choice --------------------------------------------------------------------

TEST_F(DialogsTest, ChoiceOutsideTheKnownDefaultsSelectsNothingAndExecuteKeepsTheCallersAnswer)
{
    // The tests here use 0, 1 and 2 as defaults; 7 matches no button.
    Globals::AppendList = 7;
    Globals::LoadAction = 2;
    auto* dialog = new SaveFirst();
    dialog->Open();
    EXPECT_FALSE(dialog->SaveButton->Value());
    EXPECT_FALSE(dialog->LoadButton->Value());
    EXPECT_FALSE(dialog->AppendButton->Value());
    // With nothing selected there is no answer to give, so the 2 set by the caller has to come
    // through unchanged.
    dialog->ExeButton_Action();
    EXPECT_EQ(Globals::LoadAction, 2);
    EXPECT_EQ(Globals::AppendList, 7);
}

TEST_F(DialogsTest, AChoiceThenCancelLoadsNothingButBecomesTheNextDefault)
{
    Globals::AppendList = 0;
    auto* dialog = new SaveFirst();
    dialog->Open();
    // Opening alone already turns default 0 into answer 1, before any button is touched.
    EXPECT_EQ(Globals::LoadAction, 1);
    dialog->AppendButton->SetValue(true);
    // The answer and the default are numbered differently: Append gives LoadAction 3 but
    // AppendList 1, while Load gives 2 in both.
    EXPECT_EQ(Globals::LoadAction, 3);
    EXPECT_EQ(Globals::AppendList, 1);
    dialog->CancelButton_Action();
    // Cancel sets the answer to 0 and leaves the remembered choice alone.
    EXPECT_EQ(Globals::LoadAction, 0);
    EXPECT_EQ(Globals::AppendList, 1);

    auto* next = new SaveFirst();
    next->Open();
    // A new window reads its first selection from the choice left by the cancelled one.
    EXPECT_TRUE(next->AppendButton->Value());
    next->LoadButton->SetValue(true);
    EXPECT_EQ(Globals::AppendList, 2);
    next->ExeButton_Action();
    EXPECT_EQ(Globals::LoadAction, 2);
}

TEST_F(DialogsTest, ChoiceAndForceOpenNoticesShowTheirOptionsWhole)
{
    auto* choice = new SaveFirst();
    EXPECT_EQ(choice->Width(), 289);
    // The helper gives the captions that do not fit, so a failure prints the ones cut off.
    EXPECT_EQ(CutOffCaptions(*choice), QStringList());
    EXPECT_EQ(CutOffCaptions(*TheNixWin.Get()), QStringList());
}

// ---- Places near the screen's edges ----------------------------------------------------------

// Every window that opens over the main window ends wholly on its screen, the offsets its open
// event adds included, wherever the main window stands; away from the edges the offsets stay.
TEST_F(DialogsTest, WindowsOverTheMainWindowStayWhollyOnItsScreen)
{
    // Two screens side by side: the second begins at x 1280 and is 256 pixels less tall, so a
    // place that fits the first may run off the second.
    Screen::SetOverride({ Screen(QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 1024), 24),
        Screen(QRect(1280, 0, 1024, 768), QRect(1280, 0, 1024, 768), 24) });
    struct Case {
        const char* what;
        std::function<Window*()> open;
    };
    // SaveFirst is created directly and not through a shared holder, so it has to be opened by
    // hand.
    const auto opened = [](Window* w) {
        w->Open();
        return w;
    };
    // These are functions and not windows, because each window has to open after the main window
    // has reached its place.
    const Case cases[] = {
        { "sort", [] { return TheSortWin.Get(); } },
        { "relink", [] { return TheSearchWin.Get(); } },
        { "load new playlist", [&] { return opened(new SaveFirst()); } },
        { "re-inspection progress", [] { return TheTypeUpdateWin.Get(); } },
        { "re-inspection notice", [] { return TheTypesUpdated.Get(); } },
        { "Tools information", [] { return TheMappinfo.Get(); } },
        { "unsupported file", [] { return TheNixWin.Get(); } },
        { "new playlist notice", [] { return TheWarningWin.Get(); } },
        { "unsaved new playlist", [] { return TheNewListWin.Get(); } },
        { "skin information", [] { return Theskininfo.Get(); } },
    };
    // The first place ends just inside the first screen, at 1274, 999. The second reaches its
    // right edge, 921 + 359 = 1280, and runs below it, 790 + 254 = 1044. The third passes both
    // edges of the second screen, 2359 over 2304 and 854 over 768. The last is the top left
    // corner.
    const QRect mainPlaces[] = { QRect(915, 745, 359, 254), QRect(921, 790, 359, 254), QRect(2000, 600, 359, 254),
        QRect(0, 0, 359, 254) };
    for (const QRect& place : mainPlaces) {
        window->SetBounds(place.x(), place.y(), place.width(), place.height());
        // The left edge of the main window decides which screen is expected.
        const QRect screen = place.x() >= 1280 ? QRect(1280, 0, 1024, 768) : QRect(0, 0, 1280, 1024);
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 over %2,%3").arg(QLatin1String(c.what)).arg(place.x()).arg(place.y()).toStdString());
            Window* w = c.open();
            const QRect frame(w->Left(), w->Top(), w->Width(), w->Height());
            EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
            // Closed and deleted before the next case, so that each window is placed anew and none
            // stays counted as open.
            w->Close();
            Window::DeleteClosedWindows();
        }
    }
    // Where there is room, the sort window keeps its own offset from the centre.
    window->SetBounds(300, 300, 359, 254);
    SortWin* sort = TheSortWin.Get();
    // Left is 300 + 17 + 220 = 537 and top is 300 + 71 + 96 = 467, both well inside the first
    // screen, so nothing is pushed back.
    EXPECT_EQ(sort->Left(), 300 + (359 - 325) / 2 + 220);
    EXPECT_EQ(sort->Top(), 300 + (254 - 112) / 2 + 96);
    sort->Close();
    // The override would outlast this test, so it is taken away.
    Screen::SetOverride({});
}

// ---- Outdated preferences, About, Tools information ------------------------------------------

TEST_F(DialogsTest, OutdatedPrefsNoticeCountsItselfOnlyWhileOpen)
{
    // Starting from 2 shows that the notice adds one and takes one off, and does not simply set 1
    // and 0.
    Globals::AnyWinUp = 2;
    IncorrectPrefs* notice = TheIncorrectPrefs.Get();
    EXPECT_EQ(Globals::AnyWinUp, 3);
    EXPECT_EQ(notice->NoButton->Caption(), QStringLiteral("Thanks!"));
    EXPECT_TRUE(notice->NoButton->Default());
    notice->NoButton_Action();
    EXPECT_EQ(Globals::AnyWinUp, 2);

    IncorrectPrefs::ShowAndWait();
    EXPECT_EQ(Globals::AnyWinUp, 2);
    EXPECT_FALSE(TheIncorrectPrefs.IsOpen());
    // One showing came from Get and one from ShowAndWait; the fixture had set the tally to zero.
    EXPECT_EQ(IncorrectPrefs::TimesShown(), 2);
    Globals::AnyWinUp = 0;
}

TEST_F(DialogsTest, AboutWindowAnimatesTheLogoAndRestoresTheCount)
{
    Globals::VersionNr = QStringLiteral("1.9");
    // Repeated, so that an opening and closing that do not balance would let the count drift.
    for (int round = 0; round < 3; ++round) {
        window->_AppleAboutORVEL_Action();
        ASSERT_TRUE(TheAboutWin.IsOpen());
        EXPECT_EQ(Globals::AnyWinUp, 1);
        // A press at 5, 5 misses the link and closes the window.
        TheAboutWin.Instance()->Event_MouseDown(5, 5);
        EXPECT_FALSE(TheAboutWin.IsOpen());
        EXPECT_EQ(Globals::AnyWinUp, 0);
    }

    AboutWin* about = TheAboutWin.Get();
    EXPECT_TRUE(about->StaticText2->Text().startsWith(QStringLiteral("Version: 1.9 \r")));
    ASSERT_TRUE(Builtin::ORVEL1());
    ASSERT_TRUE(Builtin::ORVEL2());
    // One tick: the flag becomes 1 and the second picture is shown.
    clock.Advance(250);
    EXPECT_EQ(about->blink, 1);
    EXPECT_TRUE(SamePixel(about->Orvel->Image(), Builtin::ORVEL2(), 132, 50));

    // A repaint shows ORVEL1 and keeps the stored state; the next tick goes on from it.
    QImage target(10, 10, QImage::Format_ARGB32);
    Graphics g(&target);
    about->Event_Paint(g);
    EXPECT_EQ(about->blink, 1);
    clock.Advance(250);
    // Had the repaint reset the flag to 0, this tick would have made it 1.
    EXPECT_EQ(about->blink, 0);

    // Any other kind leaves only the background.
    about->DrawLogo(5);
    EXPECT_EQ(about->Orvel->Image()->Pixel(132, 50), QColor(242, 242, 242));
    about->Close();
    EXPECT_EQ(Globals::AnyWinUp, 0);
}

TEST_F(DialogsTest, AboutLinkIsUnderlinedAndOpensThePageAndKeepsTheWindow)
{
    // The underline is the one long run of the link's blue across a pixel row of the line.
    auto longestBlueRun = [](AboutWin* about) {
        const QImage image = about->ContentImage();
        const StaticText* link = about->StaticText3;
        int longest = 0;
        for (int y = link->Top(); y < link->Top() + link->Height(); ++y) {
            int run = 0;
            for (int x = link->Left(); x < link->Left() + link->Width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Counts neighbouring pixels that are clearly blue and starts again at any other:
                // five blue, one white and three blue give 5. The limits leave room for smoothed
                // edges.
                run = (c.blue() > 150 && c.red() < 100 && c.green() < 100) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        return longest;
    };

    QStringList opened;
    // Takes the place of opening a browser. It refers to a local list, so it is removed before the
    // test ends.
    Dialogs::SetURLOpener([&](const QString& url) { opened << url; return true; });
    AboutWin* about = TheAboutWin.Get();
    // The two bounds, over 100 with the line and under 30 without, lie far apart so that
    // differences between fonts do not matter.
    EXPECT_GT(longestBlueRun(about), 100);
    about->StaticText3->SetUnderline(false);
    EXPECT_LT(longestBlueRun(about), 30); // letters alone make no such run
    about->StaticText3_MouseDown(3, 3);
    EXPECT_EQ(opened, QStringList { AboutWin::kWebAddress });
    EXPECT_TRUE(TheAboutWin.IsOpen());
    Dialogs::SetURLOpener(nullptr);
}

TEST_F(DialogsTest, AboutClicksOnTheLinkKeepTheWindowAndAClickElsewhereClosesIt)
{
    QStringList opened;
    Dialogs::SetURLOpener([&](const QString& url) { opened << url; return true; });
    window->_AppleAboutORVEL_Action();
    AboutWin* about = TheAboutWin.Instance();
    ASSERT_NE(about, nullptr);
    // Real presses and releases through Qt, a second apart, as the pointer gives them.
    const QPoint link = about->StaticText3->Bounds().center();
    for (int click = 1; click <= 3; ++click) {
        // The last argument is a delay of 1000 ms before the click, long enough that Qt does not
        // take two clicks for a double click.
        QTest::mouseClick(about->ContentArea(), Qt::LeftButton, {}, link, 1000);
        // Each click opens the page once, so the list is as long as the click number.
        EXPECT_EQ(opened.size(), click);
        ASSERT_TRUE(TheAboutWin.IsOpen()) << "click " << click;
    }
    EXPECT_EQ(Globals::AnyWinUp, 1);
    QTest::mouseClick(about->ContentArea(), Qt::LeftButton, {}, QPoint(5, 5), 1000);
    EXPECT_FALSE(TheAboutWin.IsOpen());
    EXPECT_EQ(opened.size(), 3);
    EXPECT_EQ(Globals::AnyWinUp, 0);
    Window::DeleteClosedWindows();
    Dialogs::SetURLOpener(nullptr);
}

TEST_F(DialogsTest, AboutLogoAlternatesOnTheScreenAndARepaintStartsItOver)
{
    window->_AppleAboutORVEL_Action();
    AboutWin* about = TheAboutWin.Instance();
    ASSERT_NE(about, nullptr);
    // A point of the logo where the two pictures differ.
    QPoint inLogo(-1, -1);
    // An x of -1 means not found yet; both loops stop at the first point that differs.
    for (int y = 0; y < about->Orvel->Height() && inLogo.x() < 0; ++y)
        for (int x = 0; x < about->Orvel->Width() && inLogo.x() < 0; ++x)
            if (Builtin::ORVEL1()->Pixel(x, y) != Builtin::ORVEL2()->Pixel(x, y))
                inLogo = QPoint(x, y);
    // If the pictures were alike everywhere, the checks below would prove nothing, so the test
    // stops here.
    ASSERT_GE(inLogo.x(), 0);
    const QColor first = Builtin::ORVEL1()->Pixel(inLogo.x(), inLogo.y());
    const QColor second = Builtin::ORVEL2()->Pixel(inLogo.x(), inLogo.y());
    // What the screen shows there once the pending paints are done: 1, 2, or 0 for neither.
    auto shown = [&] {
        // Paints wait in Qt's event queue, so they have to run before the screen is read.
        QCoreApplication::processEvents();
        const QColor c = about->ShownImage().pixelColor(about->Orvel->Left() + inLogo.x(), about->Orvel->Top() + inLogo.y());
        return c == first ? '1' : c == second ? '2' : '0';
    };
    QString seen;
    seen += QLatin1Char(shown());
    // Seven ticks and the reading before them make eight characters, beginning with picture 1.
    for (int tick = 0; tick < 7; ++tick) {
        clock.Advance(250);
        seen += QLatin1Char(shown());
    }
    EXPECT_EQ(seen, QStringLiteral("12121212"));

    // A repaint of the window shows ORVEL1 at once; the ticks go on from the stored state.
    about->Refresh();
    // Starts the record anew with what the repaint shows.
    seen = QLatin1Char(shown());
    for (int tick = 0; tick < 2; ++tick) {
        clock.Advance(250);
        seen += QLatin1Char(shown());
    }
    // After seven ticks the flag is 1. The repaint shows picture 1 without changing it, the next
    // tick makes it 0 and shows picture 1 again, and the one after shows picture 2.
    EXPECT_EQ(seen, QStringLiteral("112"));
    about->Close();
    Window::DeleteClosedWindows();
}

TEST_F(DialogsTest, InformationItemOpensTheToolsInformation)
{
    AppMenuBar().Item(QStringLiteral("Toolmenuitem"), 0).SetText(QStringLiteral("Information\u2026"));
    window->_Toolmenuitem_Action(0);
    ASSERT_TRUE(TheMappinfo.IsOpen());
    // The command opens the window without a message box on the way.
    EXPECT_TRUE(Dialogs::MessagesShown().isEmpty());
    // Links, as this system calls them.
    EXPECT_TRUE(TheMappinfo.Instance()->StaticText2->Text().contains(QLatin1String("(or links)")));
    EXPECT_FALSE(TheMappinfo.Instance()->StaticText2->Text().contains(QLatin1String("alias")));
    TheMappinfo.Instance()->PushButton1_Action();
    EXPECT_FALSE(TheMappinfo.IsOpen());
}

} // namespace
