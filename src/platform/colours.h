// The back and fore colours of a control, as the screens set and read them.
#pragma once

#include <QColor>

class QWidget;

namespace tavelin {

void SetBackColor(QWidget* control, const QColor& colour);
QColor BackColor(const QWidget* control);
void SetForeColor(QWidget* control, const QColor& colour);
QColor ForeColor(const QWidget* control);

}  // namespace tavelin
