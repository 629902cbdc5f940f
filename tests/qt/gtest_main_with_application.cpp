// The entry point of the GoogleTest suites that need a QApplication: one
// application for the whole run, on the offscreen platform unless the
// environment names another.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char* argv[]) {
    // Also when CTest lists the cases, which it does without the test's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
