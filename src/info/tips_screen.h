// Form94: the page of winning tips.
#pragma once

#include <QWidget>


namespace tavelin {

class Form94 : public QWidget {
    Q_OBJECT
public:
    explicit Form94(QWidget* parent = nullptr);

};

}  // namespace tavelin
