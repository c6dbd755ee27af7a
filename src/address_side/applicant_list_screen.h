// Form6: the applicant list page.
#pragma once

#include <QPushButton>
#include <QWidget>

namespace tavelin {

class Form6 : public QWidget {
    Q_OBJECT
public:
    explicit Form6(QWidget* parent = nullptr);

    QPushButton* Command7 = nullptr;  // developer button, hidden unless in developer mode
};

// Fills the applicant grid from the applicant file.
void ListApplicants();

}  // namespace tavelin
