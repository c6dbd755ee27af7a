// Keyboard and focus events of any control as the screens' handlers take them: KeyDown with the
// virtual-key code and the shift code, KeyPress with the character code, GotFocus. Each runs
// before the control itself sees the event.
#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace tavelin {

class InputEvents : public QObject {
    Q_OBJECT
public:
    // The handlers of `widget` (created on first use, owned by the widget).
    static InputEvents* Of(QWidget* widget);

    // The screen's own KeyDown, run first for every key pressed in one of its controls.
    std::function<void(int keyCode, int shift)> formKeyDown;
    std::function<void(int keyCode, int shift)> keyDown;
    // A handler that sets the code to 0 keeps the key from the control.
    std::function<void(int& keyAscii)> keyPress;
    std::function<void()> gotFocus;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit InputEvents(QWidget* widget);
};

// The character code a key types (13 Enter, 27 Escape, 8 Backspace, "+" 43); 0 for a key that
// types none.
int CharacterCode(const QKeyEvent& event);

}  // namespace tavelin
