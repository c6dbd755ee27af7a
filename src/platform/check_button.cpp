/*
 * Implements a checkable push button whose mouse handlers turn Qt events into the program's codes
 * (buttons and shift keys as bits 1, 2 and 4) and twips positions, emitted as mouseDown and
 * mouseMoved. A press checks the button at once; a release emits clicked only when it ends inside
 * the button.
 */
#include "platform/check_button.h"

#include <QMouseEvent>

#include "platform/colours.h"
#include "platform/twips.h"

namespace tavelin {

CheckButton::CheckButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setCheckable(true);
    // Tracking makes moves arrive with no button held; mouseMoved then reports button code 0.
    setMouseTracking(true);
}

CheckButton* RedCheckButton(const QString& caption, QWidget* parent, double left, double top, double width,
                            double height) {
    auto* button = new CheckButton(caption, parent);
    button->setGeometry(TwipsRect(left, top, width, height));
    SetBackColor(button, QColor(165, 34, 50));
    SetForeColor(button, QColor(255, 255, 255));
    return button;
}

int MouseButtonCode(Qt::MouseButtons buttons) {
    int code = 0;
    // Left and right held together give 1 | 2 = 3.
    if (buttons & Qt::LeftButton) code |= 1;
    if (buttons & Qt::RightButton) code |= 2;
    if (buttons & Qt::MiddleButton) code |= 4;
    return code;
}

int ShiftCode(Qt::KeyboardModifiers modifiers) {
    int code = 0;
    if (modifiers & Qt::ShiftModifier) code |= 1;
    if (modifiers & Qt::ControlModifier) code |= 2;
    if (modifiers & Qt::AltModifier) code |= 4;
    return code;
}

void CheckButton::mousePressEvent(QMouseEvent* event) {
    // The press acts on mouse-down with any button; the check mark is set as a click would.
    if (!isEnabled()) return;
    // A press only ever sets the check mark; nothing here clears it.
    setChecked(true);
    const QPointF pos = event->position();
    // button() is the one button that caused the press, where moves use buttons(), all held.
    emit mouseDown(MouseButtonCode(event->button()), ShiftCode(event->modifiers()),
                   Twips(static_cast<int>(pos.x())), Twips(static_cast<int>(pos.y())));
    event->accept();
}

void CheckButton::mouseMoveEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    emit mouseMoved(MouseButtonCode(event->buttons()), ShiftCode(event->modifiers()),
                    Twips(static_cast<int>(pos.x())), Twips(static_cast<int>(pos.y())));
    event->accept();  // a hover over the button is not also one over its parent
}

void CheckButton::mouseReleaseEvent(QMouseEvent* event) {
    // Dragging off the button before releasing emits no clicked.
    if (isEnabled() && rect().contains(event->position().toPoint())) emit clicked(isChecked());
    event->accept();
}

}  // namespace tavelin
