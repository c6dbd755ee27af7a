/*
 * Finds the pixel widths a text box or push button needs to show its text whole, from the widget's
 * own style and font metrics. It also widens a control in place and shifts the controls after it
 * in its row.
 */
#include "platform/text_fit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

#include "platform/twips.h"

namespace tavelin {

namespace {

// A text box keeps 2 pixels of its own on each side of its text, and the cursor after the text
// takes its own width and one pixel more.
constexpr int kLineEditOwnMargins = 2 * 2 + 1;

}  // namespace

// Adds the text's advance, the box's fixed margins, the cursor and its text margins, then lets the
// style add its frame through sizeFromContents; only the width of the result is used.
int LineEditWidthForText(const QLineEdit& box, const QString& text) {
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.contentsRect();
    // A frameless box gets line width 0, so the style adds no frame width.
    option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    const QMargins margins = box.textMargins();
    const int cursor = box.style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, &box);
    const int contents = box.fontMetrics().horizontalAdvance(text) + kLineEditOwnMargins + cursor + margins.left() +
                         margins.right();
    return box.style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(contents, box.height()), &box).width();
}

int ButtonWidthForText(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const int margin = button.style()->pixelMetric(QStyle::PM_ButtonMargin, &option, &button);
    // The button's width minus the contents width is the chrome the style draws around its
    // contents. For example, a button 80 wide with 68 of contents, a 50-pixel caption and a margin
    // of 6 needs 50 + 6 + 12 = 68.
    return button.fontMetrics().horizontalAdvance(button.text()) + margin + button.width() - contents.width();
}

void WidenInRow(QWidget* control, int needed, std::initializer_list<QWidget*> after) {
    // WidthForText keeps the larger width, so growth is never negative: with a width of 100 and
    // 130 needed, the control grows by 30 and each later control moves 30 to the right.
    const int growth = WidthForText(control->width(), needed) - control->width();
    control->resize(control->width() + growth, control->height());
    for (QWidget* next : after) next->move(next->x() + growth, next->y());
}

}  // namespace tavelin
