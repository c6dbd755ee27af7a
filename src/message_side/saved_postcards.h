// The saved message sides: pairs of F0001 to F9999 .rtf and .txt files in the postcard folder.
#pragma once

#include <QString>
#include <QStringList>

namespace tavelin {

// Loads the saved message side at `path` into the message editor; a file that is not rich
// text is offered for deletion together with its twin; one too large to show is refused with
// a message of its own and kept.
void RT_LoadFile(const QString& path);

// The full path of the .rtf of the lowest free number, or an empty text when all are taken.
QString NextPostcardFileName();

// The one-line twin of a message side: half-width spaces removed, CR and LF turned into spaces.
QString FlattenPostcardText(const QString& text);

// Fills the message side's saved list; does nothing while the program starts up.
void ListSavedPostcards();

// Fills the saved list from the twins' names and file times, newest first.
void FillMessageList(const QStringList& SavedPostcardNames, const QStringList& SavedPostcardTimes);

// Hides the saved list's rows whose text does not hold the search text.
void FilterMessageList();

// A step of the screen initialisation that has nothing to do.
void EmptyDirectionKeyStep();

}  // namespace tavelin
