#include "app/main_window.h"

#include <QVBoxLayout>

#include "platform/message_box.h"

namespace tavelin {

MDIForm1::MDIForm1(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(kProgramName);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    Label1 = new QLabel(central);
    mdiArea = new QMdiArea(central);
    layout->addWidget(Label1);
    layout->addWidget(mdiArea, 1);
    setCentralWidget(central);
}

}  // namespace tavelin
