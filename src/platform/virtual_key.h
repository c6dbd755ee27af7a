// Windows virtual-key codes for Qt key events, as the KeyDown handlers of the screens receive
// them (F5 is 116, Enter 13, Escape 27, the arrows 37 to 40).
#pragma once

class QKeyEvent;

namespace tavelin {

// The virtual-key code of a Qt key (Qt::Key); 0 for a key without one.
int VirtualKeyCode(int qtKey);
int VirtualKeyCode(const QKeyEvent& event);

}  // namespace tavelin
