#include "support/ToneFixtures.h"

#include "framework/ManualClock.h"
#include "media/AudioEngine.h"
#include "media/OfflineSink.h"
#include "media/Sound.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class SoundTest : public ::testing::Test {
protected:
    SoundTest()
        : scope(clock)
    {
    }

    ManualClock clock;
    OfflineAudioScope scope;
    ToneFixtures tones;
};

TEST_F(SoundTest, PlaysOnceAtItsVolume)
{
    auto sound = Sound::FromFile(tones.Write(ToneFormat::Wav, 441.0, 0.2, 22050, 1, 0.5));
    ASSERT_TRUE(sound);
    EXPECT_NEAR(sound->Duration(), 0.2, 0.001);
    EXPECT_EQ(sound->Volume(), 100);
    EXPECT_FALSE(sound->IsPlaying());

    const long long start = scope.Sink().FrameCount();
    sound->Play();
    EXPECT_TRUE(sound->IsPlaying());
    clock.Advance(150);
    EXPECT_TRUE(sound->IsPlaying());
    clock.Advance(100);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_NEAR(scope.Sink().Peak(0, start, start + 4410), 0.5, 0.01);
    EXPECT_NEAR(scope.Sink().Peak(1, start, start + 4410), 0.5, 0.01);
    EXPECT_EQ(scope.Sink().Peak(0, start + 8820 + 10), 0.0f);

    sound->SetVolume(50);
    const long long again = scope.Sink().FrameCount();
    sound->Play();
    clock.Advance(100);
    EXPECT_NEAR(scope.Sink().Peak(0, again, again + 4410), 0.25, 0.01);
    sound->SetVolume(250);
    EXPECT_EQ(sound->Volume(), 100);
}

TEST_F(SoundTest, StopAndRestart)
{
    auto sound = Sound::FromFile(tones.Write(ToneFormat::Flac, 441.0, 1.0));
    ASSERT_TRUE(sound);
    sound->Play();
    clock.Advance(100);
    sound->Stop();
    EXPECT_FALSE(sound->IsPlaying());
    const long long stopped = scope.Sink().FrameCount();
    clock.Advance(100);
    EXPECT_EQ(scope.Sink().Peak(0, stopped), 0.0f);

    // Playing while it plays starts it over: it lasts a full second from the second Play.
    sound->Play();
    clock.Advance(600);
    sound->Play();
    clock.Advance(900);
    EXPECT_TRUE(sound->IsPlaying());
    clock.Advance(200);
    EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(SoundTest, SoundsFromDataAndResources)
{
    const QString path = tones.Write(ToneFormat::Wav, 441.0, 0.1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    auto fromData = Sound::FromData(bytes);
    ASSERT_TRUE(fromData);
    EXPECT_NEAR(fromData->Duration(), 0.1, 0.001);
    EXPECT_TRUE(Sound::FromResource(path));

    EXPECT_FALSE(Sound::FromResource(QStringLiteral(":/no/such/sound.wav")));
    EXPECT_FALSE(Sound::FromData(QByteArray()));
    EXPECT_FALSE(Sound::FromData(QByteArray(1000, 'x')));
    EXPECT_FALSE(Sound::FromData(bytes.left(20)));
    EXPECT_FALSE(Sound::FromFile(tones.Folder()));
}

TEST_F(SoundTest, MixesOverAPlayingSound)
{
    auto low = Sound::FromFile(tones.Write(ToneFormat::Wav, 441.0, 0.5, 44100, 2, 0.25));
    auto same = Sound::FromFile(tones.Write(ToneFormat::Wav, 441.0, 0.5, 44100, 2, 0.25));
    ASSERT_TRUE(low && same);
    const long long start = scope.Sink().FrameCount();
    low->Play();
    same->Play();
    clock.Advance(200);
    // Both in phase: the mix holds the sum.
    EXPECT_NEAR(scope.Sink().Peak(0, start, start + 4410), 0.5, 0.01);
}

} // namespace
