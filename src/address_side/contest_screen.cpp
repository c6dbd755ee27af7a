#include "address_side/contest_screen.h"

namespace tavelin {

Form1::Form1(QWidget* parent) : QWidget(parent) {
    Label26 = new QLabel(this);
}

}  // namespace tavelin
