/*
 * Maps the Windows Japanese font names the program knows onto installed Noto faces, and answers
 * which font names can really be drawn. InstallFontSubstitutions registers the substitute list for
 * each entry of kJapaneseFonts with the font system. After that, a name counts as available in one
 * of two cases: it resolves to itself, or it is a known Japanese name that resolves to one of its
 * own substitutes. The queries below therefore see substitutes only once the substitutions are
 * installed, and each query resolves the names it tests through QFontInfo.
 */
#include "app/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QSet>

namespace tavelin {

namespace {

struct JapaneseFont {
    const char* name;
    // Selects whether Substitutes puts the serif Noto faces ahead of the sans faces.
    bool serif;  // mincho and brush faces
};

const JapaneseFont kJapaneseFonts[] = {
    {"Meiryo UI", false},         {"ＭＳ Ｐゴシック", false},    {"ＭＳ Ｐ明朝", true},
    {"游ゴシック", false},         {"游ゴシック Bold", false},    {"游ゴシック Light", false},
    {"游ゴシック Medium", false},  {"游ゴシック Regular", false}, {"游明朝", true},
    {"游明朝 Demibold", true},     {"游明朝 Light", true},       {"HG丸ｺﾞｼｯｸM-PRO", false},
    {"HG正楷書体-PRO", true},      {"HG創英角ﾎﾟｯﾌﾟ体", false},
};

// The installed faces that draw a Japanese name, best first.
QStringList Substitutes(bool serif) {
    QStringList faces = {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP")};
    // Serif names keep the sans faces as a fallback. For example, "游明朝" gets four candidates in
    // this order: Noto Serif CJK JP, Noto Serif JP, Noto Sans CJK JP, Noto Sans JP.
    if (serif) faces = QStringList{QStringLiteral("Noto Serif CJK JP"), QStringLiteral("Noto Serif JP")} + faces;
    return faces;
}

// The plain name of the family the font system draws `name` with.
QString ResolvedFamily(const QString& name) { return PlainFamilyName(QFontInfo(QFont(name)).family()); }

// True when the Japanese name is not installed itself but draws through one of its substitutes.
bool DrawsThroughSubstitute(const JapaneseFont& font) {
    const QString name = QString::fromUtf8(font.name);
    const QString drawnWith = ResolvedFamily(name);
    // A name that resolves to itself is installed in its own right, so it is not counted here. Any
    // other resolved family must be one of this entry's Noto faces; a resolution to some unrelated
    // default face does not count.
    return drawnWith != name && Substitutes(font.serif).contains(drawnWith);
}

}  // namespace

void InstallFontSubstitutions() {
    for (const JapaneseFont& font : kJapaneseFonts)
        QFont::insertSubstitutions(QString::fromUtf8(font.name), Substitutes(font.serif));
}

QString PlainFamilyName(const QString& family) {
    // Only a trailing " [...]" after at least one character is removed. For example, "Arial
    // [Monotype]" becomes "Arial", while " [x]" or "Arial [x" stay unchanged.
    const qsizetype bracket = family.lastIndexOf(QStringLiteral(" ["));
    return bracket > 0 && family.endsWith(QLatin1Char(']')) ? family.left(bracket) : family;
}

QStringList InstalledFontFamilies() {
    QStringList families;
    QSet<QString> seen;
    for (const QString& listed : QFontDatabase::families()) {
        const QString family = PlainFamilyName(listed);
        // Vertical-writing "@" names, private families and a family already listed under another
        // foundry are skipped, so each plain name appears once.
        if (family.startsWith(QLatin1Char('@')) || QFontDatabase::isPrivateFamily(listed) || seen.contains(family))
            continue;
        seen.insert(family);
        // Aliases resolve to some other family and are left out.
        if (ResolvedFamily(family) == family) families << family;
    }
    return families;
}

bool FontNameAvailable(const QString& name) {
    if (ResolvedFamily(name) == name) return true;
    for (const JapaneseFont& font : kJapaneseFonts)
        if (QString::fromUtf8(font.name) == name) return DrawsThroughSubstitute(font);
    return false;
}

QStringList SubstitutedFontNames() {
    QStringList names;
    for (const JapaneseFont& font : kJapaneseFonts)
        if (DrawsThroughSubstitute(font)) names << QString::fromUtf8(font.name);
    return names;
}

}  // namespace tavelin
