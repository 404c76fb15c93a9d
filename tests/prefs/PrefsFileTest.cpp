// The preferences file: 51 lines by position, read at start-up and written at quit.
#include "app/AppMenuBar.h"
#include "dialogs/IncorrectPrefs.h"
#include "framework/Dialogs.h"
#include "framework/Keyboard.h"
#include "framework/Window.h"
#include "mainwindow/MainWin.h"
#include "prefs/PrefsFile.h"
#include "state/Globals.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

class PrefsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        Globals::ResetAll();
        Dialogs::ResetRecords();
        IncorrectPrefs::ResetTimesShown();
        window = new MainWin; // built, not opened
    }
    void TearDown() override
    {
        for (Window* w : std::vector<Window*>(Window::All()))
            w->Close(true);
        Window::DeleteClosedWindows();
        Globals::ResetAll();
        ReleaseAppMenuBar();
        Keyboard::ClearOverrides();
        qunsetenv("XDG_CONFIG_HOME");
    }

    QStringList FileWith(const std::map<int, QString>& lines, int count = PrefsFile::kLines)
    {
        QStringList out;
        for (int n = 1; n <= count; ++n)
            out << (lines.count(n) ? lines.at(n) : QString());
        return out;
    }

    QTemporaryDir config;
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

    Globals::ResetAll();
    window->Curvolume = 0;
    window->MDual = false;
    EXPECT_EQ(PrefsFile::Read(*window), PrefsFile::ReadResult::Read);
    EXPECT_TRUE(Globals::AutoPlay);
    EXPECT_EQ(Globals::AppendList, 2);
    EXPECT_TRUE(Globals::RandomPlay);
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

TEST_F(PrefsFileTest, VersionLineDecides)
{
    struct Case {
        const char* first;
        bool accepted;
    };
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
    EXPECT_EQ(PrefsFile::Apply(*window, FileWith({ { 1, "[ORVEL VERSION: 1.9]" } })), PrefsFile::ReadResult::Refused);
}

TEST_F(PrefsFileTest, ShortFileReadsMissingLinesAsEmpty)
{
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
    EXPECT_DOUBLE_EQ(Globals::ExtFade, 2.0);
    EXPECT_EQ(Globals::NextRandom, -1);
    EXPECT_TRUE(Globals::PLPath.isEmpty());
}

// A number beyond a double's range would be written back as "inf", which reads as 0 at the
// next start: it reads as 0 (the fade length then as its default) at once.
TEST_F(PrefsFileTest, FractionalSettingsBeyondRangeReadAsZero)
{
    for (const char* text : { "1e400", "-1e999", "1821e308" }) {
        SCOPED_TRACE(text);
        window->Curvolume = 200;
        Globals::ExtFade = 1.2;
        ASSERT_EQ(PrefsFile::Apply(*window, FileWith({ { 1, "[ORVEL VERSION: 1.9]" }, { 29, text }, { 49, text } })),
            PrefsFile::ReadResult::Read);
        EXPECT_DOUBLE_EQ(window->Curvolume, 0.0);
        EXPECT_DOUBLE_EQ(Globals::ExtFade, 2.0);
        const QStringList written = PrefsFile::Lines(*window);
        EXPECT_EQ(written[28], QStringLiteral("0"));
        EXPECT_EQ(written[48], QStringLiteral("2"));
    }
}

TEST_F(PrefsFileTest, MissingFileIsNoError)
{
    EXPECT_EQ(PrefsFile::Read(*window), PrefsFile::ReadResult::Missing);
    EXPECT_TRUE(Dialogs::MessagesShown().isEmpty());
    EXPECT_EQ(IncorrectPrefs::TimesShown(), 0);
    EXPECT_TRUE(Globals::Helptexts);
    EXPECT_TRUE(Globals::SymbShow);
    // A quit without auto-load writes "<no playlist>" whatever the path.
    Globals::PLPath = QStringLiteral("/music/list");
    window->PlayListName = QStringLiteral("list");
    EXPECT_EQ(PrefsFile::Lines(*window)[33], QStringLiteral("<no playlist>"));
    EXPECT_EQ(PrefsFile::Apply(*window, FileWith({ { 1, "1.9" }, { 34, "<no playlist>" } })), PrefsFile::ReadResult::Read);
    EXPECT_TRUE(Globals::PLPath.isEmpty());
}

} // namespace
