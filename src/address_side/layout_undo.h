// The one-level undo of the address-side layout: a copy of both address blocks (every line's
// text, size, vertical value and indent) taken before each layout change.
#pragma once

namespace tavelin {

// Copies the boxes of the seven addressee lines and the seven sender lines.
void SaveLayoutSnapshot();
// Puts the copy back into the boxes; a size box that changes runs its change handling.
void RestoreLayoutSnapshot();

}  // namespace tavelin
