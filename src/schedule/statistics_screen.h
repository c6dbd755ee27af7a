// Form92: the period statistics page.
#pragma once

#include <QWidget>


namespace tavelin {

class Form92 : public QWidget {
    Q_OBJECT
public:
    explicit Form92(QWidget* parent = nullptr);

};

}  // namespace tavelin
