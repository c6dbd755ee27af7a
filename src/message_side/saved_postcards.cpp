#include "message_side/saved_postcards.h"

#include "app/app_state.h"

namespace tavelin {

// Not built yet: loads nothing.
void RT_LoadFile(const QString&) {}

void ListSavedPostcards() {
    if (StartingUp) return;
    // Not built yet: the list is not filled.
}

void EmptyDirectionKeyStep() {}

}  // namespace tavelin
