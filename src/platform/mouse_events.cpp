/*
 * Turns a widget's raw Qt mouse events into the signals the screens' handlers take. Of attaches
 * one MouseEvents per widget as its direct child. The filter then turns each press, release, move
 * and double click into button and shift codes with the position in twips. Events go on to the
 * widget afterwards, except a move with no button held, which the filter consumes. A click is
 * derived here from a left release that lands inside the widget's rectangle.
 */
#include "platform/mouse_events.h"

#include <QMouseEvent>
#include <QWidget>

#include "platform/check_button.h"
#include "platform/twips.h"

namespace tavelin {

MouseEvents::MouseEvents(QWidget* widget) : QObject(widget) {
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

// Looks only among direct children, so a second call for the same widget returns the first watcher
// rather than adding one that would emit every signal twice.
MouseEvents* MouseEvents::Of(QWidget* widget) {
    if (auto* existing = widget->findChild<MouseEvents*>(QString(), Qt::FindDirectChildrenOnly)) return existing;
    return new MouseEvents(widget);
}

bool MouseEvents::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF pos = mouse->position();
        // The position is cut to whole pixels before it becomes twips, so a fractional position
        // reports the twips of its pixel.
        const double x = Twips(static_cast<int>(pos.x()));
        const double y = Twips(static_cast<int>(pos.y()));
        const int shift = ShiftCode(mouse->modifiers());
        if (event->type() == QEvent::MouseButtonPress) {
            emit mouseDown(MouseButtonCode(mouse->button()), shift, x, y);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            emit mouseUp(MouseButtonCode(mouse->button()), shift, x, y);
            auto* widget = static_cast<QWidget*>(watched);
            if (mouse->button() == Qt::LeftButton && widget->rect().contains(pos.toPoint())) emit click();
        } else if (event->type() == QEvent::MouseMove) {
            // Press and release report the one button that changed; a move reports every button
            // held, since a move has no button of its own.
            emit mouseMove(MouseButtonCode(mouse->buttons()), shift, x, y);
            // A hover belongs to this control alone: unhandled, it would reach the parent too,
            // whose own handler would overwrite what this one wrote.
            if (mouse->buttons() == Qt::NoButton) return true;
        } else {
            emit dblClick();
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tavelin
