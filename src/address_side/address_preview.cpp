#include "address_side/address_preview.h"

#include <algorithm>
#include <array>

#include "address_side/contest_screen.h"
#include "address_side/sender_screen.h"
#include "app/app_state.h"
#include "app/forms.h"
#include "platform/numbers.h"

namespace tavelin {

namespace {

struct PreviewLine {
    QString text;
    double size = 0;
};

double LeadingNumber(const QLineEdit* box) { return NumericValue(box->text().toStdString()); }

// One line of the preview: its text pushed right by `indent` ideographic spaces.
PreviewLine CollectLine(const QString& text, const QLineEdit* size, const QLineEdit* indent) {
    PreviewLine line{text, LeadingNumber(size)};
    if (!text.isEmpty()) line.text.prepend(QString(IndentSpaces(LeadingNumber(indent)), QChar(0x3000)));
    return line;
}

// Lines 1 to 7 the addressee block, 8 to 14 the sender block (whose lines lose their
// surrounding half-width spaces).
std::array<PreviewLine, 15> CollectLines() {
    const Form1& form1 = *forms().form1;
    const Form5& form5 = *forms().form5;
    std::array<PreviewLine, 15> lines;
    for (int i = 1; i <= 7; ++i) {
        lines[i] = CollectLine(form1.Text2[i]->text(), form1.Text3[i], form1.Text5[i]);
        QString sender = form5.Text2[i]->text();
        while (sender.startsWith(QLatin1Char(' '))) sender.remove(0, 1);
        while (sender.endsWith(QLatin1Char(' '))) sender.chop(1);
        lines[7 + i] = CollectLine(sender, form5.Text3[i], form5.Text5[i]);
    }
    return lines;
}

QString PreviewText(const std::array<PreviewLine, 15>& lines) {
    const QString crlf = QStringLiteral("\r\n");
    QString text = crlf.repeated(TopBlankLines);
    for (int k = 1; k <= 7; ++k)
        if (!lines[k].text.isEmpty()) text += lines[k].text + crlf;
    text += crlf.repeated(GapBlankLines);
    for (int k = 8; k <= 14; ++k)
        if (!lines[k].text.isEmpty()) text += lines[k].text + crlf;
    return text;
}

// Each present line, its indent included, takes its own size; line breaks keep the base size.
void ApplyLineSizes(RichTextBox* preview, const std::array<PreviewLine, 15>& lines) {
    int from = 1;
    for (int k = 1; k <= 14; ++k) {
        const PreviewLine& line = lines[k];
        if (line.text.isEmpty()) continue;
        const int found = preview->Find(line.text, from);
        if (found <= 0) continue;
        preview->SetSelFontSize(line.size);
        from = found + static_cast<int>(line.text.size());
    }
}

}  // namespace

int IndentSpaces(double value) {
    if (!(value > 0)) return 0;
    return RoundToLong(std::min(value, static_cast<double>(kMostIndentSpaces)));
}

void ComposeAddressPreview() {
    if (StartingUp) return;
    const std::array<PreviewLine, 15> lines = CollectLines();  // may fail: the preview stays
    RichTextBox* preview = forms().form1->RichTextBox1;
    preview->setUpdatesEnabled(false);  // drawn once, when every size is set
    preview->SetText(PreviewText(lines));
    ApplyLineSizes(preview, lines);
    preview->setUpdatesEnabled(true);
}

}  // namespace tavelin
