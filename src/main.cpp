// Tavelin: keeps prize-competition postcard entries and lays out their postcards.
#include <QApplication>

#include "app/application.h"
#include "app/main_window.h"
#include "app/program.h"

int main(int argc, char* argv[]) {
    tavelin::Application app(argc, argv);
    tavelin::Program program;
    if (!program.Load()) return 0;
    return app.exec();
}
