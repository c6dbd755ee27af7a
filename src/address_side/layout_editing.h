// The layout editing shared by the contest screen and the sender block screen: the size boxes
// with their buttons and keys, the indents moved by the joysticks and the colours of the
// selected line.
#pragma once

#include <QColor>
#include <QString>
#include <array>

class QLineEdit;

namespace tavelin {

class LineBox;

using LineBoxes = std::array<LineBox*, 8>;

// The last joystick button pressed on either screen (1 up, 2 down, 3 left, 4 right); 0 after a
// font-size button. The undo question reads it.
extern int LastJoystickButton;

inline const QColor kSelectedLineColour{255, 255, 0};

// The number the whole text of a box spells; a box that holds no number counts as 0, as the
// preview reads it.
double BoxValue(const QLineEdit* box);

// Change handling of a size box: its leading number (full-width digits count) kept within 5 to
// 30 and written back in shortest form, then the preview recomposed.
void NormaliseSizeBox(QLineEdit* box);
// The whole value of a size box one point up (step 1) or down (step -1), within 5 to 30.
void StepSizeBox(QLineEdit* box, int step);
// What a font-size button 1 to 14 does on `sizes`: forgets the last joystick button, takes the
// undo copy and steps line (index + 1) / 2 down for an odd index, up for an even one.
void SizeButtonClick(const LineBoxes& sizes, int index);
// KeyDown of a size box: the up and down arrows step it; every key recomposes the preview.
void SizeBoxKeyDown(QLineEdit* box, int keyCode);
// KeyPress of a size box: "+" and "-" step it and are not typed.
void SizeBoxKeyPress(QLineEdit* box, int& keyAscii);

// A box set to its value plus `step`.
void StepBox(QLineEdit* box, double step);
// What every joystick press does first: remembers the button and takes the undo copy. Returns
// the step of the button: -1 for up and left, 1 for down and right.
int PressJoystick(int index);
// An indent one space right (step 1) or left (step -1); a left move never goes below 1.
void StepIndent(QLineEdit* box, int step);
// Rewrites a box as the whole number nearest its value.
void RewriteWhole(QLineEdit* box);

// Colours line `index` and its size box yellow and every other line white, its size box
// `sizeColour`.
void PaintSelectedLine(const LineBoxes& lines, const LineBoxes& sizes, int index, const QColor& sizeColour);


}  // namespace tavelin
