#include "address_side/contest_screen.h"

#include "platform/control_array.h"

namespace tavelin {

Form1::Form1(QWidget* parent) : QWidget(parent) {
    Label26 = new QLabel(this);
    Text1 = new QPlainTextEdit(this);
    for (auto* boxes : {&Text2, &Text3, &Text4, &Text5}) CreateControls(*boxes, this);
    CreateControls(Text7, this);
    Text8 = new QLineEdit(this);
    Text8->setReadOnly(true);
    CreateControls(Label24, this);
}

}  // namespace tavelin
