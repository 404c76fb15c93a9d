// The test command's services (tools/test-services.sh): a service that does not start ends the
// run with a message naming it, and under the script a test whose service is missing fails
// instead of skipping itself.
#include "support/TestServices.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

const QString kScript = QStringLiteral(ORVEL_SOURCE_DIR "/tools/test-services.sh");

struct ScriptRun {
    // Stays -1 when the script does not start, crashes or runs out of time, a value no test
    // expects.
    int exitCode { -1 };
    QString errors;
};

// Runs the script with `command`; a program named `broken`, if any, is replaced by one that
// fails at once.
ScriptRun RunServices(const QStringList& command, const QString& broken = {})
{
    QTemporaryDir stubs;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!broken.isEmpty()) {
        QFile stub(stubs.filePath(broken));
        EXPECT_TRUE(stub.open(QIODevice::WriteOnly));
        stub.write("#!/bin/sh\necho 'stub: cannot start' >&2\nexit 1\n");
        stub.close();
        // A newly written file is not executable, and the search through PATH would pass over it.
        stub.setPermissions(stub.permissions() | QFileDevice::ExeOwner);
        // The stub's folder comes first and hides the real server; the rest of PATH stays, so the
        // other servers are still found.
        env.insert(QStringLiteral("PATH"), stubs.path() + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    }
    QProcess script;
    script.setProcessEnvironment(env);
    script.start(kScript, command);
    ScriptRun run;
    // Waits at most a minute. The exit code means something only after a normal exit.
    if (script.waitForFinished(60000) && script.exitStatus() == QProcess::NormalExit)
        run.exitCode = script.exitCode();
    run.errors = QString::fromLocal8Bit(script.readAllStandardError());
    return run;
}

QString MissingServers()
{
    for (const char* server : { "dbus-daemon", "pulseaudio", "Xvfb" }) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(server)).isEmpty())
            return QString::fromLatin1(server) + QStringLiteral(" is not installed");
    }
    return {};
}

TEST(TestServices, AServiceThatDoesNotStartEndsTheRunAndIsNamed)
{
    // Replacing one server still needs the others to be real, so all three must be installed.
    SKIP_WITHOUT_SERVICE(MissingServers());
    const struct {
        const char* program;
        const char* named;
    } cases[] = {
        { "dbus-daemon", "test-services: the D-Bus session bus did not start" },
        { "pulseaudio", "test-services: PulseAudio did not start" },
        { "Xvfb", "test-services: Xvfb did not start" },
    };
    QTemporaryDir dir;
    // The command given to the script would create this file, so its absence proves that the
    // command was not run.
    const QString ran = dir.filePath(QStringLiteral("ran"));
    for (const auto& c : cases) {
        const ScriptRun run = RunServices({ QStringLiteral("touch"), ran }, QString::fromLatin1(c.program));
        EXPECT_EQ(run.exitCode, 1) << c.program;
        EXPECT_TRUE(run.errors.contains(QString::fromLatin1(c.named))) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("stub: cannot start"))) << run.errors.toStdString();
        EXPECT_FALSE(QFile::exists(ran)) << c.program;
    }

    // All three up: the command runs with the services required, and its status is the run's.
    const ScriptRun run = RunServices({ QStringLiteral("sh"), QStringLiteral("-c"),
        QStringLiteral("[ \"$ORVEL_TEST_SERVICES_REQUIRED\" = 1 ] && [ -n \"$ORVEL_TEST_XVFB_DISPLAY\" ] "
                       "&& [ -n \"$ORVEL_TEST_PULSE_SINK\" ] && [ -n \"$DBUS_SESSION_BUS_ADDRESS\" ] && exit 7") });
    // 7 can come only from the command's own `exit 7`: a failed check in it gives 1, as does a
    // service that did not start.
    EXPECT_EQ(run.exitCode, 7) << run.errors.toStdString();
}

// A function of its own, because the macro leaves the function it stands in. Going on past it
// would add a second failure, which both checks below would notice.
void NeedsAMissingService()
{
    SKIP_WITHOUT_SERVICE(QStringLiteral("no such service"));
    ADD_FAILURE() << "went on without its service";
}

TEST(TestServices, AMissingServiceFailsUnderTheScriptAndSkipsElsewhere)
{
    // Kept to be put back at the end, since later tests in this process read the same variable.
    const QByteArray required = qgetenv("ORVEL_TEST_SERVICES_REQUIRED");
    qputenv("ORVEL_TEST_SERVICES_REQUIRED", "1");
    EXPECT_FATAL_FAILURE(NeedsAMissingService(), "no such service");

    qunsetenv("ORVEL_TEST_SERVICES_REQUIRED");
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // The reporter catches the skip while it is in scope; otherwise this test itself would be
        // marked as skipped.
        NeedsAMissingService();
    }
    ASSERT_EQ(results.size(), 1);
    EXPECT_TRUE(results.GetTestPartResult(0).skipped());
    // Null means the variable was not set at all, and then it stays unset.
    if (!required.isNull())
        qputenv("ORVEL_TEST_SERVICES_REQUIRED", required);
}

} // namespace
