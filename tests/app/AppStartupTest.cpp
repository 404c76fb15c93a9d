// The start-up order: the application's open event with its system checks, the main window's
// open event and what it leaves behind, and the documents handed over before and after it.
#include "app/App.h"
#include "app/AppMenuBar.h"
#include "app/FileTypes.h"
#include "app/StartupRules.h"
#include "display/CounterText.h"
#include "framework/Dialogs.h"
#include "framework/FolderItem.h"
#include "framework/Graphics.h"
#include "framework/Keyboard.h"
#include "framework/ListBox.h"
#include "framework/MenuBar.h"
#include "framework/Picture.h"
#include "framework/Timer.h"
#include "media/AudioEngine.h"
#include "mainwindow/MainWin.h"
#include "playlist/PlaylistFile.h"
#include "prefs/PrefsFile.h"
#include "skins/LoadSkin.h"
#include "state/Globals.h"
#include "state/SongArrays.h"
#include "system/SystemVersion.h"
#include "video/VideoWin.h"
#include "support/FakeOutputVolume.h"
#include "support/NameLineFit.h"
#include "support/PrintQString.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace {

class AppStartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config.isValid());
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        Globals::ResetAll();
        Dialogs::ClearAnswers();
        Dialogs::ResetRecords();
        App::SetMainWindowReady(false);
        app = std::make_unique<App>();
        app->Quit = [this] { ++quits; };
    }

    void TearDown() override
    {
        for (Window* window : std::vector<Window*>(Window::All()))
            window->Close(true);
        Window::DeleteClosedWindows();
        app.reset();
        App::SetMainWindowReady(false);
        Globals::ResetAll();
        FileTypes::Reset();
        ReleaseAppMenuBar();
        Keyboard::ClearOverrides();
        qunsetenv("XDG_CONFIG_HOME");
    }

    // A preferences file from the writer's own lines, with some lines replaced.
    void WritePrefs(const std::map<int, QString>& replaced)
    {
        QStringList lines;
        for (int n = 1; n <= PrefsFile::kLines; ++n)
            lines << QString();
        lines[0] = QStringLiteral("[ORVEL VERSION: 1.9]");
        lines[13] = QStringLiteral("[WINMEM: NO]");
        lines[28] = QStringLiteral("200");
        for (const auto& [line, text] : replaced)
            lines[line - 1] = text;
        QFile file(PrefsFile::Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }

    QString WritePlaylist(const QString& name)
    {
        const QString path = files.filePath(name);
        EXPECT_TRUE(WriteBytes(path, PlaylistFile::Format(0, QString())));
        return path;
    }

    QTemporaryDir config;
    QTemporaryDir files;
    std::unique_ptr<App> app;
    int quits { 0 };
};

TEST_F(AppStartupTest, OpenEventChecksTheSystem)
{
    struct Case {
        bool ok;
        quint32 value;
        bool media;
        const char* osver;
        bool osx;
        QStringList messages;
    };
    const QString noDecoders = QStringLiteral("You must have FFmpeg's decoders installed to run ORVEL...");
    const QString macOS8 = QStringLiteral("Sorry, you need at least Mac OS 8 to run ORVEL...");
    const Case cases[] = {
        { true, 0x1049, true, "10.4.9", true, {} },
        { true, 0x0922, true, "9.2.2", false, {} },
        { true, 0x0761, true, "7.6.1", false, { macOS8 } },
        { false, 0, true, "..", false, {} },          // a failed query runs as on Mac OS 8 or 9
        { true, 0x1049, false, "10.4.9", true, { noDecoders } },
        { true, 0x0761, false, "7.6.1", false, { noDecoders, macOS8 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.osver);
        Globals::ResetAll();
        Dialogs::ResetRecords();
        App checked;
        int asked = 0;
        checked.Quit = [&] { ++asked; };
        SystemVersion::Scope version([&](quint32& value) {
            value = c.value;
            return c.ok;
        });
        checked.SetChecks({ nullptr, [&] { return c.media; } });
        checked.Event_Open();
        EXPECT_EQ(Globals::OSver, QString::fromLatin1(c.osver));
        EXPECT_EQ(Globals::OSX, c.osx);
        EXPECT_EQ(Dialogs::MessagesShown(), c.messages);
        EXPECT_EQ(checked.QuitRequested(), !c.messages.isEmpty());
        EXPECT_EQ(asked, c.messages.isEmpty() ? 0 : 1);
        EXPECT_EQ(Globals::VersionNr, QStringLiteral("1.9"));
        EXPECT_NE(Globals::mDisp, nullptr);
    }
}

TEST_F(AppStartupTest, ARefusedSystemNeverBuildsTheMainWindow)
{
    app->SetChecks({ [] { return QStringLiteral("7.5"); }, [] { return true; } });
    EXPECT_FALSE(app->Start());
    EXPECT_EQ(MainWin::InstanceIfOpen(), nullptr);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(FileTypes::IsInitialized()); // registered before anything else
}

TEST_F(AppStartupTest, StartWithoutPreferences)
{
    app->SetChecks({ [] { return QStringLiteral("10.4.9"); }, [] { return true; } });
    ASSERT_TRUE(app->Start());
    MainWin* main = MainWin::InstanceIfOpen();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->IsOpened());
    EXPECT_TRUE(App::MainWindowReady());
    EXPECT_TRUE(main->Visible());

    // Position, size and the values of the start-up tables.
    EXPECT_EQ(main->Width(), 359);
    EXPECT_EQ(main->Height(), 254);
    EXPECT_EQ(main->Top(), 45);
    EXPECT_EQ(main->Left(), 1);
    EXPECT_EQ(Globals::xwtop, 18);
    EXPECT_EQ(Globals::pwleft, 2);
    EXPECT_EQ((QStringList { main->kFinderID, main->kAEMiscellaneousSuite, main->kAEMakeVisible,
                  main->keyDirectObject, main->kFinderItem }),
        (QStringList { "MACS", "misc", "mvis", "----", "cobj" }));
    EXPECT_EQ(Globals::vtop, -1);
    EXPECT_EQ(Globals::vleft, -1);
    EXPECT_EQ(main->OverLine, -1);
    EXPECT_EQ(Globals::FadeAcc, 2);
    EXPECT_EQ(main->MaxDepth, 1);
    EXPECT_DOUBLE_EQ(main->Curvolume, 200.0);
    EXPECT_TRUE(Globals::Helptexts);
    EXPECT_DOUBLE_EQ(Globals::ExtFade, 2.0);
    EXPECT_EQ(Globals::SlideShowTimeOut, 10);
    EXPECT_FALSE(Globals::Bigfont.isEmpty());
    EXPECT_EQ(main->CurName, QStringLiteral("Playlist: <no name>"));
    EXPECT_EQ(main->counter, CounterText::kIdle);
    EXPECT_EQ(Globals::CurrentPlayer, 2);
    EXPECT_TRUE(Globals::HelpText.isEmpty() || Globals::HelpText == QLatin1String(" "));
    EXPECT_TRUE(Globals::vFades);
    EXPECT_TRUE(main->PlayListName.isEmpty());

    // The built-in skin is loaded and named in the Skins menu.
    EXPECT_EQ(Globals::CurrentSkin, QString::fromLatin1(Globals::kBuiltinSkinName));
    EXPECT_EQ(currskin().Text(), QString::fromLatin1(Globals::kBuiltinSkinName));
    ASSERT_NE(Globals::zBg, nullptr);
    EXPECT_EQ(Globals::zBg->Width(), 359);
    EXPECT_EQ(Globals::Textcol, QColor(96, 255, 128));
    EXPECT_TRUE(Globals::PLFrame);
    EXPECT_NE(Globals::zClick1, nullptr);

    // The test program's folder has no Tools folder: the lone explaining item.
    EXPECT_EQ(main->Toolz, 0);
    EXPECT_EQ(AppMenuBar().Item(QStringLiteral("Toolmenuitem"), 0).Text(), QStringLiteral("Information…"));

    // Every menu handler is connected, under its registered name.
    const auto& handlers = MainWinMenuHandlers();
    ASSERT_EQ(handlers.size(), 53u);
    EXPECT_STREQ(handlers.front().name, "AppleAboutORVEL");
    EXPECT_STREQ(handlers[9].name, "FSFont");
    EXPECT_STREQ(handlers[17].name, "Toolmenuitem");
    EXPECT_STREQ(handlers[25].name, "AskinsItem");
    EXPECT_STREQ(handlers[26].name, "Bskinsitem");
    EXPECT_STREQ(handlers.back().name, "currskin");
    EXPECT_EQ(main->MenuHandlerTable().Count(), 53);
    for (const MenuHandlerEntry& entry : handlers)
        EXPECT_TRUE(main->MenuHandlerTable().Has(QString::fromLatin1(entry.name))) << entry.name;

    // Nothing was queued: no adding pending.
    EXPECT_EQ(main->DCTimer->Mode(), 0);
    EXPECT_TRUE(Dialogs::MessagesShown().isEmpty());
}

TEST_F(AppStartupTest, AutoLoadUnlessADocumentCameFirst)
{
    const QString list = WritePlaylist(QStringLiteral("Party"));
    const QString song = files.filePath(QStringLiteral("song.mp3"));
    QFile(song).open(QIODevice::WriteOnly);
    WritePrefs({ { 35, QStringLiteral("[AUTOLOAD LIST: YES]") }, { 34, list } });

    // Without a document the last playlist is loaded.
    ASSERT_TRUE(app->Start());
    MainWin* main = MainWin::InstanceIfOpen();
    EXPECT_EQ(main->PlayListName, QStringLiteral("Party"));
    EXPECT_EQ(main->CurName, QStringLiteral("Playlist: Party"));
    EXPECT_FALSE(Globals::AddStart);
    TearDown();
    SetUp();

    // A document handed over at start: the list stays empty and the document waits in the
    // queue until the open event has ended.
    WritePrefs({ { 35, QStringLiteral("[AUTOLOAD LIST: YES]") }, { 34, list } });
    ASSERT_TRUE(app->Start({ song }));
    main = MainWin::InstanceIfOpen();
    EXPECT_TRUE(Globals::AddStart);
    EXPECT_TRUE(Globals::NoSelAtDrop);
    EXPECT_TRUE(main->PlayListName.isEmpty());
    EXPECT_EQ(main->CurName, QStringLiteral("Playlist: <no name>"));
    EXPECT_EQ(main->zorter->ListCount(), 1);
    EXPECT_EQ(main->DCTimer->Mode(), Timer::ModeSingle);
}

TEST_F(AppStartupTest, AutoLoadOfATooLongListSaysWhatWasLeftOut)
{
    std::vector<Globals::SongEntry> entries(Globals::MaxSongs + 1);
    for (Globals::SongEntry& entry : entries) {
        entry.name = QStringLiteral("n");
        entry.path = QStringLiteral("/p");
        entry.type = QStringLiteral("MISC");
    }
    const QString list = files.filePath(QStringLiteral("Huge"));
    ASSERT_TRUE(WriteBytes(list, PlaylistFile::Format(entries, QString())));
    WritePrefs({ { 35, QStringLiteral("[AUTOLOAD LIST: YES]") }, { 34, list } });
    ASSERT_TRUE(app->Start());
    MainWin* main = MainWin::InstanceIfOpen();
    EXPECT_EQ(Globals::NrOfSongs, Globals::MaxSongs);
    Picture screen(1, 1);
    main->Event_Paint(screen.Graphics()); // the window's first paint
    // Shown once the window is up, and timed; the line returns to a list without a name, which
    // Save does not write over the file.
    EXPECT_EQ(main->iCurName, QStringLiteral(">> Only the first 9999 items loaded!"));
    EXPECT_EQ(main->CurName, QStringLiteral("Playlist: <no name>"));
    EXPECT_EQ(main->ErrTimer->Mode(), Timer::ModeSingle);
}

TEST_F(AppStartupTest, DocumentsBeforeTheOpenEventWaitForIt)
{
    app->SetChecks({ [] { return QStringLiteral("10.4.9"); }, [] { return true; } });
    FileTypes::Initialize();
    app->Event_Open();
    auto* main = new MainWin; // built, not yet opened
    const QString song = files.filePath(QStringLiteral("a.mp3"));
    QFile(song).open(QIODevice::WriteOnly);

    app->Event_OpenDocument(FolderItem::FromPath(song));
    EXPECT_TRUE(Globals::AddStart);
    // Nothing may start adding into a window whose open event has not run yet; the document
    // is queued by that event.
    EXPECT_EQ(main->zorter->ListCount(), 0);
    EXPECT_EQ(main->DCTimer->Mode(), 0);
    EXPECT_FALSE(main->Visible());

    main->Open();
    EXPECT_TRUE(App::MainWindowReady());
    EXPECT_EQ(main->zorter->ListCount(), 1);
    EXPECT_EQ(main->DCTimer->Mode(), Timer::ModeSingle);

    // Later documents arm the timer themselves; a selected row clears NoSelAtDrop.
    main->DCTimer->SetMode(0);
    main->PlayListBox->AddRow(QStringLiteral("x"));
    main->PlayListBox->SetListIndex(0);
    app->Event_OpenDocument(FolderItem::FromPath(song));
    EXPECT_FALSE(Globals::NoSelAtDrop);
    EXPECT_EQ(main->DCTimer->Mode(), Timer::ModeSingle);

    // A folder holding nothing acceptable queues nothing and arms nothing, but counts.
    main->DCTimer->SetMode(0);
    main->zorter->DeleteAllRows();
    Globals::AddStart = false;
    QTemporaryDir empty;
    app->Event_OpenDocument(FolderItem::FromPath(empty.path()));
    EXPECT_TRUE(Globals::AddStart);
    EXPECT_EQ(main->zorter->ListCount(), 0);
    EXPECT_EQ(main->DCTimer->Mode(), 0);
}

// A folder on the command line and the same folder handed over later are both walked to the
// depth the preferences keep, not to the start value's one level.
TEST_F(AppStartupTest, HandedOverFoldersAreWalkedToTheStoredDepth)
{
    // Music/a.mp3, Music/1/a.mp3, Music/1/2/a.mp3 ... seven levels deep.
    QString folder = files.filePath(QStringLiteral("Music"));
    const QString top = folder;
    for (int level = 1; level <= 7; ++level) {
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile song(folder + QStringLiteral("/a.mp3"));
        ASSERT_TRUE(song.open(QIODevice::WriteOnly));
        song.write("x");
        folder += QStringLiteral("/") + QString::number(level);
    }
    struct Case {
        const char* stored;
        int queued;
    };
    for (const Case& c : { Case { "5", 5 }, Case { "1", 1 }, Case { "3", 3 } }) {
        SCOPED_TRACE(c.stored);
        WritePrefs({ { 37, QString::fromLatin1(c.stored) } });
        ASSERT_TRUE(app->Start({ top }));
        MainWin* main = MainWin::InstanceIfOpen();
        EXPECT_EQ(main->MaxDepth, QString::fromLatin1(c.stored).toInt());
        EXPECT_EQ(main->zorter->ListCount(), c.queued);
        EXPECT_EQ(main->DCTimer->Mode(), Timer::ModeSingle);

        main->zorter->DeleteAllRows();
        app->Event_OpenDocument(FolderItem::FromPath(top));
        EXPECT_EQ(main->zorter->ListCount(), c.queued);
        TearDown();
        SetUp();
    }
}

// A folder handed over whose songs lie deeper than the stored scan depth queues nothing; the
// adding still runs, to say so in the name line, at start as later.
TEST_F(AppStartupTest, AHandedOverFolderWithSongsOnlyDeeperSaysSo)
{
    const QString top = files.filePath(QStringLiteral("Library"));
    ASSERT_TRUE(QDir().mkpath(top + QStringLiteral("/Artist/Album")));
    QFile song(top + QStringLiteral("/Artist/Album/song.mp3"));
    ASSERT_TRUE(song.open(QIODevice::WriteOnly));
    song.write("x");
    song.close();
    const QString told = QStringLiteral(">> No files within Folder scan-depth 1");

    ASSERT_TRUE(app->Start({ top }));
    MainWin* main = MainWin::InstanceIfOpen();
    EXPECT_EQ(main->zorter->ListCount(), 0);
    ASSERT_EQ(main->DCTimer->Mode(), Timer::ModeSingle);
    main->DCTimer_Action();
    EXPECT_EQ(main->iCurName, told);
    EXPECT_EQ(Globals::NrOfSongs, 0);

    main->NameFieldUpdate(QStringLiteral("Playlist: <no name>"));
    app->Event_OpenDocument(FolderItem::FromPath(top));
    ASSERT_EQ(main->DCTimer->Mode(), Timer::ModeSingle);
    main->DCTimer_Action();
    EXPECT_EQ(main->iCurName, told);
}

// A handed-over path that names nothing (gone, or a loop of links), at the start or from a
// second start, adds nothing and the name line says which and why.
TEST_F(AppStartupTest, HandedOverPathsThatNameNothingAreToldInTheNameLine)
{
    const QString gone = files.filePath(QStringLiteral("gone.mp3"));
    const QString loop = files.filePath(QStringLiteral("loop.mp3"));
    ASSERT_EQ(::symlink(QFile::encodeName(loop).constData(), QFile::encodeName(loop).constData()), 0);

    ASSERT_TRUE(app->Start({ gone, loop }));
    MainWin* main = MainWin::InstanceIfOpen();
    ASSERT_EQ(main->DCTimer->Mode(), Timer::ModeSingle);
    main->DCTimer_Action();
    EXPECT_EQ(main->iCurName, QStringLiteral(">> No such file: gone.mp3 +1"));
    EXPECT_TRUE(NameLineShowsWhole(main->iCurName));
    EXPECT_EQ(Globals::NrOfSongs, 0);
    EXPECT_FALSE(Globals::Changed);

    app->OpenDocuments({ loop });
    ASSERT_EQ(main->DCTimer->Mode(), Timer::ModeSingle);
    main->DCTimer_Action();
    EXPECT_EQ(main->iCurName, QStringLiteral(">> Link loop: loop.mp3"));
    EXPECT_TRUE(NameLineShowsWhole(main->iCurName));
    EXPECT_EQ(Globals::NrOfSongs, 0);
}

TEST_F(AppStartupTest, StoredWindowHeights)
{
    struct Case {
        int stored;
        int opens;
    };
    // Below 72 would hide the expand triangle for good: the window opens collapsed at 72.
    const Case cases[] = { { 72, 72 }, { 260, 254 }, { 10, 72 }, { 0, 72 }, { 18, 72 }, { 19, 72 },
        { 40, 72 }, { 150, 150 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        WritePrefs({ { 14, QStringLiteral("[WINMEM: YES]") }, { 15, QString::number(c.stored) },
            { 16, QStringLiteral("30") }, { 17, QStringLiteral("3") } });
        ASSERT_TRUE(app->Start());
        MainWin* main = MainWin::InstanceIfOpen();
        EXPECT_EQ(main->Height(), c.opens);
        EXPECT_EQ(main->Top(), 43); // a top below 43 is taken as 43
        EXPECT_EQ(main->Left(), Globals::OSX ? 3 : 7);
        TearDown();
        SetUp();
    }
}

TEST_F(AppStartupTest, QuitAsksTheMainWindowFirst)
{
    ASSERT_TRUE(app->Start());
    MainWin* main = MainWin::InstanceIfOpen();
    ASSERT_NE(main, nullptr);
    app->RequestQuit();
    EXPECT_TRUE(app->QuitRequested());
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(main->IsClosing());
    // The close wrote the preferences, which the next start accepts.
    EXPECT_TRUE(QFile::exists(PrefsFile::Path()));
    app->RequestQuit();
    EXPECT_EQ(quits, 1);
    app->Event_Close();
    EXPECT_FALSE(Globals::Fade2Black);
}

// The volume setting sets the system's output volume (the desktop's) to the stored level at
// start and again at quit, over whatever the user set in between; with the setting off the
// volume is left alone. A sound server that refuses or is missing stops neither the start nor
// the quit, and nothing tells the user of it. The program's own output level is the master
// volume's and stays as it is.
TEST_F(AppStartupTest, TheVolumeSettingSetsTheSystemVolumeAtStartAndAtQuit)
{
    ScopedFakeOutputVolume systemVolume;
    struct Case {
        const char* flag;
        bool refusing;
        double afterStart;
        double afterQuit;
    };
    const Case cases[] = {
        { "[SYSVOLSET: YES]", false, 0.4, 0.4 },
        { "[SYSVOLSET: NO]", false, 0.9, 0.6 },
        { "[SYSVOLSET: YES]", true, 0.9, 0.6 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.flag) + (c.refusing ? " refusing" : ""));
        quits = 0;
        systemVolume->level = 0.9;
        systemVolume->refusing = c.refusing;
        WritePrefs({ { 20, QString::fromLatin1(c.flag) }, { 21, QStringLiteral("4") } });
        ASSERT_TRUE(app->Start());
        EXPECT_NEAR(systemVolume->level, c.afterStart, 1e-9);
        EXPECT_TRUE(MainWin::InstanceIfOpen()->Visible());
        EXPECT_DOUBLE_EQ(AudioEngine::Instance().OutputVolume(), 1.0);

        systemVolume->level = 0.6; // the user turns the desktop's volume meanwhile
        QFile::remove(PrefsFile::Path());
        app->RequestQuit();
        EXPECT_EQ(quits, 1);
        EXPECT_NEAR(systemVolume->level, c.afterQuit, 1e-9);
        EXPECT_TRUE(QFile::exists(PrefsFile::Path()));
        EXPECT_TRUE(Dialogs::MessagesShown().isEmpty());
        TearDown();
        SetUp();
    }
}

// A quit ends the run whatever is open: closing a full-screen clip or picture shows the two
// short-lived windows that follow a presentation, and a window running modally holds a nested
// event loop. Every window goes, and the event loop ends with code 0.
TEST_F(AppStartupTest, AQuitEndsTheRunFromAnyPresentationAndFromAModalWindow)
{
    enum class Open { FullScreenClip, FullScreenPicture, ModalWindow };
    for (Open open : { Open::FullScreenClip, Open::FullScreenPicture, Open::ModalWindow }) {
        SCOPED_TRACE(int(open));
        app = std::make_unique<App>(); // the program's own way of ending the run
        ASSERT_TRUE(app->Start());
        Globals::FullMovie = true;
        Globals::PictFull = true;
        const bool picture = open == Open::FullScreenPicture;
        ASSERT_TRUE(Globals::AppendSongEntry(Globals::NewSongEntry(QStringLiteral("Item"),
            QStringLiteral("/nowhere/item"), picture ? QStringLiteral("PICT") : QStringLiteral("FILM"), 10, 0)));
        Globals::CurrentSong = 0;
        QTimer::singleShot(0, [&] {
            if (open == Open::ModalWindow) {
                QTimer::singleShot(0, [&] { app->RequestQuit(); });
                (new Window(Window::Frame::Modal))->ShowModal(); // a close deletes it
                return;
            }
            TheVideoWin.Get()->Show();
            app->RequestQuit();
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        watchdog.start(5000);
        EXPECT_EQ(QCoreApplication::exec(), 0);
        Window::DeleteClosedWindows();
        for (Window* window : Window::All())
            ADD_FAILURE() << "left open: " << window->Title().toStdString();
        TearDown();
        SetUp();
    }
}

} // namespace
