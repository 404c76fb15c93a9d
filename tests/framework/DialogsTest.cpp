/*
 * Checks dialogs, keyboard state and screens with nobody at the machine: dialog answers are queued
 * beforehand, the URL opener is replaced by a recorder, modifiers and screens are overridden, and
 * key events are posted to a window's native handle. The queues, records and hooks are static, so
 * the dialog fixture clears them around its tests, while the keyboard and screen tests take back
 * their own overrides. An answer or override left behind would change what a later test in the
 * same process sees.
 */
#include "framework/Dialogs.h"
#include "framework/Exceptions.h"
#include "framework/FolderItem.h"
#include "framework/Keyboard.h"
#include "framework/Screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Dialogs::ClearAnswers();
        // The message and beep records are cleared here and not in TearDown, so a test counts from
        // zero whatever ran before it.
        Dialogs::ResetRecords();
        // The lambda captures this, so it must not outlive the fixture; TearDown replaces it with
        // nullptr. As it returns true, a false from ShowURL means that the address was refused,
        // not that opening failed.
        Dialogs::SetURLOpener([this](const QString& url) {
            opened << url;
            return true;
        });
    }
    void TearDown() override
    {
        Dialogs::ClearAnswers();
        Dialogs::SetURLOpener(nullptr);
        // Reset here and not at the end of the test that sets it, so that a failed ASSERT cannot
        // leave the filter in place.
        Dialogs::FilterForType = nullptr;
    }

    QStringList opened;
};

TEST_F(DialogsTest, FileDialogsTakeQueuedAnswersInOrder)
{
    auto first = FolderItem::FromPath(QStringLiteral("/tmp/first.txt"));
    auto second = FolderItem::FromPath(QStringLiteral("/tmp/second.txt"));
    // Answers are matched by the order of the calls, not by the kind of dialog: the open, save and
    // folder dialogs below draw first, nullptr and second from one queue.
    Dialogs::QueueFileAnswer(first);
    Dialogs::QueueFileAnswer(nullptr); // the user cancels
    Dialogs::QueueFileAnswer(second);
    // A queued cancel counts as an answer too, so this is 3 and not 2.
    EXPECT_EQ(Dialogs::PendingFileAnswers(), 3);

    // TEXT has a filter and other types give an empty string, which lets the record show whether
    // the lookup was used.
    Dialogs::FilterForType = [](const QString& type) {
        return type == QLatin1String("TEXT") ? QStringLiteral("Playlists (*.txt)") : QString();
    };
    EXPECT_EQ(Dialogs::GetOpenFolderItem(QStringLiteral("TEXT")), first);
    // The record holds the kind of dialog, the filter and the suggested name; an open dialog
    // suggests none, so its last entry is empty.
    EXPECT_EQ(Dialogs::LastFileDialog(),
        (QStringList { QStringLiteral("open"), QStringLiteral("Playlists (*.txt)"), QString() }));
    EXPECT_EQ(Dialogs::GetSaveFolderItem(QString(), QStringLiteral("New Playlist")), nullptr);
    EXPECT_EQ(Dialogs::LastFileDialog(),
        (QStringList { QStringLiteral("save"), QString(), QStringLiteral("New Playlist") }));
    EXPECT_EQ(Dialogs::SelectFolder(), second);
    EXPECT_EQ(Dialogs::PendingFileAnswers(), 0);

    // Without an answer no dialog can show here: the dialog reports "cancelled".
    EXPECT_EQ(Dialogs::GetOpenFolderItem(QStringLiteral("anyfile")), nullptr);
    EXPECT_EQ(Dialogs::LastFileDialog().at(1), QString()); // an unknown type offers every file
}

TEST_F(DialogsTest, MessageBoxesAreRecordedAndAnswered)
{
    Dialogs::MsgBox(QStringLiteral("This file is locked or resides on a locked volume. It cannot be changed."));
    // The queued 1 is spent on "Save?"; "Again?" then finds the queue empty and gets 0.
    Dialogs::QueueMsgBoxAnswer(1);
    EXPECT_EQ(Dialogs::MsgBox(QStringLiteral("Save?"), { QStringLiteral("Save"), QStringLiteral("Don't save") }), 1);
    EXPECT_EQ(Dialogs::MsgBox(QStringLiteral("Again?"), { QStringLiteral("Yes"), QStringLiteral("No") }), 0);
    // Boxes are recorded in the order shown, whether or not an answer was waiting for them.
    EXPECT_EQ(Dialogs::MessagesShown(),
        (QStringList { QStringLiteral("This file is locked or resides on a locked volume. It cannot be changed."),
            QStringLiteral("Save?"), QStringLiteral("Again?") }));

    Dialogs::Beep();
    Dialogs::Beep();
    EXPECT_EQ(Dialogs::BeepCount(), 2);
    Dialogs::ResetRecords();
    EXPECT_EQ(Dialogs::BeepCount(), 0);
}

TEST_F(DialogsTest, ShowURLOpensOnlyWebMailAndFileAddresses)
{
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        { "http://example.org/orvel", true },
        { "https://example.org/", true },
        { "HTTPS://example.org/", true },
        { "mailto:someone@example.org", true },
        { "file:///tmp/readme.txt", true },
        { "javascript:alert(1)", false },
        { "ftp://example.org/file", false },
        { "smb://server/share", false },
        { "http://", false },
        { "/etc/passwd", false },
        { "", false },
        { "mailto:", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Emptied for each case, so that the size below is 0 or 1 for this address alone.
        opened.clear();
        EXPECT_EQ(Dialogs::ShowURL(QString::fromLatin1(c.url)), c.opened);
        EXPECT_EQ(opened.size(), c.opened ? 1 : 0);
    }
}

TEST(Keyboard, OverridesSetTheModifierState)
{
    // Qt's Control modifier answers as the Command key and its Meta modifier as the Control key,
    // so Ctrl+Shift here must leave AsyncControlKey false.
    Keyboard::SetModifiersOverride(Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(Keyboard::AsyncCommandKey());
    EXPECT_TRUE(Keyboard::AsyncShiftKey());
    EXPECT_FALSE(Keyboard::AsyncOptionKey());
    EXPECT_FALSE(Keyboard::AsyncControlKey());
    // A new override replaces the one before instead of adding to it: Command, true above, is
    // false again below.
    Keyboard::SetModifiersOverride(Qt::AltModifier | Qt::MetaModifier);
    EXPECT_TRUE(Keyboard::AsyncOptionKey());
    EXPECT_TRUE(Keyboard::AsyncControlKey());
    EXPECT_FALSE(Keyboard::AsyncCommandKey());

    Keyboard::SetUserCancelledOverride(true);
    EXPECT_TRUE(Keyboard::UserCancelled());
    // An overridden cancel holds until it is cleared, unlike a real Ctrl-period, which the next
    // test sees reported once.
    EXPECT_TRUE(Keyboard::UserCancelled());
    Keyboard::ClearOverrides();
    EXPECT_FALSE(Keyboard::AsyncCommandKey()); // nothing is held on the offscreen platform
    EXPECT_FALSE(Keyboard::UserCancelled());
}

// Records the key presses that get through to the widget, as shortcut text: the A key is kept as
// "A", though the event carries the text "a".
class KeyWidget : public QWidget {
public:
    QStringList keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys << QKeySequence(event->keyCombination()).toString(); }
};

TEST(Keyboard, UserCancelledSeesCtrlPeriodAndHoldsOtherInputBack)
{
    KeyWidget widget;
    widget.resize(50, 50);
    widget.show();
    // The key events are posted to this native window, and Qt passes them on to the widget.
    // Without a handle the checks for held keys would pass for the wrong reason.
    ASSERT_NE(widget.windowHandle(), nullptr);
    QCoreApplication::processEvents();

    int fired = 0;
    QTimer timer;
    // With an interval of 0 the timer is due whenever the event loop turns, so even one ordinary
    // turn inside UserCancelled would show up in fired.
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++fired; });

    // Another key is held back during the check and delivered afterwards.
    QCoreApplication::postEvent(widget.windowHandle(), new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    timer.start();
    EXPECT_FALSE(Keyboard::UserCancelled());
    EXPECT_TRUE(widget.keys.isEmpty());
    EXPECT_EQ(fired, 0); // timers wait for the loop to end
    QCoreApplication::processEvents();
    EXPECT_EQ(widget.keys, QStringList { QStringLiteral("A") });
    EXPECT_GE(fired, 1);
    timer.stop();

    // Ctrl-period is reported once and never reaches the window.
    QCoreApplication::postEvent(widget.windowHandle(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Period, Qt::ControlModifier, QStringLiteral(".")));
    EXPECT_TRUE(Keyboard::UserCancelled());
    EXPECT_FALSE(Keyboard::UserCancelled());
    QCoreApplication::processEvents();
    // keys is not emptied between the parts: 1 is still the A from above, and the plain period
    // below makes it 2.
    EXPECT_EQ(widget.keys.size(), 1);

    // A plain period is not a cancel.
    QCoreApplication::postEvent(widget.windowHandle(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, QStringLiteral(".")));
    EXPECT_FALSE(Keyboard::UserCancelled());
    QCoreApplication::processEvents();
    EXPECT_EQ(widget.keys.size(), 2);
}

// Under a hold (a long loop that checks before each step) the input the checks hold back waits
// for the hold's end, however often the event loop turns between the checks.
TEST(Keyboard, HeldInputWaitsForTheHoldToEnd)
{
    KeyWidget widget;
    widget.resize(50, 50);
    widget.show();
    ASSERT_NE(widget.windowHandle(), nullptr);
    QCoreApplication::processEvents();
    {
        // The hold lasts as long as this object, so the closing brace of the block ends it.
        const Keyboard::InputHold hold;
        QCoreApplication::postEvent(widget.windowHandle(), new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
        EXPECT_FALSE(Keyboard::UserCancelled());
        // The loop is turned once without user input and, after B, once with it; neither turn may
        // let A or B through.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QCoreApplication::postEvent(widget.windowHandle(), new QKeyEvent(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b")));
        EXPECT_FALSE(Keyboard::UserCancelled());
        QCoreApplication::processEvents();
        EXPECT_TRUE(widget.keys.isEmpty());
    }
    QCoreApplication::processEvents();
    // Both keys arrive, in the order they were posted, although two checks had held A back and one
    // B.
    EXPECT_EQ(widget.keys, (QStringList { QStringLiteral("A"), QStringLiteral("B") }));
}

TEST(Screen, MainScreenAndOverride)
{
    ASSERT_GE(Screen::Count(), 1);
    // Taken before the override, so that the last check can tell that the real screen is back.
    const Screen main = Screen::At(0);
    EXPECT_GT(main.Width(), 0);
    EXPECT_GT(main.Height(), 0);
    EXPECT_GT(main.Depth(), 0);
    // Valid indexes run from 0 to Count() - 1, so Count() itself is already out of bounds.
    EXPECT_THROW(Screen::At(Screen::Count()), OutOfBoundsException);
    EXPECT_THROW(Screen::At(-1), OutOfBoundsException);

    // Each screen is its full area, its available area and its depth. The first loses 22 rows at
    // the top (900 - 22 = 878), and the second begins at x = 1440, where the first ends.
    Screen::SetOverride({ Screen(QRect(0, 0, 1440, 900), QRect(0, 22, 1440, 878), 24),
        Screen(QRect(1440, 0, 1024, 768), QRect(1440, 0, 1024, 768), 32) });
    EXPECT_EQ(Screen::Count(), 2);
    EXPECT_EQ(Screen::At(0).Depth(), 24);
    EXPECT_EQ(Screen::At(0).AvailableTop(), 22);
    EXPECT_EQ(Screen::At(1).Left(), 1440);
    // An empty list takes the override away instead of leaving no screens; At(0) would throw
    // otherwise.
    Screen::SetOverride({});
    EXPECT_EQ(Screen::At(0).Width(), main.Width());
}

} // namespace
