#include "schedule/results_grids.h"

#include <algorithm>

#include "app/forms.h"
#include "app/shared_services.h"
#include "data/entry_copy.h"
#include "data/entry_file.h"
#include "platform/date_text.h"
#include "platform/file_table.h"
#include "platform/flex_grid.h"
#include "platform/numbers.h"
#include "schedule/results_screen.h"

namespace tavelin {

std::int16_t ReselectEntryRow = 0;

namespace {

constexpr int kFieldCount = EntryRecord::kFieldCount;
constexpr int kRecordField = 43;     // the entry's position in the entry file
constexpr int kApplicantField = 44;
constexpr int kFirstLayoutField = 8;
constexpr int kPostcardField = 39;   // the saved message side, the full grid's order
constexpr int kPrizeField = 30;
constexpr int kEntryDateField = 31;
constexpr int kSaveDateField = 40;
constexpr int kListCols = 7;

Form7& Screen() { return *forms().form7; }

bool IsDateField(int field) {
    return field == 31 || field == 32 || field == 33 || field == 40 || field == 42;
}

// Bold, italic, underline and strike-through off for every cell.
void MakeFontsPlain(FlexGrid& grid) {
    const int lastRow = grid.Rows() - 1;
    const int lastCol = grid.Cols() - 1;
    grid.SetCellFontBold(0, 0, lastRow, lastCol, false);
    grid.SetCellFontItalic(0, 0, lastRow, lastCol, false);
    grid.SetCellFontUnderline(0, 0, lastRow, lastCol, false);
    grid.SetCellFontStrikethrough(0, 0, lastRow, lastCol, false);
}

void CentreHeaders(FlexGrid& grid) {
    grid.SetCellAlignment(0, 1, 0, grid.Cols() - 1, FlexAlign::CenterCenter);
}

void FillFullGridRow(FlexGrid& full, int row, const CopiedEntry& entry) {
    full.SetText(row, 0, QString::number(row));
    for (int k = 1; k <= kFieldCount; ++k) full.SetText(row, k, ResultFieldText(entry, k, row));
}

// Every entry in file order; the column widths follow the headers and the first five entries
// (fitted while the grid holds only those, so the fit does not walk the empty rows below).
void FillFullGrid(FlexGrid& full) {
    OpenEntryDb();
    const std::vector<CopiedEntry>& entries = Entries();
    const int n = static_cast<int>(entries.size());
    constexpr int kFittedRows = 5;
    full.SetRows(std::min(n, kFittedRows) + 1);
    for (int i = 1; i <= n; ++i) {
        if (i == kFittedRows + 1) full.SetRows(n + 1);
        FillFullGridRow(full, i, entries[std::size_t(i - 1)]);
        if (i == kFittedRows) full.AutoSizeCols(1, full.Cols() - 1, 50);
    }
    full.SetColWidth(0, 700);
    full.Sort(FlexSort::NoCaseDescending, kPostcardField);
    for (int i = 1; i <= n; ++i) full.SetText(i, 0, QString::number(i));
    OpenFiles().Close(kEntryFileNumber);
}

// The last non-empty address line (1 to 7) of full-grid row `row`, or 0 when all are empty.
int LastAddressLine(const FlexGrid& full, int row) {
    for (int line = 7; line >= 1; --line)
        if (!full.Text(row, line).isEmpty()) return line;
    return 0;
}

void FillListGrid(const FlexGrid& full, FlexGrid& list) {
    const int n = full.Rows() - 1;
    list.SetRows(n + 1);
    list.SetCols(kListCols);
    for (int r = 1; r <= n; ++r) {
        const int line = LastAddressLine(full, r);
        if (line == 0) continue;
        list.SetText(r, 0, QString::number(r));
        list.SetText(r, 1, line > 1 ? full.Text(r, line - 1) : QString());
        list.SetText(r, 2, full.Text(r, line));
        list.SetText(r, 3, full.Text(r, kPrizeField));
        list.SetText(r, 4, FormatAsDate(full.Text(r, kEntryDateField)));
        list.SetText(r, 5, FormatAsDate(full.Text(r, kSaveDateField)));
        list.SetText(r, 6, full.Text(r, kRecordField));
    }
}

// Field editor rows shown to the user: the address lines, the contest texts but the message
// side's name, the save date and the report state.
bool DetailRowShown(int row) {
    return (row >= 1 && row <= 7) || (row >= 29 && row <= 38) || row == 40 || row == 41;
}

}  // namespace

QString ResultFieldText(const CopiedEntry& entry, int field, int position) {
    if (field == kRecordField) return QString::number(position);
    if (field == kApplicantField) return QString::number(entry.応募者DB_Rec);
    if (field >= kFirstLayoutField && field <= kLastLayoutField) return QString::fromStdString(SingleText(entry.Single(field)));
    const QString& text = entry.Text(field);
    return IsDateField(field) ? FormatAsDate(text) : text;
}

// The layout on the header row alone; the load adds a row per entry.
void SetupResultsFullGrid() {
    FlexGrid& full = *Screen().VSFlexGrid1;
    full.SetRows(1);
    full.SetCols(kFieldCount + 1);
    full.Clear();
    const std::vector<FieldLayout>& layout = EntryRecord::Layout();
    for (int k = 1; k <= kFieldCount; ++k) full.SetText(0, k, QString::fromStdString(layout[std::size_t(k)].name));
    CentreHeaders(full);
    full.SetEditable(FlexEdit::KeyboardMouse);
    full.AutoSizeCols(1, full.Cols() - 1, 50);
    full.SetColWidth(0, 600);
    full.SetRowHeight(-1, 400);
    full.SetRowHeight(0, 350);
    MakeFontsPlain(full);
}

void SetupResultsListGrid() {
    FlexGrid& list = *Screen().VSFlexGrid2;
    list.Clear();
    list.SetCols(kListCols);
    const double widths[] = {700, 2000, 2000, 1500, 1200, 200};
    for (int c = 0; c < 6; ++c) list.SetColWidth(c, widths[c]);
    const char* const headers[] = {"宛先1", "宛先2", "景品", "応募日", "保存年月日", "#Rec"};
    for (int c = 1; c < kListCols; ++c) list.SetText(0, c, QString::fromUtf8(headers[c - 1]));
    list.SetColHidden(5, true);
    list.SetColHidden(6, true);
    list.SetRowHeight(-1, 550);
    list.SetRowHeight(0, 350);
    list.SetColAlignment(-1, FlexAlign::LeftCenter);
    list.SetColAlignment(0, FlexAlign::RightCenter);
    list.SetColAlignment(4, FlexAlign::CenterCenter);
    CentreHeaders(list);
    MakeFontsPlain(list);
    list.SetEditable(FlexEdit::None);
}

void SetupResultsDetailGrid() {
    FlexGrid& detail = *Screen().VSFlexGrid3;
    const FlexGrid& full = *Screen().VSFlexGrid1;
    detail.SetRows(kFieldCount + 1);
    detail.SetCols(2);
    detail.SetColWidth(0, 1500);
    detail.SetColWidth(1, 500);
    detail.SetColAlignment(0, FlexAlign::RightCenter);
    detail.SetColAlignment(1, FlexAlign::LeftCenter);
    detail.SetRowHeight(-1, 340);
    detail.SetRowHeight(0, 350);
    detail.SetRowHeight(29, 700);
    detail.SetText(0, 0, QStringLiteral("項目"));
    detail.SetText(0, 1, QStringLiteral("内容"));
    for (int row = 1; row <= kFieldCount; ++row) detail.SetRowHidden(row, !DetailRowShown(row));
    detail.SetCellAlignment(0, 0, 0, 1, FlexAlign::CenterCenter);
    detail.SetEditable(FlexEdit::KeyboardMouse);
    detail.SetCellBackColor(43, 1, 44, 1, QColor(240, 240, 240));
    for (int row = 1; row <= kFieldCount; ++row) detail.SetText(row, 0, full.Text(0, row));
}

void ShowResultDetail(std::int16_t& row) {
    const FlexGrid& full = *Screen().VSFlexGrid1;
    FlexGrid& detail = *Screen().VSFlexGrid3;
    const int last = full.Rows() - 1;
    if (row > last) row = static_cast<std::int16_t>(last);
    for (int k = 1; k <= kFieldCount; ++k) detail.SetText(k, 1, row == 0 ? QString() : full.Text(row, k));
}

void FillResultsGrids() {
    Form7& screen = Screen();
    SetupResultsFullGrid();
    FillFullGrid(*screen.VSFlexGrid1);
    SetupResultsListGrid();
    FillListGrid(*screen.VSFlexGrid1, *screen.VSFlexGrid2);
    SetupResultsDetailGrid();
}

void ShowReselectedEntry() {
    FlexGrid& list = *Screen().VSFlexGrid2;
    const int n = list.Rows() - 1;
    if (ReselectEntryRow < 1) ReselectEntryRow = 1;
    if (ReselectEntryRow > n) ReselectEntryRow = static_cast<std::int16_t>(n);
    if (n >= 1) list.SetCellBackColor(ReselectEntryRow, 1, ReselectEntryRow, list.Cols() - 1, kEntryMark);
    ShowResultDetail(ReselectEntryRow);
}

void LoadResultsGrids() {
    try {
        FillResultsGrids();
        ShowReselectedEntry();
    } catch (const Failure& failure) {
        ShowErrorReport(QStringLiteral("Sub LoadResultsGrids :  7101   "), failure);
    }
}

int FullGridRowOfRecord(int n) {
    const FlexGrid& full = *Screen().VSFlexGrid1;
    const QString wanted = QString::number(n);
    for (int row = 1; row < full.Rows(); ++row)
        if (full.Text(row, kRecordField) == wanted) return row;
    return 0;
}

}  // namespace tavelin
