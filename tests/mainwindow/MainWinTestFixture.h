#pragma once

// A main window built for a test: on a ManualClock, with a recording call table, an empty
// playlist and the shared state at its start values.

#include "framework/Clock.h"
#include "framework/Keyboard.h"
#include "framework/ListBox.h"
#include "framework/ManualClock.h"
#include "mainwindow/MainWin.h"
#include "state/Globals.h"
#include "state/SongArrays.h"
#include "support/MainWinRecorder.h"
#include "support/PrintQString.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

class MainWinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Globals::ResetAll();
        window = std::make_unique<MainWin>();
        auto table = std::make_unique<MainWinRecorder>(*window);
        recorder = table.get();
        window->SetCalls(std::move(table));
    }

    void TearDown() override
    {
        window.reset();
        Globals::ResetAll();
        Keyboard::ClearOverrides();
    }

    // Appends entries "Song 1" ... of the given type, with rows in PlayListBox.
    void AddEntries(int count, const QString& type = QStringLiteral("MP3"), int seconds = 100)
    {
        for (int i = 0; i < count; ++i) {
            const int number = Globals::NrOfSongs + 1;
            const QString name = QStringLiteral("Song %1").arg(number);
            ASSERT_TRUE(Globals::AppendSongEntry(Globals::NewSongEntry(name,
                QStringLiteral("/music/%1.mp3").arg(number), type, seconds, 128)));
            window->PlayListBox->AddRow(QStringList { name, QString(), QStringLiteral("00:01:40"),
                QString(), QString(), QString(), QString() });
        }
    }

    ManualClock clock;
    ClockScope scope { clock };
    std::unique_ptr<MainWin> window;
    MainWinRecorder* recorder { nullptr };
};
