// The preferences file: 51 lines by position, read at start-up and written at quit.
#include "app/AppMenuBar.h"
#include "app/StartupRules.h"
#include "dialogs/IncorrectPrefs.h"
#include "framework/AtomicFile.h"
#include "framework/Dialogs.h"
#include "framework/Keyboard.h"
#include "framework/Screen.h"
#include "framework/Window.h"
#include "mainwindow/MainWin.h"
#include "prefs/PrefsFile.h"
#include "prefs/QuitRequest.h"
#include "state/Globals.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <optional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs against a fresh settings folder and a main window that is built but not opened. The
// settings, dialog records and screen overrides live in static state shared by the whole process,
// so SetUp starts from reset values and TearDown undoes what a test changed; otherwise one test's
// leftovers would decide the next one's result.
class PrefsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The path of the preferences file follows this variable, so setting it here keeps the
        // tests away from the real settings of whoever runs them.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        Globals::ResetAll();
        Dialogs::ResetRecords();
        IncorrectPrefs::ResetTimesShown();
        window = new MainWin; // built, not opened
    }
    void TearDown() override
    {
        // Walks a copy of the list, so the loop stays valid even if closing a window changes the
        // list itself.
        for (Window* w : std::vector<Window*>(Window::All()))
            w->Close(true);
        Window::DeleteClosedWindows();
        Globals::ResetAll();
        ReleaseAppMenuBar();
        Keyboard::ClearOverrides();
        Screen::SetOverride({});
        // The temporary folder is removed when the fixture object is destroyed, right after this,
        // so the variable must not go on naming it.
        qunsetenv("XDG_CONFIG_HOME");
    }

    // Builds the lines of a preferences file from a map keyed by line number, counting from 1 as
    // the file does. Numbers not in the map become empty lines, and keys above count are dropped.
    // For example, { 1, "1.9" } and { 36, "1" } give 51 entries with text at indexes 0 and 35. A
    // smaller count stands for a file that ends early.
    QStringList FileWith(const std::map<int, QString>& lines, int count = PrefsFile::kLines)
    {
        QStringList out;
        for (int n = 1; n <= count; ++n)
            out << (lines.count(n) ? lines.at(n) : QString());
        return out;
    }

    QTemporaryDir config;
    // Null until SetUp. Tests use it without owning it: TearDown closes it through the window list
    // and has the closed windows deleted.
    MainWin* window { nullptr };
};

TEST_F(PrefsFileTest, WhatIsWrittenReadsBackTheSame)
{
    Globals::VersionNr = QStringLiteral("1.9");
    Globals::AutoPlay = true;
    Globals::AppendList = 2;
    Globals::RandomPlay = true;
    Globals::LoopPlay = true;
    Globals::ClickSound = true;
    Globals::CurrentSkin = QStringLiteral("Rock & Roll");
    Globals::Bigfont = QStringLiteral("Monaco");
    Globals::AutoLoadList = true;
    Globals::PLPath = QStringLiteral("/music/list");
    Globals::FadeAcc = 1;
    Globals::ExtFade = 1.05;
    Globals::PictHSize = true;
    Globals::NoVU = true;
    window->PlayListName = QStringLiteral("list");
    window->Curvolume = 182.5;
    window->MaxDepth = 3;
    window->MDual = true;
    window->VScale = 150;
    window->PScale = 75;
    window->Mheight = 9;
    window->SetTop(100);
    window->SetLeft(20);

    const QStringList lines = PrefsFile::Lines(*window);
    ASSERT_EQ(lines.size(), 51);
    EXPECT_EQ(lines[0], QStringLiteral("[ORVEL VERSION: 1.9]"));
    EXPECT_EQ(lines[2], QStringLiteral("[AUTOPLAY: YES]"));
    EXPECT_EQ(lines[4], QStringLiteral("[RANDOM PLAY: YES]"));
    EXPECT_EQ(lines[10], QStringLiteral("Rock & Roll"));
    EXPECT_EQ(lines[11], QStringLiteral("[LED MODE: DUAL]"));
    EXPECT_EQ(lines[13], QStringLiteral("[WINMEM: YES]"));
    EXPECT_EQ(lines[14], QStringLiteral("254"));
    EXPECT_EQ(lines[30], lines[31]); // line 32 repeats line 31
    EXPECT_EQ(lines[33], QStringLiteral("/music/list"));
    EXPECT_EQ(lines[39], QStringLiteral("[WHITEBOX: NO]"));
    ASSERT_TRUE(PrefsFile::Write(*window));

    // Wipes the values set above, so that what is checked after the reading has to come from the
    // file.
    Globals::ResetAll();
    // These two are members of the window rather than globals, so they are cleared by hand, to
    // values that differ from the written 182.5 and true.
    window->Curvolume = 0;
    window->MDual = false;
    EXPECT_EQ(PrefsFile::Read(*window), PrefsFile::ReadResult::Read);
    EXPECT_TRUE(Globals::AutoPlay);
    EXPECT_EQ(Globals::AppendList, 2);
    EXPECT_TRUE(Globals::RandomPlay);
    // Reading has to bring the menu's check marks in line with the setting, not just the global
    // behind it.
    EXPECT_TRUE(AppMenuBar().Item(QStringLiteral("Randomplayback")).Checked());
    EXPECT_TRUE(Globals::LoopPlay);
    EXPECT_TRUE(AppMenuBar().Item(QStringLiteral("Loopedplayback")).Checked());
    EXPECT_TRUE(Globals::ClickSound);
    EXPECT_EQ(Globals::CurrentSkin, QStringLiteral("Rock & Roll"));
    EXPECT_EQ(Globals::Bigfont, QStringLiteral("Monaco"));
    EXPECT_EQ(Globals::PLPath, QStringLiteral("/music/list"));
    EXPECT_EQ(Globals::FadeAcc, 1);
    EXPECT_DOUBLE_EQ(Globals::ExtFade, 1.05);
    EXPECT_DOUBLE_EQ(window->Curvolume, 182.5);
    EXPECT_EQ(window->MaxDepth, 3);
    EXPECT_TRUE(window->MDual);
    EXPECT_TRUE(Globals::ActUp);
    EXPECT_TRUE(Globals::WinMem);
    EXPECT_EQ(window->Top(), 100);
    EXPECT_EQ(window->Mheight, 9);
    EXPECT_EQ(window->VScale, 150);
    EXPECT_EQ(window->PScale, 75);
    EXPECT_TRUE(Globals::PictHSize);
    // Forced after every reading.
    EXPECT_TRUE(Globals::Helptexts);
    EXPECT_TRUE(Globals::NoVU);
    EXPECT_FALSE(Globals::vFades);
    EXPECT_TRUE(Globals::SymbShow);
}

// Preferences that cannot be written at quit (their folder read-only, the disk full): the user
// is told which file and why, once, the quit still goes on, and the old file stays whole.
TEST_F(PrefsFileTest, AFailedWriteAtQuitIsToldAndKeepsTheOldFile)
{
    // The tests that quit through Event_CancelClose set this flag first and put it back at their
    // end, since it is static and outlives the fixture.
    QuitRequest::SetSettingsLoaded(true);
    const QString path = PrefsFile::Path();
    const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')));
    ASSERT_TRUE(PrefsFile::Write(*window));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // True when the file has its old bytes and is still alone in its folder. Hidden files are
    // counted because the temporary file of a write has a name starting with a dot, and one left
    // behind would otherwise go unnoticed.
    auto unchanged = [&] {
        QFile again(path);
        return again.open(QIODevice::ReadOnly) && again.readAll() == before
            && QDir(folder).entryList(QDir::Files | QDir::Hidden).size() == 1;
    };
    // Changes a setting so that a write which did get through would show up as different bytes.
    window->Curvolume = 17.0;

    // QTemporaryDir makes its folder accessible to its owner alone. Opening it up lets the refusal
    // come from the inner folder, whoever the unprivileged part runs as.
    ASSERT_EQ(::chmod(QFile::encodeName(config.path()).constData(), 0755), 0);
    // Without write permission on the folder, no temporary file can be made in it and no rename
    // can take place there, although the preferences file itself is still writable.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    {
        // Mode bits do not hold root back, so the refusal would not happen in a run as root. The
        // block limits this to the two quit requests; the permissions are restored after it ends.
        const Unprivileged user;
        // False means that the close is not cancelled.
        EXPECT_FALSE(window->Event_CancelClose(true)); // the quit goes on
        EXPECT_FALSE(window->Event_CancelClose(true)); // a repeated request tells no more
    }
    // Put back before the checks, so that a failing one does not leave a folder that cannot be
    // emptied.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    ASSERT_EQ(Dialogs::MessagesShown().size(), 1);
    const QString message = Dialogs::MessagesShown().constFirst();
    EXPECT_TRUE(message.contains(QStringLiteral("\"ORVEL Preferences\" (in ") + folder + QStringLiteral("): Permission denied")))
        << message.toStdString();
    EXPECT_GE(Dialogs::BeepCount(), 1);
    EXPECT_TRUE(unchanged());

    // A write cut short, as on a full disk: the old file is neither cut nor replaced.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the file size limit raises SIGXFSZ, which ends the process by default. Ignored,
    // it turns into an ordinary write error, EFBIG, which is what the test wants to see reported.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = old;
    // The soft limit alone is lowered, because an ordinary process cannot raise its hard limit
    // again. The 51 line ends take 51 bytes by themselves, so the texts between them carry the
    // file past 64 and the write stops partway.
    tiny.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    int error = 0;
    const bool written = PrefsFile::Write(*window, &error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, EFBIG);
    EXPECT_TRUE(unchanged());
    EXPECT_TRUE(PrefsFile::WriteFailureMessage(error).contains(QStringLiteral("File too large")));
    QuitRequest::SetSettingsLoaded(false);
}

// A settings folder that cannot be made (the folder above it read-only): the quit tells the
// reason the folder could not be made, not that the file then found no folder.
TEST_F(PrefsFileTest, AFolderThatCannotBeMadeIsToldWithItsReason)
{
    QuitRequest::SetSettingsLoaded(true);
    const QString above = config.filePath(QStringLiteral("shut"));
    ASSERT_TRUE(QDir().mkpath(above));
    ASSERT_EQ(::chmod(QFile::encodeName(config.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(above).constData(), 0555), 0);
    // Replaces the folder chosen in SetUp. The ORVEL folder does not exist under it, so the write
    // at quit first has to make that folder, which the 0555 above forbids.
    qputenv("XDG_CONFIG_HOME", above.toUtf8());
    {
        const Unprivileged user;
        EXPECT_FALSE(window->Event_CancelClose(true)); // the quit goes on
    }
    ASSERT_EQ(::chmod(QFile::encodeName(above).constData(), 0755), 0);
    ASSERT_EQ(Dialogs::MessagesShown().size(), 1);
    const QString message = Dialogs::MessagesShown().constFirst();
    // Trying to open a file in a folder that does not exist would give "No such file or
    // directory"; the message must carry the earlier error, from making the folder.
    EXPECT_TRUE(message.contains(QStringLiteral("\"ORVEL Preferences\" (in ") + above + QStringLiteral("/ORVEL): Permission denied.")))
        << message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(above + QStringLiteral("/ORVEL")));
    QuitRequest::SetSettingsLoaded(false);
}

// A preferences file the user made read-only is left as it is at quit, by root as by anyone
// (a write and rename would replace it all the same), and the quit says why nothing was saved.
TEST_F(PrefsFileTest, AReadOnlyFileIsLeftAsItIsAndTold)
{
    QuitRequest::SetSettingsLoaded(true);
    const QString path = PrefsFile::Path();
    const QByteArray encoded = QFile::encodeName(path);
    ASSERT_TRUE(PrefsFile::Write(*window));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(config.path()).constData(), 0755), 0);
    // A file's own mode does not stop a rename over it, which needs write permission on the folder
    // alone. The read-only state therefore has to be looked at before writing.
    ASSERT_EQ(::chmod(encoded.constData(), 0444), 0);
    struct stat old {};
    ASSERT_EQ(::stat(encoded.constData(), &old), 0);
    window->Curvolume = 17.0;

    // The first pass keeps the rights the tests were started with, which under root ignore the
    // mode bits; the second gives them up. Both must end the same way.
    for (const bool privileged : { true, false }) {
        SCOPED_TRACE(privileged ? "with root's override" : "without");
        Dialogs::ResetRecords();
        // The window remembers that it has told of a failure, so without this the second pass
        // would show no message and fail the count below.
        window->PrefsFailureTold = false;
        {
            // An optional lets one block serve both passes: the rights are dropped when it is
            // filled and come back when it goes out of scope, before the file is examined.
            std::optional<Unprivileged> user;
            if (!privileged)
                user.emplace();
            EXPECT_FALSE(window->Event_CancelClose(true)); // the quit goes on
        }
        struct stat now {};
        ASSERT_EQ(::stat(encoded.constData(), &now), 0);
        // A temporary file renamed into place would have another inode, even with equal contents.
        // The same number shows that the file was not replaced.
        EXPECT_EQ(now.st_ino, old.st_ino);
        // The mask drops the file type bits from st_mode and keeps the permissions with the
        // setuid, setgid and sticky bits.
        EXPECT_EQ(now.st_mode & 07777, 0444u);
        QFile again(path);
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        EXPECT_EQ(again.readAll(), before);
        EXPECT_EQ(QDir(path.left(path.lastIndexOf(QLatin1Char('/')))).entryList(QDir::Files | QDir::Hidden).size(), 1);
        ASSERT_EQ(Dialogs::MessagesShown().size(), 1);
        EXPECT_TRUE(Dialogs::MessagesShown().constFirst().contains(QStringLiteral("\"ORVEL Preferences\" (in ")))
            << Dialogs::MessagesShown().constFirst().toStdString();
        EXPECT_TRUE(Dialogs::MessagesShown().constFirst().contains(QStringLiteral("): the file is read-only.")));
    }
    ::chmod(encoded.constData(), 0644);
    QuitRequest::SetSettingsLoaded(false);
}

// A write cut short by the end of the program leaves its temporary file beside the
// preferences; the next write removes it, and nothing else of the folder's.
TEST_F(PrefsFileTest, LeftoversOfAnInterruptedWriteGoAtTheNextWrite)
{
    const QString path = PrefsFile::Path();
    const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')));
    ASSERT_TRUE(PrefsFile::Write(*window));
    // Killed between the write and the rename, twice: once with the preferences written, once
    // before anything was.
    for (const QByteArray& written : { QByteArray("[ORVEL VERSION: 1.0]\n"), QByteArray() }) {
        // The child stands for a program that dies in the middle of a write. It leaves through
        // _exit, which runs no destructors or exit handlers, and the AtomicFile is not deleted, so
        // nothing tidies up its temporary file.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto* file = new AtomicFile(path);
            const bool ok = file->Open() && file->Write(written);
            ::_exit(ok ? 0 : 1);
        }
        int status = 0;
        // Waiting makes sure the leftover is on disk before the folder is listed. Exit status 0
        // tells that both the opening and the writing worked in the child, where a test assertion
        // could not report to this process.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Hidden brings in the dot names, System the links that lead nowhere, and sorting by name
    // gives a fixed order for the comparison at the end.
    const auto names = [&] { return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name); };
    // The preferences and one temporary file from each child; the second did not reuse the name of
    // the first.
    ASSERT_EQ(names().size(), 3);
    // Not the program's own: other contents, other names, a link.
    const auto put = [&](const QString& name, const QByteArray& bytes) {
        QFile other(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write(bytes);
    };
    // The name has the shape of a leftover, so the contents are what must spare it: they do not
    // begin like a preferences file.
    put(QStringLiteral(".ORVEL Preferences.notes.tmp"), "the user's own notes");
    // Empty like the second child's leftover, but with nothing between the name and ".tmp". The
    // next one lacks the leading dot.
    put(QStringLiteral(".ORVEL Preferences.tmp"), QByteArray());
    put(QStringLiteral("ORVEL Preferences.abc.tmp"), QByteArray());
    // The name has a leftover's shape and the target is the preferences file beside it, so
    // following the link would show contents that look like the program's own.
    ASSERT_EQ(::symlink("ORVEL Preferences", QFile::encodeName(folder + QStringLiteral("/.ORVEL Preferences.link.tmp")).constData()), 0);

    ASSERT_TRUE(PrefsFile::Write(*window));
    // Both children's files are gone; the four put here and the newly written preferences remain.
    EXPECT_EQ(names(), (QStringList { ".ORVEL Preferences.link.tmp", ".ORVEL Preferences.notes.tmp", ".ORVEL Preferences.tmp",
                           "ORVEL Preferences", "ORVEL Preferences.abc.tmp" }));
}

// The first line alone decides whether a file is taken. A refused file must change no setting and
// is reported once.
TEST_F(PrefsFileTest, VersionLineDecides)
{
    struct Case {
        const char* first;
        bool accepted;
    };
    // The number is found inside other text, as "x1.7y" shows. Of the versions tried, 1.3, 1.7 and
    // 1.9 are accepted, while 1.2, 2.0 and an empty line are refused.
    const Case cases[] = { { "[ORVEL VERSION: 1.9]", true }, { "1.3", true }, { "x1.7y", true },
        { "1.2", false }, { "2.0", false }, { "", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        Dialogs::ResetRecords();
        IncorrectPrefs::ResetTimesShown();
        Globals::FadeAcc = -1;
        const auto result = PrefsFile::Apply(*window, FileWith({ { 1, c.first }, { 36, "1" } }));
        EXPECT_EQ(result == PrefsFile::ReadResult::Read, c.accepted);
        EXPECT_EQ(Globals::FadeAcc, c.accepted ? 1 : -1);
        EXPECT_EQ(IncorrectPrefs::TimesShown(), c.accepted ? 0 : 1);
    }
    // Holding Command refuses even a good file.
    Keyboard::SetModifiersOverride(Qt::ControlModifier);
    // The same first line was accepted in the loop above, so the refusal here comes from the held
    // key. TearDown clears the override.
    EXPECT_EQ(PrefsFile::Apply(*window, FileWith({ { 1, "[ORVEL VERSION: 1.9]" } })), PrefsFile::ReadResult::Refused);
}

TEST_F(PrefsFileTest, ShortFileReadsMissingLinesAsEmpty)
{
    // Starting values that differ from the ones expected below, so that a line skipped instead of
    // read as empty would be noticed.
    window->Curvolume = 200;
    window->MaxDepth = -1;
    Globals::FadeAcc = -1;
    Globals::ExtFade = 1.2;
    Globals::SlideShowTimeOut = 10;
    EXPECT_EQ(PrefsFile::Apply(*window, FileWith({ { 1, "[ORVEL VERSION: 1.9]" }, { 5, "[RANDOM PLAY: NO]" } }, 13)),
        PrefsFile::ReadResult::Read);
    EXPECT_FALSE(Globals::WinMem);
    EXPECT_EQ(Globals::FadeAcc, 0);
    EXPECT_EQ(window->MaxDepth, 0);
    EXPECT_DOUBLE_EQ(window->Curvolume, 0.0);
    EXPECT_EQ(Globals::SlideShowTimeOut, 0);
    // An empty line gives the default of 2.0, not the lower bound: a number that is too small,
    // such as -3, becomes 1.05 instead.
    EXPECT_DOUBLE_EQ(Globals::ExtFade, 2.0);
    EXPECT_EQ(Globals::NextRandom, -1);
    EXPECT_TRUE(Globals::PLPath.isEmpty());
}

TEST_F(PrefsFileTest, MissingFileIsNoError)
{
    // Nothing has been written into this test's new folder, as on a first start. That must pass
    // silently, yet still set the values that are forced at every start.
    EXPECT_EQ(PrefsFile::Read(*window), PrefsFile::ReadResult::Missing);
    EXPECT_TRUE(Dialogs::MessagesShown().isEmpty());
    EXPECT_EQ(IncorrectPrefs::TimesShown(), 0);
    EXPECT_TRUE(Globals::Helptexts);
    EXPECT_TRUE(Globals::SymbShow);
    // A quit without auto-load writes "<no playlist>" whatever the path.
    Globals::PLPath = QStringLiteral("/music/list");
    window->PlayListName = QStringLiteral("list");
    EXPECT_EQ(PrefsFile::Lines(*window)[33], QStringLiteral("<no playlist>"));
    // The marker has to be recognised when read back; taken literally, it would become the path of
    // a playlist to load.
    EXPECT_EQ(PrefsFile::Apply(*window, FileWith({ { 1, "1.9" }, { 34, "<no playlist>" } })), PrefsFile::ReadResult::Read);
    EXPECT_TRUE(Globals::PLPath.isEmpty());
}

TEST_F(PrefsFileTest, TextsWithALineBreakNeverShiftTheLinesAfterThem)
{
    Globals::VersionNr = QStringLiteral("1.9");
    Globals::CurrentSkin = QStringLiteral("Night\nSkin");
    Globals::Bigfont = QStringLiteral("Odd\rFont");
    Globals::PLPath = QStringLiteral("/music/two\nlines");
    window->PlayListName = QStringLiteral("two\nlines");
    Globals::AutoLoadList = true;
    Globals::FadeAcc = 1;
    Globals::preftab = 2;
    Globals::fadeval = 250;
    window->MaxDepth = 3;
    window->VScale = 150;
    ASSERT_TRUE(PrefsFile::Write(*window));
    QFile file(PrefsFile::Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each of the 51 lines ends with a line break, the last one included, so one more or one fewer
    // means the positions have shifted.
    EXPECT_EQ(file.readAll().count('\n'), PrefsFile::kLines);

    Globals::ResetAll();
    window->MaxDepth = 0;
    window->VScale = 0;
    ASSERT_EQ(PrefsFile::Read(*window), PrefsFile::ReadResult::Read);
    // The texts read as their empty values; every later line as it was written.
    EXPECT_TRUE(Globals::CurrentSkin.isEmpty());
    EXPECT_TRUE(Globals::Bigfont.isEmpty());
    EXPECT_TRUE(Globals::PLPath.isEmpty());
    // The switch is stored on a line of its own and stays on, although the path it belongs to has
    // been emptied.
    EXPECT_TRUE(Globals::AutoLoadList);
    EXPECT_EQ(Globals::FadeAcc, 1);
    EXPECT_EQ(window->MaxDepth, 3);
    EXPECT_EQ(Globals::preftab, 2);
    EXPECT_EQ(Globals::fadeval, 250);
    EXPECT_EQ(window->VScale, 150);
}

TEST_F(PrefsFileTest, NumbersAreReadWithinTheirRanges)
{
    struct Case {
        int line;
        const char* text;
        // A function rather than a value, because the setting has to be fetched after the file has
        // been applied. Returning double lets whole and fractional settings share one table.
        std::function<double()> value;
        double expected;
    };
    MainWin& w = *window;
    // Values such as 1e300, or -2147483649, which is one below the smallest 32-bit int, need
    // limiting before they are turned into an int: converting a double that does not fit is
    // undefined in C++.
    const Case cases[] = {
        { 21, "99", [] { return Globals::SysVol; }, 10 },
        { 26, "-5", [] { return Globals::SlideShowTimeOut; }, 0 },
        { 26, "1e300", [] { return Globals::SlideShowTimeOut; }, 60 },
        { 29, "1e300", [&] { return w.Curvolume; }, 255 },
        { 29, "-99999", [&] { return w.Curvolume; }, 0 },
        { 29, "182.5", [&] { return w.Curvolume; }, 182.5 },
        { 36, "7", [] { return Globals::FadeAcc; }, 2 },
        { 37, "1e300", [&] { return w.MaxDepth; }, 5 },
        { 37, "-3", [&] { return w.MaxDepth; }, 0 },
        { 47, "5000", [] { return Globals::fadeval; }, 1000 },
        { 48, "-2147483649", [] { return Globals::preftab; }, 0 },
        { 49, "-3", [] { return Globals::ExtFade; }, 1.05 },
        { 49, "1e300", [] { return Globals::ExtFade; }, 2.0 },
        { 49, "1.2", [] { return Globals::ExtFade; }, 1.2 },
        { 50, "1e300", [&] { return w.VScale; }, 200 },
        { 50, "3", [&] { return w.VScale; }, 10 },
        { 51, "-4", [&] { return w.PScale; }, 0 },
        { 51, "75", [&] { return w.PScale; }, 75 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << " " << c.text);
        // The case's line is the only one filled besides the version, so the other settings are
        // read from empty lines.
        ASSERT_EQ(PrefsFile::Apply(*window, FileWith({ { 1, "[ORVEL VERSION: 1.9]" }, { c.line, c.text } })),
            PrefsFile::ReadResult::Read);
        EXPECT_DOUBLE_EQ(c.value(), c.expected);
    }
}

TEST_F(PrefsFileTest, StoredWindowsOpenWhereTheUserCanReachThem)
{
    // Two screens side by side; the window remembered on the right one stays there.
    Screen::SetOverride({ Screen(QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 1024), 24),
        Screen(QRect(1280, 0, 1024, 768), QRect(1280, 0, 1024, 768), 24) });
    struct Case {
        const char* top;
        const char* left;
        int expectedTop, expectedLeft; // -1: anywhere reachable on the main screen
    };
    // Left 1500 lies on the right screen, which spans 1280 to 2303, so it is kept. Top and left
    // are corrected separately: for 500 and 5000 the top stays and just the left moves. 2147483648
    // is one more than the largest 32-bit int.
    const Case cases[] = {
        { "100", "1500", 100, 1500 },
        { "1e300", "1e300", -1, -1 },
        { "-99999", "-99999", -1, -1 },
        { "2147483648", "-2147483649", -1, -1 },
        { "500", "5000", 500, -1 },     // a screen that is no longer there
        { "2000", "100", -1, 100 },     // below every screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.top << ", " << c.left);
        ASSERT_EQ(PrefsFile::Apply(*window, FileWith({ { 1, "[ORVEL VERSION: 1.9]" }, { 14, "[WINMEM: YES]" },
                      { 15, "254" }, { 16, c.top }, { 17, c.left }, { 43, c.left }, { 44, c.top } })),
            PrefsFile::ReadResult::Read);
        if (c.expectedTop >= 0) {
            EXPECT_EQ(window->Top(), c.expectedTop);
        }
        if (c.expectedLeft >= 0) {
            EXPECT_EQ(window->Left(), c.expectedLeft);
        }
        const QRect frame(window->Left(), window->Top(), window->Width(), window->Height());
        // The rectangle spans both screens: 1280 + 1024 = 2304 wide and 1024 high. It also covers
        // the strip below the shorter right screen, so the next check is needed as well.
        EXPECT_TRUE(QRect(0, 0, 2304, 1024).intersects(frame));
        // Reachable gives the corner a frame should have. Getting the same corner back means that
        // the window needs no further move.
        EXPECT_EQ(Screen::Reachable(frame), frame.topLeft());
        // The video window's remembered corner likewise; what the quit writes reads back the same.
        EXPECT_EQ(Screen::Reachable(QRect(Globals::vleft, Globals::vtop, 160, 120)), QPoint(Globals::vleft, Globals::vtop));
        const QStringList written = PrefsFile::Lines(*window);
        EXPECT_EQ(written[15], QString::number(window->Top()));
        EXPECT_EQ(written[16], QString::number(window->Left()));
    }
    // Out-of-range numbers: the window opens wholly on a screen, at the height it opens with
    // (a stored height below the collapsed one opens collapsed).
    const char* heights[] = { "-99999999", "0", "1e308", "nan", "72" };
    for (const char* height : heights) {
        // 1023 is the last row of the taller screen, where a window has its corner on the screen
        // but the rest below it. With the five heights this makes 15 combinations.
        for (const char* top : { "1e308", "1023", "nan" }) {
            SCOPED_TRACE(testing::Message() << height << " high at " << top);
            ASSERT_EQ(PrefsFile::Apply(*window, FileWith({ { 1, "[ORVEL VERSION: 1.9]" }, { 14, "[WINMEM: YES]" },
                          { 15, height }, { 16, top }, { 17, "-1e308" } })),
                PrefsFile::ReadResult::Read);
            // The height used at opening can differ from the stored one, so the frame is measured
            // with what will be seen.
            const int opening = StartupRules::OpeningHeight(window->Height());
            const QRect frame(window->Left(), window->Top(), window->Width(), opening);
            // Stricter than the check in the first loop: the whole frame must lie on one of the
            // screens, and a window straddling both would fail.
            EXPECT_TRUE(QRect(0, 0, 1280, 1024).contains(frame) || QRect(1280, 0, 1024, 768).contains(frame))
                << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        }
    }
    // No corner stored for the video window: none is made up.
    PrefsFile::Apply(*window, FileWith({ { 1, "1.9" }, { 43, "-1" }, { 44, "-1" } }));
    // Here -1 stands for no stored corner, so it must come through unchanged instead of being
    // moved onto a screen like other places outside them.
    EXPECT_EQ(Globals::vleft, -1);
    EXPECT_EQ(Globals::vtop, -1);
}

} // namespace
