// Runs every test inside one QApplication on the offscreen platform.
#include <QApplication>
#include <gtest/gtest.h>

#include "app/application.h"
#include "platform/wait.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    tavelin::Application app(argc, argv);
    tavelin::SetWaitTimeScale(0.0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
