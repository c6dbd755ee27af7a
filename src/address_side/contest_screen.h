// Form1: the contest screen.
#pragma once

#include <QLabel>
#include <QWidget>

namespace tavelin {

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);

    QLabel* Label26 = nullptr;  // the guidance line
};

}  // namespace tavelin
