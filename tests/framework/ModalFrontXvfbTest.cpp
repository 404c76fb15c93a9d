// A modal window stays in front of the program's other windows on the real xcb platform: a
// child process (this executable again, on the Xvfb display of the test services) shows a
// window, then a modal one over it, then shows the first again (as a handed-over file brings
// the main window back), and reads the screen where the two overlap.
#include "framework/Window.h"

#include "support/XvfbChild.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace {

const char* ChildVariable = "ORVEL_MODAL_FRONT_CHILD";

// The colour on the screen at (x, y), whatever window shows there.
QRgb ScreenPixel(int x, int y)
{
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, x, y, 1, 1);
    return shot.toImage().pixel(0, 0) & 0xFFFFFF;
}

// Runs only inside the child process.
TEST(ModalFrontXvfb, ChildModalWindowsStayInFront)
{
    if (qEnvironmentVariableIsEmpty(ChildVariable))
        GTEST_SKIP() << "runs in the child process of ModalFrontXvfb.ModalWindowsStayInFront";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");

    struct Case {
        const char* what;
        Window::Frame frame;
        bool attached; // the modal window is the other window's sheet
    };
    const Case cases[] = {
        { "an application-modal window", Window::Frame::Modal, false },
        { "a sheet over its own parent", Window::Frame::Sheet, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window other(Window::Frame::PlainBox);
        other.SetBounds(40, 40, 200, 120);
        other.SetHasBackColor(true);
        other.SetBackColor(QColor(30, 60, 220));
        other.Show();
        XvfbChild::WaitUntilExposed(other.Widget());

        Window modal(c.frame, c.attached ? &other : nullptr);
        modal.SetBounds(120, 90, 200, 120);
        modal.SetHasBackColor(true);
        modal.SetBackColor(QColor(200, 40, 40));
        modal.Show();
        XvfbChild::WaitUntilExposed(modal.Widget());
        XvfbChild::ProcessEventsFor(300);
        ASSERT_EQ(ScreenPixel(150, 120), 0xC82828u) << "the modal window is shown over the other";

        // The other window is shown again while the modal one waits.
        other.Hide();
        XvfbChild::ProcessEventsFor(100);
        other.Show();
        XvfbChild::WaitUntilExposed(other.Widget());
        XvfbChild::ProcessEventsFor(300);
        EXPECT_EQ(ScreenPixel(150, 120), 0xC82828u) << "the modal window stays in front";
        EXPECT_EQ(ScreenPixel(60, 60), 0x1E3CDCu) << "the other window shows beside it";
        EXPECT_TRUE(other.Visible());
        modal.Hide();
        other.Hide();
    }
}

TEST(ModalFrontXvfb, ModalWindowsStayInFront)
{
    XvfbChild::ExpectChildPasses(ChildVariable, QStringLiteral("ModalFrontXvfb.ChildModalWindowsStayInFront"));
}

} // namespace
