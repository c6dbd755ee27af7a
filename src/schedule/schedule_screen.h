// Form8: the schedule page with the list of every entry and the month calendar.
#pragma once

#include <QLineEdit>
#include <QWidget>
#include <array>

#include "platform/check_button.h"
#include "platform/flex_grid.h"

namespace tavelin {

class Form8 : public QWidget {
    Q_OBJECT
public:
    explicit Form8(QWidget* parent = nullptr);

    FlexGrid* VSFlexGrid1 = nullptr;      // the schedule list: column 5 result, 6 report state
    FlexGrid* VSFlexGrid2 = nullptr;      // the month calendar
    CheckButton* Check2 = nullptr;        // 当選連絡: the win-report button
    std::array<QLineEdit*, 2> Text1{};    // year and month of the calendar
};

}  // namespace tavelin
