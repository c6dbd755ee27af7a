// The user's font list MyFont.csv and the message side's font-name and font-size boxes.
#pragma once

#include <QStringList>
#include <string>

namespace tavelin {

// The sample text of the font sample table and of the font loader's preview.
inline const QString kFontSampleText = QStringLiteral("感想を記載すると当選確率が上がります。abc 123");

// The fonts the message side can offer: the Windows Japanese names the program draws through
// an installed Japanese font, then every installed family once by its plain name, in the font
// database's order, without the vertical-writing "@" names.
QStringList InstalledFontNames();

// The font list's path: MyFont.csv in the data folder.
std::string FontListPath();

// The font names of MyFont.csv in file order; empty when the file is missing or empty.
QStringList ReadFontList();
// Replaces MyFont.csv by `names`, one quoted name a line.
void WriteFontList(const QStringList& names);

// Fills the message side's font-name box from MyFont.csv (writing the installed built-in names
// first when the file is missing) and its font-size box.
void LoadFontLists();

}  // namespace tavelin
