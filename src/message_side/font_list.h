// The user's font list and the message side's font lists.
#pragma once

namespace tavelin {

// Fills the message side's font-name and font-size lists.
void LoadFontLists();

}  // namespace tavelin
