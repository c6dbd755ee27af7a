#include "address_side/entry_list_screen.h"

namespace tavelin {

Form4::Form4(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("応募内容一覧"));
}

}  // namespace tavelin
