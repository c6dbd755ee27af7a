// Pieces shared by the applicant list and the entry list: the grid that follows its window and
// the help sentences of their controls.
#pragma once

#include <functional>

class QWidget;

namespace tavelin {

// Sizes `grid` to `form` less the grid's own left and top and the given margins (twips); a
// size that would not be positive is skipped and that size of the grid stays.
void FitGridToForm(const QWidget& form, QWidget& grid, double rightMarginTwips, double bottomMarginTwips);

// A handler that shows `text` in the help line.
std::function<void()> HelpLine(const char* text);

}  // namespace tavelin
