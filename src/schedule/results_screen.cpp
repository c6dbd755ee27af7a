#include "schedule/results_screen.h"

namespace tavelin {

Form7::Form7(QWidget* parent) : QWidget(parent) {
    Command4 = new QPushButton(QStringLiteral("SHow1/2+3"), this);
    Command5 = new QPushButton(QStringLiteral("ColNo"), this);
    Command8 = new QPushButton(QStringLiteral("ColNo"), this);
    for (QPushButton* b : {Command4, Command5, Command8}) b->setVisible(false);
}

}  // namespace tavelin
