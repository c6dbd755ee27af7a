#include "address_side/sender_screen.h"

#include "platform/control_array.h"

namespace tavelin {

Form5::Form5(QWidget* parent) : QWidget(parent) {
    for (auto* boxes : {&Text2, &Text3, &Text4, &Text5}) CreateControls(*boxes, this);
    Label1 = new QLabel(QStringLiteral("1"), this);
}

void BuildSenderBlock() {}  // not built yet: the sender block comes with the sender screen

}  // namespace tavelin
