// The widths controls need to show their texts whole at the fonts they are drawn with, and the
// widening of a control in a row of controls.
#pragma once

#include <QString>
#include <initializer_list>

class QLineEdit;
class QPushButton;
class QWidget;

namespace tavelin {

// The width a text box needs to show `text` whole, without scrolling it.
int LineEditWidthForText(const QLineEdit& box, const QString& text);

// The width a push button needs for its caption with the style's margin around it.
int ButtonWidthForText(const QPushButton& button);

// Widens `control` to `needed` pixels when it needs more than it was laid out with
// (WidthForText), and moves the controls after it in its row right by as much, so that each
// keeps its gap to the one before it.
void WidenInRow(QWidget* control, int needed, std::initializer_list<QWidget*> after = {});

}  // namespace tavelin
