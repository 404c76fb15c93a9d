// The menubar on the real xcb platform, where Qt's own menubar keyboard handling runs: a child
// process (this executable again, on the Xvfb display of the test services) opens a menu with
// a click, closes it with Escape and types Space, all with xdotool, as a user would.
#include "framework/MenuBar.h"

#include "support/TestServices.h"
#include "support/XvfbChild.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

namespace {

const char* ChildVariable = "ORVEL_MENUBAR_XVFB_CHILD";

// A window that records the keys that reach it.
class KeyWidget : public QWidget {
public:
    QStringList keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys << QKeySequence(event->keyCombination()).toString(); }
};

bool Xdotool(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// Processes events until `done`, at most `ms`; whether it came.
bool WaitFor(const std::function<bool()>& done, int ms = 5000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Runs only inside the child process.
TEST(MenuBarXvfb, ChildSpaceAfterEscapeReachesTheWindow)
{
    if (qEnvironmentVariableIsEmpty(ChildVariable))
        GTEST_SKIP() << "runs in the child process of MenuBarXvfb.SpaceAfterEscapeReachesTheWindow";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");

    MenuBar bar;
    MenuItem* file = bar.Append(QStringLiteral("UntitledMenu7"), QStringLiteral("File"));
    file->Append(QStringLiteral("FileNewplaylist"), QStringLiteral("New playlist"), QStringLiteral("Cmd+N"));
    MenuItem* tools = bar.Append(QStringLiteral("Toolsmenu"), QStringLiteral("Tools"));
    tools->Append(QStringLiteral("Information"), QStringLiteral("Information..."));
    KeyWidget main;
    main.setLayout(new QVBoxLayout);
    main.layout()->setMenuBar(bar.Widget());
    main.setFocusPolicy(Qt::StrongFocus);
    main.setGeometry(40, 60, 240, 120);
    main.show();
    main.activateWindow();
    main.setFocus();
    XvfbChild::WaitUntilExposed(&main);
    XvfbChild::ProcessEventsFor(300);
    ASSERT_TRUE(main.isActiveWindow());

    QMenuBar* widget = bar.Widget();
    const QPoint title = widget->mapToGlobal(widget->actionGeometry(tools->QtMenu()->menuAction()).center());
    ASSERT_TRUE(Xdotool({ QStringLiteral("mousemove"), QString::number(title.x()), QString::number(title.y()),
        QStringLiteral("click"), QStringLiteral("1") }));
    ASSERT_TRUE(WaitFor([&] { return QApplication::activePopupWidget() == tools->QtMenu(); }));
    ASSERT_TRUE(Xdotool({ QStringLiteral("key"), QStringLiteral("Escape") }));
    ASSERT_TRUE(WaitFor([] { return !QApplication::activePopupWidget(); }));

    ASSERT_TRUE(Xdotool({ QStringLiteral("key"), QStringLiteral("space") }));
    WaitFor([&] { return !main.keys.isEmpty() || QApplication::activePopupWidget(); }, 3000);
    XvfbChild::ProcessEventsFor(200);
    EXPECT_FALSE(QApplication::activePopupWidget()) << "Space opened a menu";
    EXPECT_EQ(main.keys, QStringList { QStringLiteral("Space") });
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

TEST(MenuBarXvfb, SpaceAfterEscapeReachesTheWindow)
{
    SKIP_WITHOUT_SERVICE(TestServices::MissingDisplay());
    if (!qEnvironmentVariableIsEmpty(ChildVariable))
        GTEST_SKIP() << "already the child";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool is not installed";

    const XvfbChild::Result child = XvfbChild::Run(ChildVariable, QStringLiteral("1"),
        QStringLiteral("MenuBarXvfb.ChildSpaceAfterEscapeReachesTheWindow"), 120000);
    ASSERT_TRUE(child.Succeeded()) << child.Report();
    EXPECT_TRUE(child.log.contains(QLatin1String("[  PASSED  ] 1 test"))) << child.log.toStdString();
}

} // namespace
