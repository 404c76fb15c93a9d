#include "media/VideoDecoder.h"

#include "media/MediaInput.h"
#include "media/Movie.h"
#include "media/PictureLimit.h"
#include "media/ScaledPicture.h"
#include "support/PeakMemory.h"
#include "support/VideoFixtures.h"

#include <QFile>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using VideoFixtures::Clip;
using VideoFixtures::ColoursClose;
using VideoFixtures::Container;

namespace {

class VideoDecoderTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return m_dir.filePath(name); }

    // Red for one second, then green, then blue.
    QString ThreeColourClip(Container container = Container::ProgramStream)
    {
        const QString path = PathOf(container == Container::ProgramStream ? "rgb.mpg" : "rgb.m1v");
        Clip clip;
        clip.colours = { QColor(220, 20, 20), QColor(20, 200, 20), QColor(20, 20, 220) };
        clip.container = container;
        EXPECT_TRUE(VideoFixtures::WriteMpeg1Clip(path, clip));
        return path;
    }

    QTemporaryDir m_dir;
};

// Runs the ffmpeg tool on a lavfi source; false when it cannot make the file.
bool RunFfmpeg(const QString& source, const QStringList& output)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        return false;
    QProcess process;
    process.start(ffmpeg, QStringList { QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"),
        QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
        QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), source } + output);
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

// A two-second clip of one-bit PNG frames in a QuickTime movie, made by the ffmpeg tool; false
// when it cannot be made.
bool WriteMonoClip(const QString& path, const QSize& size)
{
    return RunFfmpeg(QStringLiteral("nullsrc=s=%1x%2:r=1:d=2").arg(size.width()).arg(size.height()),
        { QStringLiteral("-vf"), QStringLiteral("format=monob"), QStringLiteral("-c:v"),
            QStringLiteral("png"), path });
}

// A white PNG of 16-bit RGBA (8 bytes a pixel when decoded), made by the ffmpeg tool.
bool WriteDeepPng(const QString& path, const QSize& size)
{
    return RunFfmpeg(QStringLiteral("color=c=white:s=%1x%2").arg(size.width()).arg(size.height()),
        { QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-pix_fmt"),
            QStringLiteral("rgba64be"), path });
}

// Starts measuring the most memory the process holds from now on (the kernel's high-water
// mark falls back to what is held now).
void ResetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

QColor Centre(const QImage& image)
{
    return VideoFixtures::MeanColour(image);
}

TEST_F(VideoDecoderTest, FrameAtShowsTheColourOfThatTime)
{
    for (Container container : { Container::ProgramStream, Container::Elementary }) {
        auto decoder = VideoDecoder::Open(ThreeColourClip(container));
        ASSERT_TRUE(decoder);
        EXPECT_EQ(decoder->Width(), 64);
        EXPECT_EQ(decoder->Height(), 48);
        EXPECT_FALSE(decoder->IsStillPicture());
        EXPECT_NEAR(decoder->FrameRate(), 25.0, 0.01);

        // Forward in small steps, then a jump back and a jump far ahead (both seek).
        const struct {
            double seconds;
            QColor colour;
        } steps[] = {
            { 0.0, QColor(220, 20, 20) }, { 0.5, QColor(220, 20, 20) },
            { 1.2, QColor(20, 200, 20) }, { 1.96, QColor(20, 200, 20) },
            { 2.5, QColor(20, 20, 220) }, { 0.3, QColor(220, 20, 20) },
            { 2.9, QColor(20, 20, 220) }, { 1.5, QColor(20, 200, 20) },
            { 99.0, QColor(20, 20, 220) }, // past the end: the last frame
            { -1.0, QColor(220, 20, 20) }, // before the start: the first frame
        };
        for (const auto& step : steps) {
            const QImage frame = decoder->FrameAt(step.seconds);
            ASSERT_FALSE(frame.isNull()) << step.seconds;
            EXPECT_EQ(frame.format(), QImage::Format_RGB32);
            EXPECT_TRUE(ColoursClose(Centre(frame), step.colour))
                << "at " << step.seconds << "s got " << Centre(frame).name().toStdString();
        }
    }
}

TEST_F(VideoDecoderTest, FrameTimeFollowsTheFrameShown)
{
    auto decoder = VideoDecoder::Open(ThreeColourClip());
    ASSERT_TRUE(decoder);
    EXPECT_EQ(decoder->FrameTime(), -1.0);
    decoder->FrameAt(1.0 + 0.5 / 25);
    EXPECT_NEAR(decoder->FrameTime(), 1.0, 0.001);
    decoder->FrameAt(1.0 + 0.5 / 25); // the same frame again
    EXPECT_NEAR(decoder->FrameTime(), 1.0, 0.001);
    EXPECT_NEAR(decoder->Duration(), 3.0, 0.2);
}

TEST_F(VideoDecoderTest, ScalesToTheOutputSize)
{
    auto decoder = VideoDecoder::Open(ThreeColourClip());
    ASSERT_TRUE(decoder);
    decoder->SetOutputSize(QSize(200, 100));
    QImage frame = decoder->FrameAt(0.0);
    EXPECT_EQ(frame.size(), QSize(200, 100));
    decoder->SetOutputSize(QSize());
    frame = decoder->FrameAt(0.0);
    EXPECT_EQ(frame.size(), QSize(64, 48));
    EXPECT_TRUE(ColoursClose(Centre(frame), QColor(220, 20, 20)));
}

TEST_F(VideoDecoderTest, PicturesAreOneFrameAtEveryTime)
{
    for (const char* format : { "PNG", "JPG" }) {
        const QString path = PathOf(QString("picture.") + format);
        ASSERT_TRUE(VideoFixtures::WritePicture(path, QSize(40, 30), QColor(30, 90, 200), format));
        auto decoder = VideoDecoder::Open(path);
        ASSERT_TRUE(decoder) << format;
        EXPECT_TRUE(decoder->IsStillPicture());
        EXPECT_EQ(decoder->Width(), 40);
        EXPECT_EQ(decoder->Height(), 30);
        for (double seconds : { 0.0, 5.0, 0.0 }) {
            const QImage frame = decoder->FrameAt(seconds);
            ASSERT_FALSE(frame.isNull());
            EXPECT_TRUE(ColoursClose(Centre(frame), QColor(30, 90, 200))) << format;
        }
    }
}

// Pixels of `image` further than a lossy codec moves them from `colour`.
int PixelsAwayFrom(const QImage& image, const QColor& colour)
{
    int away = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!ColoursClose(image.pixelColor(x, y), colour, 16))
                ++away;
    return away;
}

// Widths that are no multiple of the blocks libswscale writes in, as the ffmpeg tool makes
// clips (MPEG-4 and H.264) and pictures that libavcodec decodes (BMP, GIF, TIFF, 16-bit PNG):
// every pixel of every frame shows, at the natural size and scaled.
TEST_F(VideoDecoderTest, OddSizedClipsAndPicturesShowEveryPixel)
{
    struct File {
        QString name;
        QSize size;
        QStringList output;
        bool rgb { false }; // made in RGB: the tool rounds an odd size down to even for YUV
        QColor colour { 40, 100, 210 };
    };
    std::vector<File> files;
    for (const int width : { 2, 6, 30, 318, 330 }) {
        for (const int height : { 2, 250 }) {
            const QSize size(width, height);
            const QString stem = QStringLiteral("%1x%2").arg(width).arg(height);
            files.push_back({ "mpeg4-" + stem + ".mp4", size,
                { "-t", "0.4", "-c:v", "mpeg4", "-q:v", "2" } });
            files.push_back({ "h264-" + stem + ".mp4", size,
                { "-t", "0.4", "-c:v", "libx264", "-pix_fmt", "yuv420p" } });
        }
    }
    files.push_back({ "odd.bmp", QSize(7, 5), { "-frames:v", "1" }, true });
    // A colour the tool's GIF palette holds without dithering.
    files.push_back({ "odd.gif", QSize(331, 251), { "-frames:v", "1" }, true, QColor(0, 0, 255) });
    files.push_back({ "odd.tif", QSize(5, 7), { "-frames:v", "1" }, true });
    files.push_back({ "odd.png", QSize(3, 3), { "-frames:v", "1", "-pix_fmt", "rgb48be" }, true });

    for (const File& file : files) {
        SCOPED_TRACE(file.name.toStdString());
        const QString path = PathOf(file.name);
        const QString input = QStringLiteral("color=c=0x%1:s=%2x%3:r=25%4")
                                  .arg(file.colour.name().mid(1))
                                  .arg(file.size.width())
                                  .arg(file.size.height())
                                  .arg(file.rgb ? ",format=rgb24" : "");
        if (!RunFfmpeg(input, file.output + QStringList { path }))
            GTEST_SKIP() << "the ffmpeg tool cannot make " << file.name.toStdString();
        auto decoder = VideoDecoder::Open(path);
        ASSERT_TRUE(decoder);
        ASSERT_EQ(QSize(decoder->Width(), decoder->Height()), file.size);
        for (double seconds = 0.0; seconds < 0.4; seconds += 0.04) {
            const QImage frame = decoder->FrameAt(seconds);
            ASSERT_EQ(frame.size(), file.size) << seconds;
            EXPECT_EQ(PixelsAwayFrom(frame, file.colour), 0) << seconds;
        }
        const QSize scaledSize(file.size.width() * 3 + 1, file.size.height() + 1);
        decoder->SetOutputSize(scaledSize);
        const QImage scaled = decoder->FrameAt(0.2);
        ASSERT_EQ(scaled.size(), scaledSize);
        EXPECT_EQ(PixelsAwayFrom(scaled, file.colour), 0);
    }
}

TEST_F(VideoDecoderTest, RefusesWhatIsNoVideoFile)
{
    const QString text = PathOf("notes.avi");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(6000, 'x'));
    file.close();
    const QString fifo = PathOf("pipe.mpg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    const QString refused[] = { text, fifo, m_dir.path(), PathOf("missing.mpg"), QString(),
        "concat:" + ThreeColourClip() + "|" + ThreeColourClip() };
    for (const QString& path : refused)
        EXPECT_FALSE(VideoDecoder::Open(path)) << path.toStdString();
}

TEST_F(VideoDecoderTest, TruncatedClipEndsEarly)
{
    const QString whole = ThreeColourClip();
    QFile source(whole);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    for (qsizetype cut : { bytes.size() / 2, qsizetype(3000), qsizetype(40) }) {
        const QString path = PathOf(QString("cut%1.mpg").arg(cut));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.left(cut));
        file.close();
        auto decoder = VideoDecoder::Open(path);
        if (!decoder)
            continue; // refused is fine
        for (double seconds : { 0.0, 1.5, 2.9, 0.2 })
            decoder->FrameAt(seconds); // ends early: no crash, no hang
    }
}

// Pictures up to 8192 x 8192 pixels open; larger pictures and clips (a 16000 x 16000 PNG
// would be a gigabyte of pixels) are refused when opened, before any of them is decoded.
TEST_F(VideoDecoderTest, PicturesBeyondTheLimitAreRefusedWithoutTheirMemory)
{
    struct Case {
        const char* name;
        QSize size;
        bool opens;
    };
    const Case cases[] = {
        { "square.png", QSize(8192, 8192), true },
        { "wide.png", QSize(65536, 1024), true },
        { "past.png", QSize(8193, 8192), false },
        { "giant.png", QSize(16000, 16000), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = PathOf(c.name);
        ASSERT_TRUE(VideoFixtures::WriteMonoPng(path, c.size));
        const long before = PeakMegabytes();
        const auto movie = Movie::Open(path);
        EXPECT_EQ(movie != nullptr, c.opens);
        if (movie)
            EXPECT_EQ(QSize(movie->NaturalWidth(), movie->NaturalHeight()), c.size);
        auto decoder = VideoDecoder::Open(path);
        EXPECT_EQ(decoder != nullptr, c.opens);
        if (!c.opens)
            EXPECT_LT(PeakMegabytes() - before, 64);
    }
    EXPECT_FALSE(PictureLimit::Exceeds(8192, 8192));
    EXPECT_TRUE(PictureLimit::Exceeds(8192, 8193));
    EXPECT_FALSE(PictureLimit::Exceeds(0, 100000));

    const QString clip = PathOf("giant.mov");
    if (!WriteMonoClip(clip, QSize(16000, 16000)))
        GTEST_SKIP() << "the ffmpeg tool cannot make the clip";
    const long before = PeakMegabytes();
    EXPECT_FALSE(Movie::Open(clip));
    EXPECT_FALSE(VideoDecoder::Open(clip));
    EXPECT_LT(PeakMegabytes() - before, 64);
}

// A picture's size is read from its header: inspecting a 16-bit 4096 x 4096 PNG (128 MB of
// pixels) when it is added, opening it to play and opening its decoder decode none of it;
// the one decode is the frame asked for.
TEST_F(VideoDecoderTest, PicturesOpenByTheirHeaders)
{
    const QString path = PathOf("deep.png");
    if (!WriteDeepPng(path, QSize(4096, 4096)))
        GTEST_SKIP() << "the ffmpeg tool cannot make the picture";
    ResetPeak();
    const long before = PeakMegabytes();
    MediaInput::Options inspection;
    inspection.headerSuffices = true;
    for (const auto& movie : { Movie::Open(MediaInput::AttachFile(path), inspection), Movie::Open(path) }) {
        ASSERT_TRUE(movie);
        EXPECT_TRUE(movie->IsStillPicture());
        EXPECT_EQ(QSize(movie->NaturalWidth(), movie->NaturalHeight()), QSize(4096, 4096));
    }
    auto decoder = VideoDecoder::Open(path);
    ASSERT_TRUE(decoder);
    EXPECT_EQ(QSize(decoder->Width(), decoder->Height()), QSize(4096, 4096));
    EXPECT_LT(PeakMegabytes() - before, 48);

    decoder->SetOutputSize(QSize(400, 400));
    const QImage frame = decoder->FrameAt(0.0);
    EXPECT_EQ(frame.size(), QSize(400, 400));
    EXPECT_EQ(frame.pixelColor(200, 200), QColor(Qt::white));
}

// A picture within the limit is decoded to the size it is shown at.
TEST_F(VideoDecoderTest, LargePictureIsConvertedToTheShownSize)
{
    const QString path = PathOf("large.png");
    ASSERT_TRUE(VideoFixtures::WriteMonoPng(path, QSize(6000, 6000)));
    auto decoder = VideoDecoder::Open(path);
    ASSERT_TRUE(decoder);
    decoder->SetOutputSize(QSize(600, 600));
    const long before = PeakMegabytes();
    const QImage frame = decoder->FrameAt(0.0);
    EXPECT_EQ(frame.size(), QSize(600, 600));
    EXPECT_EQ(frame.pixelColor(300, 300), QColor(Qt::white));
    EXPECT_LT(PeakMegabytes() - before, 64); // 6000 x 6000 in RGB32 would be 137 MB
}

// The largest pictures within the limit are read straight to the size they are shown at where
// the reader can (an 8192 x 8192 picture would be 256 MiB at 8 bits a channel), and the halves
// of a picture stay where they were. A 16-bit PNG, which Qt's reader would hold whole, is
// decoded once at most (512 MiB), never twice over.
TEST_F(VideoDecoderTest, TheLargestPicturesAreReadAtTheShownSize)
{
    struct Case {
        const char* name;
        QSize size;
        const char* pixelFormat;
        QSize shown;
        long mostMegabytes;
    };
    const Case cases[] = {
        { "square.png", QSize(8192, 8192), "rgba", QSize(1000, 1000), 100 },
        { "wide.png", QSize(65536, 1024), "rgb24", QSize(1280, 20), 100 },
        { "photo.jpg", QSize(8192, 8192), "yuvj444p", QSize(1000, 1000), 100 },
        { "deep square.png", QSize(8192, 8192), "rgba64be", QSize(1000, 1000), 512 * 1049 / 1000 + 40 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = PathOf(c.name);
        // Red on the left, blue on the right.
        ASSERT_TRUE(RunFfmpeg(QStringLiteral("color=c=red:s=%1x%2,drawbox=x=%3:y=0:w=%3:h=%2:color=blue:t=fill")
                                  .arg(c.size.width()).arg(c.size.height()).arg(c.size.width() / 2),
            { QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-pix_fmt"), QLatin1String(c.pixelFormat), path }));
        ResetPeak();
        const long before = PeakMegabytes();
        auto decoder = VideoDecoder::Open(path);
        ASSERT_TRUE(decoder);
        decoder->SetOutputSize(c.shown);
        const QImage frame = decoder->FrameAt(0.0);
        const long taken = PeakMegabytes() - before;
        ASSERT_EQ(frame.size(), c.shown);
        const int y = c.shown.height() / 2;
        const QColor left = frame.pixelColor(c.shown.width() / 4, y);
        const QColor right = frame.pixelColor(c.shown.width() * 3 / 4, y);
        EXPECT_GT(left.red(), 200);
        EXPECT_LT(left.blue(), 60);
        EXPECT_GT(right.blue(), 200);
        EXPECT_LT(right.red(), 60);
        EXPECT_LT(taken, c.mostMegabytes) << taken << " MB";
    }
}

// Beyond the limit, a JPEG photo is read scaled (libjpeg decodes at the smaller size) and
// shown at the size asked for, taking a few MB; a picture that cannot be read scaled (a PNG
// must be decoded whole) and a clip are refused, and their size is learnt from the headers
// for the user. Ordinary pictures keep libavcodec.
TEST_F(VideoDecoderTest, PicturesBeyondTheLimitAreReadScaledOrRefusedWithTheirSize)
{
    struct Case {
        const char* name;
        std::function<bool(const QString&)> write;
        QSize natural;
        bool shown;
        QString reason; // for a refused file
    };
    const Case cases[] = {
        { "photo.jpg", [](const QString& p) { return VideoFixtures::WritePhotoJpeg(p, QSize(12000, 8000)); }, QSize(12000, 8000), true, {} },
        // A JPEG named as a PNG.
        { "panorama.png", [](const QString& p) { return VideoFixtures::WritePhotoJpeg(p, QSize(16000, 4400)); }, QSize(16000, 4400), true, {} },
        { "giant.png", [](const QString& p) { return VideoFixtures::WriteMonoPng(p, QSize(16000, 16000)); }, QSize(16000, 16000), false,
            QStringLiteral("picture is too large to show: 16000 \u00D7 16000 pixels (at most 8192 \u00D7 8192)") },
        { "huge.jpg", [](const QString& p) { return VideoFixtures::WritePhotoJpeg(p, QSize(12000, 12000)); }, QSize(12000, 12000), false,
            QStringLiteral("picture is too large to show: 12000 \u00D7 12000 pixels (at most 8192 \u00D7 8192)") },
        { "giant.mov", [](const QString& p) { return WriteMonoClip(p, QSize(16000, 16000)); }, QSize(16000, 16000), false,
            QStringLiteral("video is too large to show: 16000 \u00D7 16000 pixels (at most 8192 \u00D7 8192)") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = PathOf(c.name);
        if (!c.write(path))
            GTEST_SKIP() << "the ffmpeg tool cannot make " << c.name;
        ResetPeak();
        const long before = PeakMegabytes();
        const auto movie = Movie::Open(path);
        auto decoder = VideoDecoder::Open(path);
        const auto oversize = PictureLimit::OversizeOf(path);
        ASSERT_EQ(movie != nullptr, c.shown);
        ASSERT_EQ(decoder != nullptr, c.shown);
        if (c.shown) {
            EXPECT_FALSE(oversize);
            EXPECT_TRUE(movie->IsStillPicture());
            EXPECT_EQ(QSize(movie->NaturalWidth(), movie->NaturalHeight()), c.natural);
            EXPECT_EQ(movie->Duration(), 0.0);
            EXPECT_TRUE(decoder->IsStillPicture());
            EXPECT_EQ(QSize(decoder->Width(), decoder->Height()), c.natural);
            const QSize shown = c.natural.scaled(QSize(1024, 740), Qt::KeepAspectRatio);
            decoder->SetOutputSize(shown);
            QImage frame = decoder->FrameAt(0.0);
            EXPECT_EQ(frame.size(), shown);
            EXPECT_EQ(frame.format(), QImage::Format_RGB32);
            EXPECT_EQ(frame.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::white));
            EXPECT_EQ(decoder->FrameAt(5.0).cacheKey(), frame.cacheKey()); // read once
            decoder->SetOutputSize(QSize(300, 200));
            EXPECT_EQ(decoder->FrameAt(0.0).size(), QSize(300, 200));
            // 12000 x 8000 whole would be 384 MB as RGB32 and 144 MB as YUV.
            EXPECT_LT(PeakMegabytes() - before, 48);
        } else {
            ASSERT_TRUE(oversize);
            EXPECT_EQ(oversize->size, c.natural);
            EXPECT_EQ(PictureLimit::Reason(*oversize), c.reason);
            EXPECT_LT(PeakMegabytes() - before, 64);
        }
    }

    // Ordinary pictures and pictures within the limit take libavcodec, as before.
    const QString small = PathOf("small.jpg");
    ASSERT_TRUE(VideoFixtures::WritePhotoJpeg(small, QSize(640, 480)));
    EXPECT_TRUE(ScaledPicture::SizeOf(small).isEmpty());
    EXPECT_FALSE(PictureLimit::OversizeOf(small));
    auto decoder = VideoDecoder::Open(small);
    ASSERT_TRUE(decoder);
    EXPECT_EQ(decoder->FrameAt(0.0).size(), QSize(640, 480));
}

TEST(VideoDecoderAvailability, DecodersArePresent)
{
    EXPECT_TRUE(VideoDecoder::DecodersAvailable());
}

} // namespace
