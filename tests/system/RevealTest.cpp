/*
 * Checks how paths become file URIs and how the request to show them reaches the file manager over
 * D-Bus. A DBusRecorder takes the file manager's bus name, so a test can inspect the message and
 * give a reply. The optional callback counts how often the user would be told that no file manager
 * answered; with a bus its result arrives through the event loop, so the tests must process events
 * before they judge it.
 */
#include "system/Reveal.h"

#include "support/DBusRecorder.h"
#include "support/EventWait.h"
#include "support/PrintQString.h"
#include "support/TestServices.h"

#include <QDBusConnection>
#include <gtest/gtest.h>

namespace {

TEST(Reveal, UrisAreEncodedFileUris)
{
    // Three paths go in and two URIs come out: the empty one is dropped.
    const QStringList uris = Reveal::UrisFor({ QStringLiteral("/music/a b/#1 ?x%.mp3"),
        QString(), QStringLiteral("/music/Sånger/ö.mp3") });
    ASSERT_EQ(uris.size(), 2);
    // Slashes stay, while # ? and % are escaped as %23, %3F and %25; left bare, they would start a
    // fragment, a query or an escape.
    EXPECT_EQ(uris[0], QStringLiteral("file:///music/a%20b/%231%20%3Fx%25.mp3"));
    EXPECT_EQ(uris[1], QStringLiteral("file:///music/S%C3%A5nger/%C3%B6.mp3"));
}

TEST(Reveal, WithoutBusNothingHappens)
{
    Reveal::ShowItems({ QStringLiteral("/tmp/x") },
        QDBusConnection(QStringLiteral("no-such-connection")));
}

// The user hears of it when no file manager answers: without a bus at once, with a bus that
// has none when the bus says so. A file manager's answer says nothing.
TEST(Reveal, NoFileManagerAnsweringIsTold)
{
    int told = 0;
    Reveal::ShowItems({ QStringLiteral("/tmp/x") }, QDBusConnection(QStringLiteral("no-such-connection")),
        [&] { ++told; });
    // No events have been processed, so the callback ran before ShowItems returned.
    EXPECT_EQ(told, 1);

    // The check without a bus stands above this skip, so it runs on machines that have no session
    // bus as well.
    SKIP_WITHOUT_SERVICE(TestServices::MissingSessionBus());
    told = 0;
    Reveal::ShowItem(QStringLiteral("/tmp/x"), [&] { ++told; });
    EXPECT_EQ(told, 0) << "told only once the bus has answered";
    EXPECT_TRUE(ProcessEventsUntil([&] { return told > 0; }));
    EXPECT_EQ(told, 1);

    DBusRecorder fileManager(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"));
    ASSERT_TRUE(fileManager.IsReady());
    told = 0;
    Reveal::ShowItem(QStringLiteral("/tmp/x"), [&] { ++told; });
    ASSERT_TRUE(fileManager.WaitForMessages(1));
    // With a callback the call asks for a reply, since the reply or error decides whether to tell;
    // FileManagerGetsShowItems shows that without one it does not.
    EXPECT_TRUE(fileManager.Messages().first().isReplyRequired());
    // The condition is never true, so this runs for the whole 300 ms and gives an unwanted
    // callback time to show.
    ProcessEventsUntil([] { return false; }, 300); // the reply comes back
    EXPECT_EQ(told, 0);

    // A failed start means that nobody answered, whereas InvalidArgs is an error reply from
    // something that did.
    EXPECT_TRUE(Reveal::IsNoAnswer(QStringLiteral("org.freedesktop.DBus.Error.Spawn.ChildExited")));
    EXPECT_FALSE(Reveal::IsNoAnswer(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs")));
}

TEST(Reveal, FileManagerGetsShowItems)
{
    SKIP_WITHOUT_SERVICE(TestServices::MissingSessionBus());
    DBusRecorder fileManager(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"));
    ASSERT_TRUE(fileManager.IsReady());

    // A missing file is asked for all the same.
    Reveal::ShowItem(QStringLiteral("/no/such folder/song.mp3"));
    ASSERT_TRUE(fileManager.WaitForMessages(1));

    const QDBusMessage& message = fileManager.Messages().first();
    EXPECT_EQ(message.interface(), QStringLiteral("org.freedesktop.FileManager1"));
    EXPECT_EQ(message.member(), QStringLiteral("ShowItems"));
    // An array of strings for the URIs, then one string for the startup id.
    EXPECT_EQ(message.signature(), QStringLiteral("ass"));
    EXPECT_FALSE(message.isReplyRequired());
    const QList<QVariant> arguments = message.arguments();
    ASSERT_EQ(arguments.size(), 2);
    EXPECT_EQ(arguments[0].toStringList(),
        QStringList { QStringLiteral("file:///no/such%20folder/song.mp3") });
    EXPECT_EQ(arguments[1].toString(), QString());
}

} // namespace
