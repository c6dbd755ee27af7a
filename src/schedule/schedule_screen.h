// Form8: the schedule page with the list of every entry and the month calendar.
#pragma once

#include <QLineEdit>
#include <QWidget>
#include <array>

#include "platform/check_button.h"

namespace tavelin {

class Form8 : public QWidget {
    Q_OBJECT
public:
    explicit Form8(QWidget* parent = nullptr);

    CheckButton* Check2 = nullptr;        // 当選連絡: the win-report button
    std::array<QLineEdit*, 2> Text1{};    // year and month of the calendar
};

}  // namespace tavelin
