#include "address_side/site_button_dialog.h"

namespace tavelin {

Form95::Form95(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Tavelin"));
}

}  // namespace tavelin
