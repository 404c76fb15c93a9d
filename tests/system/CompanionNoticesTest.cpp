/*
 * Checks the notice texts, the bus name built from a creator code, and what is sent over the
 * session bus. The plain tests need no bus: they compare strings or send on a connection that is
 * not open. The fixture's tests skip without a session bus; two of them let a DBusRecorder own the
 * companion's name, send, and then read back what it recorded. The recorder must be ready before
 * the first send, or the notice has no receiver.
 */
#include "system/CompanionNotices.h"

#include "support/DBusRecorder.h"
#include "support/PrintQString.h"
#include "support/TestServices.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

TEST(CompanionNotices, PositionNoticeTexts)
{
    struct Case {
        int left, top, height;
        const char* expected;
    };
    // The left edge moves by 3 and the top by height + 18: 45 + 254 + 18 = 317, and -300 + 72 + 18
    // = -210. In the last row 2147483647 + 3 = 2147483650 is beyond a 32-bit int, so the sums need
    // a wider type.
    const Case cases[] = {
        { 1, 45, 254, "WndLeft:4 WndTop:317" },
        { 1, 45, 72, "WndLeft:4 WndTop:135" },
        { 7, 43, 200, "WndLeft:10 WndTop:261" },
        { -20, -300, 72, "WndLeft:-17 WndTop:-210" },
        { -3, -90, 72, "WndLeft:0 WndTop:0" },
        { 2147483647, 2147483647, 254, "WndLeft:2147483650 WndTop:2147483919" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompanionNotices::PositionNotice(c.left, c.top, c.height),
            QString::fromLatin1(c.expected))
            << c.left << "," << c.top << "," << c.height;
    EXPECT_EQ(CompanionNotices::QuitNotice(), QStringLiteral("Quit!"));
}

TEST(CompanionNotices, BusNameFromCreatorCode)
{
    EXPECT_EQ(CompanionNotices::BusNameFor(QStringLiteral("Qzvm")),
        QStringLiteral("org.orvel.Companion.Qzvm"));
    // Characters a bus name cannot hold are escaped, so every creator code gives a valid name.
    EXPECT_EQ(CompanionNotices::BusNameFor(QStringLiteral("ab c")),
        QStringLiteral("org.orvel.Companion.ab_20c"));
    // An element of a bus name may not begin with a digit, so the leading 9 becomes _39, its hex
    // code after an underscore; the dot would otherwise start a new element.
    EXPECT_EQ(CompanionNotices::BusNameFor(QStringLiteral("9a.-")),
        QStringLiteral("org.orvel.Companion._39a_2E_2D"));
    // An element may not be empty either, so an empty code becomes a lone underscore.
    EXPECT_EQ(CompanionNotices::BusNameFor(QString()), QStringLiteral("org.orvel.Companion._"));
}

TEST(CompanionNotices, WithoutBusNothingHappens)
{
    // Qt gives a disconnected object for a connection name it does not know.
    const QDBusConnection none(QStringLiteral("no-such-connection"));
    ASSERT_FALSE(none.isConnected());
    CompanionNotices::Send(QStringLiteral("Quit!"), none);
}

class CompanionNoticesBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_SERVICE(TestServices::MissingSessionBus());
    }
};

TEST_F(CompanionNoticesBus, CompanionReceivesExactTexts)
{
    // This is the name SendPosition and SendQuit address when no creator code is passed.
    DBusRecorder companion(QStringLiteral("org.orvel.Companion.Qzvm"), QStringLiteral("/"));
    ASSERT_TRUE(companion.IsReady());

    CompanionNotices::SendPosition(1, 45, 72);
    CompanionNotices::SendQuit();
    ASSERT_TRUE(companion.WaitForMessages(2));

    // Another player on the same bus may send notices too; ours arrive in order.
    const QStringList texts = companion.FirstArguments();
    const qsizetype position = texts.indexOf(QStringLiteral("WndLeft:4 WndTop:135"));
    ASSERT_GE(position, 0) << texts.join(QLatin1Char('|')).toStdString();
    // The search starts at the position text, so an earlier "Quit!" does not count, and -1 for a
    // missing one fails too.
    EXPECT_GT(texts.indexOf(QStringLiteral("Quit!"), position), position);

    for (const QDBusMessage& message : companion.Messages()) {
        EXPECT_EQ(message.interface(), QStringLiteral("org.orvel.Companion"));
        EXPECT_EQ(message.member(), QStringLiteral("Notice"));
        EXPECT_EQ(message.path(), QStringLiteral("/"));
        EXPECT_EQ(message.signature(), QStringLiteral("s"));
        EXPECT_FALSE(message.isReplyRequired());
    }
}

TEST_F(CompanionNoticesBus, SendDoesNotWaitForTheCompanion)
{
    // The companion runs on this very thread: a sender that waited for an answer would stall
    // until its timeout, because the companion cannot answer before Send returns.
    DBusRecorder companion(CompanionNotices::BusNameFor(QStringLiteral("Tst1")),
        QStringLiteral("/"));
    ASSERT_TRUE(companion.IsReady());
    const QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());

    QElapsedTimer elapsed;
    elapsed.start();
    for (int i = 0; i < 20; ++i)
        CompanionNotices::Send(QStringLiteral("WndLeft:%1 WndTop:0").arg(i), bus,
            QStringLiteral("Tst1"));
    // The limit covers all 20 sends together, about 50 ms each.
    EXPECT_LT(elapsed.elapsed(), 1000);
    ASSERT_TRUE(companion.WaitForMessages(20));
    // First 0 and last 19 show that the notices were recorded in the order they were sent.
    EXPECT_EQ(companion.FirstArguments().first(), QStringLiteral("WndLeft:0 WndTop:0"));
    EXPECT_EQ(companion.FirstArguments().last(), QStringLiteral("WndLeft:19 WndTop:0"));
}

TEST_F(CompanionNoticesBus, NoCompanionReturnsAtOnce)
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    QElapsedTimer elapsed;
    elapsed.start();
    // Nobody in this test owns the name for "None"; SendQuit then tries the default name.
    CompanionNotices::Send(QStringLiteral("Quit!"), bus, QStringLiteral("None"));
    CompanionNotices::SendQuit();
    EXPECT_LT(elapsed.elapsed(), 1000);
}

} // namespace
