#include "message_side/font_loader.h"

namespace tavelin {

Form90::Form90(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Tavelin"));
}

}  // namespace tavelin
