#include "message_side/template_editor.h"

namespace tavelin {

Form91::Form91(QWidget* parent) : QWidget(parent) {}

}  // namespace tavelin
