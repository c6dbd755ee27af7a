// Form90: the font loader, which chooses the fonts offered on the message side.
#pragma once

#include <QWidget>


namespace tavelin {

class Form90 : public QWidget {
    Q_OBJECT
public:
    explicit Form90(QWidget* parent = nullptr);

};

}  // namespace tavelin
