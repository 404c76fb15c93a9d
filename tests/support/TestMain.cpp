#include "support/FakeOutputVolume.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

// Every suite runs inside a QApplication on the offscreen platform unless the environment
// asks for another one (the smoke tests start the real program on xcb themselves). Settings
// the program writes (the preferences file) go to a private folder, never the user's own, and
// the system's output volume is a stand-in, never the desktop's.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir configHome;
    if (qEnvironmentVariableIsEmpty("ORVEL_KEEP_CONFIG_HOME") && configHome.isValid())
        qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    SystemVolume::Use(std::make_unique<FakeOutputVolume>());
    QApplication application(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
