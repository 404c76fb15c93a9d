#pragma once

// The main window with its players on the offline audio output and a ManualClock, a playlist
// of tone files, and the track mixer opened on it.

#include "support/PrintQString.h"
#include "support/SinkTone.h"
#include "support/ToneFixtures.h"

#include "framework/Clock.h"
#include "framework/ListBox.h"
#include "framework/ManualClock.h"
#include "framework/MoviePlayerControl.h"
#include "mainwindow/MainWin.h"
#include "media/AudioEngine.h"
#include "media/OfflineSink.h"
#include "mixer/XfadeWin.h"
#include "state/Globals.h"
#include "state/SongArrays.h"
#include "state/TimeText.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <memory>

struct EntryValues {
    double xfade { 0.0 };
    int fadeIn { 0 };
    int fadeOut { 0 };
    int vol { 100 };
    int pitch { 100 };
    int bal { 0 };
    int bass { 0 };
    int treble { 0 };
    int trimStart { 0 };
    int trimEnd { -1 }; // -1: the whole length
    QString type { QStringLiteral("MISC") };
};

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Globals::ResetAll();
        Globals::OSX = true;
        Globals::xwtop = 18;
        window = std::make_unique<MainWin>();
        window->Curvolume = 200.0;
        Globals::CurrentPlayer = 2;
        Globals::FadeAcc = 2;
        Globals::ExtFade = 2.0;
    }

    void TearDown() override
    {
        if (XfadeWin* mixer = TheXfadeWin.Instance())
            mixer->Close();
        Window::DeleteClosedWindows();
        window.reset();
        Globals::ResetAll();
    }

    // Appends an entry for a tone (stereo, `right` Hz on the right channel when given).
    int AddTone(double frequency, int seconds, const EntryValues& v = {}, double right = -1.0)
    {
        ToneSpec spec;
        spec.frequency = frequency;
        spec.rightFrequency = right;
        spec.seconds = seconds;
        spec.amplitude = 0.25;
        const QString path = tones.Write(ToneFormat::Wav, spec);
        return AddEntry(QStringLiteral("Tone %1").arg(Globals::NrOfSongs + 1), path, seconds, v);
    }

    int AddEntry(const QString& name, const QString& path, int seconds, const EntryValues& v)
    {
        EXPECT_TRUE(Globals::AppendSongEntry(Globals::NewSongEntry(name, path, v.type, seconds, 0)));
        const int n = Globals::NrOfSongs;
        Globals::Xfade[n] = v.xfade;
        Globals::FadeIn[n] = v.fadeIn;
        Globals::FadeOut[n] = v.fadeOut;
        Globals::xVol[n] = v.vol;
        Globals::xPitch[n] = v.pitch;
        Globals::xBal[n] = v.bal;
        Globals::xBass[n] = v.bass;
        Globals::xTreble[n] = v.treble;
        Globals::TrimStart[n] = v.trimStart;
        Globals::TrimEnd[n] = v.trimEnd < 0 ? seconds : v.trimEnd;
        window->PlayListBox->AddRow(QStringList { name, QString(), Globals::TimeCnv(seconds),
            QString(), QString(), QString(), QString() });
        return n - 1;
    }

    // Opens the mixer as the main window does: docked below it and shown.
    XfadeWin* Open()
    {
        XfadeWin* mixer = TheXfadeWin.Get();
        mixer->Hide();
        mixer->SetLeft(window->Left());
        mixer->SetTop(window->Top() + window->Height() + Globals::xwtop);
        mixer->Show();
        return mixer;
    }
    void Select(int row) { window->PlayListBox->SetListIndex(row); }

    void Play(int row)
    {
        Globals::CurrentSong = row;
        window->StartPlaying();
    }

    MoviePlayerControl* Current() const
    {
        return Globals::CurrentPlayer == 1 ? window->mp3Player1 : window->mp3Player2;
    }

    // Renders `ms` more and returns the frames rendered in that time as [from, to).
    std::pair<long long, long long> Render(int ms)
    {
        const long long from = audio.Sink().FrameCount();
        clock.Advance(ms);
        return { from, audio.Sink().FrameCount() };
    }

    // Amplitude of a frequency on one channel of the rendered frames (Goertzel).
    double Tone(double frequency, std::pair<long long, long long> frames, int channel = 0) const
    {
        return SinkToneAmplitude(audio.Sink(), frequency, frames.first, frames.second, channel);
    }

    double Rms(std::pair<long long, long long> frames, int channel = 0) const
    {
        return audio.Sink().Rms(channel, frames.first, frames.second);
    }

    ManualClock clock;
    ClockScope scope { clock };
    OfflineAudioScope audio { clock };
    ToneFixtures tones;
    std::unique_ptr<MainWin> window;
};
