#include "address_side/address_preview.h"

#include "app/app_state.h"

namespace tavelin {

void ComposeAddressPreview() {
    if (StartingUp) return;
    // Not built yet: the preview is not composed.
}

}  // namespace tavelin
