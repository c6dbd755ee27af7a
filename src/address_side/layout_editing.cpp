/*
 * Holds the layout editing shared by the contest screen and the sender screen: the size boxes, the
 * joystick steps and the selected-line colours. Every change goes through SetNumber, which writes
 * a number back in its shortest text form. Callers take an undo copy with SaveLayoutSnapshot
 * before stepping a value. LastJoystickButton is shared state, set by PressJoystick and cleared by
 * SizeButtonClick.
 */
#include "address_side/layout_editing.h"

#include <QLineEdit>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "address_side/address_preview.h"
#include "address_side/layout_undo.h"
#include "app/shared_services.h"
#include "platform/colours.h"
#include "platform/message_box.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "platform/text_boxes.h"

namespace tavelin {

int LastJoystickButton = 0;

namespace {

constexpr double kSmallestSize = 5;
constexpr double kLargestSize = 30;
constexpr int kUpArrow = 38;
constexpr int kDownArrow = 40;

// The nearest whole number, a half to the even one, never "-0".
double Whole(double value) { return std::nearbyint(value) + 0.0; }

void SetNumber(QLineEdit* box, double value) {
    const QString text = QString::fromStdString(ShortestNumberText(value));
    // Writing only when the text differs keeps textChanged from firing for an unchanged value; on
    // a size box that signal runs NormaliseSizeBox again.
    if (box->text() != text) box->setText(text);
}

}  // namespace

double BoxValue(const QLineEdit* box) {
    return ParseNumberText(box->text().toStdString()).value_or(0.0);
}

void NormaliseSizeBox(QLineEdit* box) {
    const double value = NumericValue(ToUpperNarrow(box->text().toStdString()));
    // Clamps the value to the size range, so 35 becomes 30 and 3 becomes 5.
    SetNumber(box, std::clamp(value, kSmallestSize, kLargestSize));
    ComposeAddressPreview();
}

void StepSizeBox(QLineEdit* box, int step) {
    // Rounds before stepping: 12.6 stepped up becomes 13 + 1 = 14, and 30 stepped up stays 30.
    SetNumber(box, std::clamp(Whole(BoxValue(box)) + step, kSmallestSize, kLargestSize));
}

void SizeButtonClick(const LineBoxes& sizes, int index) {
    LastJoystickButton = 0;
    SaveLayoutSnapshot();
    // The undo copy is taken even when the index is out of range and nothing else changes.
    if (index < 1 || index > 14) return;
    StepSizeBox(sizes[(index + 1) / 2], index % 2 ? -1 : 1);
}

void SizeBoxKeyDown(QLineEdit* box, int keyCode) {
    if (keyCode == kUpArrow) StepSizeBox(box, 1);
    if (keyCode == kDownArrow) StepSizeBox(box, -1);
    ComposeAddressPreview();
}

void SizeBoxKeyPress(QLineEdit* box, int& keyAscii) {
    if (keyAscii != '+' && keyAscii != '-') return;
    StepSizeBox(box, keyAscii == '+' ? 1 : -1);
    keyAscii = 0;
}

void StepBox(QLineEdit* box, double step) { SetNumber(box, BoxValue(box) + step); }

int PressJoystick(int index) {
    LastJoystickButton = index;
    SaveLayoutSnapshot();
    // Buttons 2 (down) and 4 (right) step +1; buttons 1 and 3 step -1.
    return (index == 2 || index == 4) ? 1 : -1;
}

void StepIndent(QLineEdit* box, int step) {
    const double value = BoxValue(box) + step;
    // Only a left step is held at 1: a value of 1 stepped left stays 1. A right step has no upper
    // limit.
    SetNumber(box, step < 0 && value < 1 ? 1 : value);
}

void RewriteWhole(QLineEdit* box) { SetNumber(box, Whole(BoxValue(box))); }

void PaintSelectedLine(const LineBoxes& lines, const LineBoxes& sizes, int index, const QColor& sizeColour) {
    for (int i = 1; i <= 7; ++i) {
        // An index of 0 highlights no line.
        SetBackColor(lines[i], i == index ? kSelectedLineColour : QColor(255, 255, 255));
        SetBackColor(sizes[i], i == index ? kSelectedLineColour : sizeColour);
    }
}


}  // namespace tavelin
