// The quit request: the companion's "Quit!" first, then the save question or the preferences
// file, and a cancelled prompt keeps the program running with nothing written.
#include "dialogs/QuitPrompts.h"
#include "framework/Dialogs.h"
#include "framework/FolderItem.h"
#include "mainwindow/MainWinTestFixture.h"
#include "prefs/PrefsFile.h"
#include "prefs/QuitRequest.h"
#include "state/Globals.h"
#include "support/PrintQString.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// Checks quitting at two levels. The first tests run QuitRequest on hand-made states, with steps
// that only write down their names, so that order and outcome can be compared as one string. The
// later ones go through the main window's Event_CancelClose, with queued dialog answers and a
// preferences file in a temporary folder. At both levels true means that the quit was cancelled,
// while a prompt step returns true to go on.
struct Recording {
    QStringList calls;
    bool answer { true };

    // The steps capture this object by pointer, so the Recording has to outlive them.
    QuitRequest::Steps Steps()
    {
        QuitRequest::Steps steps;
        steps.sendQuit = [this] { calls << QStringLiteral("Quit!"); };
        steps.prompt = [this](bool named) {
            // The name recorded shows which of the two prompts was asked for: the named one for a
            // list that has a name, the other for a new list.
            calls << (named ? QStringLiteral("ChangedWin") : QStringLiteral("NewListWin"));
            return answer;
        };
        steps.writePrefs = [this] { calls << QStringLiteral("WritePrefs"); };
        return steps;
    }
};

} // namespace

TEST(QuitRequestTest, OrderOfTheSteps)
{
    struct Case {
        const char* what;
        bool confirmed, changed, saveQuit;
        int songs;
        bool named, answer, loaded;
        bool cancels;
        const char* calls;
    };
    // A prompt needs all four: not yet confirmed, changed, the option on and at least one entry.
    // The first four rows each take one away. In the last row the settings were never read, so
    // nothing is written, yet the quit still goes through.
    const Case cases[] = {
        { "unchanged", false, false, true, 3, true, true, true, false, "Quit! WritePrefs" },
        { "prompt off", false, true, false, 3, true, true, true, false, "Quit! WritePrefs" },
        { "no entries", false, true, true, 0, true, true, true, false, "Quit! WritePrefs" },
        { "already confirmed", true, true, true, 3, true, true, true, false, "Quit! WritePrefs" },
        { "named, save or no", false, true, true, 3, true, true, true, false, "Quit! ChangedWin WritePrefs" },
        { "new list, save or no", false, true, true, 3, false, true, true, false, "Quit! NewListWin WritePrefs" },
        { "cancel", false, true, true, 3, true, false, true, true, "Quit! ChangedWin" },
        { "settings never read", false, false, true, 0, true, true, false, false, "Quit!" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuitRequest::State state;
        state.confirmed = c.confirmed;
        state.changed = c.changed;
        state.saveQuit = c.saveQuit;
        state.songs = c.songs;
        state.hasListName = c.named;
        state.settingsLoaded = c.loaded;
        Recording rec;
        rec.answer = c.answer;
        EXPECT_EQ(QuitRequest::Run(state, rec.Steps()), c.cancels);
        EXPECT_EQ(rec.calls.join(QLatin1Char(' ')), QString::fromLatin1(c.calls));
    }
}

TEST(QuitRequestTest, PromptTestMatchesTheDialogs)
{
    // The prompt decision here and the dialogs' own agree on the same state.
    Globals::ResetAll();
    // Each bit is one condition, so 0 to 15 covers every combination. 14 = 2 + 4 + 8 is the state
    // of the prompting rows above: changed, option on, entries present, not confirmed.
    for (int mask = 0; mask < 16; ++mask) {
        Globals::gAvsluta = mask & 1;
        Globals::Changed = mask & 2;
        Globals::SaveQuit = mask & 4;
        Globals::NrOfSongs = (mask & 8) ? 2 : 0;
        QuitRequest::State state;
        state.confirmed = Globals::gAvsluta;
        state.changed = Globals::Changed;
        state.saveQuit = Globals::SaveQuit;
        state.songs = Globals::NrOfSongs;
        EXPECT_EQ(QuitRequest::NeedsPrompt(state), QuitPrompts::PromptWanted()) << mask;
    }
    Globals::ResetAll();
}

namespace {

class MainWinQuitTest : public MainWinTest {
protected:
    void SetUp() override
    {
        // Set before the base SetUp(), so that the preferences path already leads into the
        // temporary folder and the user's own file is left alone.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        MainWinTest::SetUp();
        QuitPrompts::ClearAnswers();
        Dialogs::ClearAnswers();
        // Without this a quit would write no preferences file, and the tests that expect one would
        // fail.
        QuitRequest::SetSettingsLoaded(true);
        AddEntries(2);
        Globals::Changed = true;
        Globals::SaveQuit = true;
    }
    void TearDown() override
    {
        QuitRequest::SetSettingsLoaded(false);
        QuitPrompts::ClearAnswers();
        Dialogs::ClearAnswers();
        MainWinTest::TearDown();
        // Removed only after the base TearDown(), so that anything it does still sees the
        // temporary folder.
        qunsetenv("XDG_CONFIG_HOME");
    }
    bool FileWritten() const { return QFile::exists(PrefsFile::Path()); }

    // Created before SetUp() uses its path; its destructor removes the folder, so each test starts
    // without a preferences file.
    QTemporaryDir config;
};

} // namespace

TEST_F(MainWinQuitTest, CancelKeepsRunningAndWritesNothing)
{
    // Queued answers take the place of a user, so one has to be queued before each quit that will
    // ask.
    QuitPrompts::QueueAnswer(QuitPrompts::Answer::Cancel);
    EXPECT_TRUE(window->Event_CancelClose(true));
    EXPECT_FALSE(Globals::gAvsluta);
    EXPECT_FALSE(FileWritten());
    // The next quit asks again; "No" lets it go on with the settings written.
    QuitPrompts::QueueAnswer(QuitPrompts::Answer::No);
    EXPECT_FALSE(window->Event_CancelClose(true));
    // Set only once the quit goes through; after the cancelled one above it stayed false, which is
    // why the prompt came again.
    EXPECT_TRUE(Globals::gAvsluta);
    ASSERT_TRUE(FileWritten());
    QFile file(PrefsFile::Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Counts line ends, so the last line must have one as well.
    EXPECT_EQ(QString::fromUtf8(file.readAll()).count(QLatin1Char('\n')), PrefsFile::kLines);
}

TEST_F(MainWinQuitTest, NoFileWrittenBeforeTheSettingsWereRead)
{
    QuitRequest::SetSettingsLoaded(false);
    // With an unchanged list no prompt comes, so no answer is queued, and the missing file is due
    // to the settings flag alone.
    Globals::Changed = false;
    EXPECT_FALSE(window->Event_CancelClose(true));
    EXPECT_FALSE(FileWritten());
    QuitRequest::SetSettingsLoaded(true);
    EXPECT_FALSE(window->Event_CancelClose(true));
    EXPECT_TRUE(FileWritten());
}

TEST_F(MainWinQuitTest, SaveThatDoesNotReachTheFileKeepsTheProgramRunning)
{
    // "Save" in the unnamed prompt with its save dialog cancelled, then "Save" in the named
    // prompt with a file that cannot be created: both times the quit is cancelled, nothing of
    // the preferences is written and the changed list is still there to be saved.
    QuitPrompts::QueueAnswer(QuitPrompts::Answer::Save);
    // A null file stands for a cancelled save dialog.
    Dialogs::QueueFileAnswer(nullptr);
    EXPECT_TRUE(window->Event_CancelClose(true));

    window->PlayListName = QStringLiteral("list.txt");
    // The folder "gone" is never made, so creating the file in it fails. With a name set, this
    // quit takes the named prompt.
    window->PlayListPath = FolderItem::FromPath(config.path() + QStringLiteral("/gone/list.txt"));
    QuitPrompts::QueueAnswer(QuitPrompts::Answer::Save);
    EXPECT_TRUE(window->Event_CancelClose(true));

    EXPECT_FALSE(Globals::gAvsluta);
    EXPECT_FALSE(FileWritten());
    // Still marked as changed, so the next quit asks again and does not drop the list.
    EXPECT_TRUE(Globals::Changed);
    EXPECT_EQ(Globals::NrOfSongs, 2);

    // A save that reaches its file quits.
    window->PlayListPath = FolderItem::FromPath(config.path() + QStringLiteral("/list.txt"));
    QuitPrompts::QueueAnswer(QuitPrompts::Answer::Save);
    EXPECT_FALSE(window->Event_CancelClose(true));
    EXPECT_TRUE(QFile::exists(config.path() + QStringLiteral("/list.txt")));
    EXPECT_TRUE(FileWritten());
}
