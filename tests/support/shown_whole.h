// Whether a control is seen whole: where a control lies inside the frames and grids that hold
// it, and whether a label, a button or a text box shows all of its text at its font.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <climits>

#include "platform/flex_grid.h"

namespace tavelin {

// The part of `container` in which the controls it holds are seen: a grid's client area inside
// its border, otherwise the whole widget.
inline QRect InsideOf(const QWidget& container) {
    const auto* grid = qobject_cast<const FlexGrid*>(&container);
    if (!grid) return container.rect();
    const QPoint border = grid->ClientOrigin();
    return grid->rect().adjusted(border.x(), border.y(), -border.x(), -border.y());
}

// A label's text fits its width on one line, or, when the label wraps, its height in lines.
inline bool ShowsWholeText(const QLabel& label) {
    const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    const QFontMetrics metrics(label.font());
    if (!label.wordWrap()) return metrics.horizontalAdvance(label.text()) <= room.width();
    const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), INT_MAX), Qt::TextWordWrap, label.text());
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// A button's caption fits inside its frame with the style's margin around it, so that it
// touches neither edge.
inline bool ShowsWholeText(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const int margin = button.style()->pixelMetric(QStyle::PM_ButtonMargin, &option, &button);
    return QFontMetrics(button.font()).horizontalAdvance(button.text()) + margin <= contents.width();
}

// A text box shows its whole text when it is drawn with the cursor at the end as with the
// cursor at the start: a box too narrow for its text scrolls it and hides its beginning.
inline int CursorX(const QLineEdit& box) { return box.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(); }

inline bool ShowsWholeText(QLineEdit& box) {
    const int cursor = box.cursorPosition();
    box.end(false);
    box.grab();  // the box decides how far to scroll while it draws
    const int endX = CursorX(box);
    box.home(false);
    box.grab();
    const int startX = CursorX(box);
    box.setCursorPosition(cursor);
    return endX - startX >= QFontMetrics(box.font()).horizontalAdvance(box.text()) - 1;  // rounding
}

}  // namespace tavelin
