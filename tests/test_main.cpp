// Runs every test inside one QApplication on the offscreen platform. Started as
// `--shown-entries FOLDER OUTPUT`, it instead reports what a fresh start of the program on FOLDER
// shows (support/shown_entries.h).
#include <QApplication>
#include <gtest/gtest.h>

#include "app/application.h"
#include "platform/wait.h"
#include "support/shown_entries.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    tavelin::Application app(argc, argv);
    if (int exitCode = 0; tavelin::WriteShownEntriesIfAsked(argc, argv, exitCode)) return exitCode;
    tavelin::SetWaitTimeScale(0.0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
