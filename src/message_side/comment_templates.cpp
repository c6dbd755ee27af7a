#include "message_side/comment_templates.h"

namespace tavelin {

// Not built yet: loads nothing.
void ReloadTemplates() {}

}  // namespace tavelin
