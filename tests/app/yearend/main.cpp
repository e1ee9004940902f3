// Widgets need an application object before the first test builds one.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // CTest lists the cases by running this program without the pinned test
    // environment, where there may be no display; the tests never need one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
