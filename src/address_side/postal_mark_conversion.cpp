// 〒・様変換 on the contest screen: the addressee lines as pasted from a contest's terms become
// lines to write on a postcard.
#include "address_side/contest_screen.h"
#include "address_side/layout_editing.h"
#include "app/shared_services.h"
#include "platform/colours.h"

namespace tavelin {

namespace {

// Searched in this order, so that the longer mark goes before the one it contains.
const char* const kPostalMarks[] = {"〒番号", "〒", "郵便番号"};
const char* const kReturnAddressWords[] = {"行き", "行", "係", "殿", "御中", "各位", "さま", "サマ"};
const QString kHonorific = QStringLiteral("様");

void RemovePostalMarks(QLineEdit* line) {
    for (const char* mark : kPostalMarks) line->setText(line->text().remove(QString::fromUtf8(mark)));
}

bool AnyLineEndsWithHonorific(const LineBoxes& lines) {
    for (int i = 7; i >= 1; --i)
        if (lines[i]->text().endsWith(kHonorific)) return true;
    return false;
}

// The first word of the list found in the line goes, every occurrence; the line turns cyan.
void RemoveReturnAddressWord(QLineEdit* line) {
    for (const char* word : kReturnAddressWords) {
        const QString found = QString::fromUtf8(word);
        if (!line->text().contains(found)) continue;
        line->setText(line->text().remove(found));
        SetBackColor(line, QColor(0, 255, 255));
        return;
    }
}

void AppendHonorificToLastLine(const LineBoxes& lines) {
    for (int i = 7; i >= 1; --i) {
        if (lines[i]->text().isEmpty()) continue;
        lines[i]->setText(lines[i]->text() + kHonorific);
        SetBackColor(lines[i], QColor(255, 255, 255));
        return;
    }
}

}  // namespace

void Form1::Check17_MouseDown() {
    PressEffect(Check17, 0.2);
    RemovePostalMarks(Text2[1]);
    if (AnyLineEndsWithHonorific(Text2)) return;
    for (int i = 7; i >= 1; --i) RemoveReturnAddressWord(Text2[i]);
    AppendHonorificToLastLine(Text2);
}

}  // namespace tavelin
