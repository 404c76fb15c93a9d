#pragma once

#include <QString>

#include <gtest/gtest.h>

// The services that tools/test-services.sh starts for the tests: a private session bus, a
// PulseAudio server with a null sink and an Xvfb display. A test that needs one skips itself
// where it is missing, so that the suite can be run by hand without them; under
// tools/test-services.sh (ORVEL_TEST_SERVICES_REQUIRED is set) a missing service fails the test
// instead, so that a run whose services did not start cannot pass without those tests.
//
//   SKIP_WITHOUT_SERVICE(TestServices::MissingSessionBus());
namespace TestServices {

// Missing services fail the tests that need them.
bool Required();

// Why each service is missing; empty when it is there.
QString MissingSessionBus();
QString MissingPulseSink();
QString MissingDisplay();

} // namespace TestServices

// Skips the test, or fails it where the services are required, when `missing` (a QString
// saying why a service is missing) is not empty; does nothing when it is empty.
#define SKIP_WITHOUT_SERVICE(missing)                                                          \
    do {                                                                                       \
        const QString orvelMissingService_ = (missing);                                        \
        if (!orvelMissingService_.isEmpty()) {                                                 \
            if (TestServices::Required())                                                      \
                GTEST_FAIL() << "a service of tools/test-services.sh is missing: "             \
                             << orvelMissingService_.toStdString();                            \
            else                                                                               \
                GTEST_SKIP() << orvelMissingService_.toStdString();                            \
        }                                                                                      \
    } while (false)
