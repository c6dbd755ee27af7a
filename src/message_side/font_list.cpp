/*
 * Keeps the user's font list in MyFont.csv, stored in CP932 with one quoted name per CRLF line,
 * and fills the message side's font-name and font-size boxes. LoadFontLists writes the available
 * built-in names when the file is missing. It then reads the file back, so the name box always
 * shows the file's contents. The size box gets a fixed ladder of sizes, and its edit text is set
 * to DefaultFontSize.
 */
#include "message_side/font_list.h"

#include "app/fonts.h"
#include "app/forms.h"
#include "data/entry_file.h"
#include "message_side/message_screen.h"
#include "platform/atomic_file.h"
#include "platform/cp932.h"
#include "platform/file_table.h"
#include "platform/paths.h"

namespace tavelin {

namespace {

// Only these names are offered to FontNameAvailable when the list file is first written.
const char* const kBuiltInFontNames[] = {
    "Meiryo UI",       "Microsoft JhengHei UI Light", "Microsoft Uighur", "ＭＳ Ｐゴシック",
    "ＭＳ Ｐ明朝",     "System",                      "游ゴシック",       "游ゴシック Bold",
    "游ゴシック Light", "游ゴシック Medium",            "游ゴシック Regular", "游明朝",
    "游明朝 Demibold",  "游明朝 Light",                "HG丸ｺﾞｼｯｸM-PRO",   "HG正楷書体-PRO",
    "HG創英角ﾎﾟｯﾌﾟ体",
};

// The built-in names that are available, in their own order; only these fonts are looked at,
// not every installed family.
QStringList InstalledBuiltInNames() {
    QStringList names;
    for (const char* name : kBuiltInFontNames)
        if (FontNameAvailable(QString::fromUtf8(name))) names << QString::fromUtf8(name);
    return names;
}

// Three ladders: 8–28 in steps of 2, 30–70 in steps of 4, and 76–156 in steps of 8, 11 sizes each
// and 33 in all.
QStringList FontSizes() {
    QStringList sizes;
    for (int s = 8; s <= 28; s += 2) sizes << QString::number(s);
    for (int s = 30; s <= 70; s += 4) sizes << QString::number(s);
    for (int s = 76; s <= 156; s += 8) sizes << QString::number(s);
    return sizes;
}

}  // namespace

std::string FontListPath() { return DataFolder() + "MyFont.csv"; }

QStringList InstalledFontNames() {
    // The substituted names come first, then each installed family not already in the list, so no
    // name appears twice.
    QStringList names = SubstitutedFontNames();
    for (const QString& family : InstalledFontFamilies())
        if (!names.contains(family)) names << family;
    return names;
}

QStringList ReadFontList() {
    if (IsMissing(FontListPath())) return {};
    const QString text = QString::fromStdString(FromCp932(ReadWholeFile(FontListPath())));
    QStringList names;
    // Empty lines are skipped. A leading quote is dropped and the name ends at the next quote, so
    // "\"游明朝\",x" gives 游明朝. A line with no quote is kept whole after trimming.
    for (QString line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('"'))) line.remove(0, 1);
        const int closing = line.indexOf(QLatin1Char('"'));
        names << (closing >= 0 ? line.left(closing) : line);
    }
    return names;
}

void WriteFontList(const QStringList& names) {
    std::string bytes;
    // Each name is quoted, ended by CRLF and converted to CP932, and the whole file is written
    // through WriteFileAtomically.
    for (const QString& name : names) bytes += ToCp932(("\"" + name + "\"\r\n").toStdString());
    WriteFileAtomically(FontListPath(), bytes);
}

void LoadFontLists() {
    OpenFiles().Close(kEntryFileNumber);
    Form2& form2 = *forms().form2;
    form2.Combo1->clear();
    if (IsMissing(FontListPath())) WriteFontList(InstalledBuiltInNames());
    form2.Combo1->clear();
    const QStringList names = ReadFontList();
    form2.Combo1->addItems(names);
    // The box shows no name the user did not choose: "Meiryo UI" when listed, otherwise nothing.
    form2.Combo1->setCurrentIndex(static_cast<int>(names.indexOf(QStringLiteral("Meiryo UI"))));
    form2.Combo2->clear();
    form2.Combo2->addItems(FontSizes());
    // The default size is put in as edit text, so it shows even when it is not one of the ladder
    // sizes.
    form2.Combo2->setEditText(QString::number(DefaultFontSize));
}

}  // namespace tavelin
