// Message boxes as a user sees them on a screen of a given size: the real program started, in a
// process of its own whose offscreen screen has that size, on a copy of a data folder, with
// every message box shown for real and answered by Return pressed in the focused widget.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <string>
#include <vector>

namespace tavelin {

// One message box as it stood on the screen.
struct BoxOnScreen {
    QRect screen;          // the screen's free area
    QRect box;             // the box with its frame
    std::vector<QRect> buttons;  // on the screen
    QString text;          // the text it holds
    QSize textSize;        // of the label that shows all its lines, at the width they are shown at
    QSize reachable;       // how much of that can be brought into view, scrolling where it scrolls
    bool focused = false;  // a widget of the box had the focus
    bool closedByReturn = false;  // Return pressed there closed the box
    QSize plain;           // a plain message box of the same text on the same screen, with its frame
};

struct StartOnScreen {
    bool ran = false;  // the child started and reported
    std::vector<BoxOnScreen> boxes;
    bool mainWindowShown = false;  // once the start ended
};

// The program started on a copy of the data folder of the program folder `folder`, on a screen
// of `size`.
StartOnScreen StartOnAScreen(const std::string& folder, QSize size);

// The other end of that: when the test executable is started as `--start-on-screen FOLDER
// OUTPUT`, it starts the program on FOLDER, writes what it saw into OUTPUT and returns true.
bool StartOnScreenIfAsked(int argc, char** argv, int& exitCode);

}  // namespace tavelin
