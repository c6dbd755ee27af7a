// Tavelin: keeps prize-competition postcard entries and lays out their postcards.
#include <QApplication>

#include "app/fonts.h"
#include "app/main_window.h"
#include "app/program.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    tavelin::InstallFontSubstitutions();
    tavelin::Program program;
    if (!program.Load()) return 0;
    return app.exec();
}
