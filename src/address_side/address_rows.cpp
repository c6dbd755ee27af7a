#include "address_side/address_rows.h"

#include <QWidget>
#include <array>
#include <initializer_list>

#include "address_side/contest_screen.h"
#include "address_side/sender_screen.h"
#include "app/forms.h"
#include "platform/twips.h"

namespace tavelin {

namespace {

// Items 2 to 7 of each array stand `pitch` twips apart below item 1, sharing its left edge.
template <class Control>
void LayOutRows(const std::array<Control*, 8>& rows, double pitch) {
    const QPoint first = rows[1]->pos();
    for (int i = 2; i <= 7; ++i) rows[i]->move(first.x(), first.y() + Px(pitch * (i - 1)));
}

// The smaller and larger size buttons of lines 2 to 7, all as wide as the first smaller one.
void LayOutSizeButtons(const std::array<QPushButton*, 15>& buttons, double pitch) {
    const QRect smaller = buttons[1]->geometry();
    const QPoint larger = buttons[2]->pos();
    for (int i = 2; i <= 7; ++i) {
        const int down = Px(pitch * (i - 1));
        buttons[2 * i - 1]->setGeometry(smaller.x(), smaller.y() + down, smaller.width(), buttons[2 * i - 1]->height());
        buttons[2 * i]->setGeometry(larger.x(), larger.y() + down, smaller.width(), buttons[2 * i]->height());
    }
}

}  // namespace

void LayoutForm1Rows() {
    Form1* form1 = forms().form1;
    LayOutRows(form1->Label3, 540);
    LayOutRows(form1->Text3, 540);
    LayOutSizeButtons(form1->Command1, 540);
}

void LayoutForm5Rows() {
    Form5* form5 = forms().form5;
    LayOutRows(form5->Label2, 390);
    LayOutRows(form5->Text2, 390);
    LayOutRows(form5->Text3, 390);
    LayOutSizeButtons(form5->Command1, 390);
}

}  // namespace tavelin
