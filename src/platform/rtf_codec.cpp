// The RTF document model and its conversion to and from a QTextDocument.
#include "platform/rtf_codec.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace tavelin::rtf {

// Colours compare by their low 24 bits only, so alpha never makes two formats differ; sizes count
// as equal within 0.005 pt, so 9.75 and 9.751 match, as they would once rounded to hundredths.
bool CharFormat::operator==(const CharFormat& other) const {
    if (color.has_value() != other.color.has_value()) return false;
    if (color && (*color & 0xFFFFFFu) != (*other.color & 0xFFFFFFu)) return false;
    return font == other.font && std::fabs(size - other.size) < 0.005 && bold == other.bold &&
           italic == other.italic && underline == other.underline;
}

// Puts one LF between paragraphs and none after the last, so N paragraphs give N-1 breaks and a
// single empty paragraph gives an empty string.
QString Document::PlainText() const {
    QString text;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) text += QLatin1Char('\n');
        for (const Run& r : paragraphs[i].runs) text += r.text;
    }
    return text;
}

double NormalizeFontSize(double points) {
    // The negated test also sends NaN to 0, not just zero and negative sizes.
    if (!(points > 0)) return 0;
    // Clamps, then rounds: 0.5 becomes 1, 2000 becomes 1638, and 9.754 becomes 975.4, then 975,
    // then 9.75.
    points = std::clamp(points, kMinFontSize, kMaxFontSize);
    return std::round(points * 100.0) / 100.0;
}

// Dropping empty text and merging equal formats keeps the Paragraph rule that no run is empty and
// adjacent runs differ.
void AppendRun(Paragraph& paragraph, const QString& text, const CharFormat& format) {
    if (text.isEmpty()) return;
    if (!paragraph.runs.empty() && paragraph.runs.back().format == format) {
        paragraph.runs.back().text += text;
        return;
    }
    paragraph.runs.push_back(Run{text, format});
}

CharFormat FromQtFormat(const QTextCharFormat& format, const QTextDocument& document) {
    const QFont base = document.defaultFont();
    CharFormat f;
    const QStringList families = format.fontFamilies().toStringList();
    f.font = families.isEmpty() ? base.family() : families.first();
    // The size falls back from the format's own size to the default font's size, which is not
    // positive when that font is set in pixels, and then to 12 pt.
    double size = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : 0;
    if (!(size > 0)) size = base.pointSizeF();
    f.size = NormalizeFontSize(size > 0 ? size : 12.0);
    // Weights above Medium count as bold, so DemiBold and heavier read as bold.
    f.bold = (format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() : base.weight()) > QFont::Medium;
    f.italic = format.hasProperty(QTextFormat::FontItalic) ? format.fontItalic() : base.italic();
    f.underline = (format.hasProperty(QTextFormat::FontUnderline) || format.hasProperty(QTextFormat::TextUnderlineStyle))
                      ? format.fontUnderline()
                      : base.underline();
    // A colour is recorded only for an explicit brush; without one it stays empty, which is
    // "auto".
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        f.color = format.foreground().color().rgb();
    return f;
}

QTextCharFormat ToQtFormat(const CharFormat& format) {
    QTextCharFormat f;
    // An empty name or a size of 0 is left off, so those properties come from the document's
    // default font.
    if (!format.font.isEmpty()) f.setFontFamilies(QStringList{format.font});
    if (format.size > 0) f.setFontPointSize(format.size);
    f.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(format.italic);
    f.setFontUnderline(format.underline);
    if (format.color) f.setForeground(QColor::fromRgb(*format.color));
    return f;
}

namespace {

int AlignmentOf(const QTextBlockFormat& format) {
    const Qt::Alignment a = format.alignment() & Qt::AlignHorizontal_Mask;
    // Centre is tested before right; justified or any other alignment reads as left.
    if (a & Qt::AlignHCenter) return kAlignCenter;
    if (a & Qt::AlignRight) return kAlignRight;
    return kAlignLeft;
}

Qt::Alignment QtAlignment(int alignment) {
    if (alignment == kAlignCenter) return Qt::AlignHCenter;
    if (alignment == kAlignRight) return Qt::AlignRight;
    return Qt::AlignLeft;
}

}  // namespace

Document FromTextDocument(const QTextDocument& document) {
    Document out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        Paragraph p;
        p.alignment = AlignmentOf(block.blockFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            QString text = fragment.text();
            // Qt puts U+FFFC in the text for embedded objects such as images; the model has no
            // such objects, so those characters are dropped.
            text.remove(QChar(0xFFFC));
            AppendRun(p, text, FromQtFormat(fragment.charFormat(), document));
        }
        p.mark = FromQtFormat(block.charFormat(), document);
        out.paragraphs.push_back(std::move(p));
    }
    // Guards the Document rule of at least one paragraph.
    if (out.paragraphs.empty()) out.paragraphs.emplace_back();
    return out;
}

void ToTextDocument(const Document& rtfDocument, QTextDocument& document) {
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    bool first = true;
    for (const Paragraph& p : rtfDocument.paragraphs) {
        QTextBlockFormat blockFormat;
        blockFormat.setAlignment(QtAlignment(p.alignment));
        // clear() leaves one empty block, so the first paragraph takes it over; inserting a block
        // for it as well would add an empty paragraph at the top.
        if (first) {
            cursor.setBlockFormat(blockFormat);
            cursor.setBlockCharFormat(ToQtFormat(p.mark));
            first = false;
        } else {
            cursor.insertBlock(blockFormat, ToQtFormat(p.mark));
        }
        for (const Run& r : p.runs) cursor.insertText(r.text, ToQtFormat(r.format));
    }
    // A Document with no paragraphs still leaves one left-aligned empty block.
    if (first) {
        QTextBlockFormat blockFormat;
        blockFormat.setAlignment(Qt::AlignLeft);
        cursor.setBlockFormat(blockFormat);
    }
    cursor.endEditBlock();
}

}  // namespace tavelin::rtf
