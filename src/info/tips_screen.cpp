#include "info/tips_screen.h"

namespace tavelin {

Form94::Form94(QWidget* parent) : QWidget(parent) {}

}  // namespace tavelin
