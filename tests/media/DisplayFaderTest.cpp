#include "media/DisplayFader.h"

#include "framework/ManualClock.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

class DisplayFaderTest : public ::testing::Test {
protected:
    void ExpectOverlays(double opacity, bool visible)
    {
        if (fader.Overlays().empty() && !visible)
            return; // never darkened: no windows were needed
        ASSERT_EQ(fader.Overlays().size(), size_t(QGuiApplication::screens().size()));
        for (QWindow* overlay : fader.Overlays()) {
            EXPECT_NEAR(overlay->opacity(), opacity, 0.01);
            EXPECT_EQ(overlay->isVisible(), visible);
            EXPECT_EQ(overlay->geometry(), overlay->screen()->geometry());
            EXPECT_TRUE(overlay->flags() & Qt::WindowTransparentForInput);
        }
    }

    ManualClock clock;
    ClockScope scope { clock };
    DisplayFader fader;
};

TEST_F(DisplayFaderTest, StartsNormalWithoutWindows)
{
    EXPECT_EQ(fader.Level(), 1.0);
    EXPECT_EQ(fader.OverlayOpacity(), 0.0);
    EXPECT_FALSE(fader.IsFading());
    EXPECT_TRUE(fader.Overlays().empty());
    fader.FadeTo(1.0, 500); // to where it is: still no window shown
    clock.Advance(500);
    for (QWindow* overlay : fader.Overlays())
        EXPECT_FALSE(overlay->isVisible());
}

TEST_F(DisplayFaderTest, FadesOnTheClock)
{
    const struct {
        double level;
        int duration;
        int advance;
        double expected;
        bool fading;
    } steps[] = {
        { 0.0, 500, 0, 1.0, true },       // nothing moves before the clock does
        { -1, 0, 100, 0.8, true },        // -1: no new fade, only the clock advances
        { -1, 0, 150, 0.5, true },
        { -1, 0, 250, 0.0, false },       // black, exactly at the end
        { -1, 0, 1000, 0.0, false },
        { 1.0, 1000, 500, 0.5, true },    // back to normal
        { 0.25, 100, 50, 0.375, true },   // a new fade starts from where the old one stood
        { -1, 0, 50, 0.25, false },
        { 1.0, 0, 0, 1.0, false },        // no duration: at once
        { 0.0, -5, 0, 0.0, false },
        { 3.0, 0, 0, 1.0, false },        // held to 0..1
    };
    for (const auto& step : steps) {
        if (step.level >= 0 || step.duration != 0)
            fader.FadeTo(step.level, step.duration);
        clock.Advance(step.advance);
        // Steps come every 16 ms: within a step of the exact line.
        EXPECT_NEAR(fader.Level(), step.expected, 0.035) << step.level << " +" << step.advance;
        EXPECT_DOUBLE_EQ(fader.OverlayOpacity(), 1.0 - fader.Level());
        EXPECT_EQ(fader.IsFading(), step.fading) << step.level << " +" << step.advance;
        ExpectOverlays(1.0 - fader.Level(), fader.Level() < 1.0);
    }
}

TEST_F(DisplayFaderTest, SetLevelEndsAFade)
{
    fader.FadeTo(0.0, 1000);
    clock.Advance(100);
    fader.SetLevel(0.6);
    EXPECT_FALSE(fader.IsFading());
    clock.Advance(2000);
    EXPECT_DOUBLE_EQ(fader.Level(), 0.6);
    ExpectOverlays(0.4, true);
    fader.SetLevel(1.0);
    ExpectOverlays(0.0, false);
}

TEST_F(DisplayFaderTest, AFadeOutlivesAClockSwitch)
{
    // A fade keeps the clock it started on; the next fade runs on the clock current then.
    fader.FadeTo(0.0, 200);
    {
        ManualClock other;
        ClockScope otherScope(other);
        other.Advance(200);
        EXPECT_NEAR(fader.Level(), 1.0, 0.001);
        fader.FadeTo(0.5, 0);
    }
    clock.Advance(200);
    EXPECT_NEAR(fader.Level(), 0.5, 0.001);
}

TEST_F(DisplayFaderTest, WindowsCanBeReleasedAndMadeAgain)
{
    // Done for every fader as the application object goes away, so that a fader kept in a
    // global never deletes a window after the platform layer is gone.
    fader.FadeTo(0.0, 100);
    clock.Advance(50);
    fader.ReleaseWindows();
    EXPECT_TRUE(fader.Overlays().empty());
    EXPECT_FALSE(fader.IsFading());
    clock.Advance(100);
    EXPECT_TRUE(fader.Overlays().empty());
    fader.SetLevel(0.0);
    ExpectOverlays(1.0, true);
}

} // namespace

namespace {

// Without a compositing manager the overlays are opaque and show the screen's picture
// blended toward black.
TEST(DisplayFaderPicture, BlendsAGrabOfTheScreenTowardBlackStepByStep)
{
    ManualClock clock;
    ClockScope scope { clock };
    DisplayFader fader;
    fader.SetMethod(DisplayFader::Method::Picture);
    int grabs = 0;
    fader.GrabScreen = [&grabs](QScreen* screen) {
        ++grabs;
        QImage image(screen->geometry().size(), QImage::Format_RGB32);
        image.fill(QColor(200, 100, 50));
        return image;
    };
    auto mean = [&fader] {
        const QImage shown = fader.OverlayPicture(0);
        return shown.isNull() ? QColor() : shown.pixelColor(shown.width() / 2, shown.height() / 2);
    };

    fader.FadeTo(0.0, 1000);
    EXPECT_EQ(grabs, 1); // taken as the fade leaves the normal display
    clock.Advance(500);
    ASSERT_FALSE(fader.Overlays().empty());
    EXPECT_DOUBLE_EQ(fader.Overlays().front()->opacity(), 1.0);
    EXPECT_TRUE(fader.Overlays().front()->isVisible());
    const QColor half = mean();
    EXPECT_NEAR(half.red(), 100, 8);
    EXPECT_NEAR(half.green(), 50, 6);
    clock.Advance(250);
    EXPECT_NEAR(mean().red(), 50, 8);
    clock.Advance(250);
    EXPECT_EQ(mean(), QColor(0, 0, 0));

    fader.FadeTo(1.0, 400); // back: the program's windows on black, no new grab of the screen
    EXPECT_EQ(grabs, 1);
    clock.Advance(200);
    EXPECT_NEAR(fader.Level(), 0.5, 0.05);
    clock.Advance(200);
    EXPECT_DOUBLE_EQ(fader.Level(), 1.0);
    EXPECT_FALSE(fader.Overlays().front()->isVisible());
}

} // namespace
