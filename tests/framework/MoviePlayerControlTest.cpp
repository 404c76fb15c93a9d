#include "framework/MoviePlayerControl.h"

#include "framework/BackgroundWork.h"
#include "framework/Graphics.h"
#include "framework/ManualClock.h"
#include "framework/Window.h"
#include "media/AudioEngine.h"
#include "media/Movie.h"
#include "media/MoviePlayer.h"

#include "support/ToneFixtures.h"
#include "support/VideoFixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using VideoFixtures::ColoursClose;
using VideoFixtures::MeanColour;

class MoviePlayerControlTest : public ::testing::Test {
protected:
    MoviePlayerControlTest()
    {
        control->OnPlay = [this] { events += "P"; };
        control->OnStop = [this] { events += "S"; };
    }

    // What the window draws for the control, within `area` (the control's bounds by default).
    QImage Drawn(QRect area = QRect())
    {
        const QRect bounds = control->Bounds();
        QImage content(std::max(window.Width(), bounds.right() + 1),
            std::max(window.Height(), bounds.bottom() + 1), QImage::Format_RGB32);
        content.fill(Qt::white);
        Graphics g(&content);
        control->Draw(g);
        return content.copy(area.isNull() ? bounds : area);
    }

    // What is drawn where the picture shows.
    QImage Shown()
    {
        const QImage drawn = Drawn();
        const QRect shown = control->PictureRect().translated(-control->Left(), -control->Top());
        return drawn.copy(shown);
    }

    ManualClock clock;
    ClockScope scope { clock };
    OfflineAudioScope audio { clock };
    ToneFixtures tones;
    QTemporaryDir dir;
    Window window;
    MoviePlayerControl* control { new MoviePlayerControl(&window, 10, 5, 64, 48) };
    QString events;
};

TEST_F(MoviePlayerControlTest, RaisesPlayAndStop)
{
    control->SetMovie(Movie::Open(tones.Write(ToneFormat::Wav, 440.0, 0.5)));
    EXPECT_FALSE(control->IsPlaying());
    control->Stop(); // not playing: no event
    EXPECT_EQ(events, "");
    control->Play();
    EXPECT_EQ(events, "P");
    EXPECT_TRUE(control->IsPlaying());
    control->Stop(); // raised inside the call
    EXPECT_EQ(events, "PS");
    EXPECT_FALSE(control->IsPlaying());

    control->Play();
    clock.Advance(1000); // the end of the movie
    EXPECT_EQ(events, "PSPS");

    control->SetPosition(0.1);
    control->Play();
    control->SetMovie(nullptr); // releasing the movie raises nothing
    clock.Advance(1000);
    EXPECT_EQ(events, "PSPSP");
    EXPECT_FALSE(control->Movie());
}

TEST_F(MoviePlayerControlTest, PositionAndRateReachThePlayer)
{
    control->SetMovie(Movie::Open(tones.Write(ToneFormat::Wav, 440.0, 2.0)));
    control->SetRate(2.0);
    EXPECT_DOUBLE_EQ(control->Rate(), 2.0);
    control->SetPosition(0.5);
    control->Play();
    clock.Advance(250);
    EXPECT_NEAR(control->Position(), 1.0, 0.02);
    EXPECT_NEAR(control->Player().Position(), 1.0, 0.02);
}

TEST_F(MoviePlayerControlTest, ShowsTheFrameOfThePosition)
{
    const QString clip = dir.filePath("rb.mpg");
    VideoFixtures::Clip spec;
    spec.colours = { QColor(220, 20, 20), QColor(20, 20, 220) };
    ASSERT_TRUE(VideoFixtures::WriteMpeg1Clip(clip, spec));

    // A sound-only player draws nothing.
    control->SetMovie(Movie::Open(tones.Write(ToneFormat::Wav, 440.0, 0.5)));
    EXPECT_TRUE(ColoursClose(MeanColour(Drawn()), Qt::white, 0));

    control->SetBounds(10, 5, 64, 64); // 48 rows of pictures above the strip
    control->SetMovie(Movie::Open(clip));
    EXPECT_TRUE(ColoursClose(MeanColour(Shown()), QColor(220, 20, 20)));
    control->Play();
    clock.Advance(1300);
    EXPECT_TRUE(ColoursClose(MeanColour(Shown()), QColor(20, 20, 220)));
    EXPECT_EQ(control->CurrentFrame().size(), QSize(64, 48));

    // Frames are scaled to the movie area.
    control->SetBounds(0, 0, 32, 40);
    EXPECT_EQ(control->CurrentFrame().size(), QSize(32, 24));
    EXPECT_TRUE(ColoursClose(MeanColour(Shown()), QColor(20, 20, 220)));
}

// The player is 16 pixels taller than its pictures: that strip at its foot is the
// controller's. Pictures show in the rest, whole, at their own proportions and centred; the
// strip and the bars beside them are black.
TEST_F(MoviePlayerControlTest, PicturesShowAboveTheControllerStripAtTheirOwnProportions)
{
    // 400 x 300, grey, with a white frame 4 pixels wide.
    QImage framed(400, 300, QImage::Format_RGB32);
    framed.fill(QColor(128, 128, 128));
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            if (x < 4 || y < 4 || x >= 396 || y >= 296)
                framed.setPixelColor(x, y, Qt::white);
    const QString picture = dir.filePath("framed.png");
    ASSERT_TRUE(framed.save(picture));
    const QString clip = dir.filePath("clip.mpg");
    VideoFixtures::Clip spec;
    spec.size = QSize(320, 240);
    ASSERT_TRUE(VideoFixtures::WriteMpeg1Clip(clip, spec));

    struct Case {
        const char* name;
        QString file;
        QRect player;
        QRect shown;
        bool lines; // the frame lines keep their colour at this scale
    };
    const Case cases[] = {
        { "windowed picture", picture, QRect(0, 0, 400, 316), QRect(0, 0, 400, 300), true },
        // Full screen on 1280 x 1024: the player fitted with its strip, the picture 1280 x 960
        // in the area above the strip.
        { "full-screen picture", picture, QRect(0, 12, 1280, 1011), QRect(0, 29, 1280, 960), true },
        { "windowed clip", clip, QRect(0, 0, 320, 256), QRect(0, 0, 320, 240), false },
        { "narrow player", picture, QRect(10, 0, 200, 316), QRect(10, 75, 200, 150), false },
    };
    window.SetBounds(0, 0, 1280, 1024);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        control->SetBounds(c.player.left(), c.player.top(), c.player.width(), c.player.height());
        control->SetMovie(Movie::Open(c.file));
        clock.Advance(0); // a picture arrives from the worker
        ASSERT_FALSE(control->PicturePending());
        EXPECT_EQ(control->MovieArea(), QRect(c.player.left(), c.player.top(), c.player.width(), c.player.height() - 16));
        EXPECT_EQ(control->PictureRect(), c.shown);
        EXPECT_EQ(control->CurrentFrame().size(), c.shown.size()); // decoded at the size shown
        const QImage drawn = Drawn(QRect(0, 0, 1280, 1024));
        const QRect strip(c.player.left(), c.player.bottom() - 15, c.player.width(), 16);
        EXPECT_TRUE(ColoursClose(MeanColour(drawn.copy(strip)), Qt::black, 0));
        if (c.file == clip) {
            EXPECT_TRUE(ColoursClose(MeanColour(drawn.copy(c.shown)), Qt::red, 40));
            continue;
        }
        // Every frame line shows, and the centre is the picture's centre.
        const QPoint centre = c.shown.center();
        const int line = c.shown.height() / 150; // the middle of the scaled line
        if (c.lines) {
            for (const QPoint& at : { QPoint(centre.x(), c.shown.top() + line), QPoint(centre.x(), c.shown.bottom() - line),
                     QPoint(c.shown.left() + line, centre.y()), QPoint(c.shown.right() - line, centre.y()) })
                EXPECT_EQ(drawn.pixelColor(at), QColor(Qt::white)) << at.x() << "," << at.y();
        }
        EXPECT_TRUE(ColoursClose(drawn.pixelColor(centre), QColor(128, 128, 128), 2));
        EXPECT_EQ(c.shown.top() + c.shown.height() / 2, c.player.top() + (c.player.height() - 16) / 2);
        if (c.shown.top() > c.player.top()) {
            EXPECT_EQ(drawn.pixelColor(centre.x(), c.shown.top() - 1), QColor(Qt::black));
        }
        EXPECT_EQ(drawn.pixelColor(centre.x(), c.shown.bottom() + 1), QColor(Qt::black));
    }
}

// A still picture is decoded on the worker: the control shows black until it arrives, and a
// result that is no longer wanted (the movie replaced or released, the control gone) is
// dropped.
TEST_F(MoviePlayerControlTest, StillPicturesArriveFromTheWorker)
{
    const QString red = dir.filePath("red.png");
    const QString blue = dir.filePath("blue.jpg");
    ASSERT_TRUE(VideoFixtures::WritePicture(red, QSize(64, 48), QColor(220, 20, 20), "PNG"));
    ASSERT_TRUE(VideoFixtures::WritePicture(blue, QSize(64, 48), QColor(20, 20, 220), "JPG"));
    control->SetBounds(10, 5, 64, 64);
    int ready = 0;

    const int working = BackgroundWork::Pending();
    control->SetMovie(Movie::Open(red));
    control->OnPictureReady = [&] { ++ready; };
    EXPECT_TRUE(control->PicturePending());
    EXPECT_EQ(BackgroundWork::Pending(), working + 1);
    EXPECT_TRUE(control->CurrentFrame().isNull());
    EXPECT_TRUE(ColoursClose(MeanColour(Drawn()), Qt::black, 0));
    clock.Advance(0);
    EXPECT_FALSE(control->PicturePending());
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(control->CurrentFrame().size(), QSize(64, 48));
    EXPECT_TRUE(ColoursClose(MeanColour(Shown()), QColor(220, 20, 20)));

    // Replaced before it arrived: only the second picture shows; the handler went with the
    // first.
    control->SetMovie(Movie::Open(red));
    control->OnPictureReady = [&] { ++ready; };
    control->SetMovie(Movie::Open(blue));
    clock.Advance(0);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(ColoursClose(MeanColour(Shown()), QColor(20, 20, 220)));

    // A new size: decoded again, the old picture showing meanwhile.
    control->SetBounds(10, 5, 32, 40);
    EXPECT_TRUE(control->PicturePending());
    EXPECT_EQ(control->CurrentFrame().size(), QSize(64, 48));
    clock.Advance(0);
    EXPECT_EQ(control->CurrentFrame().size(), QSize(32, 24));

    // Released before it arrived: nothing shows.
    control->SetMovie(Movie::Open(red));
    control->SetMovie(nullptr);
    clock.Advance(0);
    EXPECT_TRUE(control->CurrentFrame().isNull());
    EXPECT_FALSE(control->PicturePending());

    // A picture that cannot be decoded (its header whole, its pixels cut off) ends the wait.
    QFile whole(red);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QString cut = dir.filePath("cut.png");
    QFile part(cut);
    ASSERT_TRUE(part.open(QIODevice::WriteOnly));
    part.write(whole.read(40));
    part.close();
    const auto damaged = Movie::Open(cut);
    if (damaged) {
        control->SetMovie(damaged);
        control->OnPictureReady = [&] { ++ready; };
        clock.Advance(0);
        EXPECT_EQ(ready, 2);
        EXPECT_FALSE(control->PicturePending());
    }

    // The control goes before its picture arrives.
    control->SetMovie(Movie::Open(red));
    delete control;
    control = nullptr;
    clock.Advance(0);
    EXPECT_EQ(BackgroundWork::Pending(), working);
}

TEST_F(MoviePlayerControlTest, AStopHandlerMayDeleteTheControl)
{
    control->SetMovie(Movie::Open(tones.Write(ToneFormat::Wav, 440.0, 0.5)));
    control->OnStop = [this] {
        events += "S";
        delete control;
        control = nullptr;
    };
    control->Play();
    clock.Advance(1000);
    EXPECT_EQ(events, "PS");
    EXPECT_EQ(control, nullptr);
}

} // namespace
