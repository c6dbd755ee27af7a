// The pointer help of the contest screen: a sentence on each control in the main window's help
// line and, for the address-side controls, in the screen's guidance line.
#pragma once

#include <QString>

namespace tavelin {

class Form1;

// Connects the pointer handlers of every control of `form1` that has one.
void ConnectContestPointerHelp(Form1& form1);

// The guidance over the address preview for the pointer at x, y (twips), and its colour index.
struct Guidance {
    QString text;
    int colour = 0;
};
Guidance PreviewGuidance(double x, double y);

}  // namespace tavelin
