// The fonts the program draws with. The screens and the built-in font list name Windows'
// Japanese fonts ("Meiryo UI", "ＭＳ Ｐ明朝", ...); here they are drawn with the installed
// Japanese Noto fonts, while documents keep the Windows names.
#pragma once

#include <QString>
#include <QStringList>

namespace tavelin {

// Maps each Windows Japanese font name the program knows onto the installed Japanese fonts:
// the gothic and UI names onto the sans-serif face, the mincho and brush names onto the serif
// face when it is installed.
void InstallFontSubstitutions();

// `family` without the " [foundry]" the font database adds when several foundries make it.
QString PlainFamilyName(const QString& family);

// Every installed font family once, by its plain name, in the font database's order: only
// names the font system resolves to themselves (no aliases such as "Sans Serif"), without the
// vertical-writing "@" names.
QStringList InstalledFontFamilies();

// True when `name` is drawn as itself: an installed family by its plain name, or a Windows
// Japanese font name drawn through its installed Japanese substitute. Loads only that one font.
bool FontNameAvailable(const QString& name);

// The Windows Japanese font names that are not installed themselves but draw through an
// installed Japanese font, in the order of the built-in font list.
QStringList SubstitutedFontNames();

}  // namespace tavelin
