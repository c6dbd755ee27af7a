/*
 * Shows every contest entry in a grid of its own window and hands the chosen one back to the
 * contest screen. The contest screen's button calls FillEntryList, which opens the entry and
 * applicant files, lays the grid out through SetupEntryListGrid and writes one row per entry. It
 * then sorts the rows by column 2 and numbers them in column 0. A left click on a data row
 * highlights that row and stores its number as the text of the hidden Label1. A double click or
 * the transfer button then runs TransferEntryToForm, which reads Label1 back and takes the record
 * numbers from the hidden columns 7 and 8 of that row.
 */
#include "address_side/entry_list_screen.h"

#include <QResizeEvent>
#include <algorithm>

#include "address_side/contest_screen.h"
#include "address_side/list_screens.h"
#include "app/entry_transfer.h"
#include "app/forms.h"
#include "app/main_window.h"
#include "app/shared_services.h"
#include "data/applicant_file.h"
#include "data/entry_copy.h"
#include "data/entry_file.h"
#include "data/record_file.h"
#include "platform/colours.h"
#include "platform/date_text.h"
#include "platform/message_box.h"
#include "platform/mouse_events.h"
#include "platform/numbers.h"
#include "platform/twips.h"
#include "platform/wait.h"

namespace tavelin {

namespace {

// Colours and column positions shared by the grid setup, the selection highlight and the transfer;
// column 0 holds the row numbers and columns 1 to 8 the data.
const QColor kWhite(255, 255, 255);
const QColor kLightCyan(0, 255, 255);
const QColor kHeaderRed(165, 34, 50);
constexpr int kEntryCols = 9;
constexpr int kLastCol = kEntryCols - 1;
// Column 7 holds the entry's record number n, written before the sort, so it still names the right
// record once the rows have moved.
constexpr int kEntryRecordCol = 7;
constexpr int kApplicantRecordCol = 8;
// Location labels handed to ShowErrorReport when filling or transferring fails.
const QString kFillLocation = QStringLiteral("Sub エラー発生 :  4210  ");
const QString kTransferLocation = QStringLiteral("Sub エラー発生 :  応募内容転送  ");

// The free functions reach the one shared Form4 through forms(), so that form must exist before
// they run.
FlexGrid& EntryGrid() { return *forms().form4->VSFlexGrid1; }

// Turns a cell or label text into an int by rounding its numeric value.
int WholeValue(const QString& text) { return RoundToLong(NumericValue(text.toStdString())); }

// Resets columns 1 to 8 of every row below the header to white; column 0 keeps its header colours.
void WhitenDataCells(FlexGrid& grid) { grid.SetCellBackColor(1, 1, grid.Rows() - 1, kLastCol, kWhite); }

// Cells in the header colours: white on dark red.
void PaintHeaderCells(FlexGrid& grid, int row1, int col1, int row2, int col2) {
    grid.SetCellBackColor(row1, col1, row2, col2, kHeaderRed);
    grid.SetCellForeColor(row1, col1, row2, col2, kWhite);
}

// Every button sits at the same top (30 twips) and height (495 twips); only the left edge and
// width vary.
CheckButton* Button(const QString& caption, QWidget* parent, double left, double width) {
    auto* button = new CheckButton(caption, parent);
    button->setGeometry(TwipsRect(left, 30, width, 495));
    return button;
}

// The name of applicant `n`, empty when `n` names no record.
QString ApplicantName(const std::vector<QString>& names, std::int32_t n) {
    // `n` is a 1-based record number, so it indexes names[n - 1]. With three names, n = 3 gives
    // names[2], while n = 0 or n = 4 gives an empty string.
    if (n < 1 || n > std::int32_t(names.size())) return {};
    return names[std::size_t(n - 1)];
}

}  // namespace

// Builds the controls first and connects them last, because ConnectHandlers needs every control to
// exist.
Form4::Form4(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("応募内容一覧"));
    setFont(QFont(QStringLiteral("Meiryo UI")));
    resize(Px(10470), Px(6705));
    Check1 = Button(QStringLiteral("戻る"), this, 9300, 855);
    Check2 = Button(QStringLiteral("応募内容転送"), this, 7560, 1725);
    Label2 = new QLabel(QStringLiteral("この画面では修正できません。懸賞情報画面で新規登録／修正保存できます。"), this);
    Label2->setGeometry(TwipsRect(1740, 300, 5835, 195));
    // The replacement font runs wider than the one the line was laid out for: the line widens
    // for its text and moves left just far enough to end a small gap before "応募内容転送".
    Label2->resize(WidthForText(Label2->width(), Label2->sizeHint().width()), Label2->height());
    // The label's right edge is kept 60 twips left of the transfer button; the label only ever
    // moves left, never right.
    Label2->move(std::min(Label2->x(), Check2->x() - Px(60) - Label2->width()), Label2->y());
    Label1 = new QLabel(QStringLiteral("Label1"), this);
    // Label1 is never shown; it carries the selected grid row as text from VSFlexGrid1_MouseDown
    // to TransferEntryToForm.
    Label1->setVisible(false);
    VSFlexGrid1 = new FlexGrid(this);
    VSFlexGrid1->setGeometry(TwipsRect(210, 630, 9825, 5745));
    ConnectHandlers();
}

void Form4::ConnectHandlers() {
    connect(VSFlexGrid1, &FlexGrid::mouseDown, this, &Form4::VSFlexGrid1_MouseDown);
    connect(VSFlexGrid1, &FlexGrid::dblClick, this, &Form4::VSFlexGrid1_DblClick);
    connect(Check2, &CheckButton::mouseDown, this, &Form4::Check2_MouseDown);
    connect(Check1, &CheckButton::clicked, this, &Form4::Check1_Click);
    // Moving over the window background or the grid empties the help line; the two buttons show
    // their own sentences.
    connect(MouseEvents::Of(this), &MouseEvents::mouseMove, this, HelpLine(""));
    connect(Check1, &CheckButton::mouseMoved, this, HelpLine("この画面を閉じます。"));
    connect(Check2, &CheckButton::mouseMoved, this, HelpLine("選択している応募内容を懸賞情報画面に転送します。"));
    connect(VSFlexGrid1, &FlexGrid::mouseMove, this, HelpLine(""));
}

void Form4::VSFlexGrid1_MouseDown(int button, int shift, double, double) {
    FlexGrid& grid = *VSFlexGrid1;
    const int row = grid.MouseRow(), col = grid.MouseCol();
    // Ignores clicks outside the cells, and clicks made while the grid has no current cell.
    if (row < 0 || col < 0 || grid.Row() < 0 || grid.Col() < 0) return;
    // Only the left button without Shift chooses a row or sorts.
    const int acting = (shift & 1) ? 0 : button;
    // Row 0 is the header and column 0 the row numbers, so only data cells select a row. Selecting
    // repaints every data row white and then the chosen row cyan.
    if (acting == 1 && row > 0 && col > 0) {
        Label1->setText(QString::number(row));
        WhitenDataCells(grid);
        grid.SetCellBackColor(row, 1, row, kLastCol, kLightCyan);
    }
    // Receives 0 instead of the button when Shift is held.
    ListSortOrder.OnMouseDown(grid, acting);
}

// The double click and the transfer button both end in the same transfer.
void Form4::VSFlexGrid1_DblClick() { TransferEntryToForm(); }

void Form4::Check2_MouseDown() {
    PressEffect(Check2);
    TransferEntryToForm();
}

void Form4::Check1_Click() {
    PressEffect(Check1);
    // The form is hidden, not destroyed, so the next Check8 press reuses it and refills its grid.
    hide();
}

void Form4::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Keeps 400 twips free to the right of the grid and 700 twips below it.
    FitGridToForm(*this, *VSFlexGrid1, 400, 700);
}

void SetupEntryListGrid() {
    FlexGrid& grid = EntryGrid();
    OpenEntryDb();
    grid.SetCols(kEntryCols);
    // Header index 0 is never written because the loop starts at column 1; the corner cell stays
    // blank.
    const char* headers[] = {"",          " 懸賞名　景品", " 応募日",     " 応募締切日", " 当選発表日",
                             " 当選結果", " 応募者氏名",   "宛先Rec",     "応募者Rec"};
    for (int col = 1; col <= kLastCol; ++col) grid.SetText(0, col, QString::fromUtf8(headers[col]));
    // Sets the height only for the rows that exist at this moment.
    for (int row = 0; row < grid.Rows(); ++row) grid.SetRowHeight(row, 350);
    PaintHeaderCells(grid, 0, 0, 0, kLastCol);
    PaintHeaderCells(grid, 0, 0, grid.Rows() - 1, 0);
    grid.SetCellAlignment(0, 1, 0, kLastCol, FlexAlign::CenterCenter);
    // The per-column loop below overrides the width of each of the nine columns.
    grid.SetColWidth(-1, 1800);
    const int widths[] = {700, 1800, 1400, 1400, 1400, 1200, 1200, 800, 50};
    for (int col = 0; col <= kLastCol; ++col) grid.SetColWidth(col, widths[col]);
    grid.SetColAlignment(-1, FlexAlign::LeftCenter);
    grid.SetColAlignment(0, FlexAlign::CenterCenter);
}

// Builds the grid from scratch on each call, so the list reflects the files at the moment the
// button is pressed.
void FillEntryList() {
    OpenEntryDb();
    OpenApplicantDb();
    SetupEntryListGrid();
    FlexGrid& grid = EntryGrid();
    // Sets one row per entry plus the header row.
    grid.SetRows(EntryCount + 1);
    const std::vector<CopiedEntry>& entries = Entries();
    const std::vector<QString> names = ApplicantNames();
    // `n` is both the grid row and the entry's record number until the sort below reorders the
    // rows.
    for (int n = 1; n <= int(entries.size()); ++n) {
        const CopiedEntry& entry = entries[std::size_t(n - 1)];
        QString row[] = {entry.Text(k懸賞名懸賞),
                         FormatAsDate(entry.Text(k応募日)),
                         FormatAsDate(entry.Text(k応募締切日)),
                         FormatAsDate(entry.Text(k当選発表日)),
                         entry.Text(k当選結果),
                         ApplicantName(names, entry.応募者DB_Rec),
                         NumberText(n),
                         NumberText(entry.応募者DB_Rec)};
        grid.SetRowTexts(n, 1, row);
    }
    grid.SetColHidden(kEntryRecordCol, true);
    grid.SetColHidden(kApplicantRecordCol, true);
    // Sorts on column 2, the formatted entry date, so the newest entry comes first.
    grid.Sort(FlexSort::GenericDescending, 2);
    // Adds one extra row after the sort, so it stays below every sorted entry.
    grid.SetRows(grid.Rows() + 1);
    // Repaints column 0 in the header colours for every row, including the rows added since
    // SetupEntryListGrid.
    PaintHeaderCells(grid, 0, 0, grid.Rows() - 1, 0);
    // Numbers the rows after the sort, so column 0 counts the rows in their displayed order.
    for (int row = 1; row < grid.Rows(); ++row) grid.SetText(row, 0, NumberText(row));
}

void TransferEntryToForm() {
    Form4& list = *forms().form4;
    FlexGrid& grid = *list.VSFlexGrid1;
    try {
        // Label1 holds the row picked last; the record numbers come from that row's hidden
        // columns, not from its position.
        const int row = WholeValue(list.Label1->text());
        const int entry = WholeValue(grid.Text(row, kEntryRecordCol));
        const int applicant = WholeValue(grid.Text(row, kApplicantRecordCol));
        // A row whose entry number is below 1 holds no entry, so the transfer stops with a
        // message.
        if (entry < 1) {
            ShowMessageBox(QStringLiteral("空白以外の応募内容を選択して下さい。"), MessageButtons::Ok, MessageIcon::None);
            return;
        }
        // Declining the question leaves the current entry and applicant unchanged.
        if (AskQuestion({QStringLiteral("選択されたデータを応募内容(宛先+応募内容)へ転送します。"),
                         QStringLiteral("実行しますか?")}) == kAnswerNo)
            return;
        CurrentEntryNumber = entry;
        CurrentApplicantNumber = applicant;
        LoadEntryRecord(CurrentEntryNumber);
        OpenApplicantDb();
        QString name;
        // An applicant number outside 1 to ApplicantCount reads no record, and the name written to
        // Text8 stays empty.
        if (applicant >= 1 && applicant <= ApplicantCount) {
            ReadApplicantRecord(applicant);
            name = QString::fromStdString(ApplicantBuffer.AddressLine[4]);
        }
        // The applicant file is closed again after the single read.
        OpenFiles().Close(kApplicantFileNumber);
        forms().form1->Text8->setText(name);
        // Pauses 0.2 seconds before clearing the highlight and hiding the list.
        WaitSeconds(0.2);
        WhitenDataCells(grid);
        list.hide();
    } catch (const Failure& failure) {
        // Any Failure raised during the transfer is reported under the transfer's location label,
        // and the list stays open.
        ShowErrorReport(kTransferLocation, failure);
    }
}

// ---- The contest screen's button that opens the list.

void Form1::Check8_MouseDown() {
    try {
        PressEffect(Check8);
        Form4& list = *forms().form4;
        // Shows the list and places it 1500 twips right of and below the main window's corner
        // before filling it.
        ShowPage(&list);
        list.activateWindow();
        list.move(forms().mdiForm1->pos() + QPoint(Px(1500), Px(1500)));
        // DoEvents lets the window paint before the fill runs.
        DoEvents();
        FillEntryList();
    } catch (const Failure& failure) {
        ShowErrorReport(kFillLocation, failure);
    }
}

}  // namespace tavelin
