// Reading the settings file onto the screens and writing it from them.
#pragma once

namespace tavelin {

// Reads the settings file (writing the defaults first when it is missing), shows its values on
// the contest screen, the sender block screen and the message side, and loads the selected
// saved message side into the message editor. A line it cannot read is reported and takes its
// default; every other line is read, and nothing is written while reading.
void 設定int_読込();

// Takes the current values from the screens and replaces the settings file with them; false
// (the failure reported, the file as it was) when it cannot.
bool 設定int_書込();

}  // namespace tavelin
