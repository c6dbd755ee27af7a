// The rich-text box on QTextEdit: the address preview, the message-side editor,
// the hidden box of the plain-text twins and the font loader's preview.
//
// Positions. SelStart, SelLength, Find and the plain text count the same characters, from 0
// before the first one. A line break counts as the characters it was written with: CR LF (two;
// every break loaded from RTF or typed with Enter), or a lone CR or LF (one) when SetText or
// SelText was given one. So Text().mid(SelStart(), SelLength()) is always SelText(), and a
// position found in Text() selects the same character. A soft line break (RTF \line) is one
// character and reads as LF.
//
// Formats. Every character carries a full format (font name, size in points, bold, italic,
// underline, colour). SetText inserts the base format, the box's design font. A paragraph's
// end mark carries a format of its own, which sets the height of an empty line; a selection
// that takes in a line break reads and sets the break's format too. Selection getters give
// std::nullopt ("no single value") when the selected characters differ.
#pragma once

#include <QColor>
#include <QString>
#include <QTextEdit>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text_boxes.h"

class QPrinter;

namespace tavelin::rtf {
struct Document;
}

namespace tavelin {

class RichTextBox : public PastesSafely<QTextEdit> {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // The design font: the format SetText gives its text ("Meiryo UI" 9 pt unless set).
    void SetBaseFont(const QString& name, double pointSize);
    QString BaseFontName() const { return baseName_; }
    double BaseFontSize() const { return baseSize_; }

    // The plain text, paragraph breaks as they were written (CR LF unless set otherwise).
    QString Text() const;
    // Replaces the whole content by plain text in the base format, left-aligned. CR LF, CR and
    // LF each make one line break; VT (11) makes a soft line break.
    void SetText(const QString& text);

    // The whole content as RTF (7-bit ASCII).
    std::string TextRTF() const;
    // Replaces the whole content. Empty: the box is emptied. Text that does not begin with
    // "{\rtf" is put in as plain text (as the Windows control does); RTF that cannot be read
    // raises Failure 321, and RTF beyond the reader's limits Failure kTooLargeToShow; either
    // leaves the content unchanged.
    void SetTextRTF(std::string_view rtf);

    int SelStart() const;
    // Puts the caret at `start` (clamped to the text) with nothing selected.
    void SetSelStart(int start);
    int SelLength() const;
    // Selects `length` characters from the selection start (clamped; below 0 counts as 0).
    void SetSelLength(int length);
    QString SelText() const;
    // Replaces the selection by `text` in the format of its first character; the caret
    // follows the inserted text.
    void SetSelText(const QString& text);

    std::optional<QColor> SelColor() const;  // "auto" reads as black
    void SetSelColor(const QColor& color);
    std::optional<QString> SelFontName() const;
    // Any name, installed or not, is kept as given; an empty name changes nothing.
    void SetSelFontName(const QString& name);
    std::optional<double> SelFontSize() const;
    // Points, kept to hundredths within 1 to 1638; 0 or less changes nothing.
    void SetSelFontSize(double points);
    std::optional<bool> SelBold() const;
    void SetSelBold(bool bold);
    std::optional<bool> SelItalic() const;
    void SetSelItalic(bool italic);
    std::optional<bool> SelUnderline() const;
    void SetSelUnderline(bool underline);
    // 0 left, 1 right, 2 centre for the paragraphs the selection touches.
    std::optional<int> SelAlignment() const;
    // Sets every paragraph the selection touches; other values change nothing.
    void SetSelAlignment(int alignment);

    // Searches the plain text from `start` for `text`, ignoring case and not by whole words.
    // Selects the match and returns its position; -1 (selection unchanged) when there is none,
    // when `text` is empty or when `start` lies at or after the end.
    int Find(const QString& text, int start = 0);

    // Loads a file as RTF or as plain text (code page 932), replacing the content. Failure
    // 321 when an RTF load meets a file that is not valid RTF, kTooLargeToShow when it meets
    // one beyond the reader's limits (refused unread when it has more than kMaxRtfBytes);
    // file failures as for any file.
    void LoadFile(const QString& path, bool asRtf = true);
    // Saves the content as RTF or as plain text (code page 932, every line break CR LF),
    // replacing the file atomically.
    void SaveFile(const QString& path, bool asRtf = true) const;
    // What SaveFile writes.
    std::string FileBytes(bool asRtf) const;

    QColor BackColor() const;
    void SetBackColor(const QColor& color);
    void SetFocus();

    // Prints the whole content as one job.
    void Print(QPrinter& printer) const;
    // Prints the selection, or the whole content when nothing is selected.
    void SelPrint(QPrinter& printer) const;

signals:
    // keyCode: Windows virtual-key code (F5 = 116); shift: 1 Shift, 2 Ctrl, 4 Alt.
    void keyDown(int keyCode, int shift);
    // button: 1 left, 2 right, 4 middle; x, y in twips within the box.
    void mouseMove(int button, int shift, double x, double y);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QTextCharFormat BaseFormat() const;
    QTextCharFormat InsertionFormat() const;
    int DocToBox(int docPos) const;
    int BoxToDoc(int boxPos, bool forward) const;
    int BoxLength() const;
    void ShowDocument(const rtf::Document& parsed);
    void AfterContentReplaced();
    template <typename Fn> void ForEachSelectedFormat(Fn fn) const;
    void MergeSelection(const QTextCharFormat& format);

    QString baseName_;
    double baseSize_ = 9.0;
};

}  // namespace tavelin
