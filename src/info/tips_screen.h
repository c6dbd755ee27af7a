// Form94: the page of winning tips, a borderless sheet of fourteen fixed lines.
#pragma once

#include <QLabel>
#include <QWidget>

#include "platform/flex_grid.h"

namespace tavelin {

class Form94 : public QWidget {
    Q_OBJECT
public:
    explicit Form94(QWidget* parent = nullptr);

    QLabel* Picture1 = nullptr;        // the banner strip
    FlexGrid* VSFlexGrid1 = nullptr;   // the tips sheet

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
};

}  // namespace tavelin
