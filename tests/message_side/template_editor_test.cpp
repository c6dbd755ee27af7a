// The comment template editor: opening with a new-template row, saving (refusal, clean-up,
// sorted file, failed write), deleting, merging, the header sort, the present filter, the
// clipboard labels and the way back to the message side.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <filesystem>

#include "message_side/comment_templates.h"
#include "message_side/message_side_fixture.h"
#include "message_side/template_editor.h"
#include "platform/atomic_file.h"
#include "platform/colours.h"
#include "platform/twips.h"
#include "platform/workbook_file.h"

namespace tavelin {
namespace {

// Tests the comment template editor on form91 over a workbook that SetUp writes: a header and six
// templates, with two presents appearing twice. Each test edits the editor grid, presses its
// buttons and checks the grid and the recorded boxes. It also checks the sheet read back from disk
// by File, and the message side's template grid VSFlexGrid2, which changes only after a save that
// succeeds. The editor's row 1 is a new-template row, whose present cell holds kNewRow with its
// leading tab and is painted kYellow. The file's rows follow it in their file order.
const QString kNewRow = QStringLiteral("\t新規保存場所");
const QColor kYellow(255, 255, 0);

class TemplateEditor : public MessageSide {
protected:
    void SetUp() override {
        MessageSide::SetUp();
        // The sheet is written before ReloadTemplates and OpenTemplateEditor, so both the message
        // side and the editor start from it.
        SaveWorkbook(TemplateFilePath(), kTemplateSheet,
                     {{"プレゼント", "コメントテンプレート"},
                      {"b", "b1 〇〇"},
                      {"10", "ten"},
                      {"本・CD・DVD ", "dvd1"},
                      {"2", "two"},
                      {"本・CD・DVD ", "dvd2"},
                      {"b", "b2"}});
        ReloadTemplates();
        OpenTemplateEditor();
        Settle();
    }
    Form91& form91() { return *forms().form91; }
    FlexGrid& grid() { return *form91().VSFlexGrid1; }
    // Column `col` of rows 1 to the last.
    QStringList Column(int col) {
        QStringList texts;
        for (int r = 1; r < grid().Rows(); ++r) texts << grid().Text(r, col);
        return texts;
    }
    // Reads the sheet back from disk, so it shows what a save really wrote.
    SheetCells File() { return LoadWorkbookSheet(TemplateFilePath(), kTemplateSheet); }
};

TEST_F(TemplateEditor, OpensWithANewTemplateRowAboveTheFileInItsOrder) {
    EXPECT_TRUE(form91().isVisible());
    // Eight rows: the header, the new row and the six templates.
    ASSERT_EQ(grid().Rows(), 8);
    EXPECT_EQ(grid().Cols(), 3);
    EXPECT_EQ(grid().Text(0, 1), QStringLiteral("プレゼント"));
    EXPECT_EQ(Column(1), (QStringList{kNewRow, "b", "10", "本・CD・DVD ", "2", "本・CD・DVD ", "b"}));
    EXPECT_EQ(Column(2), (QStringList{"", "b1 〇〇", "ten", "dvd1", "two", "dvd2", "b2"}));
    // Column 0 numbers every data row, the new row included.
    EXPECT_EQ(Column(0), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(grid().CellBackColor(1, 1), kYellow);
    EXPECT_FALSE(grid().CellBackColor(1, 2).isValid());
    EXPECT_DOUBLE_EQ(grid().RowHeight(1), 550);
    EXPECT_DOUBLE_EQ(grid().RowHeight(0), 350);
    EXPECT_EQ(grid().CellBackColor(0, 2), QColor(165, 34, 50));
    EXPECT_EQ(grid().CellForeColor(5, 0), QColor(255, 255, 255));
    EXPECT_DOUBLE_EQ(grid().CellFontSize(7, 2), 10);
    EXPECT_EQ(grid().ColAlignment(1), FlexAlign::RightCenter);
    EXPECT_EQ(grid().ColAlignment(2), FlexAlign::LeftCenter);
    EXPECT_EQ(grid().Editable(), FlexEdit::KeyboardMouse);
    EXPECT_TRUE(grid().MergeCol(1));
    // The grid follows the page, 700 twips short of its right and bottom edges.
    EXPECT_NEAR(Twips(form91().width() - grid().geometry().right() - 1), 700, 15);
    EXPECT_NEAR(Twips(form91().height() - grid().geometry().bottom() - 1), 700, 15);
}

TEST_F(TemplateEditor, SaveRefusesALeftoverNewRowThenWritesTheCleanedTemplatesSorted) {
    const std::string before = ReadWholeFile(TemplateFilePath());
    grid().SetText(1, 2, QStringLiteral("○○〔景品名〕が欲しい ◯"));
    grid().SetText(3, 2, QString());  // "ten": an emptied template is dropped
    grid().InsertRow(8);
    grid().SetText(8, 1, QStringLiteral("zz"));
    grid().SetText(8, 2, QStringLiteral("   "));  // spaces only: kept

    // Answering no leaves the grid as it was, with nine rows.
    Press(form91().Check1, kAnswerNo);
    EXPECT_EQ(Shown(), (QStringList{"現在表示されているデータを保存します。\r  \r実行しますか?\r  \r"}));
    EXPECT_EQ(grid().Rows(), 9);

    // After yes, row 1 still holds the tab text, so the second box refuses; nothing is written,
    // yet the emptied template is already dropped and row 1 is reset.
    Press(form91().Check1);
    EXPECT_EQ(Shown().value(1), QStringLiteral("プレゼント欄に適切な項目を\r  \r入力してください。\r  \r"));
    EXPECT_EQ(fixture.boxes.shown().back().icon, MessageIcon::Information);
    EXPECT_EQ(ReadWholeFile(TemplateFilePath()), before);
    EXPECT_EQ(grid().Rows(), 8);  // the emptied template stays dropped
    EXPECT_EQ(grid().Text(1, 1), kNewRow);
    EXPECT_EQ(grid().CellBackColor(1, 1), kYellow);
    EXPECT_EQ(grid().CellForeColor(1, 1), QColor(0, 0, 0));
    EXPECT_EQ(form2().VSFlexGrid2->Rows(), 7);  // the message side was not reloaded

    // A leading tab with a real name is accepted; the file gets "文具" without it.
    grid().SetText(1, 1, QStringLiteral("\t文具"));
    form91().List1_Click(QStringLiteral("b"));  // rows a filter hides are written too
    Press(form91().Check1);
    // The file is sorted by present, with b1 before b2 as in the grid. "〇〇" and "○○" come out as
    // "◯◯", a single "◯" is kept, and the spaces-only template stays.
    EXPECT_EQ(File(), (SheetCells{{"プレゼント", "コメントテンプレート"},
                                  {"2", "two"},
                                  {"b", "b1 ◯◯"},
                                  {"b", "b2"},
                                  {"zz", "   "},
                                  {"文具", "◯◯〔景品名〕が欲しい ◯"},
                                  {"本・CD・DVD ", "dvd1"},
                                  {"本・CD・DVD ", "dvd2"}}));
    EXPECT_EQ(Shown().size(), 1);
    // The message side shows the file at once; the editor comes back with a fresh new row.
    const FlexGrid& templates = *form2().VSFlexGrid2;
    ASSERT_EQ(templates.Rows(), 8);
    EXPECT_EQ(templates.Text(5, 2), QStringLiteral("◯◯〔景品名〕が欲しい ◯"));
    EXPECT_EQ(Column(1).first(), kNewRow);
    // Nine editor rows: header, a fresh new row and the seven saved templates.
    EXPECT_EQ(grid().Rows(), 9);
    EXPECT_FALSE(grid().RowHidden(3));
}

TEST_F(TemplateEditor, ATemplateStillBeingTypedIsSavedByTheButton) {
    grid().SetText(1, 1, QStringLiteral("文具"));
    form91().activateWindow();
    PressCell(grid(), 1, 2);
    // The first key opens the cell editor; its text is committed before the save writes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);  // opens the cell's editor
    QTest::keyClicks(QApplication::focusWidget(), "bc");
    fixture.boxes.QueueAnswer(kAnswerYes);
    QTest::mousePress(form91().Check1, Qt::LeftButton);
    // Row 5 of the sorted sheet: header, "10", "2", "b", "b", then "文具".
    EXPECT_EQ(File().at(5), (std::vector<std::string>{"文具", "abc"}));
}

// Numeric presents sort by value in the file, with "2" before "10". The edited new row, which came
// first in the grid, keeps its place ahead of the older "10" row.
TEST_F(TemplateEditor, PresentsAsNumbersSaveInGenericOrder) {
    grid().SetText(1, 1, QStringLiteral("10"));
    grid().SetText(1, 2, QStringLiteral("ten too"));
    Press(form91().Check1);
    const SheetCells file = File();
    ASSERT_EQ(file.size(), 8u);
    EXPECT_EQ(file[1], (std::vector<std::string>{"2", "two"}));
    EXPECT_EQ(file[2], (std::vector<std::string>{"10", "ten too"}));
    EXPECT_EQ(file[3], (std::vector<std::string>{"10", "ten"}));
    EXPECT_EQ(form2().VSFlexGrid2->Text(1, 1), QStringLiteral("10"));  // text order there
}

TEST_F(TemplateEditor, AFailedWriteKeepsTheEditsAndReportsIt) {
    grid().SetText(1, 1, QStringLiteral("文具"));
    grid().SetText(1, 2, QStringLiteral("typed"));
    const std::string path = TemplateFilePath();
    // A directory at the file's path makes the write fail.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    Press(form91().Check1);
    ASSERT_EQ(fixture.boxes.shown().size(), 2u);
    EXPECT_EQ(fixture.boxes.shown().back().title, QStringLiteral("エラー発生表示"));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_TRUE(Column(2).contains(QStringLiteral("typed")));
    // After the error box the edits stay, no reload brings back a new row, the fixed header stays
    // and the message side is untouched.
    EXPECT_FALSE(Column(1).contains(kNewRow));  // not reloaded over the edits
    EXPECT_EQ(grid().FixedRows(), 1);
    EXPECT_EQ(form2().VSFlexGrid2->Rows(), 7);
}

TEST_F(TemplateEditor, AnUnreadableTemplateFileIsNeverReplacedByTheGrid) {
    const std::string path = TemplateFilePath();
    // The editor is opened over a file that is not a workbook; the save reports an error and
    // leaves its bytes.
    WriteFileAtomically(path, "not a workbook");
    OpenTemplateEditor();
    Press(form91().Check1);
    ASSERT_EQ(fixture.boxes.shown().size(), 2u);
    EXPECT_EQ(fixture.boxes.shown().back().title, QStringLiteral("エラー発生表示"));
    EXPECT_EQ(ReadWholeFile(path), "not a workbook");
}

TEST_F(TemplateEditor, DeleteAsksThenRemovesOnlyFromTheDisplayUntilReload) {
    // With the header row current, delete does nothing and asks nothing.
    grid().SetRow(0);
    Press(form91().Check2);
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_EQ(grid().Rows(), 8);

    grid().SetRow(3);
    Press(form91().Check2, kAnswerNo);
    EXPECT_EQ(Shown(), (QStringList{"現在されているデータを削除します。\r  \r削除すると元に戻せません。\r  \r実行しますか？\r  \r"}));
    EXPECT_EQ(grid().Rows(), 8);
    // No highlight is left on the row that was asked about.
    EXPECT_FALSE(grid().CellBackColor(3, 2).isValid());

    Press(form91().Check2);
    EXPECT_EQ(Shown().value(1), QStringLiteral("指定のデータを表示から削除しました。\r  \r確定するには保存をクリックしてください。\r  \r"));
    EXPECT_EQ(Column(2), (QStringList{"", "b1 〇〇", "dvd1", "two", "dvd2", "b2"}));
    EXPECT_EQ(Column(0), (QStringList{"1", "2", "4", "5", "6", "7"}));  // not renumbered
    // Deleting changes only the display: the file still has its header and six templates.
    EXPECT_EQ(File().size(), 7u);

    grid().SetText(2, 2, QStringLiteral("edited"));
    grid().SetRowHidden(4, true);
    // Check5 reloads from the file, bringing back the deleted row and discarding the edit and the
    // hidden row.
    emit form91().Check5->mouseDown(1, 0, 0, 0);
    EXPECT_EQ(Column(2), (QStringList{"", "b1 〇〇", "ten", "dvd1", "two", "dvd2", "b2"}));
    EXPECT_EQ(ShownRows(grid()).size(), 8);
}

TEST_F(TemplateEditor, MergeSwitchesOffThenSortsByPresentAndMerges) {
    // While merged, the first press only switches merging off and sorts nothing.
    Press(form91().Check3);
    EXPECT_FALSE(grid().MergeCol(1));
    EXPECT_EQ(Column(2).at(1), QStringLiteral("b1 〇〇"));  // not sorted

    PressCell(grid(), 0, 2);  // by template text first
    // The second press sorts by present and merges again, whatever the header press sorted by
    // before.
    Press(form91().Check3);
    EXPECT_TRUE(grid().MergeCol(1));
    EXPECT_EQ(Column(1), (QStringList{kNewRow, "10", "2", "b", "b", "本・CD・DVD ", "本・CD・DVD "}));
    grid().UpdateMerges();
    // Rows 4 and 5, the two "b" presents, merge into one span.
    EXPECT_EQ(grid().MergedRowSpan(4, 1), 2);
    EXPECT_TRUE(form91().Check3->isEnabled());
}

TEST_F(TemplateEditor, HeaderPressesSortAlternatelyByAnyColumn) {
    PressCell(grid(), 0, 2);
    // The corner cell shows the direction; each header press reverses it, whichever column is
    // pressed.
    EXPECT_EQ(grid().Text(0, 0), QStringLiteral("▲"));
    EXPECT_EQ(Column(2), (QStringList{"", "b1 〇〇", "b2", "dvd1", "dvd2", "ten", "two"}));
    PressCell(grid(), 0, 1);
    EXPECT_EQ(grid().Text(0, 0), QStringLiteral("▼"));
    EXPECT_EQ(Column(1), (QStringList{"本・CD・DVD ", "本・CD・DVD ", "b", "b", kNewRow, "10", "2"}));
    PressCell(grid(), 0, 0);
    // An ascending sort of column 0 restores the original numbering.
    EXPECT_EQ(Column(0), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));

    // The direction outlives a reload: the next press sorts descending.
    emit form91().Check5->mouseDown(1, 0, 0, 0);
    // The corner arrow is cleared by the reload.
    EXPECT_EQ(grid().Text(0, 0), QString());
    PressCell(grid(), 0, 0);
    EXPECT_EQ(grid().Text(0, 0), QStringLiteral("▼"));
    EXPECT_EQ(grid().Text(1, 0), QStringLiteral("7"));
}

TEST_F(TemplateEditor, ThePresentListFiltersAndKeepsTheNewRow) {
    // A right press on a template cell opens List1 with 全表示 and each present once, in grid order.
    PressCell(grid(), 3, 2, Qt::RightButton);
    ASSERT_TRUE(form91().List1->isVisible());
    EXPECT_EQ(ListItems(form91().List1), (QStringList{"全表示", "b", "10", "本・CD・DVD ", "2"}));
    form91().List1_Click(QStringLiteral("本・CD・DVD "));
    // The filter keeps the header and the new row along with the matching rows 4 and 6, and hides
    // the list.
    EXPECT_EQ(ShownRows(grid()), (QList<int>{0, 1, 4, 6}));
    EXPECT_FALSE(form91().List1->isVisible());
    form91().List1_Click(QStringLiteral("全表示"));
    EXPECT_EQ(ShownRows(grid()).size(), 8);

    struct Case {
        int row, col;
        Qt::KeyboardModifiers modifiers;
    };
    // A Shift right press, a press in column 0 and a press on the header open no list.
    for (const Case& c : {Case{3, 2, Qt::ShiftModifier}, Case{3, 0, {}}, Case{0, 1, {}}}) {
        PressCell(grid(), c.row, c.col, Qt::RightButton, c.modifiers);
        EXPECT_FALSE(form91().List1->isVisible()) << c.row << "," << c.col;
    }
}

TEST_F(TemplateEditor, ClipboardLabelsCopyTheirCharacters) {
    const QColor before = BackColor(form91().Label1[2]);
    // Label1[0] copies both brackets together.
    for (auto [index, copied] : {std::pair{1, "◯◯"}, std::pair{2, "〔"}, std::pair{3, "〕"}, std::pair{0, "〔〕"}}) {
        QTest::mouseClick(form91().Label1[index], Qt::LeftButton);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(copied)) << index;
    }
    // Clicking leaves the labels' background colour as it was.
    EXPECT_EQ(BackColor(form91().Label1[2]), before);
}

TEST_F(TemplateEditor, TheSideMenuOpensItAndItsBackButtonReturns) {
    // Check4 hides the editor and shows the message side.
    emit form91().Check4->mouseDown(1, 0, 0, 0);
    EXPECT_FALSE(form91().isVisible());
    EXPECT_TRUE(form2().isVisible());

    form2().VSFlexGrid2->SetText(1, 2, QStringLiteral("replaced"));
    grid().SetText(2, 2, QStringLiteral("unsaved"));
    // Reopening from the side menu reloads the editor from the file, losing the unsaved edit.
    form2().Label10_Click(1);
    EXPECT_TRUE(form91().isVisible());
    EXPECT_EQ(grid().Text(2, 2), QStringLiteral("b1 〇〇"));
    emit form91().Check4->mouseDown(1, 0, 0, 0);
    // Going back does not reload the message side, so its own edit stays.
    EXPECT_EQ(form2().VSFlexGrid2->Text(1, 2), QStringLiteral("replaced"));  // not reloaded
}

}  // namespace
}  // namespace tavelin
