// Form93: the settings and information page.
#pragma once

#include <QWidget>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace tavelin {

class Form93 : public QWidget {
    Q_OBJECT
public:
    explicit Form93(QWidget* parent = nullptr);
    QLabel* Label3 = nullptr;     // the version line
    QGroupBox* Frame2 = nullptr;  // developer tools, hidden unless in developer mode
};

}  // namespace tavelin
