// MDIForm1: the main window, holding the pages and the help line.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>

namespace tavelin {

class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIForm1(QWidget* parent = nullptr);

    QMdiArea* mdiArea = nullptr;
    QLabel* Label1 = nullptr;  // the help line
};

}  // namespace tavelin
