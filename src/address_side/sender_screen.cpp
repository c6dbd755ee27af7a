#include "address_side/sender_screen.h"

#include "platform/control_array.h"
#include "platform/twips.h"

namespace tavelin {

Form5::Form5(QWidget* owner) : QWidget(owner, Qt::Window) {
    setWindowTitle(QStringLiteral("Tavelin"));
    QFont font(QStringLiteral("Meiryo UI"));
    font.setPointSize(9);
    setFont(font);
    CreateControls(Text2, this);
    CreateControls(Text3, this);
    for (int i = 1; i <= 7; ++i) {
        Text2[i]->setGeometry(TwipsRect(1200, 480 + 390 * (i - 1), 4200, 330));
        Text3[i]->setGeometry(TwipsRect(5460, 480 + 390 * (i - 1), 480, 330));
    }
    Label1 = new QLabel(QStringLiteral("1"), this);
    Label1->setGeometry(TwipsRect(120, 60, 900, 300));
    Frame1 = new QGroupBox(this);
    Frame1->setGeometry(TwipsRect(6060, 360, 1980, 3000));
    Frame1->setVisible(false);
    CreateControls(Text4, Frame1);
    CreateControls(Text5, Frame1);
    for (int i = 1; i <= 7; ++i) {
        Text4[i]->setGeometry(TwipsRect(60, 120 + 390 * (i - 1), 900, 330));
        Text5[i]->setGeometry(TwipsRect(1020, 120 + 390 * (i - 1), 900, 330));
    }
}

void BuildSenderBlock() {}  // not built yet: the sender block comes with the sender screen

}  // namespace tavelin
