#include "message_side/template_editor.h"

namespace tavelin {

Form91::Form91(QWidget* parent) : QWidget(parent) {}

// Not built yet: shows nothing.
void OpenTemplateEditor() {}

}  // namespace tavelin
