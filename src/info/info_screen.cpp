#include "info/info_screen.h"

namespace tavelin {

Form93::Form93(QWidget* parent) : QWidget(parent) {
    Label3 = new QLabel(QStringLiteral("Ver 000"), this);
    Frame2 = new QGroupBox(this);
    new QPushButton(QStringLiteral("保存DB初期化"), Frame2);
    new QPushButton(QStringLiteral("サンプルデータ読込"), Frame2);
    Frame2->setVisible(false);
}

}  // namespace tavelin
