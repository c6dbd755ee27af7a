// Form4: the entry list, a window of its own beside the main window.
#pragma once

#include <QWidget>


namespace tavelin {

class Form4 : public QWidget {
    Q_OBJECT
public:
    explicit Form4(QWidget* parent = nullptr);

};

}  // namespace tavelin
