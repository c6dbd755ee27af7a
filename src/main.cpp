// Tavelin: keeps prize-competition postcard entries and lays out their postcards.
#include <QApplication>
#include <optional>

#include "app/application.h"
#include "app/main_window.h"
#include "app/program.h"
#include "platform/message_box.h"

int main(int argc, char* argv[]) {
    tavelin::Application app(argc, argv);
    // An unattended start, which checks an installed program (the run command's test): every
    // message box takes its first button, and the program ends as soon as it has started.
    const bool unattended = qEnvironmentVariableIsSet("TAVELIN_UNATTENDED_START");
    std::optional<tavelin::MessageBoxRecorder> firstButtons;
    if (unattended) firstButtons.emplace();
    tavelin::Program program;
    if (!program.Load() || unattended) return 0;
    return app.exec();
}
