// The split of the pasted contest terms into the seven addressee lines.
#pragma once

#include <QString>
#include <array>

namespace tavelin {

// The seven addressee lines (index 1 to 7; 0 unused) that `pasted` splits into: upper case and
// narrowed, line breaks as separators, split at half-width spaces, empty pieces skipped,
// pieces after the seventh ignored.
std::array<QString, 8> SplitIntoAddresseeLines(const QString& pasted);

// Reads the paste area of the contest screen and writes its seven addressee lines.
void SplitPastedTerms();

}  // namespace tavelin
