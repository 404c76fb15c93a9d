#include "support/PeakMemory.h"
#include "support/ToneFixtures.h"

#include "framework/ManualClock.h"
#include "media/AudioEngine.h"
#include "media/OfflineSink.h"
#include "media/Sound.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// A RIFF WAVE of 8-bit mono PCM at `rate` frames per second with `bytes` of samples, as small
// tools write them.
QByteArray PcmWave(quint32 rate, int bytes)
{
    QByteArray wav("RIFF");
    const auto u32 = [&wav](quint32 v) { v = qToLittleEndian(v); wav.append(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&wav](quint16 v) { v = qToLittleEndian(v); wav.append(reinterpret_cast<const char*>(&v), 2); };
    u32(36 + quint32(bytes));
    wav += "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate);
    u16(1);
    u16(8);
    wav += "data";
    u32(quint32(bytes));
    for (int i = 0; i < bytes; ++i)
        wav.append(char(128 + ((i * 37) % 64) - 32));
    return wav;
}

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
    EXPECT_EQ(scope.Sink().Peak(0, start + 8820 + 10 + AudioEngine::MixDelayFrames), 0.0f);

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
    const long long stopped = scope.Sink().FrameCount() + AudioEngine::MixDelayFrames; // as heard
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

// A sound at a very low rate (4 MB at 1 Hz, weeks long): each of its frames becomes tens of
// thousands at the output rate. It is converted a bounded piece at a time and kept to the
// minute a one-shot sound holds, so it opens at once and in little memory.
TEST_F(SoundTest, LowRateSoundOpensQuicklyInLittleMemory)
{
    const QByteArray wav = PcmWave(1, 4 * 1024 * 1024);
    const long before = PeakMegabytes();
    QElapsedTimer timer;
    timer.start();
    auto sound = Sound::FromData(wav);
    const qint64 elapsed = timer.elapsed();
    ASSERT_TRUE(sound);
    EXPECT_NEAR(sound->Duration(), 60.0, 0.001);
    EXPECT_LT(elapsed, 1000);
    EXPECT_LT(PeakMegabytes() - before, 200);

    // It plays: the first second is heard.
    const long long start = scope.Sink().FrameCount();
    sound->Play();
    clock.Advance(1000);
    EXPECT_GT(scope.Sink().Peak(0, start, start + 44100), 0.05f);
    EXPECT_TRUE(sound->IsPlaying());
}

} // namespace
