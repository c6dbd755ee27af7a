/*
 * Attaches one event filter per widget that turns its focus-in and key-press events into calls to
 * the screen's handlers, in the order formKeyDown, keyDown, then keyPress, before the widget gets
 * the event.
 */
#include "platform/input_events.h"

#include <QKeyEvent>
#include <QWidget>

#include "platform/check_button.h"
#include "platform/virtual_key.h"

namespace tavelin {

InputEvents::InputEvents(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }

InputEvents* InputEvents::Of(QWidget* widget) {
    // The filter already attached as a direct child is reused, so calls to Of never attach a
    // second one.
    if (auto* existing = widget->findChild<InputEvents*>(QString(), Qt::FindDirectChildrenOnly)) return existing;
    return new InputEvents(widget);
}

int CharacterCode(const QKeyEvent& event) {
    // Enter, Escape and Backspace are mapped by key whatever text the event carries, and a text of
    // more than one character yields 0.
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    default: break;
    }
    const QString text = event.text();
    return text.size() == 1 ? text.at(0).unicode() : 0;
}

bool InputEvents::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && gotFocus) {
        gotFocus();
    } else if (event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const int keyCode = VirtualKeyCode(key);
        const int shift = ShiftCode(key.modifiers());
        if (formKeyDown) formKeyDown(keyCode, shift);
        if (keyDown) keyDown(keyCode, shift);
        int keyAscii = CharacterCode(key);
        if (keyPress && keyAscii != 0) {
            keyPress(keyAscii);
            // keyPress takes the code by reference, and a handler that sets it to 0 makes the
            // filter swallow the key.
            if (keyAscii == 0) return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tavelin
