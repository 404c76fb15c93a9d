#include <QApplication>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

// Every suite runs inside a QApplication on the offscreen platform unless the environment
// asks for another one (the smoke tests start the real program on xcb themselves).
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
