/*
 * Sets and reads a control's back and fore colours through the palette role it paints with: Button
 * and ButtonText for buttons, Base and Text for line edits and scroll areas, Window and WindowText
 * otherwise.
 */
#include "platform/colours.h"

#include <QAbstractButton>
#include <QWidget>

namespace tavelin {

namespace {
// Text boxes paint their back in Base, buttons in Button, everything else in Window.
QPalette::ColorRole BackRole(const QWidget* control) {
    if (qobject_cast<const QAbstractButton*>(control)) return QPalette::Button;
    if (control->inherits("QLineEdit") || control->inherits("QAbstractScrollArea")) return QPalette::Base;
    return QPalette::Window;
}

QPalette::ColorRole ForeRole(const QWidget* control) {
    if (qobject_cast<const QAbstractButton*>(control)) return QPalette::ButtonText;
    if (control->inherits("QLineEdit") || control->inherits("QAbstractScrollArea")) return QPalette::Text;
    return QPalette::WindowText;
}
}  // namespace

void SetBackColor(QWidget* control, const QColor& colour) {
    // The palette is copied and changed in one role, so the control's other colours are kept.
    QPalette p = control->palette();
    p.setColor(BackRole(control), colour);
    control->setPalette(p);
    // A widget paints its Window role only with auto-fill on; without it the new colour would not
    // show.
    if (BackRole(control) == QPalette::Window) control->setAutoFillBackground(true);
}

QColor BackColor(const QWidget* control) { return control->palette().color(BackRole(control)); }

void SetForeColor(QWidget* control, const QColor& colour) {
    QPalette p = control->palette();
    p.setColor(ForeRole(control), colour);
    control->setPalette(p);
}

QColor ForeColor(const QWidget* control) { return control->palette().color(ForeRole(control)); }

}  // namespace tavelin
