// Runs every test inside one QApplication on the offscreen platform.
#include <QApplication>
#include <gtest/gtest.h>

#include "app/fonts.h"
#include "platform/wait.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tavelin::InstallFontSubstitutions();
    tavelin::SetWaitTimeScale(0.0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
