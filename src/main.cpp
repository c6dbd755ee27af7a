// Tavelin: keeps prize-competition postcard entries and lays out their postcards.
#include <QApplication>
#include <QMdiSubWindow>

#include "app/fonts.h"
#include "app/forms.h"
#include "app/main_window.h"
#include "address_side/contest_screen.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    tavelin::InstallFontSubstitutions();
    tavelin::MDIForm1 mainWindow;
    tavelin::forms().mdiForm1 = &mainWindow;
    auto* form1 = new tavelin::Form1;
    tavelin::forms().form1 = form1;
    mainWindow.mdiArea->addSubWindow(form1)->showMaximized();
    mainWindow.show();
    return app.exec();
}
