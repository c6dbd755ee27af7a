#include "schedule/schedule_list.h"

#include "app/forms.h"
#include "app/main_window.h"
#include "app/shared_services.h"
#include "data/entry_copy.h"
#include "data/entry_file.h"
#include "platform/date_text.h"
#include "platform/file_table.h"
#include "platform/paths.h"
#include "platform/wait.h"
#include "schedule/period_statistics.h"
#include "schedule/results_grids.h"
#include "schedule/schedule_common.h"
#include "schedule/results_screen.h"
#include "schedule/schedule_screen.h"
#include "schedule/statistics_screen.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <optional>

namespace tavelin {

DayCounts DeadlineCountTable;
DayCounts AnnouncementCountTable;

int DayCounts::Index(const QDate& date) {
    if (!date.isValid() || date.year() < 2011 || date.year() > 2035) return -1;
    return ((date.year() - 2011) * 12 + date.month() - 1) * 31 + date.day() - 1;
}

void DayCounts::Add(const QDate& date) {
    if (const int i = Index(date); i >= 0) ++counts_[i];
}

void DayCounts::Remove(const QDate& date) {
    if (const int i = Index(date); i >= 0) --counts_[i];
}

std::int16_t DayCounts::At(const QDate& date) const {
    const int i = Index(date);
    return i >= 0 ? counts_[i] : 0;
}

namespace {

constexpr int kResultCol = 5;
constexpr int kReportCol = 6;
constexpr int kRecordCol = 8;

const char* const kHeaders[] = {"",         "懸賞名・景品", "応募日",     "応募締切日", "当選発表日",
                                "当選結果", "当選連絡",     "当選連絡日", "自分Rec"};

// A date field as the list shows it ("yyyy/mm/dd" when it spells a date), counted in `counts`
// when given and dated 2011 to 2035.
QString ListDate(const QString& field, DayCounts* counts = nullptr) {
    const QString text = FormatAsDate(field);
    if (counts)
        if (const std::optional<QDate> date = ParseDateText(text)) counts->Add(*date);
    return text;
}

// Takes the deadline and announcement of list row k out of the per-day marks.
void UncountRow(const FlexGrid& list, int k) {
    if (const std::optional<QDate> date = ParseDateText(list.Text(k, 3))) DeadlineCountTable.Remove(*date);
    if (const std::optional<QDate> date = ParseDateText(list.Text(k, 4))) AnnouncementCountTable.Remove(*date);
}

// Takes row k out after its entry was deleted: the rows below move up.
void RemoveRow(FlexGrid& list, int k) {
    UncountRow(list, k);
    list.RemoveRow(k);
    for (int row = k; row < list.Rows(); ++row) list.SetText(row, 0, NumberText(row));
}

// Column 8 of every row (rows in record order) as the entries now store it: a delete gives
// every kept entry its new position, also when the deleted entry was never listed.
void WriteStoredRecordNumbers(FlexGrid& list, const std::vector<CopiedEntry>& entries) {
    for (int row = 1; row < list.Rows(); ++row) list.SetText(row, kRecordCol, NumberText(entries[std::size_t(row - 1)].自分_Rec));
}

bool AnyRemoved(const std::vector<EntryChange>& changes) {
    return std::any_of(changes.begin(), changes.end(), [](const EntryChange& c) { return c.kind == EntryChange::Removed; });
}

void FillRow(FlexGrid& list, int k, const CopiedEntry& entry) {
    list.SetText(k, 0, NumberText(k));
    list.SetText(k, 1, entry.Text(k懸賞名懸賞));
    list.SetText(k, 2, ListDate(entry.Text(k応募日)));
    list.SetText(k, 3, ListDate(entry.Text(k応募締切日), &DeadlineCountTable));
    list.SetText(k, 4, ListDate(entry.Text(k当選発表日), &AnnouncementCountTable));
    list.SetText(k, kResultCol, entry.Text(k当選結果));
    list.SetText(k, kReportCol, entry.Text(k当選連絡));
    list.SetText(k, 7, ListDate(entry.Text(k当選連絡日)));
    list.SetText(k, kRecordCol, NumberText(entry.自分_Rec));
}

QString NextResult(const QString& result) {
    if (result == QStringLiteral("未")) return QStringLiteral("当選");
    if (result == QStringLiteral("当選")) return QStringLiteral("落選");
    if (result == QStringLiteral("落選")) return QStringLiteral("未");
    return QString();
}

QString NextReportState(const QString& state) {
    if (state == QStringLiteral("未")) return QStringLiteral("済");
    if (state == QStringLiteral("済")) return QStringLiteral("Skip");
    if (state == QStringLiteral("Skip") || state.isEmpty()) return QStringLiteral("未");
    return QString();
}

void MarkChangedCell(FlexGrid& list, int row, int col, const QString& text) {
    list.SetCellBackColor(row, col, row, col, QColor(255, 255, 0));
    list.SetText(row, col, text);
}

void UnmarkCell(FlexGrid& list, int row, int col) { list.SetCellBackColor(row, col, row, col, QColor(255, 255, 255)); }

}  // namespace

int RowRecordNumber(const FlexGrid& list, int row) {
    OpenEntryDb();
    OpenFiles().Close(kEntryFileNumber);
    const int n = list.Text(row, kRecordCol).toInt();
    return n >= 1 && n <= EntryCount ? n : 0;
}

void RewriteEntryField(int n, std::string EntryRecord::*field, const QString& text) {
    OpenEntryDb();
    ReadEntryRecord(n);
    EntryBuffer.*field = text.toStdString();
    WriteEntryRecord(n);
    OpenFiles().Close(kEntryFileNumber);
}

namespace {

// Row 0 centred from column 1; no cell bold, italic, underlined or struck through.
void FormatHeaderRow(FlexGrid& list) {
    list.SetCellAlignment(0, 1, 0, list.Cols() - 1, FlexAlign::CenterCenter);
    const int lastRow = list.Rows() - 1, lastCol = list.Cols() - 1;
    list.SetCellFontBold(0, 0, lastRow, lastCol, false);
    list.SetCellFontItalic(0, 0, lastRow, lastCol, false);
    list.SetCellFontUnderline(0, 0, lastRow, lastCol, false);
    list.SetCellFontStrikethrough(0, 0, lastRow, lastCol, false);
}

// The row-number column: 600 twips, wider only as far as the highest row number needs.
void SizeRowNumberColumn(FlexGrid& list, int count) {
    list.SetColWidth(0, 600);
    list.WidenColForText(0, QString::number(count));
}

// The list as a build afresh would show it after the entries it showed were changed as
// `changes` says: the rows back in record order, the changed rows written again and their marks
// recounted, the cell colours and the sort marker gone, the row-number column sized for the new
// count. The rest of the layout never changes between builds. False (nothing done) when the
// list's rows do not match the entries it showed.
bool FollowEntryChanges(Form8& form8, const std::vector<CopiedEntry>& entries, const std::vector<EntryChange>& changes) {
    FlexGrid& list = *form8.VSFlexGrid1;
    const EntryChangePlan plan = PlanEntryChanges(changes, list.Rows() - 1);
    if (std::size_t(list.Rows() - 1) - plan.removed.size() + plan.appended.size() != entries.size()) return false;
    if (!form8.ListInRecordOrder) list.Sort(FlexSort::GenericAscending, 0);  // column 0 holds k
    for (int k : plan.removed) RemoveRow(list, k);
    for (int k : plan.appended) {
        list.SetRows(k + 1);
        FillRow(list, k, entries[std::size_t(k - 1)]);
    }
    for (int k : plan.rewritten) {
        UncountRow(list, k);
        FillRow(list, k, entries[std::size_t(k - 1)]);
    }
    if (AnyRemoved(changes)) WriteStoredRecordNumbers(list, entries);
    list.Clear(FlexClear::Formatting);
    list.SetText(0, 0, QString());
    FormatHeaderRow(list);
    SizeRowNumberColumn(list, int(entries.size()));
    return true;
}

}  // namespace

void SetupScheduleListGrid() {
    OpenEntryDb();
    FlexGrid& list = *forms().form8->VSFlexGrid1;
    list.Clear();
    list.SetRows(EntryCount + 1);
    list.SetCols(9);
    list.SetFixedRows(1);
    list.SetFixedCols(1);
    for (int col = 1; col <= 8; ++col) list.SetText(0, col, QString::fromUtf8(kHeaders[col]));
    list.SetColWidth(-1, 1100);
    SizeRowNumberColumn(list, EntryCount);
    list.SetColWidth(1, 2000);
    list.SetColWidth(kReportCol, 200);
    list.SetRowHeight(-1, 400);
    list.SetRowHeight(0, 350);
    list.SetColAlignment(-1, FlexAlign::CenterCenter);
    list.SetColAlignment(0, FlexAlign::RightCenter);
    list.SetColAlignment(1, FlexAlign::LeftCenter);
    list.SetColHidden(7, true);
    list.SetColHidden(kRecordCol, true);
    list.SetExtendLastCol(true);
    list.SetHighLight(FlexHighLight::Never);
    FormatHeaderRow(list);
}

void LoadScheduleList() {
    Form8& form8 = *forms().form8;
    const std::vector<CopiedEntry>& entries = Entries();
    const std::optional<std::vector<EntryChange>> changes =
        form8.ListGeneration != 0 ? EntryChangesSince(form8.ListGeneration) : std::nullopt;
    OpenEntryDb();
    if (!changes || !FollowEntryChanges(form8, entries, *changes)) {
        SetupScheduleListGrid();
        DeadlineCountTable.Clear();
        AnnouncementCountTable.Clear();
        FlexGrid& list = *form8.VSFlexGrid1;
        const int count = std::min<int>(EntryCount, static_cast<int>(entries.size()));
        for (int k = 1; k <= count; ++k) FillRow(list, k, entries[std::size_t(k - 1)]);
    }
    OpenFiles().Close(kEntryFileNumber);
    form8.ListGeneration = EntriesGeneration();
    form8.ListInRecordOrder = true;
}

void Form8::VSFlexGrid1_MouseDown(int button, int, double, double y) {
    if (ListPressRunning) return;
    const QScopedValueRollback<bool> running(ListPressRunning, true);
    FlexGrid& list = *VSFlexGrid1;
    if (ScheduleSortOrder.OnMouseDown(list, button)) {
        ListInRecordOrder = false;
        return;
    }
    const int row = list.MouseRow(), col = list.MouseCol();
    if (row < 1 || list.Row() < 0 || list.Col() < 0) return;
    try {
        if (col == kResultCol) AdvanceResult(row, col);
        if (col == kReportCol) AdvanceReportState(row, col, y);
    } catch (const Failure& failure) {
        ShowErrorReport(QStringLiteral("Sub VSFlexGrid1_MouseDown :  "), failure);
    }
}

// Writes the text of cell (row, col) as field `field` of entry n. When the write fails, the
// cell shows again what the entry file holds before the failure is passed on.
void Form8::WriteCellIntoEntry(int row, int col, int n, std::string EntryRecord::*field, int entryField) {
    FlexGrid& list = *VSFlexGrid1;
    try {
        RewriteEntryField(n, field, list.Text(row, col));
    } catch (const Failure&) {
        UnmarkCell(list, row, col);
        try {
            list.SetText(row, col, Entries().at(std::size_t(n - 1)).Text(entryField));
        } catch (const std::exception&) {  // the file cannot be read either: the report says why
        }
        throw;
    }
}

// 未 → 当選 → 落選 → 未, written at once into the row's record.
void Form8::AdvanceResult(int row, int col) {
    FlexGrid& list = *VSFlexGrid1;
    const int n = RowRecordNumber(list, row);
    if (n == 0) return;
    MarkChangedCell(list, row, col, NextResult(list.Text(row, col)));
    WriteCellIntoEntry(row, col, n, &EntryRecord::当選結果, k当選結果);
    WaitSeconds(0.1);
    UnmarkCell(list, row, col);
}

// 未 → 済 → Skip → 未 for a won entry; any other entry only shows why nothing changes.
void Form8::AdvanceReportState(int row, int col, double y) {
    FlexGrid& list = *VSFlexGrid1;
    if (list.Text(row, kResultCol) != QStringLiteral("当選")) {
        list.PlaceChild(Label2, 6500, y - 150, 1515, 255);
        Label2->setVisible(true);
        WaitSeconds(0.5);
        Label2->setVisible(false);
        return;
    }
    const int n = RowRecordNumber(list, row);
    if (n == 0) return;
    const QString state = NextReportState(list.Text(row, col));
    MarkChangedCell(list, row, col, state);
    WaitSeconds(0.2);
    UnmarkCell(list, row, col);
    WriteCellIntoEntry(row, col, n, &EntryRecord::当選連絡, k当選連絡);
}

void Form8::Xls出力1_Click() {
    FlexGrid& list = *VSFlexGrid1;
    const std::string target = AddBackslash(ProgramFolder()) + "応募スケジュール.xls";
    const double widths[] = {list.ColWidth(6), list.ColWidth(7), list.ColWidth(8)};
    list.SetFixedRows(0);
    list.SetFixedCols(0);
    list.SetColWidth(6, 1200);
    list.SetColWidth(7, 1200);
    list.SetColWidth(8, 0);
    std::optional<Failure> failure;
    try {
        list.SaveGrid(target, "応募スケジュール");
    } catch (const Failure& caught) {
        failure = caught;
    }
    list.SetFixedRows(1);
    list.SetFixedCols(1);
    for (int i = 0; i < 3; ++i) list.SetColWidth(6 + i, widths[i]);
    if (failure) {
        ShowErrorReport(QStringLiteral("Sub エラー発生 :  エクセル出力：　2146  "), *failure);
        return;
    }
    OpenInExcel(QString::fromStdString(target));
}

void Form8::Label6_Click() {
    HidePage(this);
    ShowPage(forms().form92);
    LoadStatisticsList();
    ComputePeriodStatistics();
}

void Form8::Label7_Click() {
    HidePage(this);
    ShowPage(forms().form7);
    LoadResultsGrids();
}

}  // namespace tavelin
