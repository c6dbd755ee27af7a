// Form95: the dialog that names the three contest-site buttons and their addresses.
#pragma once

#include <QWidget>


namespace tavelin {

class Form95 : public QWidget {
    Q_OBJECT
public:
    explicit Form95(QWidget* parent = nullptr);

};

}  // namespace tavelin
