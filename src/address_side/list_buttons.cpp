// The contest screen's two buttons that open the applicant list and the entry list.
#include "address_side/contest_screen.h"

namespace tavelin {

void Form1::ConnectListButtons() {
    connect(Check4, &CheckButton::mouseDown, this, &Form1::Check4_MouseDown);
    connect(Check8, &CheckButton::mouseDown, this, &Form1::Check8_MouseDown);
}

}  // namespace tavelin
