#include "message_side/font_list.h"

namespace tavelin {

// Not built yet: fills nothing.
void LoadFontLists() {}

}  // namespace tavelin
