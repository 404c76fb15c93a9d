// Smoke test on the real xcb platform: a child process (this executable again, on the Xvfb
// display of the test services) shows a small window, grabs it from the screen and saves a
// PNG in the build folder; the parent checks pixels of that picture.
#include "framework/CheckBox.h"
#include "framework/RectangleControl.h"
#include "framework/StaticText.h"
#include "framework/Window.h"

#include "support/XvfbChild.h"
#include "support/TestServices.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

namespace {

const char* ChildVariable = "ORVEL_XVFB_SMOKE_OUTPUT";

QString OutputPath()
{
    return QStringLiteral(ORVEL_BINARY_DIR "/xvfb-smoke-window.png");
}

// Runs only inside the child process.
TEST(XvfbSmoke, ChildShowsAndGrabsAWindow)
{
    const QString output = qEnvironmentVariable(ChildVariable);
    if (output.isEmpty())
        GTEST_SKIP() << "runs in the child process of XvfbSmoke.WindowAppearsOnTheScreen";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");

    Window window(Window::Frame::PlainBox);
    window.SetBounds(40, 40, 200, 120);
    window.SetHasBackColor(true);
    window.SetBackColor(QColor(200, 40, 40));
    auto* box = new RectangleControl(&window, 20, 20, 60, 40);
    box->SetFillColor(QColor(30, 60, 220));
    box->SetBorderColor(QColor(0, 0, 0));
    new StaticText(&window, 100, 20, 90, 14, QStringLiteral("ORVEL"));
    new CheckBox(&window, 100, 60, 90, 18, QStringLiteral("Check"));
    window.Show();

    XvfbChild::WaitUntilExposed(window.Widget());
    window.Refresh();
    // Let the X server take the drawing before reading the screen back.
    XvfbChild::ProcessEventsFor(300);

    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(window.Widget()->winId());
    ASSERT_FALSE(shot.isNull());
    ASSERT_TRUE(shot.save(output, "PNG"));
}

TEST(XvfbSmoke, WindowAppearsOnTheScreen)
{
    SKIP_WITHOUT_SERVICE(TestServices::MissingDisplay());
    if (!qEnvironmentVariableIsEmpty(ChildVariable))
        GTEST_SKIP() << "already the child";

    QFile::remove(OutputPath());
    const XvfbChild::Result child = XvfbChild::Run(ChildVariable, OutputPath(),
        QStringLiteral("XvfbSmoke.ChildShowsAndGrabsAWindow"), 120000);
    ASSERT_TRUE(child.Succeeded()) << child.Report();

    const QImage shot(OutputPath());
    ASSERT_FALSE(shot.isNull()) << child.log.toStdString();
    ASSERT_GE(shot.width(), 200);
    ASSERT_GE(shot.height(), 120);
    auto rgb = [&](int x, int y) { return shot.pixel(x, y) & 0xFFFFFF; };
    EXPECT_EQ(rgb(5, 5), 0xC82828u);    // the window's colour
    EXPECT_EQ(rgb(20, 20), 0x000000u);  // the rectangle's border
    EXPECT_EQ(rgb(50, 40), 0x1E3CDCu);  // its fill
    EXPECT_EQ(rgb(195, 115), 0xC82828u);
    int dark = 0; // the caption's letters
    for (int y = 20; y < 34; ++y)
        for (int x = 100; x < 190; ++x)
            dark += qGray(shot.pixel(x, y)) < 80;
    EXPECT_GT(dark, 10);
}

} // namespace
