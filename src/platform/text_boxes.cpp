/*
 * Every way text enters a LineBox from outside (the paste shortcut, the context menu's paste
 * entry, a middle-button click and a drop) is routed so that only the text before the first line
 * break arrives. The shortcut, the menu and the middle button all end in PasteFirstLine. A drop
 * instead passes QLineEdit a copy of its event that carries the cut text.
 */
#include "platform/text_boxes.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>

#include "platform/text.h"

namespace tavelin {

namespace {

QString FirstLineOf(const QString& text) { return QString::fromStdString(std::string(FirstLine(text.toStdString()))); }

}  // namespace

void LineBox::PasteFirstLine(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    const QString line = FirstLineOf(QGuiApplication::clipboard()->text(mode));
    // With nothing to paste and no selection, nothing happens; with a selection, inserting an
    // empty line deletes the selection, as pasting empty text replaces what is selected.
    if (!line.isEmpty() || hasSelectedText()) insert(line);
}

void LineBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        PasteFirstLine();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// The box's own menu, with its 貼り付け pasting the first line.
void LineBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // The standard paste entry is found by QLineEdit's own translated caption; startsWith also
    // allows text after the caption, such as a shortcut.
    const QString pasteCaption = QLineEdit::tr("&Paste");
    for (QAction* paste : menu->actions()) {
        if (!paste->text().startsWith(pasteCaption)) continue;
        // The replacement copies the icon, caption and enabled state and takes the original's
        // place, so the menu looks unchanged.
        auto* firstLine = new QAction(paste->icon(), paste->text(), menu);
        firstLine->setEnabled(paste->isEnabled());
        connect(firstLine, &QAction::triggered, this, [this] { PasteFirstLine(); });
        menu->insertAction(paste, firstLine);
        menu->removeAction(paste);
    }
    // popup returns at once, so the menu deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// The middle button pastes the selection where the window system keeps one.
void LineBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
        // Deselecting first makes the paste insert at the cursor instead of replacing the selected
        // text.
        deselect();
        PasteFirstLine(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// A drop inserts the first line of the dropped text.
void LineBox::dropEvent(QDropEvent* event) {
    QMimeData firstLine;
    firstLine.setText(FirstLineOf(event->mimeData()->text()));
    // The dropped data cannot be swapped in the event, so a copy carrying only the first line as
    // text goes to QLineEdit, and its chosen action and acceptance are copied back afterwards.
    QDropEvent cut(event->position(), event->possibleActions(), &firstLine, event->buttons(), event->modifiers());
    cut.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&cut);
    event->setDropAction(cut.dropAction());
    event->setAccepted(cut.isAccepted());
}

void MakeEditable(QComboBox* box) { box->setLineEdit(new LineBox(box)); }

}  // namespace tavelin
