#include "system/DocumentHandoff.h"

#include "support/DBusRecorder.h"
#include "support/PrintQString.h"
#include "support/TestServices.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class Fixtures {
public:
    Fixtures()
    {
        EXPECT_TRUE(m_dir.isValid());
        QFile song(File());
        EXPECT_TRUE(song.open(QIODevice::WriteOnly));
        QDir(m_dir.path()).mkdir(QStringLiteral("Album"));
        mkfifo(QFile::encodeName(Fifo()).constData(), 0600);
    }
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    QString File() const { return Path(QStringLiteral("song one.mp3")); }
    QString Folder() const { return Path(QStringLiteral("Album")); }
    QString Fifo() const { return Path(QStringLiteral("pipe")); }

private:
    QTemporaryDir m_dir;
};

TEST(DocumentHandoff, CommandLineDocuments)
{
    struct Case {
        QStringList arguments;
        QStringList expected;
    };
    const Case cases[] = {
        { {}, {} },
        { { QStringLiteral("/music/a.mp3"), QStringLiteral("b.mp3") },
            { QStringLiteral("/music/a.mp3"), QStringLiteral("/home/user/b.mp3") } },
        { { QStringLiteral("../x//y/./z.mp3") }, { QStringLiteral("/home/x/y/z.mp3") } },
        { { QStringLiteral("-platform"), QStringLiteral("--verbose"), QStringLiteral(""),
              QStringLiteral("c.mp3") },
            { QStringLiteral("/home/user/c.mp3") } },
        { { QStringLiteral("-x"), QStringLiteral("--"), QStringLiteral("-dash.mp3"),
              QStringLiteral("--") },
            { QStringLiteral("/home/user/-dash.mp3"), QStringLiteral("/home/user/--") } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DocumentHandoff::CommandLineDocuments(c.arguments, QStringLiteral("/home/user")),
            c.expected)
            << c.arguments.join(QLatin1Char(' ')).toStdString();
}

// Files, folders and absolute paths that name nothing (so that the program can say why it
// adds nothing for them); FIFOs, devices, relative and empty paths are dropped.
TEST(DocumentHandoff, AcceptsAbsoluteFilesFoldersAndPathsThatNameNothing)
{
    const Fixtures fixtures;
    const QString dotted = fixtures.Path(QStringLiteral("Album/../song one.mp3"));
    const QString missing = fixtures.Path(QStringLiteral("missing.mp3"));
    const QString loop = fixtures.Path(QStringLiteral("loop.mp3"));
    ASSERT_EQ(::symlink(QFile::encodeName(loop).constData(), QFile::encodeName(loop).constData()), 0);
    const QStringList offered { fixtures.File(), QStringLiteral("song one.mp3"),
        missing, fixtures.Fifo(), fixtures.Folder(),
        QString(), dotted, QStringLiteral("/dev/null"), loop,
        fixtures.File() + QChar(0) + QStringLiteral("x") };
    EXPECT_EQ(DocumentHandoff::Acceptable(offered),
        (QStringList { fixtures.File(), missing, fixtures.Folder(), fixtures.File(), loop }));

    // A name that was not UTF-8 text reaches the program with U+FFFD in it and names nothing:
    // it is kept, so that the program can say why it cannot add it.
    const QString unreadable = fixtures.Path(QStringLiteral("caf\uFFFD.mp3"));
    EXPECT_EQ(DocumentHandoff::Acceptable({ unreadable }), QStringList { unreadable });
}

TEST(DocumentHandoff, WithoutBusTheInstanceRunsAlone)
{
    const Fixtures fixtures;
    DocumentHandoff handoff(QDBusConnection(QStringLiteral("no-such-connection")),
        QStringLiteral("org.orvel.Player"));
    EXPECT_FALSE(handoff.StartOrForward({ fixtures.File(), fixtures.Fifo() }));
    EXPECT_FALSE(handoff.IsServing());
    EXPECT_EQ(handoff.TakeDocuments(), QStringList { fixtures.File() });
    EXPECT_TRUE(handoff.Documents().isEmpty());
}

class DocumentHandoffBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_SERVICE(TestServices::MissingSessionBus());
        // A name of this run's own, so that a player started by another test is not disturbed.
        m_service = QStringLiteral("org.orvel.Player.Test") + QUuid::createUuid().toString(QUuid::Id128);
    }
    void TearDown() override
    {
        for (const QString& name : m_connections)
            QDBusConnection::disconnectFromBus(name);
    }

    // Each instance of the player has a bus connection of its own.
    QDBusConnection Connect()
    {
        const QString name = QStringLiteral("instance-%1").arg(m_connections.size());
        m_connections << name;
        return QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
    }

    QString m_service;
    QStringList m_connections;
};

TEST_F(DocumentHandoffBus, SecondStartForwardsItsDocumentsAndTheFirstFiltersThem)
{
    const Fixtures fixtures;
    DocumentHandoff first(Connect(), m_service);
    ASSERT_FALSE(first.StartOrForward({ fixtures.Folder() }));
    EXPECT_TRUE(first.IsServing());
    int arrivals = 0;
    first.DocumentsArrived = [&] { ++arrivals; };
    EXPECT_EQ(first.Documents(), QStringList { fixtures.Folder() });

    DocumentHandoff second(Connect(), m_service);
    EXPECT_TRUE(second.StartOrForward({ fixtures.File(), QStringLiteral("relative.mp3"),
        fixtures.Fifo(), fixtures.Path(QStringLiteral("gone.mp3")), fixtures.Folder() }));
    EXPECT_FALSE(second.IsServing());
    EXPECT_TRUE(second.Documents().isEmpty());

    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(first.TakeDocuments(),
        (QStringList { fixtures.Folder(), fixtures.File(), fixtures.Path(QStringLiteral("gone.mp3")), fixtures.Folder() }));

    // Nothing acceptable: queued nothing, no arrival; the second start still ends.
    DocumentHandoff third(Connect(), m_service);
    EXPECT_TRUE(third.StartOrForward({ QStringLiteral("relative.mp3"), fixtures.Fifo() }));
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(first.Documents().isEmpty());
}

TEST_F(DocumentHandoffBus, NameIsFreeAgainAfterTheFirstInstanceEnds)
{
    const Fixtures fixtures;
    {
        DocumentHandoff first(Connect(), m_service);
        ASSERT_FALSE(first.StartOrForward({}));
        ASSERT_TRUE(first.IsServing());
    }
    DocumentHandoff next(Connect(), m_service);
    EXPECT_FALSE(next.StartOrForward({ fixtures.File() }));
    EXPECT_TRUE(next.IsServing());
    EXPECT_EQ(next.Documents(), QStringList { fixtures.File() });
}

TEST_F(DocumentHandoffBus, NameHeldBySomethingElseRunsAlone)
{
    // Whatever holds the name here answers every call with an empty reply, but it is not a
    // player: a call it cannot answer properly must not make this start end.
    const Fixtures fixtures;
    DBusRecorder stranger(m_service, QStringLiteral("/Elsewhere"));
    ASSERT_TRUE(stranger.IsReady());
    DocumentHandoff handoff(Connect(), m_service);
    EXPECT_FALSE(handoff.StartOrForward({ fixtures.File() }, 3000));
    EXPECT_FALSE(handoff.IsServing());
    EXPECT_EQ(handoff.Documents(), QStringList { fixtures.File() });
}

} // namespace
