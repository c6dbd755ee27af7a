// The address-side preview: blank lines, the addressee block and the sender block, each line
// indented and in its own size.
#pragma once

namespace tavelin {

// Rebuilds the preview from the fourteen lines; does nothing while the program starts up.
void ComposeAddressPreview();

}  // namespace tavelin
