/*
 * Answers from environment variables alone whether a test service is there: a variable that is
 * unset or empty counts as missing, and nothing here connects to a service. The returned reason,
 * or an empty string, is what SKIP_WITHOUT_SERVICE turns into a skip or a failure.
 */
#include "support/TestServices.h"

namespace TestServices {

bool Required()
{
    return !qEnvironmentVariableIsEmpty("ORVEL_TEST_SERVICES_REQUIRED");
}

QString MissingSessionBus()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return QStringLiteral("no session bus: DBUS_SESSION_BUS_ADDRESS is not set (run through tools/test-services.sh)");
    return {};
}

QString MissingPulseSink()
{
    if (qEnvironmentVariableIsEmpty("ORVEL_TEST_PULSE_SINK") || qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        return QStringLiteral("no PulseAudio test sink: ORVEL_TEST_PULSE_SINK or PULSE_SERVER is not set (run through tools/test-services.sh)");
    return {};
}

QString MissingDisplay()
{
    if (qEnvironmentVariableIsEmpty("ORVEL_TEST_XVFB_DISPLAY"))
        return QStringLiteral("no Xvfb display: ORVEL_TEST_XVFB_DISPLAY is not set (run through tools/test-services.sh)");
    return {};
}

} // namespace TestServices
