/*
 * Builds the comment template editor page and runs its buttons, labels, grid and pop-up list. A
 * load replaces the grid with the template file, below a yellow new-template row. The save button
 * cleans the grid, writes it, then reloads through OpenTemplateEditor, which the 再表示 button also
 * calls, so a reload that reads the file drops unsaved edits, merging and filters.
 * templatesLoaded_ is set by each load and guards the save. The four small labels copy their
 * captions to the clipboard, and a right-click on the grid fills List1, whose choice filters the
 * rows by present.
 */
#include "message_side/template_editor.h"

#include <QClipboard>
#include <QGuiApplication>

#include "address_side/list_screens.h"
#include "app/forms.h"
#include "app/main_window.h"
#include "app/shared_services.h"
#include "message_side/comment_templates.h"
#include "message_side/message_screen.h"
#include "message_side/template_filters.h"
#include "platform/colours.h"
#include "platform/control_array.h"
#include "platform/mouse_events.h"
#include "platform/twips.h"
#include "platform/wait.h"

namespace tavelin {

namespace {

// The present of the new-template row is a TAB and this mark; a save refuses a row that still
// holds it.
const QString kNewTemplateMark = QStringLiteral("新規保存場所");
const QString kShowAll = QStringLiteral("全表示");
const QColor kYellow(255, 255, 0);
const QColor kLightCyan(0, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
// The result SaveTemplates reports when it wrote nothing, either for a still-marked new-template
// row or for a failed write; Check1 then stops before reloading.
constexpr int kRefused = 999;

struct HelpText {
    QWidget* control;
    const char* text;
};

// Every button shares the row 120 twips from the top and is 450 twips high; only the left edge and
// width differ.
CheckButton* Button(const QString& caption, QWidget* parent, double left, double width) {
    auto* button = new CheckButton(caption, parent);
    button->setGeometry(TwipsRect(left, 120, width, 450));
    return button;
}

// Placeholders typed with look-alike circles become "◯◯"; a single circle stays one.
QString NormalisedTemplateText(QString text) {
    // Both replacements work on the same copy, so U+3007 and U+25CB both end as U+25EF; two U+3007
    // in a row become the two-circle placeholder.
    return text.replace(QChar(0x3007), QChar(0x25EF)).replace(QChar(0x25CB), QChar(0x25EF));
}

}  // namespace

// The order matters: every control field starts as null, and PlaceControls creates the widgets
// that ConnectHandlers and ShowHelpLines then use. The font is set on the page so its child
// widgets inherit it.
Form91::Form91(QWidget* parent) : QWidget(parent) {
    QFont font(QStringLiteral("Meiryo UI"));
    font.setPointSize(9);
    setFont(font);
    PlaceControls();
    ConnectHandlers();
    ShowHelpLines();
}

// The buttons and the clipboard labels in a row above the grid; the present list over the grid.
void Form91::PlaceControls() {
    Check1 = Button(QStringLiteral("保存"), this, 120, 1200);
    Check2 = Button(QStringLiteral("削除"), this, 1440, 1200);
    Check3 = Button(QStringLiteral("結合on/off"), this, 2760, 1500);
    Check5 = Button(QStringLiteral("再表示"), this, 4380, 1200);
    Check4 = Button(QStringLiteral("コメントテンプレートを表示"), this, 5700, 2880);
    CreateControls(Label1, this, 0);
    // The positions put the labels edge to edge: 〔 runs 9360–9720, blank label 0 runs 9720–10080
    // and 〕 starts at 10080, so the three read as one bracket pair, with ◯◯ at 8760 to their left.
    const char* captions[] = {"", "◯◯", "〔", "〕"};
    const double lefts[] = {9720, 8760, 9360, 10080};
    const double widths[] = {360, 480, 360, 360};
    for (std::size_t i = 0; i < Label1.size(); ++i) {
        Label1[i]->setText(QString::fromUtf8(captions[i]));
        Label1[i]->setAlignment(Qt::AlignCenter);
        Label1[i]->setGeometry(TwipsRect(lefts[i], 165, widths[i], 360));
        Label1[i]->setCursor(Qt::PointingHandCursor);
    }
    VSFlexGrid1 = new FlexGrid(this);
    VSFlexGrid1->setGeometry(TwipsRect(120, 720, 12000, 7200));
    List1 = new QListWidget(this);
    List1->setGeometry(TwipsRect(2400, 1440, 3000, 3600));
    List1->hide();
}

void Form91::ConnectHandlers() {
    connect(Check1, &CheckButton::mouseDown, this, &Form91::Check1_MouseDown);
    connect(Check2, &CheckButton::mouseDown, this, &Form91::Check2_MouseDown);
    connect(Check3, &CheckButton::mouseDown, this, &Form91::Check3_MouseDown);
    connect(Check4, &CheckButton::mouseDown, this, &Form91::Check4_MouseDown);
    connect(Check5, &CheckButton::mouseDown, this, &Form91::Check5_MouseDown);
    // The index is captured by value, so each label's handler passes its own index to
    // Label1_Click.
    for (int i = 0; i < int(Label1.size()); ++i)
        connect(MouseEvents::Of(Label1[i]), &MouseEvents::click, this, [this, i] { Label1_Click(i); });
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { List1_Click(item->text()); });
    connect(VSFlexGrid1, &FlexGrid::mouseDown, this,
            [this](int button, int shift, double, double) { VSFlexGrid1_MouseDown(button, shift); });
}

void Form91::ShowHelpLines() {
    const HelpText helps[] = {
        {Check1, "データを修正した場合や１行目にデータ入力した場合このボタンで保存します。"},
        {Check2, "選択されている行データを削除します。"},
        {Check3, "プレゼント列に同じ文字がある場合のセルを結合/非結合に切りかえます。"},
        {Check4, "懸賞応募入力画面に戻ります。"},
        {Check5, "メニュー選択結果や並び替えを破棄してコメントテンプレートを再読込します。"},
        {Label1[0], "クリックすると 〔  〕 がクリップボードに転送されるのでコメントテンプレートに貼り付けてください。"},
        {Label1[1], "クリックすると〇〇がクリップボードに転送されるのでコメントテンプレートに貼り付けてください。"},
        {Label1[2], "クリックすると  〔 がクリップボードに転送されるのでコメントテンプレートに貼り付けてください。"},
        {Label1[3], "クリックすると  〕 がクリップボードに転送されるのでコメントテンプレートに貼り付けてください。"},
        {this, ""},
    };
    for (const HelpText& help : helps) HelpOnHover(help.control, QString::fromUtf8(help.text));
    connect(VSFlexGrid1, &FlexGrid::mouseMove, this, [] {
        ShowMouseHelp(QStringLiteral("先頭列をクリックすると並び替えが出来ます。　右クリックでプレゼントのリストが表示されます。"));
    });
}

void OpenTemplateEditor() {
    Form91* form91 = forms().form91;
    ShowPage(form91);
    form91->LoadTemplateEditorGrid();
    ShowPage(form91);
}

void Form91::LoadTemplateEditorGrid() {
    FlexGrid& grid = *VSFlexGrid1;
    // A file that cannot be read leaves the grid as it was; the program goes on.
    templatesLoaded_ = LoadTemplateFile(grid);
    if (!templatesLoaded_) return;
    grid.SetColWidth(0, 500);
    grid.SetColWidth(1, 2000);
    grid.SetColWidth(2, 50);
    grid.SetCellFontSize(0, 0, grid.Rows() - 1, 2, 10);
    grid.AutoSizeRows(1, 2, 80);
    grid.SetRowHeight(0, 350);
    // The new-template row is inserted after the autosize, so it gets its own height. A save drops
    // this row if it is left without a template, and refuses it if it has a template but still
    // holds the mark.
    grid.InsertRow(1);
    grid.SetRowHeight(1, 550);
    grid.SetText(1, 1, QChar(9) + kNewTemplateMark);
    grid.SetCellBackColor(1, 1, 1, 1, kYellow);
    StyleTemplateCells(grid, 10);
    grid.SetColAlignment(0, FlexAlign::RightCenter);
    grid.SetColAlignment(1, FlexAlign::RightCenter);
    grid.SetColAlignment(2, FlexAlign::LeftCenter);
    grid.SetEditable(FlexEdit::KeyboardMouse);
}

void Form91::SaveTemplates(int& result) {
    result = 0;
    FlexGrid& grid = *VSFlexGrid1;
    // Walks bottom up so that RemoveRow does not shift rows still to be checked. With rows 3 and 4
    // empty, removing 4 then 3 drops both, where a top-down walk would step past the new row 3.
    // Row 0 is never removed.
    for (int r = grid.Rows() - 1; r >= 1; --r)
        if (grid.Text(r, 2).isEmpty()) grid.RemoveRow(r);
    // Runs only after the empty rows are gone, so only a marked row that has a template reaches
    // it. The first such row is flashed and nothing is written, though the empty rows stay removed
    // from the grid.
    for (int r = 1; r < grid.Rows(); ++r) {
        if (!grid.Text(r, 1).contains(kNewTemplateMark)) continue;
        RefuseNewTemplateRow(r);
        result = kRefused;
        return;
    }
    for (int r = 1; r < grid.Rows(); ++r) {
        grid.SetText(r, 2, NormalisedTemplateText(grid.Text(r, 2)));
        grid.SetText(r, 1, QString(grid.Text(r, 1)).remove(QChar(9)));
    }
    grid.Sort(FlexSort::GenericAscending, 1);
    // Every highlight, the yellow new-template cell and the cyan delete mark included, goes back
    // to the grid's default before the write.
    grid.SetCellBackColor(0, 0, grid.Rows() - 1, grid.Cols() - 1, QColor());
    grid.SetColWidth(1, 2200);
    grid.SetColWidth(2, 5200);
    // The header row is made non-fixed only for SaveGrid; the success path and the failure path
    // both set one fixed row and one fixed column back.
    grid.SetFixedRows(0);
    grid.SetFixedCols(1);
    try {
        grid.SaveGrid(TemplateFilePath(), kTemplateSheet);
    } catch (const Failure& failure) {
        // The file stays as it was; the grid keeps the user's templates so nothing typed is lost.
        grid.SetFixedRows(1);
        grid.SetFixedCols(1);
        ShowErrorReport(QStringLiteral("Sub SaveTemplates :  "), failure);
        // kRefused keeps Check1 from reloading, which would replace the grid with the unchanged
        // file.
        result = kRefused;
        return;
    }
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
}

// The present cell of the row flashes red with white text while the refusal is shown.
void Form91::RefuseNewTemplateRow(int row) {
    FlexGrid& grid = *VSFlexGrid1;
    // Only the back colour is remembered and put back; the text colour goes to black whatever it
    // was before.
    const QColor remembered = grid.CellBackColor(row, 1);
    grid.SetCellBackColor(row, 1, row, 1, kRed);
    grid.SetCellForeColor(row, 1, row, 1, kWhite);
    ShowMessageLines({QStringLiteral("プレゼント欄に適切な項目を"), QStringLiteral("入力してください。")},
                     MessageButtons::Ok, MessageIcon::Information);
    grid.SetCellBackColor(row, 1, row, 1, remembered);
    grid.SetCellForeColor(row, 1, row, 1, kBlack);
}

// The save needs a yes and a grid that holds the file. A refused save leaves the grid as it is for
// more editing; a written one is followed by a short wait and ReloadTemplates before the editor
// loads again.
void Form91::Check1_MouseDown() {
    PressEffect(Check1);
    if (AskQuestion({QStringLiteral("現在表示されているデータを保存します。"), QStringLiteral("実行しますか?")}) !=
        kAnswerYes)
        return;
    if (!templatesLoaded_) {
        ShowErrorReport(QStringLiteral("Sub SaveTemplates :  "),
                        Failure(kInvalidFileFormat, "テンプレートファイルを読み込めないため保存を中止しました。"));
        return;
    }
    int result = 0;
    SaveTemplates(result);
    if (result == kRefused) return;
    WaitSeconds(0.2);
    ReloadTemplates();
    OpenTemplateEditor();
}

// The template cells of every data row back in the grid's own colour.
void Form91::ResetTemplateColours() {
    VSFlexGrid1->SetCellBackColor(1, 2, VSFlexGrid1->Rows() - 1, VSFlexGrid1->Cols() - 1, QColor());
}

void Form91::Check2_MouseDown() {
    PressEffect(Check2);
    FlexGrid& grid = *VSFlexGrid1;
    // Row 0 is the header and a negative row means none is selected, so either ends the delete.
    const int row = grid.Row();
    if (row <= 0) return;
    ResetTemplateColours();
    // The row's template cells are marked cyan while the question is up; a no clears the mark
    // again.
    grid.SetCellBackColor(row, 2, row, grid.Cols() - 1, kLightCyan);
    if (AskQuestion({QStringLiteral("現在されているデータを削除します。"), QStringLiteral("削除すると元に戻せません。"),
                     QStringLiteral("実行しますか？")}) != kAnswerYes) {
        ResetTemplateColours();
        return;
    }
    grid.RemoveRow(row);
    ShowMessageLines({QStringLiteral("指定のデータを表示から削除しました。"), QStringLiteral("確定するには保存をクリックしてください。")},
                     MessageButtons::Ok, MessageIcon::Information);
}

// The merge button keeps itself disabled for its whole action.
void Form91::Check3_MouseDown() {
    Check3->setEnabled(false);
    WaitSeconds(0.1);
    FlexGrid& grid = *VSFlexGrid1;
    grid.SetMergeCells(FlexMerge::Free);
    // A second press undoes the merge. Turning it on first sorts column 1 ignoring case, so equal
    // presents stand together and merge into one cell.
    if (grid.MergeCol(1)) {
        grid.SetMergeCol(1, false);
    } else {
        grid.Sort(FlexSort::NoCaseAscending, 1);
        grid.SetMergeCol(1, true);
    }
    Check3->setChecked(false);
    Check3->setEnabled(true);
}

void Form91::Check4_MouseDown() {
    PressEffect(Check4);
    HidePage(this);
    ShowPage(forms().form2);
}

void Form91::Check5_MouseDown() { OpenTemplateEditor(); }

void Form91::VSFlexGrid1_MouseDown(int button, int shift) {
    FlexGrid& grid = *VSFlexGrid1;
    if (SortDirection.OnMouseDown(grid, button)) return;
    const int mouseRow = grid.MouseRow();
    const int mouseCol = grid.MouseCol();
    // Only the right button (2) with no shift on a data cell opens the pop-up; row 0, column 0 and
    // clicks outside the cells are ignored.
    if (button != 2 || shift != 0 || mouseRow <= 0 || mouseCol <= 0 || grid.Row() < 0 || grid.Col() < 0) return;
    QStringList presents;
    for (int r = 1; r < grid.Rows(); ++r)
        if (!grid.Text(r, 1).contains(kNewTemplateMark)) presents << grid.Text(r, 1);
    FillPopUpList(List1, {kShowAll}, presents);
}

void Form91::List1_Click(const QString& item) {
    FlexGrid* grid = VSFlexGrid1;
    if (item == kShowAll) {
        grid->SetRowHidden(-1, false);
    } else {
        ShowOnlyRows(grid, [&](int r) {
            const QString present = grid->Text(r, 1);
            // The new-template row stays visible under any filter, so a new template can still be
            // typed.
            return present == item || present.contains(kNewTemplateMark);
        });
    }
    List1->hide();
}

// Every label flashes yellow for 0.2 s, then takes the back colour of the last one again.
void Form91::FlashLabels(const std::vector<QLabel*>& labels) {
    // labels must not be empty. The colour comes from the last label, so the click on label 0
    // lists it last and all three get its colour back.
    const QColor remembered = BackColor(labels.back());
    for (QLabel* label : labels) SetBackColor(label, kYellow);
    WaitSeconds(0.2);
    for (QLabel* label : labels) SetBackColor(label, remembered);
}

void Form91::Label1_Click(int index) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    if (index == 0) {
        // The blank label stands for the pair: it flashes with both brackets and copies 〔 followed
        // directly by 〕.
        FlashLabels({Label1[2], Label1[3], Label1[0]});
        clipboard->setText(Label1[2]->text() + Label1[3]->text());
        return;
    }
    clipboard->setText(Label1[index]->text());
    FlashLabels({Label1[index]});
}

// The grid follows the page, 700 twips short of its right and bottom edges; a page too small
// for that leaves the grid's size as it was.
void Form91::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitGridToForm(*this, *VSFlexGrid1, 700, 700);
}

}  // namespace tavelin
