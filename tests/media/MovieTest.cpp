/*
 * Writes short tone files and checks what opening, playing and metering make of them. Movie::Open
 * gives either a movie or null, and the tests look at both outcomes: the properties of a good
 * file, and the refusal of paths that are not regular media files. The truncation test goes on to
 * play what opened through a MoviePlayer, on a manual clock with an offline sink, so playback
 * moves only when the test advances the clock. The level tests need no file: they build a
 * MovieTrack directly, publish levels to it and read them back.
 */
#include "support/ToneFixtures.h"

#include "framework/ManualClock.h"
#include "media/AudioEngine.h"
#include "media/Movie.h"
#include "media/MoviePlayer.h"
#include "media/MovieTrack.h"
#include "media/OfflineSink.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <utility>

namespace {

class MovieTest : public ::testing::Test {
protected:
    ToneFixtures tones;
};

TEST_F(MovieTest, OpensToneFilesWithTheirTracks)
{
    struct Case {
        ToneFormat format;
        const char* container;
        const char* mediaType;
    };
    // The types are compared as exact four-character strings, so the space that ends "m1a "
    // counts.
    const Case cases[] = {
        { ToneFormat::Mp3, "mp3", "m1a " },
        { ToneFormat::Wav, "wav", "soun" },
        { ToneFormat::Flac, "flac", "soun" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.container);
        const QString path = tones.Write(c.format, 440.0, 1.5);
        auto movie = Movie::Open(path);
        ASSERT_TRUE(movie);
        EXPECT_EQ(movie->Path(), path);
        EXPECT_EQ(movie->FormatName(), QLatin1String(c.container));
        // An MP3 holds whole frames of 1152 samples, about 26 ms each at 44100 Hz, so its length
        // can miss 1.5 s by a little; 0.06 leaves room for two such frames.
        EXPECT_NEAR(movie->Duration(), 1.5, 0.06);
        ASSERT_EQ(movie->TrackCount(), 1);
        EXPECT_EQ(movie->Track(1)->MediaType(), QLatin1String(c.mediaType));
        EXPECT_TRUE(movie->Track(1)->IsSound());
        EXPECT_EQ(movie->SoundTrack(), movie->Track(1));
        // Tracks are numbered from 1 while stream indices start at 0, so with one track both 0 and
        // 2 lie outside the range and give null.
        EXPECT_FALSE(movie->Track(0));
        EXPECT_FALSE(movie->Track(2));
        EXPECT_EQ(movie->NaturalWidth(), 0);
        EXPECT_EQ(movie->NaturalHeight(), 0);
        EXPECT_FALSE(movie->IsStillPicture());
        EXPECT_EQ(movie->VideoStreamIndex(), -1);
        EXPECT_EQ(movie->AudioStreamIndex(), 0);
        EXPECT_EQ(movie->Volume(), 256);
    }
}

TEST_F(MovieTest, RefusesWhatIsNotARegularMediaFile)
{
    const QString wav = tones.Write(ToneFormat::Wav, 440.0, 0.2);
    const QString other = tones.Write(ToneFormat::Wav, 880.0, 0.2);
    const QString fifo = tones.Folder() + QStringLiteral("/pipe.mp3");
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so Open
    // has to turn it down without waiting on it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString empty = tones.Folder() + QStringLiteral("/empty.mp3");
    // The temporary QFile closes at the end of the statement and leaves a file of zero bytes.
    QFile(empty).open(QIODevice::WriteOnly);
    const QString garbage = tones.Folder() + QStringLiteral("/garbage.mp3");
    {
        // The block closes the file before the paths are tried, so the bytes are on disk and not
        // still in QFile's buffer.
        QFile file(garbage);
        file.open(QIODevice::WriteOnly);
        QByteArray bytes(20000, '\0');
        // Each value lies between 3 and 253 (i = 1 gives 138 + 3 = 141), so no byte is 0xFF and no
        // MPEG audio frame header can turn up by chance.
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>((i * 7919) % 251 + 3);
        file.write(bytes);
    }
    const QString folder = tones.Folder() + QStringLiteral("/album.mp3");
    QDir().mkpath(folder);

    // The concat: and file: entries name files that exist, so their refusal comes from the prefix,
    // which FFmpeg would take as a protocol, and not from a missing file.
    const QString refused[] = {
        fifo,
        folder,
        QStringLiteral("/dev/null"),
        QStringLiteral("/dev/zero"),
        QStringLiteral("concat:") + wav + QLatin1Char('|') + other,
        QStringLiteral("file:") + wav,
        QStringLiteral("http://127.0.0.1:9/tone.mp3"),
        QStringLiteral("pipe:0"),
        tones.Folder() + QStringLiteral("/missing.wav"),
        empty,
        garbage,
        QString(),
    };
    for (const QString& path : refused) {
        SCOPED_TRACE(path.toStdString());
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(Movie::Open(path));
        EXPECT_LT(timer.elapsed(), 2000) << "refused at once";
    }
    // The control for the list above: the same file opens by its plain path.
    EXPECT_TRUE(Movie::Open(wav));
}

TEST_F(MovieTest, FollowsSymbolicLinksToRegularFiles)
{
    const QString wav = tones.Write(ToneFormat::Wav, 440.0, 0.2);
    const QString link = tones.Folder() + QStringLiteral("/link.wav");
    // The second argument is the link's name. A check for regular files has to look at the link's
    // target, not at the link itself.
    ASSERT_TRUE(QFile::link(wav, link));
    EXPECT_TRUE(Movie::Open(link));
}

TEST_F(MovieTest, TruncatedFilesAreRefusedOrEndEarly)
{
    ManualClock clock;
    // Declared after the clock it is given, so it is destroyed first; the players made in the
    // loops are gone before either.
    OfflineAudioScope scope(clock);
    for (ToneFormat format : { ToneFormat::Mp3, ToneFormat::Wav, ToneFormat::Flac }) {
        const QString whole = tones.Write(format, 440.0, 2.0);
        const qint64 size = QFileInfo(whole).size();
        // 16 bytes end inside even the usual 44-byte WAV header, 300 leave little more than
        // headers, and half the file leaves about one second of sound.
        for (qint64 bytes : { qint64(16), qint64(300), size / 2 }) {
            SCOPED_TRACE(QStringLiteral("%1 cut to %2").arg(whole).arg(bytes).toStdString());
            auto movie = Movie::Open(tones.Truncated(whole, bytes));
            // Refusing a cut file is a valid outcome; only one that opens has to play and stop
            // properly.
            if (!movie)
                continue;
            MoviePlayer player;
            int stops = 0;
            player.OnStop = [&] { ++stops; };
            player.SetMovie(movie);
            player.Play();
            // Longer than the whole 2 s tone, so playback must have ended even if the movie still
            // claims its full length.
            clock.Advance(2500);
            EXPECT_EQ(stops, 1);
            EXPECT_FALSE(player.IsPlaying());
            // Half the file ends near 1.0 s and a full run would reach 2.0 s; the limit of 1.6
            // tells the two apart.
            EXPECT_LT(player.Position(), 1.6);
        }
        // Half the file plays about half the sound.
        auto half = Movie::Open(tones.Truncated(whole, size / 2));
        ASSERT_TRUE(half);
        MoviePlayer player;
        // The sink is shared by all rounds of the loop, so the frame count before Play marks where
        // this sound begins.
        const long long start = scope.Sink().FrameCount();
        player.SetMovie(half);
        player.Play();
        clock.Advance(700);
        // The window runs from 0.5 s to 0.6 s after the start, inside both the 700 ms played and
        // the second or so that is left.
        EXPECT_GT(scope.Sink().Peak(0, start + 44100 / 2, start + 44100 / 2 + 4410), 0.4f);
    }
}

TEST_F(MovieTest, LevelMeterInfoOnlyForSoundTracks)
{
    struct Case {
        const char* type;
        bool sound;
    };
    const Case cases[] = {
        { "soun", true }, { "m1a ", true }, { "m1a", false }, { "vide", false },
        { "MPEG", false }, { "SOUN", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        MovieTrack track(1, 0, QLatin1String(c.type), 2, 44100);
        track.SetSoundLevelMeteringEnabled(true);
        track.PublishLevels(100, 200);
        EXPECT_EQ(track.IsSound(), c.sound);
        EXPECT_EQ(track.SoundSetDefaultEqualizerBands(), c.sound ? 0 : -1);
        // Starting from -1 shows that a track without sound still has its levels written, as 0,
        // and not left untouched.
        int channels = -1, left = -1, right = -1;
        track.SoundLevelMeterInfo(channels, left, right);
        EXPECT_EQ(track.LastError(), c.sound ? 0 : -1);
        EXPECT_EQ(left, c.sound ? 100 : 0);
        EXPECT_EQ(right, c.sound ? 200 : 0);
    }
}

TEST(MovieTrackLevels, LevelsOfSoundTakenAheadShowWhenDue)
{
    MovieTrack track(1, 0, QStringLiteral("soun"), 2, 44100);
    track.SetSoundLevelMeteringEnabled(true);
    const auto read = [&track] {
        int channels = 0, left = -1, right = -1;
        track.SoundLevelMeterInfo(channels, left, right);
        return std::make_pair(left, right);
    };
    // Due times are nanoseconds of the real steady_clock, not of a ManualClock, so the test works
    // relative to the present.
    const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch()).count();
    // Far enough ahead that levels due then stay pending however slowly the test runs.
    const long long hour = 3600LL * 1000 * 1000 * 1000;

    track.PublishLevels(10, 20);
    track.PublishLevels(30, 40, now + hour); // not due yet
    EXPECT_EQ(read(), std::make_pair(10, 20));
    track.PublishLevels(50, 60, now + hour); // replaces what waits
    track.PublishLevels(70, 80, now - 1); // due already: shown at once, nothing waits
    EXPECT_EQ(read(), std::make_pair(70, 80));
    track.PublishLevels(90, 100, now + hour);
    track.PublishLevels(1, 2); // the next burst's first levels
    EXPECT_EQ(read(), std::make_pair(1, 2));
    track.SetSoundLevelMeteringEnabled(false);
    EXPECT_EQ(read(), std::make_pair(0, 0));
}

} // namespace
