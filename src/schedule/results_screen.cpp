/*
 * Builds the results editor page: red check buttons, three hidden developer buttons and three
 * grids, then wires their handlers and the help line's sentences. A click on a list row stores
 * that entry's full-grid row in ReselectEntryRow, marks the row and fills the field editor through
 * ShowResultDetail. The field editor limits editing row by row, and after each edit it narrows
 * some values and refits the row's height. The return button refreshes the schedule page before
 * switching to it, and a resize stretches the grids to the page.
 */
#include "schedule/results_screen.h"

#include <QResizeEvent>

#include "app/forms.h"
#include "app/main_window.h"
#include "app/shared_services.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "platform/wait.h"
#include "schedule/results_grids.h"
#include "schedule/schedule_calendar.h"
#include "schedule/schedule_list.h"
#include "schedule/schedule_screen.h"

namespace tavelin {

namespace {

constexpr int kResultRow = 34;       // 当選結果: offers the three results
constexpr int kReportDateRow = 42;   // 当選連絡日: never edited here
// Twips left free below each grid, and to the right of the full grid, when the page is resized.
constexpr double kGridBottomMargin = 400;
constexpr double kFullGridRightMargin = 700;

// All page buttons share the same top and height; only the caption, left edge and width differ.
CheckButton* Button(const QString& caption, QWidget* parent, double left, double width) {
    return RedCheckButton(caption, parent, left, 30, width, 435);
}

// Developer buttons sit lower than the others and start hidden; of them, only Command5 is shown or
// hidden again here, by Command4_Click.
QPushButton* DeveloperButton(const QString& caption, QWidget* parent, double left, double width) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(TwipsRect(left, 120, width, 435));
    button->setVisible(false);
    return button;
}

// All three grids wrap words, so long field values grow their rows instead of being cut off.
FlexGrid* Grid(QWidget* parent, double left, double top, double width, double height) {
    auto* grid = new FlexGrid(parent);
    grid->setGeometry(TwipsRect(left, top, width, height));
    grid->SetWordWrap(true);
    return grid;
}

// Editor rows whose typed full-width characters are turned half-width when the edit ends: the
// postal code, the dates, the amounts and the URL.
bool NarrowedRow(int row) {
    for (int narrowed : {1, 31, 32, 33, 35, 36, 38, 40, 42})
        if (row == narrowed) return true;
    return false;
}

}  // namespace

void RefreshSchedulePage() {
    LoadScheduleList();
    FillShownCalendarMonth();
}

// The page font is set before CreateControls because CreateControls copies it to derive the full
// grid's larger font.
Form7::Form7(QWidget* parent) : QWidget(parent) {
    QFont font(QStringLiteral("Meiryo UI"));
    font.setPointSize(9);
    setFont(font);
    CreateControls();
    ConnectHandlers();
    ConnectHelp();
}

void Form7::CreateControls() {
    Check1 = Button(QStringLiteral("応募実績DB"), this, 210, 1635);
    Check7 = Button(QStringLiteral("削除"), this, 1920, 1335);
    Command4 = DeveloperButton(QStringLiteral("SHow1/2+3"), this, 3840, 1335);
    Command5 = DeveloperButton(QStringLiteral("ColNo"), this, 5280, 915);
    Command8 = DeveloperButton(QStringLiteral("ColNo"), this, 6240, 915);
    Check3[1] = Button(QStringLiteral("修正保存"), this, 8760, 1155);
    Check3[2] = Button(QStringLiteral("新規保存"), this, 9990, 1155);
    Check6 = Button(QStringLiteral("全消去"), this, 12210, 1035);
    Check2 = Button(QStringLiteral("戻る"), this, 13440, 1035);
    // The full grid starts hidden; Command4_Click swaps it with the list and the editor.
    VSFlexGrid1 = Grid(this, 180, 660, 13905, 7305);
    QFont fullFont = font();
    fullFont.setPointSizeF(9.75);
    VSFlexGrid1->setFont(fullFont);
    VSFlexGrid1->setVisible(false);
    VSFlexGrid2 = Grid(this, 240, 690, 8235, 6945);
    VSFlexGrid2->SetHighLight(FlexHighLight::Never);
    VSFlexGrid3 = Grid(this, 8760, 660, 5715, 7245);
    VSFlexGrid3->SetExtendLastCol(true);
}

void Form7::ConnectHandlers() {
    connect(Check1, &CheckButton::mouseDown, this, &Form7::Check1_MouseDown);
    connect(Check2, &CheckButton::mouseDown, this, &Form7::Check2_MouseDown);
    // Check3[0] stays null; only indices 1 and 2 are created and connected, and each lambda passes
    // its own index.
    for (int i = 1; i <= 2; ++i) connect(Check3[i], &CheckButton::mouseDown, this, [this, i] { Check3_MouseDown(i); });
    connect(Check6, &CheckButton::mouseDown, this, &Form7::Check6_MouseDown);
    connect(Check7, &CheckButton::mouseDown, this, &Form7::Check7_MouseDown);
    connect(VSFlexGrid2, &FlexGrid::rowColChange, this, &Form7::VSFlexGrid2_RowColChange);
    connect(VSFlexGrid2, &FlexGrid::mouseDown, this, [this](int button) { VSFlexGrid2_MouseDown(button); });
    connect(VSFlexGrid3, &FlexGrid::afterEdit, this, &Form7::VSFlexGrid3_AfterEdit);
    // Edits in the full grid are not saved here; they only set FullGridEdited.
    connect(VSFlexGrid1, &FlexGrid::afterEdit, this, [this] { FullGridEdited = true; });
    connect(VSFlexGrid3, &FlexGrid::rowColChange, this, &Form7::VSFlexGrid3_RowColChange);
    connect(Command4, &QPushButton::clicked, this, &Form7::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Form7::Command5_Click);
    connect(Command8, &QPushButton::clicked, this, &Form7::Command8_Click);
}

// The help line's sentence for each control the pointer moves over; the page's background
// clears it, the clear button, the full grid and the developer buttons leave it alone.
void Form7::ConnectHelp() {
    const std::pair<QWidget*, const char*> sentences[] = {
        {this, ""},
        {Check1, "応募者実績データの再読込をします。"},
        {Check2, "スケジュール確認画面に戻ります。"},
        {Check3[1], "表示されている応募者実績データを上書き保存します。"},
        {Check3[2], "表示されている応募者実績データを新規に登録します。　重複防止機能はありませんのでご注意ください。"},
        {Check7, "選択されている応募者実績データを削除します。削除すると元に戻せません。"},
    };
    for (const auto& [control, sentence] : sentences) HelpOnHover(control, QString::fromUtf8(sentence));
    connect(VSFlexGrid2, &FlexGrid::mouseMove, this,
            [] { ShowMouseHelp(QStringLiteral("クリックしたデータが右に転送され、編集可能になります。")); });
    connect(VSFlexGrid3, &FlexGrid::mouseMove, this,
            [] { ShowMouseHelp(QStringLiteral("修正保存または新規保存で修正結果を確定して下さい。")); });
}

void Form7::Check1_MouseDown() {
    PressEffect(Check1);
    // A reload rebuilds all three grids and reselects ReselectEntryRow, clamped, so the entry
    // chosen last stays chosen while its row exists.
    LoadResultsGrids();
}

void Form7::Check2_MouseDown() {
    PressEffect(Check2);
    // A failure while refreshing is reported but does not stop the switch: the page is hidden and
    // the schedule page shown either way.
    try {
        RefreshSchedulePage();
    } catch (const Failure& failure) {
        ShowErrorReport(QStringLiteral("Sub Check2_MouseDown :  7201   "), failure);
    }
    HidePage(this);
    ShowPage(forms().form8);
}

// A click on a data row of the list chooses the entry it lists.
void Form7::VSFlexGrid2_RowColChange() {
    FlexGrid& list = *VSFlexGrid2;
    const int row = list.MouseRow();
    // Row 0 is the header, and a negative row means the press hit no row; both are ignored.
    if (row <= 0) return;
    // Column 0 holds the entry's full-grid row, not the list row, so the choice stays right after
    // header sorts; ShowResultDetail may lower this value to the last row, which changes
    // ReselectEntryRow itself.
    ReselectEntryRow = static_cast<std::int16_t>(NumericValue(list.Text(row, 0).toStdString()));
    // The whole data area is whitened first so the earlier mark disappears, then only the clicked
    // row gets kEntryMark; column 0 keeps its colour.
    list.SetCellBackColor(1, 1, list.Rows() - 1, list.Cols() - 1, QColor(255, 255, 255));
    list.SetCellBackColor(row, 1, row, list.Cols() - 1, kEntryMark);
    ShowResultDetail(ReselectEntryRow);
}

void Form7::VSFlexGrid2_MouseDown(int button) {
    // When OnMouseDown returns true, the list is no longer taken to follow the full grid's order,
    // so ListInFullOrder is cleared.
    if (EntryListSortOrder.OnMouseDown(*VSFlexGrid2, button, [] { DoEvents(); })) ListInFullOrder = false;
}

void Form7::VSFlexGrid3_RowColChange() {
    FlexGrid& editor = *VSFlexGrid3;
    // Both settings are redone on every row change, so leaving kReportDateRow makes the editor
    // editable again, and leaving kResultRow takes the drop-down away.
    editor.SetEditable(editor.Row() == kReportDateRow ? FlexEdit::None : FlexEdit::KeyboardMouse);
    editor.SetColComboList(1, editor.Row() == kResultRow ? QStringLiteral("|未|当選|落選") : QString());
}

void Form7::VSFlexGrid3_AfterEdit(int row, int) {
    FlexGrid& editor = *VSFlexGrid3;
    // The narrowed value is written back before the refit, since the changed text may need a
    // different row height.
    if (NarrowedRow(row)) editor.SetText(row, 1, QString::fromStdString(ToNarrow(editor.Text(row, 1).toStdString())));
    FitResultDetailRow(row);
}

// Switches between the full grid and the list with the editor.
void Form7::Command4_Click() {
    // Visibility is judged from the full grid alone: showing it hides the list and the editor and
    // shows Command5, and the next click reverses all four.
    const bool fullShown = VSFlexGrid1->isVisible();
    VSFlexGrid1->setVisible(!fullShown);
    VSFlexGrid2->setVisible(fullShown);
    VSFlexGrid3->setVisible(fullShown);
    Command5->setVisible(!fullShown);
}

// Numbers the full grid's headers ("01 郵便番号"), or takes the numbers off again.
void Form7::Command5_Click() {
    FlexGrid& full = *VSFlexGrid1;
    // Column 1's header decides for every column: if it starts with "01", the first three
    // characters are cut from each header; otherwise column 5, for example, becomes "05 " plus its
    // header.
    const bool numbered = full.Text(0, 1).startsWith(QStringLiteral("01"));
    for (int col = 1; col < full.Cols(); ++col) {
        const QString header = full.Text(0, col);
        full.SetText(0, col, numbered ? header.mid(3)
                                      : QStringLiteral("%1 ").arg(col, 2, 10, QLatin1Char('0')) + header);
    }
}

// Shows everything the list and the editor hide, with each editor row's number ("1/郵便番号").
void Form7::Command8_Click() {
    VSFlexGrid2->SetColHidden(5, false);
    VSFlexGrid2->SetColHidden(6, false);
    FlexGrid& editor = *VSFlexGrid3;
    for (int row = 1; row < editor.Rows(); ++row) {
        editor.SetRowHidden(row, false);
        editor.SetText(row, 0, QString::number(row) + QLatin1Char('/') + editor.Text(row, 0));
    }
}

// The grids follow the page's size; a page too small for a positive size leaves a grid as it is.
void Form7::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int width = event->size().width();
    const int height = event->size().height();
    // Only the full grid's width follows the page, but all three heights do; for example, a page
    // 1000 pixels high with a grid at y 50 gives that grid 950 pixels minus the pixels of 400
    // twips.
    const int fullWidth = width - VSFlexGrid1->x() - Px(kFullGridRightMargin);
    if (fullWidth > 0) VSFlexGrid1->resize(fullWidth, VSFlexGrid1->height());
    for (FlexGrid* grid : {VSFlexGrid1, VSFlexGrid2, VSFlexGrid3}) {
        const int gridHeight = height - grid->y() - Px(kGridBottomMargin);
        if (gridHeight > 0) grid->resize(grid->width(), gridHeight);
    }
}

}  // namespace tavelin
