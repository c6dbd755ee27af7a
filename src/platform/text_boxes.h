// The text boxes of the screens, as the platform's edit controls behave towards the clipboard.
//
// LineBox, the one-line box: it never takes a line break from the user. A paste (Ctrl+V,
// Shift+Insert, the context menu, the middle button) or a drop keeps the text before the first
// line break, so a URL copied with its line end arrives without it.
//
// PastesSafely<Edit>, the guard of every multi-line box: a paste or a drop whose data lists no
// format at all (the clipboard of an X session whose owner is gone) inserts nothing. Qt 6.4
// reads the first entry of that list unchecked and crashes on such data.
#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>

class QComboBox;

namespace tavelin {

// True when `source` lists at least one data format.
inline bool ListsFormats(const QMimeData* source) { return source && !source->formats().isEmpty(); }

template <class Edit>
class PastesSafely : public Edit {
public:
    using Edit::Edit;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override {
        return ListsFormats(source) && Edit::canInsertFromMimeData(source);
    }
    void insertFromMimeData(const QMimeData* source) override {
        if (ListsFormats(source)) Edit::insertFromMimeData(source);
    }
};

// The multi-line plain-text box.
using PlainTextBox = PastesSafely<QPlainTextEdit>;

class LineBox : public QLineEdit {
    Q_OBJECT
public:
    explicit LineBox(QWidget* parent = nullptr) : QLineEdit(parent) {}
    LineBox(const QString& text, QWidget* parent) : QLineEdit(text, parent) {}

    // Replaces the selection with the clipboard's text up to its first line break; a read-only
    // box takes nothing.
    void PasteFirstLine(QClipboard::Mode mode = QClipboard::Clipboard);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

// Makes `box` editable with a LineBox as the place its text is typed.
void MakeEditable(QComboBox* box);

}  // namespace tavelin
