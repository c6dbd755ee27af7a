// The screens' starting state and the loads that bring back what was current at the last run.
#pragma once

#include <QColor>
#include <array>

namespace tavelin {

// The message side's nine palette colours, by button number 1 to 9.
extern const std::array<QColor, 10> MessagePaletteColours;

void InitializeForms();

}  // namespace tavelin
