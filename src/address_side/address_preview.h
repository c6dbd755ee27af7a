// The address-side preview: blank lines, the addressee block and the sender block, each line
// indented and in its own size.
#pragma once

namespace tavelin {

// The number of spaces an indent value puts before its line: the value rounded (a half to the
// even one), none below 1, and at most kMostIndentSpaces, so that an absurd value in a data
// file can neither overflow nor exhaust memory.
constexpr int kMostIndentSpaces = 255;
int IndentSpaces(double value);

// Rebuilds the preview from the fourteen lines; does nothing while the program starts up.
void ComposeAddressPreview();

}  // namespace tavelin
