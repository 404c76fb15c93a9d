// The real program on the Xvfb display and the PulseAudio test sink: a click on a control of
// the preferences or the track mixer leaves the keyboard with the main window, so Space starts
// the song (heard on the sink) instead of toggling the clicked check box, and the right arrow
// skips to the next song instead of moving the clicked volume slider. The keys are typed where
// the keyboard is, as a user types them, never sent to a chosen window.
#include "support/ProgramRunner.h"
#include "support/TonePhases.h"
#include "support/ToneFixtures.h"
#include "support/TestServices.h"
#include "support/TwoTonePlaylist.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kLeft = 40;
constexpr int kTop = 60;

// Records until the phases end with `windows` windows of `tone`; the phases heard.
std::string HearUntil(SinkRecorder& recorder, char tone, int windows, int timeoutMs)
{
    std::string phases;
    ProgramRunner::WaitUntil([&] {
        phases = Phases(recorder.Mono());
        return phases.size() >= size_t(windows)
            && phases.find_first_not_of(tone, phases.size() - windows) == std::string::npos;
    }, timeoutMs, 200);
    return phases;
}

TEST(SmallWindowKeysXvfb, ClickedControlsOfTheSmallWindowsLeaveTheKeysToTheMainWindow)
{
    SKIP_WITHOUT_SERVICE(ProgramRunner::MissingServices(true));

    ToneFixtures tones;
    const QString low = tones.Write(ToneFormat::Wav, kLowTone, 20.0);
    const QString high = tones.Write(ToneFormat::Wav, kHighTone, 20.0);
    const QString playlist = WritePlaylistFile(tones.Folder(), QStringLiteral("Two tones"), TwoToneEntries(low, high, 20));
    ASSERT_FALSE(playlist.isEmpty());

    ProgramRunner program;
    ASSERT_TRUE(program.WritePreferences(kLeft, kTop));
    ASSERT_TRUE(program.Start({ playlist }));
    const qulonglong main = program.WaitForMainWindow(40000);
    ASSERT_NE(main, 0u) << program.Log().toStdString();
    ProgramRunner::WaitUntil([] { return false; }, 1500); // the handed-over list loads

    // Preferences: a click on "Enable VU meters" turns it off; Space then plays.
    ASSERT_TRUE(program.Key(main, QStringLiteral("ctrl+comma")));
    const qulonglong prefs = program.WaitForWindow(QStringLiteral("Preferences for"), 10000);
    ASSERT_NE(prefs, 0u) << program.Log().toStdString();
    const QRect vuBox(50, 116, 156, 18);
    ProgramRunner::WaitUntil([] { return false; }, 500);
    const QImage shown = ProgramRunner::Grab(prefs).copy(vuBox);
    ASSERT_TRUE(program.Click(prefs, vuBox.left() + 8, vuBox.top() + 9));
    ProgramRunner::WaitUntil([] { return false; }, 500);
    const QImage clicked = ProgramRunner::Grab(prefs).copy(vuBox);
    ASSERT_NE(clicked, shown) << "the click did not reach the check box";

    ASSERT_TRUE(ProgramRunner::Type(QStringLiteral("space")));
    SinkRecorder recorder;
    ASSERT_TRUE(recorder.Start(program.Pid(), 10000)) << "Space started no song\n" << program.Log().toStdString();
    std::string phases = HearUntil(recorder, 'A', 4, 10000);
    EXPECT_EQ(phases.find('C'), std::string::npos) << phases;
    ASSERT_NE(phases.find("AAAA"), std::string::npos) << "the first song is not heard: " << phases;
    EXPECT_EQ(ProgramRunner::Grab(prefs).copy(vuBox), clicked) << "Space toggled the check box";

    // The track mixer, opened by its shortcut typed where the keyboard is: a click on the
    // volume slider's knob, then the right arrow skips to the next song.
    ASSERT_TRUE(ProgramRunner::Type(QStringLiteral("ctrl+t")));
    const qulonglong mixer = program.WaitForWindow(QStringLiteral("^ Low tone $"), 10000);
    ASSERT_NE(mixer, 0u) << "Ctrl+T opened no mixer\n" << program.Log().toStdString();
    ASSERT_TRUE(program.Click(mixer, 105, 195));
    ProgramRunner::WaitUntil([] { return false; }, 500);
    const size_t skipAt = Phases(recorder.Mono()).size();
    ASSERT_TRUE(ProgramRunner::Type(QStringLiteral("Right")));
    phases = HearUntil(recorder, 'C', 4, 10000);
    const size_t highAt = phases.find('C', skipAt);
    ASSERT_NE(highAt, std::string::npos) << "the right arrow did not skip: " << phases;
    EXPECT_LT((highAt - skipAt) * kWindowSeconds, 3.0) << phases;
    EXPECT_NE(program.WaitForWindow(QStringLiteral("^ High tone $"), 5000), 0u) << "the mixer does not show the next song";

    recorder.Stop();
    const bool ranThrough = program.IsRunning();
    EXPECT_TRUE(program.Quit(main, 15000));
    EXPECT_TRUE(ranThrough) << program.Log().toStdString();
}

} // namespace
