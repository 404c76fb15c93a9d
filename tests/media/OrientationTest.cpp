// Clips and photos stored one way and meant to be shown turned: the display matrix of a clip
// and the EXIF orientation of a photo turn the pictures and their sizes.
#include "media/Orientation.h"

#include "media/Movie.h"
#include "media/PictureLimit.h"
#include "media/ScaledPicture.h"
#include "media/VideoDecoder.h"
#include "support/FfmpegTool.h"
#include "support/TurnedFixtures.h"

#include <QTemporaryDir>

extern "C" {
#include <libavutil/display.h>
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using TurnedFixtures::Corners;
using TurnedFixtures::CornersClose;
using TurnedFixtures::CornersOf;

// Readable sizes in failures.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << "x" << size.height(); }
QT_END_NAMESPACE

namespace {

std::string Describe(const Corners& c)
{
    const auto name = [](const QColor& colour) { return colour.name().toStdString(); };
    return name(c.topLeft) + " " + name(c.topRight) + " / " + name(c.bottomLeft) + " " + name(c.bottomRight);
}

// The image the matrix makes of `stored`, worked out point by point as libavutil defines it:
// the centre (p, q) of a stored pixel goes to (a p + c q, b p + d q), and the picture is moved
// back to the origin.
QImage MappedByMatrix(const QImage& stored, const int32_t m[9])
{
    const double a = m[0] / 65536.0, b = m[1] / 65536.0, c = m[3] / 65536.0, d = m[4] / 65536.0;
    const auto map = [&](double p, double q) { return QPointF(a * p + c * q, b * p + d * q); };
    const QPointF corners[] = { map(0, 0), map(stored.width(), 0), map(0, stored.height()),
        map(stored.width(), stored.height()) };
    double left = corners[0].x(), top = corners[0].y(), right = left, bottom = top;
    for (const QPointF& corner : corners) {
        left = std::min(left, corner.x());
        top = std::min(top, corner.y());
        right = std::max(right, corner.x());
        bottom = std::max(bottom, corner.y());
    }
    QImage shown(qRound(right - left), qRound(bottom - top), QImage::Format_RGB32);
    for (int q = 0; q < stored.height(); ++q)
        for (int p = 0; p < stored.width(); ++p) {
            const QPointF to = map(p + 0.5, q + 0.5);
            shown.setPixel(int(std::floor(to.x() - left)), int(std::floor(to.y() - top)), stored.pixel(p, q));
        }
    return shown;
}

// Six pixels of six colours: every turn and mirror of them differs.
QImage SixPixels()
{
    QImage image(3, 2, QImage::Format_RGB32);
    const QRgb colours[] = { 0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffff00, 0xff00ffff, 0xffff00ff };
    for (int i = 0; i < 6; ++i)
        image.setPixel(i % 3, i / 3, colours[i]);
    return image;
}

} // namespace

TEST(Orientation, DisplayMatricesTurnAndMirrorThePictureAsTheyMapItsPoints)
{
    struct Case {
        double angle;
        bool hflip, vflip;
    };
    const Case cases[] = { { 0, false, false }, { 90, false, false }, { -90, false, false },
        { 180, false, false }, { 270, false, false }, { 0, true, false }, { 0, false, true },
        { 90, true, false }, { -90, true, false }, { 90, false, true }, { 180, true, false } };
    const QImage stored = SixPixels();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << (c.hflip ? " hflip" : "") << (c.vflip ? " vflip" : ""));
        int32_t matrix[9];
        av_display_rotation_set(matrix, c.angle);
        av_display_matrix_flip(matrix, c.hflip, c.vflip);
        const Orientation orientation = Orientation::FromDisplayMatrix(matrix);
        const QImage expected = MappedByMatrix(stored, matrix);
        const QImage shown = orientation.Apply(stored);
        EXPECT_EQ(shown.size(), expected.size());
        EXPECT_EQ(orientation.Shown(stored.size()), expected.size());
        EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), expected);
    }
}

TEST(Orientation, OtherMatricesLeaveThePictureAsStored)
{
    int32_t slanted[9];
    av_display_rotation_set(slanted, 30.0);
    int32_t doubled[9];
    av_display_rotation_set(doubled, 90.0);
    for (int i : { 1, 3 })
        doubled[i] *= 2;
    int32_t empty[9] = {};
    for (const int32_t* matrix : { static_cast<const int32_t*>(slanted), static_cast<const int32_t*>(doubled),
             static_cast<const int32_t*>(empty), static_cast<const int32_t*>(nullptr) })
        EXPECT_TRUE(Orientation::FromDisplayMatrix(matrix).IsAsStored());
}

class TurnedFilesTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

// A phone's clip: the size the movie and its decoder give, and the frames, are those of the
// picture as the ffmpeg tool shows it, at the natural size and scaled.
TEST_F(TurnedFilesTest, ClipsShowTurnedAsTheirDisplayMatrixSays)
{
    const QString plain = PathOf(QStringLiteral("plain.mp4"));
    ASSERT_TRUE(TurnedFixtures::WriteQuadrantClip(plain, QSize(320, 240), 0));
    struct Case {
        const char* name;
        int rotateTag;     // written by the tool's stream tag
        double angle;      // else a matrix written here
        bool hflip;
        QSize shown;
    };
    const Case cases[] = {
        { "rotate=90", 90, 0, false, QSize(240, 320) },
        { "rotate=180", 180, 0, false, QSize(320, 240) },
        { "rotate=270", 270, 0, false, QSize(240, 320) },
        { "mirrored", 0, 0, true, QSize(320, 240) },
        { "quarter turn mirrored", 0, 90, true, QSize(240, 320) },
        { "other quarter turn mirrored", 0, -90, true, QSize(240, 320) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = PathOf(QString::fromLatin1(c.name).replace(' ', '_') + ".mp4");
        if (c.rotateTag != 0) {
            ASSERT_TRUE(TurnedFixtures::WriteQuadrantClip(path, QSize(320, 240), c.rotateTag));
        } else {
            int32_t matrix[9];
            av_display_rotation_set(matrix, c.angle);
            av_display_matrix_flip(matrix, c.hflip, false);
            ASSERT_TRUE(TurnedFixtures::CopyWithDisplayMatrix(plain, path, matrix));
        }
        const QImage tool = TurnedFixtures::ToolFrame(path);
        ASSERT_EQ(tool.size(), c.shown);
        // The fixture is turned: the tool does not show it as stored.
        ASSERT_FALSE(CornersClose(CornersOf(tool), CornersOf(TurnedFixtures::QuadrantImage(QSize(320, 240)))));

        const auto movie = Movie::Open(path);
        ASSERT_TRUE(movie);
        EXPECT_EQ(QSize(movie->NaturalWidth(), movie->NaturalHeight()), c.shown);
        auto decoder = VideoDecoder::Open(path);
        ASSERT_TRUE(decoder);
        EXPECT_EQ(QSize(decoder->Width(), decoder->Height()), c.shown);
        const QImage natural = decoder->FrameAt(0.0);
        EXPECT_EQ(natural.size(), c.shown);
        EXPECT_TRUE(CornersClose(CornersOf(natural), CornersOf(tool)))
            << Describe(CornersOf(natural)) << " shown, the tool shows " << Describe(CornersOf(tool));
        const QSize half = c.shown / 2;
        decoder->SetOutputSize(half);
        const QImage scaled = decoder->FrameAt(0.04);
        EXPECT_EQ(scaled.size(), half);
        EXPECT_TRUE(CornersClose(CornersOf(scaled), CornersOf(tool))) << Describe(CornersOf(scaled));
    }
}

// A camera's photo: EXIF orientations turn and mirror the picture, as the EXIF standard names
// them, in the size of the movie and the frames the slide show's reader gives.
TEST_F(TurnedFilesTest, PhotosShowTurnedAsTheirExifOrientationSays)
{
    const QColor red(Qt::red), green(Qt::green), blue(Qt::blue), white(Qt::white);
    struct Case {
        int orientation;
        Corners corners; // top left, top right, bottom left, bottom right as shown
    };
    const Case cases[] = {
        { 1, { red, green, blue, white } },
        { 2, { green, red, white, blue } },  // mirrored
        { 3, { white, blue, green, red } },  // turned half round
        { 4, { blue, white, red, green } },  // flipped upside down
        { 5, { red, blue, green, white } },  // mirrored, turned a quarter anticlockwise
        { 6, { blue, red, white, green } },  // turned a quarter clockwise
        { 7, { white, green, blue, red } },  // mirrored, turned a quarter clockwise
        { 8, { green, white, red, blue } },  // turned a quarter anticlockwise
    };
    const QImage stored = TurnedFixtures::QuadrantImage(QSize(160, 120));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation);
        const QString path = PathOf(QStringLiteral("photo%1.jpg").arg(c.orientation));
        ASSERT_TRUE(TurnedFixtures::WriteOrientedJpeg(path, stored, c.orientation));
        const QSize shown = c.orientation >= 5 ? QSize(120, 160) : QSize(160, 120);

        const auto movie = Movie::Open(path);
        ASSERT_TRUE(movie);
        EXPECT_TRUE(movie->IsStillPicture());
        EXPECT_EQ(QSize(movie->NaturalWidth(), movie->NaturalHeight()), shown);
        for (const QSize& size : { QSize(), shown / 2 }) {
            auto decoder = VideoDecoder::Open(path);
            ASSERT_TRUE(decoder);
            EXPECT_EQ(QSize(decoder->Width(), decoder->Height()), shown);
            decoder->SetOutputSize(size);
            const QImage frame = decoder->FrameAt(0.0);
            EXPECT_EQ(frame.size(), size.isEmpty() ? shown : size);
            EXPECT_TRUE(CornersClose(CornersOf(frame), c.corners)) << Describe(CornersOf(frame));
        }
    }
}

// A clip too large to show is refused with its size as it would be shown.
TEST_F(TurnedFilesTest, TheSizeOfATurnedClipTooLargeToShowIsToldTurned)
{
    const QString plain = PathOf(QStringLiteral("wide.mov"));
    if (!RunFfmpeg({ "-f", "lavfi", "-i", "nullsrc=s=12000x6000:r=1:d=1", "-vf", "format=monob",
            "-c:v", "png", plain }, 120000))
        GTEST_SKIP() << "the ffmpeg tool cannot make the clip";
    const QString path = PathOf(QStringLiteral("tall.mp4"));
    int32_t matrix[9];
    av_display_rotation_set(matrix, 90.0);
    ASSERT_TRUE(TurnedFixtures::CopyWithDisplayMatrix(plain, path, matrix));
    const auto oversize = PictureLimit::OversizeOf(path);
    ASSERT_TRUE(oversize);
    EXPECT_TRUE(oversize->video);
    EXPECT_EQ(oversize->size, QSize(6000, 12000));
}
