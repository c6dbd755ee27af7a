// The RTF reader and writer of the rich-text box: the subset the boxes use (fonts, sizes,
// colours, bold, italic, underline, paragraph alignment, line breaks and tabs), over a small
// document model that converts to and from a QTextDocument.
//
// Font sizes. RTF's \fsN counts half points, so a size such as 9.75 pt (the address preview's
// base size) has no \fs of its own. The writer gives every run the nearest half point in \fs,
// which is what any other reader uses, and, when the size is not a whole number of half points,
// follows it with the ignorable destination {\*\tavelinfsN}, N the size in hundredths of a
// point. Readers that do not know it skip it (the RTF rule for {\*...}); this reader applies it
// only while the \fs in force is still the half point it was written with. Sizes are kept to
// hundredths of a point, 1 to 1638 pt (the range of the Windows control).
//
// Colours. The colour table's empty entry 0 is "auto" (the box's text colour); every set
// colour, RGB(0,0,0) and RGB(0,0,1) included, gets an entry of its own and comes back as set.
//
// Text. The writer declares \ansicpg932 and gives every font \fcharset128, writes ASCII as it
// is, every other character that code page 932 holds as its \'xx bytes, and the rest as \uN
// with a "?" fallback (\uc1). The reader decodes \'xx and literal bytes in the charset of the
// font in force (128: code page 932, where a lead and a trail byte form one character; 0:
// Windows-1252; none: the \ansicpg) and \uN with \ucN fallbacks, negative N included.
//
// Failures. Input that does not begin with "{\rtf", that ends inside a group, nests deeper than
// kMaxRtfDepth or is otherwise malformed raises Failure 321. Input that is sound but more than
// the box can show quickly raises Failure kTooLargeToShow instead, as soon as it is seen to
// exceed one of the limits below. The reader runs in one loop with an explicit stack: no input
// makes it recurse, crash or hang.
//
// Limits. What the box lays out takes time and memory by its characters, by its paragraphs
// and by its format runs (some hundreds of bytes each), and a paragraph's layout slows with the
// square of its runs. Within these limits a message side shows its first screen at once and is
// laid out whole in a few seconds at most, in a few hundred MB at most; a postcard's message
// side is some hundred characters in a few dozen runs.
#pragma once

#include <QRgb>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/failure.h"

class QTextDocument;
class QTextCharFormat;

namespace tavelin::rtf {

// The failure number of rich text beyond the limits: that of "out of memory", which the Windows
// rich-text box reports for what it cannot hold.
constexpr int kTooLargeToShow = kOutOfMemory;

constexpr std::size_t kMaxRtfBytes = 64u * 1024u * 1024u;
constexpr std::size_t kMaxRtfCharacters = 4'000'000;
constexpr std::size_t kMaxRtfParagraphs = 100'000;
constexpr std::size_t kMaxRtfRuns = 100'000;
constexpr std::size_t kMaxRtfParagraphCharacters = 200'000;
constexpr std::size_t kMaxRtfParagraphRuns = 2'000;
constexpr int kMaxRtfDepth = 1000;
constexpr double kMinFontSize = 1.0;
constexpr double kMaxFontSize = 1638.0;

// Paragraph alignment, numbered as the rich-text box numbers it.
enum Alignment : int { kAlignLeft = 0, kAlignRight = 1, kAlignCenter = 2 };

struct CharFormat {
    QString font;                 // font name; empty: the box's base font
    double size = 12.0;           // points, in hundredths
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::optional<QRgb> color;    // as qRgb(r, g, b) makes it (alpha is ignored); empty: auto

    bool operator==(const CharFormat& other) const;
    bool operator!=(const CharFormat& other) const { return !(*this == other); }
};

struct Run {
    QString text;  // no paragraph break; U+2028 is a line break (\line), '\t' a tab
    CharFormat format;
    bool operator==(const Run& other) const { return text == other.text && format == other.format; }
};

struct Paragraph {
    int alignment = kAlignLeft;
    std::vector<Run> runs;   // adjacent runs differ in format; no run is empty
    CharFormat mark;         // the format of the paragraph's end mark (the height of an empty line)
    bool operator==(const Paragraph& other) const {
        return alignment == other.alignment && runs == other.runs && mark == other.mark;
    }
};

struct Document {
    std::vector<Paragraph> paragraphs;  // at least one
    bool operator==(const Document& other) const { return paragraphs == other.paragraphs; }
    QString PlainText() const;          // paragraphs joined by "\n"
};

// A size rounded to hundredths of a point and kept within 1 to 1638; 0 or less gives 0.
double NormalizeFontSize(double points);

// True when the bytes begin with "{\rtf" (after white space): what the reader accepts at all.
bool LooksLikeRtf(std::string_view bytes);

// The failure for rich text beyond the limits.
Failure TooLargeToShow();

// Raises TooLargeToShow for more than kMaxRtfBytes bytes of rich text.
void CheckRtfByteCount(std::uintmax_t bytes);

// Reads RTF. Raises Failure 321 on input that is not RTF, is truncated or malformed, and
// Failure kTooLargeToShow on input beyond the limits.
Document ReadRtf(std::string_view bytes);

// Writes the document as RTF (7-bit ASCII). `baseFont` is font 0 (\deff0).
std::string WriteRtf(const Document& document, const QString& baseFont = QString());

// Appends a run to a paragraph, merging it into the last run when the formats are equal.
void AppendRun(Paragraph& paragraph, const QString& text, const CharFormat& format);

// Conversions to and from the text document of a QTextEdit. Character properties missing from
// a QTextCharFormat take the document's default font; a format written to the document carries
// every property explicitly (colour only when set).
CharFormat FromQtFormat(const QTextCharFormat& format, const QTextDocument& document);
QTextCharFormat ToQtFormat(const CharFormat& format);
Document FromTextDocument(const QTextDocument& document);
void ToTextDocument(const Document& rtfDocument, QTextDocument& document);

}  // namespace tavelin::rtf
