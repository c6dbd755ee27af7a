// Form97: the splash window shown during the start-up, with its one progress line.
#pragma once

#include <QLabel>
#include <QWidget>

namespace tavelin {

class Form97 : public QWidget {
    Q_OBJECT
public:
    explicit Form97(QWidget* owner);

    QLabel* Label3 = nullptr;  // the progress line
};

}  // namespace tavelin
