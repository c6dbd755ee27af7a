// Form6: the applicant list page.
#pragma once

#include <QPushButton>
#include <QWidget>

#include "platform/flex_grid.h"

namespace tavelin {

class Form6 : public QWidget {
    Q_OBJECT
public:
    explicit Form6(QWidget* parent = nullptr);

    FlexGrid* VSFlexGrid1 = nullptr;  // the applicant list; column 0 holds each row's record number
    QPushButton* Command7 = nullptr;  // developer button, hidden unless in developer mode
};

// Fills the applicant grid from the applicant file.
void ListApplicants();

}  // namespace tavelin
