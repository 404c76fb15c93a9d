// The screen fader on the real xcb platform, where no compositing manager runs: a fade back from
// black shows the program's windows as the X server stacks them, the front one on top. A child
// process (this executable again, on the Xvfb display of the test services) runs the checks.
#include "media/DisplayFader.h"

#include "framework/ManualClock.h"
#include "support/TestServices.h"
#include "support/XvfbChild.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

const char* ChildVariable = "ORVEL_XVFB_FADER_CHILD";

// Runs only inside the child process.
TEST(DisplayFaderXvfb, ChildFadesBackWithTheFrontWindowOnTop)
{
    if (qEnvironmentVariable(ChildVariable).isEmpty())
        GTEST_SKIP() << "runs in the child process of DisplayFaderXvfb.TheFrontWindowStaysOnTopDuringAFadeBack";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");

    // Three windows of one place and size, like a full-screen clip over the main window.
    const QColor colours[] = { QColor(200, 0, 0), QColor(0, 200, 0), QColor(0, 0, 200) };
    std::vector<std::unique_ptr<QWidget>> windows;
    for (const QColor& colour : colours) {
        auto window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
        window->setGeometry(100, 100, 240, 160);
        window->setAutoFillBackground(true);
        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, colour);
        window->setPalette(palette);
        window->show();
        XvfbChild::WaitUntilExposed(window.get());
        windows.push_back(std::move(window));
    }

    ManualClock clock;
    ClockScope scope { clock };
    DisplayFader fader;
    fader.SetMethod(DisplayFader::Method::Picture);
    fader.GrabScreen = [](QScreen* screen) {
        QImage image(screen->geometry().size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    };
    for (size_t front : { 0u, 2u, 1u, 0u }) {
        SCOPED_TRACE(front);
        windows[front]->raise();
        XvfbChild::ProcessEventsFor(200); // the X server restacks
        const std::vector<QWidget*> order = DisplayFader::InStackingOrder(QApplication::topLevelWidgets());
        ASSERT_FALSE(order.empty());
        EXPECT_EQ(order.back(), windows[front].get());

        fader.FadeTo(0.0, 100);
        clock.Advance(100);
        fader.FadeTo(1.0, 400); // back from black: the program's windows on black
        clock.Advance(200);
        const QImage shown = fader.OverlayPicture(0);
        ASSERT_FALSE(shown.isNull());
        const QColor middle = shown.pixelColor(220, 180);
        const QColor half(colours[front].red() / 2, colours[front].green() / 2, colours[front].blue() / 2);
        EXPECT_NEAR(middle.red(), half.red(), 12);
        EXPECT_NEAR(middle.green(), half.green(), 12);
        EXPECT_NEAR(middle.blue(), half.blue(), 12);
        EXPECT_EQ(shown.pixelColor(20, 20), QColor(0, 0, 0)); // no window there: black
        clock.Advance(200);
    }
    fader.ReleaseWindows();
}

TEST(DisplayFaderXvfb, TheFrontWindowStaysOnTopDuringAFadeBack)
{
    SKIP_WITHOUT_SERVICE(TestServices::MissingDisplay());
    if (!qEnvironmentVariableIsEmpty(ChildVariable))
        GTEST_SKIP() << "already the child";
    const XvfbChild::Result child = XvfbChild::Run(ChildVariable, QStringLiteral("1"),
        QStringLiteral("DisplayFaderXvfb.ChildFadesBackWithTheFrontWindowOnTop"), 120000);
    EXPECT_TRUE(child.Succeeded()) << child.Report();
    EXPECT_TRUE(child.log.contains(QStringLiteral("[       OK ] DisplayFaderXvfb.ChildFadesBack"))) << child.Report();
}

} // namespace
