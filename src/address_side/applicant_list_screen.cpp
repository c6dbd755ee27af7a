#include "address_side/applicant_list_screen.h"

namespace tavelin {

Form6::Form6(QWidget* parent) : QWidget(parent) {
    VSFlexGrid1 = new FlexGrid(this);
    Command7 = new QPushButton(this);
    Command7->setVisible(false);
}

// Not built yet: the grid is not filled.
void ListApplicants() {}

}  // namespace tavelin
