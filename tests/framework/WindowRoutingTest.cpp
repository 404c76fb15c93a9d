// Pointer routing of a window's controls: covered controls get enter/move/exit, a kept press
// gets steady drags and the release, a press nobody keeps reaches the window, stacking decides
// one-pixel overlaps, drops reach the drop target.
#include "framework/Canvas.h"
#include "framework/ManualClock.h"
#include "framework/Window.h"

#include "support/PrintQString.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QStringList>
#include <QWidget>
#include <memory>

namespace {

struct Log {
    QStringList entries;
    void Add(const QString& entry) { entries.append(entry); }
    QString Take()
    {
        const QString all = entries.join(QLatin1Char(' '));
        entries.clear();
        return all;
    }
};

class RoutingWindow : public Window {
public:
    explicit RoutingWindow(Log& log) : m_log(log) { SetBounds(50, 50, 359, 254); }

    bool Event_MouseDown(int x, int y) override
    {
        m_log.Add(QStringLiteral("win.down(%1,%2)").arg(x).arg(y));
        return keepPress;
    }
    void Event_MouseDrag(int x, int y) override { m_log.Add(QStringLiteral("win.drag(%1,%2)").arg(x).arg(y)); }
    void Event_MouseUp(int x, int y) override { m_log.Add(QStringLiteral("win.up(%1,%2)").arg(x).arg(y)); }

    bool keepPress { false };

private:
    Log& m_log;
};

// Connects every pointer event of a canvas to the log under its name.
Canvas* Logged(Canvas* canvas, const QString& name, Log& log, bool keeps = false,
    bool hasDown = true)
{
    canvas->SetName(name);
    if (hasDown) {
        canvas->MouseDown = [&log, name, keeps](int x, int y) {
            log.Add(QStringLiteral("%1.down(%2,%3)").arg(name).arg(x).arg(y));
            return keeps;
        };
    }
    canvas->MouseDrag = [&log, name](int x, int y) { log.Add(QStringLiteral("%1.drag(%2,%3)").arg(name).arg(x).arg(y)); };
    canvas->MouseUp = [&log, name](int x, int y) { log.Add(QStringLiteral("%1.up(%2,%3)").arg(name).arg(x).arg(y)); };
    canvas->MouseEnter = [&log, name] { log.Add(name + QStringLiteral(".enter")); };
    canvas->MouseExit = [&log, name] { log.Add(name + QStringLiteral(".exit")); };
    return canvas;
}

class WindowRouting : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<RoutingWindow>(log);
        Window* w = window.get();
        dropper = new Canvas(w, 0, 0, 359, 254);
        dropper->AcceptFileDrop();
        dropper->DropObject = [this](const QStringList& paths) { log.Add(QStringLiteral("dropper.drop(%1)").arg(paths.join(QLatin1Char(',')))); };
        bg = new Canvas(w, 0, 0, 359, 254, dropper);
        bg->MouseDown = [this](int, int) { log.Add(QStringLiteral("bg.down")); return false; };
        play = Logged(new Canvas(w, 137, 9, 55, 21, bg), QStringLiteral("play"), log, true);
        helparea = Logged(new Canvas(w, 9, 240, 341, 12, bg), QStringLiteral("help"), log);
        canvas1 = Logged(new Canvas(w, 0, 241, 358, 13, bg), QStringLiteral("strip"), log);
        for (int i = 0; i < 12; ++i) {
            auto* row = new Canvas(w, 10, 82 + 12 * i, 247, i == 11 ? 13 : 12, bg);
            row->SetIndex(i);
            const QString name = QStringLiteral("row%1").arg(i);
            row->MouseEnter = [this, name] { log.Add(name + QStringLiteral(".enter")); };
            row->MouseExit = [this, name] { log.Add(name + QStringLiteral(".exit")); };
            row->MouseMove = [this, name](int x, int y) { log.Add(QStringLiteral("%1.move(%2,%3)").arg(name).arg(x).arg(y)); };
            rows.push_back(row);
        }
        plarea = Logged(new Canvas(w, 9, 81, 248, 147, bg), QStringLiteral("plarea"), log, false, false);
        vuLeft = Logged(new Canvas(w, 228, 53, 32, 6, bg), QStringLiteral("vul"), log);
        vuRight = Logged(new Canvas(w, 228, 58, 32, 6, bg), QStringLiteral("vur"), log);
        count = Logged(new Canvas(w, 258, 53, 75, 15, bg), QStringLiteral("count"), log);
        log.Take();
    }

    ManualClock clock;
    ClockScope scope { clock };
    Log log;
    std::unique_ptr<RoutingWindow> window;
    Canvas* dropper {};
    Canvas* bg {};
    Canvas* play {};
    Canvas* helparea {};
    Canvas* canvas1 {};
    std::vector<Canvas*> rows;
    Canvas* plarea {};
    Canvas* vuLeft {};
    Canvas* vuRight {};
    Canvas* count {};
};

TEST_F(WindowRouting, CoveredControlsGetEnterMoveAndExit)
{
    window->DispatchMouseMove(50, 90, false);
    EXPECT_EQ(log.Take(), "row0.enter plarea.enter row0.move(40,8)");
    window->DispatchMouseMove(51, 92, false);
    EXPECT_EQ(log.Take(), "row0.move(41,10)");
    // Row 11 is one pixel taller: y 226 is on it, y 227 on the area only.
    window->DispatchMouseMove(50, 226, false);
    EXPECT_EQ(log.Take(), "row0.exit row11.enter row11.move(40,12)");
    window->DispatchMouseMove(50, 227, false);
    EXPECT_EQ(log.Take(), "row11.exit");
    window->DispatchMouseLeave();
    EXPECT_EQ(log.Take(), "plarea.exit");
}

TEST_F(WindowRouting, KeptPressGetsSteadyDragsAndTheRelease)
{
    window->DispatchMouseDown(140, 10);
    EXPECT_EQ(log.Take(), "play.enter play.down(3,1)");
    // The button is held and the pointer stands still: drags come about 60 times a second.
    clock.Advance(1000);
    const QStringList drags = log.entries;
    log.Take();
    EXPECT_GE(drags.size(), 58);
    EXPECT_LE(drags.size(), 63);
    EXPECT_TRUE(drags.filter(QStringLiteral("play.drag(3,1)")).size() == drags.size());
    // Moving, even out of the control, reports the new place relative to the control, and no
    // enter/exit runs during the gesture.
    window->DispatchMouseMove(100, 100, true);
    EXPECT_EQ(log.Take(), "");
    clock.Advance(16);
    EXPECT_EQ(log.Take(), "play.drag(-37,91)");
    window->DispatchMouseUp(100, 100);
    EXPECT_EQ(log.Take(), "play.up(-37,91) play.exit row1.enter plarea.enter");
    clock.Advance(1000);
    EXPECT_EQ(log.Take(), "");
}

TEST_F(WindowRouting, PressNobodyKeepsReachesTheWindow)
{
    // Plarea lies in front of the rows and has no mouse-down handler.
    window->DispatchMouseDown(50, 90);
    EXPECT_EQ(log.Take(), "row0.enter plarea.enter win.down(50,90)");
    window->DispatchMouseUp(50, 90);
    clock.Advance(100);
    EXPECT_EQ(log.Take(), "");

    // A handler that answers false passes the press on too; no drags or release follow.
    window->DispatchMouseDown(20, 245);
    EXPECT_EQ(log.Take(), "row0.exit plarea.exit help.enter strip.enter strip.down(20,4) win.down(20,245)");
    clock.Advance(100);
    window->DispatchMouseUp(20, 245);
    EXPECT_EQ(log.Take(), "");
}

TEST_F(WindowRouting, WindowKeepingThePressGetsDragsAndRelease)
{
    window->keepPress = true;
    window->DispatchMouseDown(50, 90);
    log.Take();
    clock.Advance(16);
    EXPECT_EQ(log.Take(), "win.drag(50,90)");
    window->DispatchMouseUp(60, 95);
    EXPECT_EQ(log.Take(), "win.up(60,95) row0.exit row1.enter");
}

TEST_F(WindowRouting, DisabledOrHiddenControlsLetThePressThrough)
{
    play->SetEnabled(false);
    window->DispatchMouseDown(140, 10);
    EXPECT_EQ(log.Take(), "play.enter bg.down win.down(140,10)");
    window->DispatchMouseUp(140, 10);
    play->SetVisible(false);
    window->DispatchMouseDown(141, 10);
    EXPECT_EQ(log.Take(), "play.exit bg.down win.down(141,10)");
}

struct OverlapCase {
    int x;
    int y;
    const char* front;
};

TEST_F(WindowRouting, OnePixelOverlapsGoToTheLaterControl)
{
    const OverlapCase cases[] = {
        { 20, 240, "help" },  // the help line's top row lies outside the strip
        { 20, 241, "strip" }, // everywhere else the strip covers the help line
        { 20, 251, "strip" },
        { 230, 57, "vul" },
        { 230, 58, "vur" },   // the right meter covers the left one's bottom row
        { 258, 55, "count" }, // built after the meters here, so in front of them
        { 261, 55, "count" },
    };
    for (const OverlapCase& c : cases) {
        window->DispatchMouseDown(c.x, c.y);
        const QString got = log.Take();
        EXPECT_TRUE(got.contains(QStringLiteral("%1.down(").arg(QLatin1String(c.front))))
            << c.x << "," << c.y << ": " << got.toStdString();
        window->DispatchMouseUp(c.x, c.y);
        log.Take();
    }
}

TEST_F(WindowRouting, StackingFollowsEnclosersThenCreationOrder)
{
    // A control built later inside an earlier encloser stays behind a later sibling of
    // that encloser.
    auto* a = new Canvas(window.get(), 0, 0, 20, 20);
    auto* c = Logged(new Canvas(window.get(), 0, 0, 20, 20), QStringLiteral("c"), log);
    auto* d = Logged(new Canvas(window.get(), 0, 0, 20, 20, a), QStringLiteral("d"), log);
    (void)c;
    (void)d;
    window->DispatchMouseDown(5, 5);
    EXPECT_TRUE(log.Take().endsWith(QStringLiteral("c.down(5,5) win.down(5,5)")));
}

TEST_F(WindowRouting, DropAnywhereReachesTheDropTarget)
{
    window->DispatchDrop(140, 10, { QStringLiteral("/a.mp3"), QStringLiteral("/b.mp3") });
    EXPECT_EQ(log.Take(), "dropper.drop(/a.mp3,/b.mp3)");
    window->DispatchDrop(5, 250, { QStringLiteral("/c.mp3") });
    EXPECT_EQ(log.Take(), "dropper.drop(/c.mp3)");
}

TEST_F(WindowRouting, ReleaseOutsideTheWindowEndsTheGestureAndExits)
{
    window->DispatchMouseDown(140, 10);
    log.Take();
    window->DispatchMouseUp(500, 500);
    EXPECT_EQ(log.Take(), "play.up(363,491) play.exit");
}

TEST_F(WindowRouting, APressWhoseHandlerRanADialogEndsWhereThePointerIsAfterIt)
{
    // The dialog takes the release (and the pointer's leaving and moving, which are not ours).
    for (const bool keeps : { true, false }) {
        SCOPED_TRACE(keeps ? "kept press" : "press let go");
        play->MouseDown = [this, keeps](int x, int y) {
            log.Add(QStringLiteral("play.down(%1,%2)").arg(x).arg(y));
            Window::NoteModalSession();
            window->DispatchMouseLeave();
            window->DispatchMouseMove(20, 245, false);
            return keeps;
        };
        QCursor::setPos(window->ContentArea()->mapToGlobal(QPoint(20, 245)));
        const QPoint at = window->ContentArea()->mapFromGlobal(QCursor::pos()); // on the help line
        window->DispatchMouseDown(140, 10);
        EXPECT_EQ(log.Take(), keeps ? QStringLiteral("play.enter play.down(3,1) play.up(%1,%2) play.exit help.enter strip.enter")
                                          .arg(at.x() - 137).arg(at.y() - 9)
                                    : QStringLiteral("play.enter play.down(3,1) win.down(140,10) play.exit help.enter strip.enter"));
        clock.Advance(100); // no drags: nothing holds the pointer
        window->DispatchMouseMove(50, 90, false);
        EXPECT_EQ(log.Take(), "help.exit strip.exit row0.enter plarea.enter row0.move(40,8)");
        window->DispatchMouseLeave();
        log.Take();
    }
}

// A sheet shown by a press handler blocks the window without a modal session of its own: the
// release goes to the sheet, so the press ends when its handler returns, and the next press on
// the window is a press of its own (it was taken for a second button of the old one).
TEST_F(WindowRouting, APressWhoseHandlerShowsASheetEndsAndTheNextPressCounts)
{
    window->Show();
    Window* sheet = nullptr;
    play->MouseDown = [this, &sheet](int x, int y) {
        log.Add(QStringLiteral("play.down(%1,%2)").arg(x).arg(y));
        sheet = new Window(Window::Frame::Sheet, window.get());
        sheet->SetBounds(0, 0, 200, 100);
        sheet->Show();
        return true;
    };
    QCursor::setPos(window->ContentArea()->mapToGlobal(QPoint(140, 10)));
    window->DispatchMouseDown(140, 10);
    const QPoint at = window->ContentArea()->mapFromGlobal(QCursor::pos());
    EXPECT_EQ(log.Take(), QStringLiteral("play.enter play.down(3,1) play.up(%1,%2)").arg(at.x() - 137).arg(at.y() - 9));
    ASSERT_NE(sheet, nullptr);
    sheet->Close();
    Window::DeleteClosedWindows();
    clock.Advance(100); // no drags: nothing holds the pointer

    play->MouseDown = [this](int x, int y) {
        log.Add(QStringLiteral("play.down(%1,%2)").arg(x).arg(y));
        return true;
    };
    window->DispatchMouseDown(141, 11);
    EXPECT_EQ(log.Take(), "play.down(4,2)");
    window->DispatchMouseUp(141, 11);
    EXPECT_EQ(log.Take(), "play.up(4,2)");
}

} // namespace
