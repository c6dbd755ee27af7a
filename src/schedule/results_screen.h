// Form7: the results editor page.
#pragma once

#include <QWidget>
#include <QPushButton>

namespace tavelin {

class Form7 : public QWidget {
    Q_OBJECT
public:
    explicit Form7(QWidget* parent = nullptr);
    QPushButton* Command4 = nullptr;  // developer inspection buttons, hidden unless in developer mode
    QPushButton* Command5 = nullptr;
    QPushButton* Command8 = nullptr;
};

}  // namespace tavelin
