#include "address_side/sender_screen.h"

#include "platform/control_array.h"
#include "platform/twips.h"

namespace tavelin {

Form5::Form5(QWidget* owner) : QWidget(owner, Qt::Window) {
    setWindowTitle(QStringLiteral("Tavelin"));
    QFont font(QStringLiteral("Meiryo UI"));
    font.setPointSize(9);
    setFont(font);
    CreateControls(Label2, this);
    CreateControls(Text2, this);
    CreateControls(Text3, this);
    CreateControls(Command1, this);
    const char* captions[] = {"", "郵便番号", "住所１", "住所2", "氏名", "電話番号", "携帯番号", "メルアド"};
    // Every row has the size of row 1; the start-up places rows 2 to 7 below it.
    for (int i = 1; i <= 7; ++i) {
        Label2[i]->setText(QString::fromUtf8(captions[i]));
        Label2[i]->setGeometry(TwipsRect(120, 500, 1020, 300));
        Text2[i]->setGeometry(TwipsRect(1200, 480, 4200, 330));
        Text3[i]->setGeometry(TwipsRect(5460, 480, 480, 330));
        Command1[2 * i - 1]->setGeometry(TwipsRect(6000, 480, 420, 330));
        Command1[2 * i]->setGeometry(TwipsRect(6450, 480, 420, 330));
        Command1[2 * i - 1]->setText(QStringLiteral("－"));
        Command1[2 * i]->setText(QStringLiteral("＋"));
    }
    Label1 = new QLabel(QStringLiteral("1"), this);
    Label1->setGeometry(TwipsRect(120, 60, 900, 300));
    Frame1 = new QGroupBox(this);
    Frame1->setGeometry(TwipsRect(120, 3300, 7800, 600));
    Frame1->setVisible(false);
    CreateControls(Text4, Frame1);
    CreateControls(Text5, Frame1);
    for (int i = 1; i <= 7; ++i) {
        Text4[i]->setGeometry(TwipsRect(60 + 1080 * (i - 1), 60, 480, 300));
        Text5[i]->setGeometry(TwipsRect(600 + 1080 * (i - 1), 60, 420, 300));
    }
}

QString SenderBlock;

void BuildSenderBlock() {}  // not built yet: the sender block comes with the sender screen

}  // namespace tavelin
