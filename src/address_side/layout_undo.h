// The one-level undo of the address-side layout.
#pragma once

namespace tavelin {

// Takes the undo snapshot of both address blocks.
void SaveLayoutSnapshot();

}  // namespace tavelin
