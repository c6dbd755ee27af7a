#include "address_side/pasted_terms.h"

#include "address_side/contest_screen.h"
#include "app/forms.h"
#include "platform/text.h"

namespace tavelin {

std::array<QString, 8> SplitIntoAddresseeLines(const QString& pasted) {
    QString text = QString::fromStdString(ToUpperNarrow(pasted.toStdString()));
    // A line break is CR LF, CR alone, or LF alone as this platform's text boxes and clipboard
    // give it; each separates two pieces like a space.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));

    std::array<QString, 8> lines;
    int number = 0;
    for (const QString& piece : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (++number > 7) break;
        lines[number] = piece;
    }
    return lines;
}

void SplitPastedTerms() {
    Form1* form1 = forms().form1;
    const std::array<QString, 8> lines = SplitIntoAddresseeLines(form1->Text1->toPlainText());
    for (int i = 1; i <= 7; ++i) form1->Text2[i]->setText(lines[i]);
}

}  // namespace tavelin
