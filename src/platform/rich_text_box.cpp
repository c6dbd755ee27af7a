/*
 * A QTextEdit made to behave like the rich-text control the screens expect. Each block's user
 * state records how the line break after it was written (CR, LF or CR LF), and the block's char
 * format is that break's end mark; InsertPlain and InsertBreak keep both, and Text rebuilds the
 * original breaks. DocToBox and BoxToDoc convert between Qt positions, where a break is one
 * character, and box positions, where CR LF counts two. The Sel getters report a value only when
 * every selected format and end mark agrees, and the setters merge over the same ranges.
 */
#include "platform/rich_text_box.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QMouseEvent>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/check_button.h"
#include "platform/cp932.h"
#include "platform/failure.h"
#include "platform/rtf_codec.h"
#include "platform/twips.h"
#include "platform/virtual_key.h"

namespace tavelin {

namespace {

// How a block's line break was written, kept in the block's user state. -1 (a new block,
// a break from RTF or typed) is CR LF.
constexpr int kBreakCr = 1;
constexpr int kBreakLf = 2;

// A break's length in box positions: 1 for CR or LF, and 2 for CR LF, which every other state
// means.
int BreakWidth(const QTextBlock& block) {
    const int state = block.userState();
    return state == kBreakCr || state == kBreakLf ? 1 : 2;
}

QString BreakText(const QTextBlock& block) {
    switch (block.userState()) {
    case kBreakCr: return QStringLiteral("\r");
    case kBreakLf: return QStringLiteral("\n");
    default: return QStringLiteral("\r\n");
    }
}

// Splits the block at the cursor with a line break written as `state`. The break takes
// `format` as its end mark; the new second half keeps the old block's end mark and break.
void InsertBreak(QTextCursor& cursor, int state, const QTextCharFormat& format) {
    // A recorded break belongs to the block before it, so the first half takes the new state and
    // mark, and the second half inherits the old ones. Splitting "abcd" (CR LF after it) at 2 with
    // kBreakLf gives "ab" with LF and "cd" with CR LF.
    const QTextBlock before = cursor.block();
    const int oldState = before.userState();
    const QTextCharFormat oldMark = before.charFormat();
    // insertBlock leaves the cursor in the new second block, which is why the first half is
    // reached through previous().
    cursor.insertBlock(cursor.blockFormat(), format);
    QTextBlock first = cursor.block().previous();
    QTextCursor firstCursor(first);
    firstCursor.setBlockCharFormat(format);
    first.setUserState(state);
    cursor.setBlockCharFormat(oldMark);
    cursor.block().setUserState(oldState);
}

// Inserts plain text at the cursor in one format; CR LF, CR and LF make line breaks, VT a
// soft line break.
void InsertPlain(QTextCursor& cursor, const QString& text, const QTextCharFormat& format) {
    // Text is gathered between breaks and flushed before each one, so every run lands in `format`
    // in order. "a\r\nb\rc" gives the blocks "a" (CR LF), "b" (CR) and "c".
    QString segment;
    const qsizetype n = text.size();
    auto flush = [&] {
        if (!segment.isEmpty()) cursor.insertText(segment, format);
        segment.clear();
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char('\r')) {
            flush();
            // A CR directly followed by LF is one break; ++i skips the LF so it does not make a
            // second break.
            if (i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) {
                InsertBreak(cursor, -1, format);
                ++i;
            } else {
                InsertBreak(cursor, kBreakCr, format);
            }
        } else if (ch == QLatin1Char('\n')) {
            flush();
            InsertBreak(cursor, kBreakLf, format);
        } else if (ch == QChar::ParagraphSeparator) {
            flush();
            InsertBreak(cursor, -1, format);
        } else if (ch == QLatin1Char('\v')) {
            // VT becomes a Qt line separator: a soft break inside the block, which Text reports as
            // LF and the plain-text save writes as CR LF.
            segment += QChar(QChar::LineSeparator);
        } else {
            segment += ch;
        }
    }
    flush();
}

// Center is tested before right; every other alignment, justified included, reads as left.
int Alignment(const QTextBlockFormat& format) {
    const Qt::Alignment a = format.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter) return rtf::kAlignCenter;
    if (a & Qt::AlignRight) return rtf::kAlignRight;
    return rtf::kAlignLeft;
}

// The one value all `values` share, or nothing.
template <typename T>
std::optional<T> Single(const std::vector<T>& values) {
    // An empty list gives nothing, so a getter that collects no formats reports no common value.
    if (values.empty()) return std::nullopt;
    for (const T& v : values)
        if (!(v == values.front())) return std::nullopt;
    return values.front();
}

}  // namespace

RichTextBox::RichTextBox(QWidget* parent) : PastesSafely<QTextEdit>(parent) {
    // Pastes and drops arrive as plain text.
    setAcceptRichText(false);
    // Tracking on the viewport makes mouseMoveEvent fire with no button held, which the mouseMove
    // signal needs.
    viewport()->setMouseTracking(true);
    setMouseTracking(true);
    SetBaseFont(QStringLiteral("Meiryo UI"), 9.0);
    // Emptying through SetText gives the first block its base end mark, left alignment and CR LF
    // state.
    SetText(QString());
}

void RichTextBox::SetBaseFont(const QString& name, double pointSize) {
    baseName_ = name;
    // A size that normalizes to zero or less falls back to 9 points.
    baseSize_ = rtf::NormalizeFontSize(pointSize) > 0 ? rtf::NormalizeFontSize(pointSize) : 9.0;
    QFont font(name);
    font.setPointSizeF(baseSize_);
    setFont(font);
    document()->setDefaultFont(font);
}

// Built through the RTF converter, so plain text carries the same format that an RTF document in
// the base font would.
QTextCharFormat RichTextBox::BaseFormat() const {
    rtf::CharFormat f;
    f.font = baseName_;
    f.size = baseSize_;
    return rtf::ToQtFormat(f);
}

// ---- text -------------------------------------------------------------------------------

QString RichTextBox::Text() const {
    QString out;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        QString text = block.text();
        // A soft break counts as one character here, as in the document, so positions taken from
        // Text still match box positions.
        text.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
        out += text;
        // The last block has no break after it.
        if (block.next().isValid()) out += BreakText(block);
    }
    return out;
}

void RichTextBox::SetText(const QString& text) {
    QTextDocument* doc = document();
    doc->clear();
    QTextCursor cursor(doc);
    const QTextCharFormat base = BaseFormat();
    QTextBlockFormat blockFormat;
    blockFormat.setAlignment(Qt::AlignLeft);
    cursor.setBlockFormat(blockFormat);
    cursor.setBlockCharFormat(base);
    // clear() leaves one empty block; its state is set to -1 so that its break, once another block
    // follows, is CR LF.
    doc->begin().setUserState(-1);
    InsertPlain(cursor, text, base);
    AfterContentReplaced();
}

std::string RichTextBox::TextRTF() const {
    return rtf::WriteRtf(rtf::FromTextDocument(*document()), baseName_);
}

void RichTextBox::SetTextRTF(std::string_view rtfText) {
    // Whitespace-only input empties the box instead of being parsed.
    bool blank = true;
    for (char c : rtfText)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') { blank = false; break; }
    if (blank) {
        SetText(QString());
        return;
    }
    if (!rtf::LooksLikeRtf(rtfText)) {
        // Text that does not look like RTF is shown as plain text read as UTF-8.
        SetText(QString::fromUtf8(rtfText.data(), static_cast<qsizetype>(rtfText.size())));
        return;
    }
    ShowDocument(rtf::ReadRtf(rtfText));  // raises before anything changes
}

void RichTextBox::ShowDocument(const rtf::Document& parsed) {
    // Filled into a new document that the box then lays out from its first screen on, lazily;
    // filling the shown document would lay all of it out, twice, before anything shows.
    QTextDocument* shown = document();
    // Parented to the box, so a later ShowDocument finds parent() == this and deletes it.
    auto* fresh = new QTextDocument(this);
    fresh->setDefaultFont(shown->defaultFont());
    fresh->setDefaultTextOption(shown->defaultTextOption());
    fresh->setDocumentMargin(shown->documentMargin());
    fresh->setUseDesignMetrics(shown->useDesignMetrics());
    rtf::ToTextDocument(parsed, *fresh);
    // The box deletes the document it was made with; one made here is deleted here.
    const bool madeHere = shown->parent() == this;
    setDocument(fresh);
    if (madeHere) delete shown;
    AfterContentReplaced();
}

void RichTextBox::AfterContentReplaced() {
    // Undo may not step back into the replaced content, and the caret goes to the start.
    document()->clearUndoRedoStacks();
    QTextCursor cursor(document());
    cursor.setPosition(0);
    setTextCursor(cursor);
}

// ---- positions --------------------------------------------------------------------------

int RichTextBox::DocToBox(int docPos) const {
    // Adds, for each break before docPos, the extra characters the box sees: a CR LF adds 1. With
    // "ab" CR LF "cd", document position 3 ('c') lies past the separator at 2 and gives box
    // position 4. The last block is skipped because its separator is no break.
    int extra = 0;
    for (QTextBlock block = document()->begin(); block.isValid() && block.next().isValid(); block = block.next()) {
        const int separator = block.position() + block.length() - 1;
        if (docPos <= separator) break;
        extra += BreakWidth(block) - 1;
    }
    return docPos + extra;
}

// The inverse of DocToBox. A box position between CR and LF has no document position: forward
// picks the one after the break, otherwise the break itself is picked. With "ab" CR LF "cd", box
// position 3 gives 3 forward and 2 otherwise. Positions past the end are clamped to the last one.
int RichTextBox::BoxToDoc(int boxPos, bool forward) const {
    int extra = 0;
    for (QTextBlock block = document()->begin(); block.isValid() && block.next().isValid(); block = block.next()) {
        const int separator = block.position() + block.length() - 1;
        const int boxSeparator = separator + extra;
        if (boxPos <= boxSeparator) break;
        const int width = BreakWidth(block);
        if (boxPos < boxSeparator + width) return forward ? separator + 1 : separator;  // inside CR LF
        extra += width - 1;
    }
    const int end = document()->characterCount() - 1;
    return std::clamp(boxPos - extra, 0, end);
}

// The closing paragraph mark that characterCount includes is no text, hence the -1.
int RichTextBox::BoxLength() const { return DocToBox(document()->characterCount() - 1); }

int RichTextBox::SelStart() const { return DocToBox(textCursor().selectionStart()); }

int RichTextBox::SelLength() const {
    const QTextCursor c = textCursor();
    return DocToBox(c.selectionEnd()) - DocToBox(c.selectionStart());
}

// Collapses the selection at `start`; a start inside CR LF lands before the break.
void RichTextBox::SetSelStart(int start) {
    start = std::clamp(start, 0, BoxLength());
    QTextCursor c(document());
    c.setPosition(BoxToDoc(start, false));
    setTextCursor(c);
}

// Extends from the current start. The end is clamped to the text and rounded forward when it falls
// inside CR LF, so a selection never splits the pair.
void RichTextBox::SetSelLength(int length) {
    const int start = SelStart();
    const int end = std::clamp(start + std::max(length, 0), start, BoxLength());
    QTextCursor c(document());
    c.setPosition(BoxToDoc(start, false));
    c.setPosition(std::max(c.position(), BoxToDoc(end, true)), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextBox::SelText() const { return Text().mid(SelStart(), SelLength()); }

// With a selection, this is the format of its first character: a one-character selection's
// charFormat is that character's, while the bare cursor would give the character before the
// selection.
QTextCharFormat RichTextBox::InsertionFormat() const {
    const QTextCursor c = textCursor();
    if (!c.hasSelection()) return c.charFormat();
    QTextCursor first(document());
    first.setPosition(c.selectionStart());
    first.setPosition(c.selectionStart() + 1, QTextCursor::KeepAnchor);
    return first.charFormat();
}

void RichTextBox::SetSelText(const QString& text) {
    QTextCursor c = textCursor();
    const QTextCharFormat format = InsertionFormat();
    // One edit block makes the replacement a single undo step.
    c.beginEditBlock();
    c.removeSelectedText();
    InsertPlain(c, text, format);
    c.endEditBlock();
    setTextCursor(c);
}

// Searches Text() case-insensitively from box position `start`, so the result and the selection
// both use box positions, with no wrap-around. Empty search text or a start at or past the end
// gives -1; a negative start searches from 0.
int RichTextBox::Find(const QString& text, int start) {
    if (text.isEmpty()) return -1;
    const QString haystack = Text();
    if (start < 0) start = 0;
    if (start >= haystack.size()) return -1;
    const qsizetype found = haystack.indexOf(text, start, Qt::CaseInsensitive);
    if (found < 0) return -1;
    SetSelStart(static_cast<int>(found));
    SetSelLength(static_cast<int>(text.size()));
    return static_cast<int>(found);
}

// ---- selection formats ------------------------------------------------------------------

// Calls fn(QTextCharFormat) for the selected characters and the end marks of the selected
// line breaks; for an empty selection, for the format typing would use.
template <typename Fn>
void RichTextBox::ForEachSelectedFormat(Fn fn) const {
    // Only fragments overlapping [s, e) count. A separator counts when it lies inside the
    // selection and is a real break, not the end of the last block.
    const QTextCursor c = textCursor();
    const int s = c.selectionStart();
    const int e = c.selectionEnd();
    if (s == e) {
        fn(c.charFormat());
        return;
    }
    for (QTextBlock block = document()->findBlock(s); block.isValid() && block.position() < e; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid()) continue;
            if (f.position() + f.length() <= s || f.position() >= e) continue;
            fn(f.charFormat());
        }
        const int separator = block.position() + block.length() - 1;
        if (block.next().isValid() && separator >= s && separator < e) fn(block.charFormat());
    }
}

void RichTextBox::MergeSelection(const QTextCharFormat& format) {
    const QTextCursor selection = textCursor();
    const int s = selection.selectionStart();
    const int e = selection.selectionEnd();
    // With no selection, the typing format changes. In an empty block the end mark takes the
    // format too, since the empty line has no character of its own to carry it.
    if (s == e) {
        mergeCurrentCharFormat(format);
        QTextCursor c = textCursor();
        if (c.block().length() == 1) c.mergeBlockCharFormat(format);
        return;
    }
    QTextCursor c(document());
    c.beginEditBlock();
    for (QTextBlock block = document()->findBlock(s); block.isValid() && block.position() < e; block = block.next()) {
        // This is the block's text inside the selection, its separator excluded; the separator's
        // end mark is merged separately below, as ForEachSelectedFormat reads it.
        const int textStart = std::max(s, block.position());
        const int textEnd = std::min(e, block.position() + block.length() - 1);
        if (textStart < textEnd) {
            c.setPosition(textStart);
            c.setPosition(textEnd, QTextCursor::KeepAnchor);
            c.mergeCharFormat(format);
        }
        const int separator = block.position() + block.length() - 1;
        if (block.next().isValid() && separator >= s && separator < e) {
            QTextCursor mark(block);
            mark.mergeBlockCharFormat(format);
        }
    }
    c.endEditBlock();
}

std::optional<QColor> RichTextBox::SelColor() const {
    std::vector<QRgb> values;
    ForEachSelectedFormat([&](const QTextCharFormat& f) {
        // A format with no colour counts as black, and alpha is masked off so that colours
        // differing only in alpha agree.
        values.push_back(rtf::FromQtFormat(f, *document()).color.value_or(qRgb(0, 0, 0)) & 0xFFFFFFu);
    });
    const auto v = Single(values);
    if (!v) return std::nullopt;
    return QColor::fromRgb(*v);
}

void RichTextBox::SetSelColor(const QColor& color) {
    QTextCharFormat f;
    // Alpha is dropped, matching what SelColor compares.
    f.setForeground(QColor::fromRgb(color.rgb() & 0xFFFFFFu));
    MergeSelection(f);
}

std::optional<QString> RichTextBox::SelFontName() const {
    std::vector<QString> values;
    ForEachSelectedFormat([&](const QTextCharFormat& f) { values.push_back(rtf::FromQtFormat(f, *document()).font); });
    return Single(values);
}

void RichTextBox::SetSelFontName(const QString& name) {
    // An empty name changes nothing.
    if (name.isEmpty()) return;
    QTextCharFormat f;
    f.setFontFamilies(QStringList{name});
    MergeSelection(f);
}

std::optional<double> RichTextBox::SelFontSize() const {
    std::vector<double> values;
    ForEachSelectedFormat([&](const QTextCharFormat& f) { values.push_back(rtf::FromQtFormat(f, *document()).size); });
    return Single(values);
}

void RichTextBox::SetSelFontSize(double points) {
    const double size = rtf::NormalizeFontSize(points);
    // Sizes that normalize to zero or less are ignored.
    if (size <= 0) return;
    QTextCharFormat f;
    f.setFontPointSize(size);
    MergeSelection(f);
}

std::optional<bool> RichTextBox::SelBold() const {
    std::vector<bool> values;
    ForEachSelectedFormat([&](const QTextCharFormat& f) { values.push_back(rtf::FromQtFormat(f, *document()).bold); });
    return Single(values);
}

void RichTextBox::SetSelBold(bool bold) {
    QTextCharFormat f;
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    MergeSelection(f);
}

std::optional<bool> RichTextBox::SelItalic() const {
    std::vector<bool> values;
    ForEachSelectedFormat([&](const QTextCharFormat& f) { values.push_back(rtf::FromQtFormat(f, *document()).italic); });
    return Single(values);
}

void RichTextBox::SetSelItalic(bool italic) {
    QTextCharFormat f;
    f.setFontItalic(italic);
    MergeSelection(f);
}

std::optional<bool> RichTextBox::SelUnderline() const {
    std::vector<bool> values;
    ForEachSelectedFormat([&](const QTextCharFormat& f) { values.push_back(rtf::FromQtFormat(f, *document()).underline); });
    return Single(values);
}

void RichTextBox::SetSelUnderline(bool underline) {
    QTextCharFormat f;
    f.setFontUnderline(underline);
    MergeSelection(f);
}

std::optional<int> RichTextBox::SelAlignment() const {
    const QTextCursor c = textCursor();
    const int s = c.selectionStart();
    const int e = c.selectionEnd();
    std::vector<int> values;
    for (QTextBlock block = document()->findBlock(s); block.isValid(); block = block.next()) {
        // A block starting right at a non-empty selection's end is left out, so selecting a line
        // with its break up to the start of the next line concerns only the first line. An empty
        // selection counts just the block holding the caret.
        if (block.position() > e || (block.position() == e && e > s && block.position() > s)) break;
        values.push_back(Alignment(block.blockFormat()));
    }
    return Single(values);
}

void RichTextBox::SetSelAlignment(int alignment) {
    Qt::Alignment qt;
    switch (alignment) {
    case rtf::kAlignLeft: qt = Qt::AlignLeft; break;
    case rtf::kAlignRight: qt = Qt::AlignRight; break;
    case rtf::kAlignCenter: qt = Qt::AlignHCenter; break;
    // Codes other than left, right and center leave the alignment as it is.
    default: return;
    }
    const QTextCursor c = textCursor();
    const int s = c.selectionStart();
    const int e = c.selectionEnd();
    QTextBlockFormat format;
    format.setAlignment(qt);
    QTextCursor edit(document());
    // One edit block, so the change over all the blocks undoes in one step.
    edit.beginEditBlock();
    for (QTextBlock block = document()->findBlock(s); block.isValid(); block = block.next()) {
        if (block.position() > e || (block.position() == e && e > s && block.position() > s)) break;
        QTextCursor b(block);
        b.mergeBlockFormat(format);
    }
    edit.endEditBlock();
}

// ---- files ------------------------------------------------------------------------------

void RichTextBox::LoadFile(const QString& path, bool asRtf) {
    if (asRtf) {
        // A file too large to show is refused unread.
        std::error_code error;
        // The size check runs only for RTF and only when the size can be read; a failed size query
        // leaves the error to ReadWholeFile.
        const std::uintmax_t size = std::filesystem::file_size(path.toStdString(), error);
        if (!error) rtf::CheckRtfByteCount(size);
    }
    const std::string bytes = ReadWholeFile(path.toStdString());
    if (asRtf) {
        ShowDocument(rtf::ReadRtf(bytes));  // 321 for what is not RTF
    } else {
        // Plain files are read as CP932.
        SetText(QString::fromStdString(FromCp932(bytes)));
    }
}

void RichTextBox::SaveFile(const QString& path, bool asRtf) const { WriteFileAtomically(path.toStdString(), FileBytes(asRtf)); }

std::string RichTextBox::FileBytes(bool asRtf) const {
    // Plain text gets CR LF for every break, whatever kind was read, and soft breaks become CR LF
    // too. The UTF-8 result is then encoded as CP932.
    if (asRtf) return TextRTF();
    QString text;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        QString line = block.text();
        line.replace(QChar(QChar::LineSeparator), QStringLiteral("\r\n"));
        text += line;
        if (block.next().isValid()) text += QStringLiteral("\r\n");
    }
    return ToCp932(text.toStdString());
}

// ---- look, focus, printing, events ------------------------------------------------------

QColor RichTextBox::BackColor() const { return palette().color(QPalette::Base); }

void RichTextBox::SetBackColor(const QColor& color) {
    QPalette p = palette();
    // The Base role is the text area's background.
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

void RichTextBox::SetFocus() { setFocus(Qt::OtherFocusReason); }

namespace {

// Lays the document out on the printer's printable area (the page less the margins the
// printer dialog left) and prints it page by page as one job, in its fonts and sizes, without
// the box's back colour and without the page numbers QTextDocument::print adds.
void PrintDocument(const QTextDocument& source, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) throw Failure(kPrinterError);
    // A clone is laid out for the printer, so the box's own layout and page size stay as they are.
    std::unique_ptr<QTextDocument> doc(source.clone());
    doc->setDefaultFont(source.defaultFont());
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    layout->setPaintDevice(painter.device());
    // The page's paint rectangle already lies inside the margins, so the document adds none.
    doc->setDocumentMargin(0);
    const QRectF body = printer.pageLayout().paintRectPixels(printer.resolution());
    doc->setPageSize(body.size());
    // An empty document still prints one page.
    const int pages = std::max(1, doc->pageCount());
    for (int page = 0; page < pages; ++page) {
        if (page > 0) printer.newPage();
        painter.save();
        // Each page shifts the document up by whole page heights and clips to that page's slice,
        // so a line is drawn only on the page it falls in.
        painter.translate(0, -page * body.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, page * body.height(), body.width(), body.height());
        // Text with no colour of its own prints black, whatever the box's palette.
        context.palette.setColor(QPalette::Text, Qt::black);
        painter.setClipRect(context.clip);
        layout->draw(&painter, context);
        painter.restore();
    }
    painter.end();
}

}  // namespace

void RichTextBox::Print(QPrinter& printer) const { PrintDocument(*document(), printer); }

void RichTextBox::SelPrint(QPrinter& printer) const {
    const QTextCursor c = textCursor();
    if (!c.hasSelection()) {
        Print(printer);
        return;
    }
    // The selection is printed from a temporary document with the box's default font, so
    // unformatted runs keep the box's look.
    QTextDocument selection;
    selection.setDefaultFont(document()->defaultFont());
    QTextCursor(&selection).insertFragment(c.selection());
    PrintDocument(selection, printer);
}

void RichTextBox::keyPressEvent(QKeyEvent* event) {
    // keyDown is raised for every key before the box handles it.
    emit keyDown(VirtualKeyCode(*event), ShiftCode(event->modifiers()));
    // Ctrl, Alt or Meta with Enter goes to QTextEdit's own handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !isReadOnly() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // Enter, with or without Shift, ends the paragraph as in the Windows control: the
        // break takes the typing format, the new line keeps the old end mark, and typing goes
        // on in the same format.
        const QTextCharFormat format = InsertionFormat();
        QTextCursor c = textCursor();
        c.beginEditBlock();
        c.removeSelectedText();
        InsertBreak(c, -1, format);
        c.endEditBlock();
        setTextCursor(c);
        setCurrentCharFormat(format);
        ensureCursorVisible();
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

// As the rich-text box does by default, a selection shows only while the box has the focus.
// Without it the text is drawn as if nothing were selected, each character in its own colour.
void RichTextBox::paintEvent(QPaintEvent* event) {
    if (hasFocus() || !textCursor().hasSelection()) {
        QTextEdit::paintEvent(event);
        return;
    }
    // Drawing the layout directly, with a context holding no selections, shows the text
    // unselected. The scroll offset is undone by translating, and the clip is moved into document
    // coordinates to match.
    QPainter painter(viewport());
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    painter.translate(-scrolled);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.clip = QRectF(event->rect().translated(scrolled));
    painter.setClipRect(context.clip);
    document()->documentLayout()->draw(&painter, context);
}

void RichTextBox::mouseMoveEvent(QMouseEvent* event) {
    // Mapped from viewport to box coordinates, so the position is measured from the box's own
    // corner, frame included, before it is given in twips.
    const QPoint p = viewport()->mapTo(this, event->position().toPoint());
    emit mouseMove(MouseButtonCode(event->buttons()), ShiftCode(event->modifiers()), Twips(p.x()), Twips(p.y()));
    QTextEdit::mouseMoveEvent(event);
}

}  // namespace tavelin
