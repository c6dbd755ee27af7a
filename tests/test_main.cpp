// Runs every test inside one QApplication on the offscreen platform. Started as
// `--shown-entries FOLDER OUTPUT`, it instead reports what a fresh start of the program on FOLDER
// shows (support/shown_entries.h); as `--start-on-screen FOLDER OUTPUT`, the message boxes such a
// start shows on its screen (support/report_on_screen.h).
#include <QApplication>
#include <gtest/gtest.h>

#include "app/application.h"
#include "platform/wait.h"
#include "support/report_on_screen.h"
#include "support/shown_entries.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    tavelin::Application app(argc, argv);
    if (int exitCode = 0; tavelin::WriteShownEntriesIfAsked(argc, argv, exitCode) || tavelin::StartOnScreenIfAsked(argc, argv, exitCode))
        return exitCode;
    tavelin::SetWaitTimeScale(0.0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
