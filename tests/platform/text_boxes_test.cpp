// The text boxes and the clipboard: a paste never ends the program, whatever the clipboard holds
// or lacks, and a one-line box never takes a line break.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QMenu>
#include <algorithm>
#include <functional>

#include "platform/flex_grid.h"
#include "platform/rich_text_box.h"
#include "platform/text_boxes.h"
#include "support/clipboards.h"
#include "support/grid_mouse.h"
#include "support/window_input.h"

namespace tavelin {
namespace {

// Tries the line box, the list box and the plain-text box in that order; any other box is read as
// a QTextEdit.
QString TextOf(const QWidget* box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(box)) return combo->currentText();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box)) return plain->toPlainText();
    return qobject_cast<const QTextEdit*>(box)->toPlainText();
}

// A box of one kind in a shown window, holding "abcd" with the caret after "ab" and the focus;
// returns the widget that has the focus.
struct BoxKind {
    const char* name;
    std::function<QWidget*(QWidget& window)> make;
    bool oneLine;
};

// Returns whichever widget holds the focus after the click, which need not be the box itself; the
// makers below ignore it.
QWidget* Focus(QWidget* box) {
    ClickAt(box);
    Settle();
    return Focused();
}

QWidget* MakeLineBox(QWidget& window) {
    auto* box = new LineBox(QStringLiteral("abcd"), &window);
    Focus(box);
    // The caret is placed after the click, since a click on the text can move it.
    box->setCursorPosition(2);
    return box;
}

QWidget* MakeComboBox(QWidget& window) {
    auto* combo = new QComboBox(&window);
    MakeEditable(combo);
    combo->setEditText(QStringLiteral("abcd"));
    Focus(combo);
    // The caret belongs to the list box's own line editor, so it is set there, after the click for
    // the same reason.
    combo->lineEdit()->setCursorPosition(2);
    return combo;
}

QWidget* MakeGridCellEditor(QWidget& window) {
    auto* grid = new FlexGrid(&window);
    grid->resize(300, 200);
    grid->SetRows(3);
    grid->SetCols(3);
    grid->SetEditable(FlexEdit::KeyboardMouse);
    grid->SetText(1, 1, QStringLiteral("abcd"));
    Focus(grid);
    grid->SetRow(1);
    grid->SetCol(1);
    // F2 opens the cell's editor, which takes the focus; that editor, not the grid, is what the
    // pastes go into and what TextOf reads.
    KeyIntoFocus(Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(Focused());
    editor->setCursorPosition(2);
    return editor;
}

QWidget* MakePlainTextBox(QWidget& window) {
    auto* box = new PlainTextBox(QStringLiteral("abcd"), &window);
    Focus(box);
    return box;
}

QWidget* MakeRichTextBox(QWidget& window) {
    auto* box = new RichTextBox(&window);
    box->resize(300, 200);
    box->SetText(QStringLiteral("abcd"));
    Focus(box);
    return box;
}

// oneLine tells the first paste test whether a clipboard of line breaks only must leave "abcd" as
// it was.
const BoxKind kKinds[] = {
    {"line box", MakeLineBox, true},
    {"editable list box", MakeComboBox, true},
    {"grid cell editor", MakeGridCellEditor, true},
    {"plain-text box", MakePlainTextBox, false},
    {"rich-text box", MakeRichTextBox, false},
};

TEST(TextBoxes, APasteOfNothingAnImageOrLineBreaksAloneChangesNoOneLineBoxAndEndsNothing) {
    const std::pair<const char*, std::function<void()>> clipboards[] = {
        {"without owner", ClipboardWithoutOwner},
        {"an image only", ClipboardWithImageOnly},
        {"line breaks only", [] { ClipboardWithText(QStringLiteral("\r\n\r\n")); }},
    };
    for (const BoxKind& kind : kKinds) {
        for (const auto& [clipboard, put] : clipboards) {
            SCOPED_TRACE(std::string(kind.name) + ", a clipboard with " + clipboard);
            // Each case gets a new window and box, so no text or focus carries over from the one
            // before.
            QWidget window;
            window.resize(400, 300);
            QWidget* box = kind.make(window);
            put();
            KeyIntoFocus(Qt::Key_V, Qt::ControlModifier);
            KeyIntoFocus(Qt::Key_Insert, Qt::ShiftModifier);
            // A multi-line box may take the line breaks, so for it only the other two clipboards
            // are checked; every case still has to get through both pastes.
            if (kind.oneLine || std::string(clipboard) != "line breaks only") {
                EXPECT_EQ(TextOf(box), QStringLiteral("abcd"));
            }
        }
    }
}

// A paste by each of the user's ways into a one-line box holding "abcd" with the caret after "ab";
// a drop lands where it is let go, after the text.
struct PasteWay {
    const char* name;
    std::function<void(LineBox&)> paste;
    const char* result;
};

TEST(TextBoxes, AOneLineBoxTakesThePastedTextUpToItsFirstLineBreak) {
    const PasteWay ways[] = {
        {"Ctrl+V", [](LineBox&) { KeyIntoFocus(Qt::Key_V, Qt::ControlModifier); }, "abxycd"},
        {"Shift+Insert", [](LineBox&) { KeyIntoFocus(Qt::Key_Insert, Qt::ShiftModifier); }, "abxycd"},
        {"the menu's 貼り付け",
         [](LineBox& box) {
             ClickAt(&box, box.rect().center(), Qt::RightButton);
             auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             ASSERT_NE(menu, nullptr);
             const QList<QAction*> actions = menu->actions();
             // Matched by its start, since the action's text may carry more after the word, such
             // as a shortcut.
             const auto paste = std::find_if(actions.begin(), actions.end(), [](QAction* action) {
                 return action->text().startsWith(QStringLiteral("貼り付け"));
             });
             ASSERT_NE(paste, actions.end());
             ClickAt(menu, menu->actionGeometry(*paste).center());
         },
         "abxycd"},
        {"a drop",
         [](LineBox& box) {
             QMimeData dropped;
             dropped.setText(QGuiApplication::clipboard()->text());
             // Four pixels from the right edge, past the last character, which is why this way
             // gives "abcdxy" rather than inserting at the caret.
             const QPoint at(box.width() - 4, box.height() / 2);
             QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, {});
             QCoreApplication::sendEvent(&box, &enter);
             QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, {});
             QCoreApplication::sendEvent(&box, &drop);
         },
         "abcdxy"},
    };
    // Each paste of "xy", a break and "z" into "abcd" with the caret at 2 keeps only "xy": "ab" +
    // "xy" + "cd" gives "abxycd".
    for (const char* breakText : {"\r\n", "\n", "\r"}) {
        for (const PasteWay& way : ways) {
            // "\n" starts with LF; "\r\n" has a second character, so CR LF; "\r" alone is CR.
            SCOPED_TRACE(std::string(way.name) + " with the line break " + (breakText[0] == '\n' ? "LF" : breakText[1] ? "CR LF" : "CR"));
            QWidget window;
            window.resize(400, 100);
            auto* box = static_cast<LineBox*>(MakeLineBox(window));
            ClipboardWithText(QStringLiteral("xy") + QString::fromLatin1(breakText) + QStringLiteral("z"));
            way.paste(*box);
            Settle();
            EXPECT_EQ(box->text(), QString::fromUtf8(way.result));
        }
    }
}

TEST(TextBoxes, APasteOfALineBreakFirstEmptiesTheSelectionAndAReadOnlyBoxTakesNothing) {
    QWidget window;
    window.resize(400, 100);
    auto* box = static_cast<LineBox*>(MakeLineBox(window));
    // Selects "bc"; the clipboard's text before its first break is empty, so the paste only
    // removes the selection, leaving "a" + "d".
    box->setSelection(1, 2);
    ClipboardWithText(QStringLiteral("\nz"));
    KeyIntoFocus(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("ad"));

    // Once the box is read-only, a paste of plain "z" must still leave "ad".
    box->setReadOnly(true);
    ClipboardWithText(QStringLiteral("z"));
    KeyIntoFocus(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("ad"));
}

}  // namespace
}  // namespace tavelin
