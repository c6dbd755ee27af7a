// The saved message sides: pairs of F0001 to F9999 .rtf and .txt files in the postcard folder.
#pragma once

#include <QString>

namespace tavelin {

// Loads the saved message side at `path` into the message editor.
void RT_LoadFile(const QString& path);

// Fills the message side's saved list; does nothing while the program starts up.
void ListSavedPostcards();

// A step of the screen initialisation that has nothing to do.
void EmptyDirectionKeyStep();

}  // namespace tavelin
