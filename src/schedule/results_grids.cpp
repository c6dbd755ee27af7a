#include "schedule/results_grids.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

#include "app/forms.h"
#include "app/shared_services.h"
#include "data/entry_copy.h"
#include "data/entry_file.h"
#include "platform/date_text.h"
#include "platform/file_table.h"
#include "platform/flex_grid.h"
#include "platform/flex_grid_sort.h"
#include "platform/numbers.h"
#include "platform/parallel.h"
#include "schedule/results_screen.h"
#include "schedule/schedule_common.h"

namespace tavelin {

std::int16_t ReselectEntryRow = 0;

namespace {

constexpr int kFieldCount = EntryRecord::kFieldCount;
constexpr int kFirstLayoutField = 8;
constexpr int kRecordField = 43;     // the entry's position in the entry file
constexpr int kApplicantField = 44;
constexpr int kListCols = 7;
constexpr std::size_t kFittedEntries = 5;  // the full grid's widths follow its header and these
constexpr int kCopyField = 29;               // the addressee text as one line
constexpr double kDetailRowHeight = 340;     // the field editor's rows, in twips
constexpr double kCopyRowHeight = 700;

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

// A size, vertical value or indent as the shortest decimal text; the few values that recur
// share their texts.
QString SingleFieldText(float value) {
    struct Slot {
        std::uint32_t bits = 0;
        QString text;
    };
    thread_local std::array<Slot, 256> recent;  // the full grid is filled on several threads
    const auto bits = std::bit_cast<std::uint32_t>(value);
    Slot& slot = recent[(bits ^ bits >> 13 ^ bits >> 24) % recent.size()];
    if (slot.text.isNull() || slot.bits != bits) slot = {bits, QString::fromStdString(SingleText(value))};
    return slot.text;
}

// ---- The full grid's order.

std::string SortKey(const CopiedEntry& entry) { return Cp932SortBytes(entry.Text(39), true); }

FullGridOrder OrderOf(const std::vector<CopiedEntry>& entries) {
    FullGridOrder order;
    order.keys.resize(entries.size());
    ForEachInParallel(entries.size(), 4096, [&](std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i) order.keys[i] = SortKey(entries[i]);
    });
    order.rowOf.resize(entries.size());
    order.entryAt.clear();
    for (std::size_t position : SortedPositions(order.keys, true)) {
        order.entryAt.push_back(int(position) + 1);
        order.rowOf[position] = int(order.entryAt.size());
    }
    return order;
}

// The row (1 to the entries + 1) at which entry `e` with sort key `key` stands among the rows
// of `order`: after every greater key and after equal keys of lower entry numbers.
int RowFor(const FullGridOrder& order, int e, const std::string& key) {
    const auto before = [&](int shown, int) {
        const std::string& shownKey = order.keys[std::size_t(shown - 1)];
        return shownKey > key || (shownKey == key && shown < e);
    };
    return int(std::lower_bound(order.entryAt.begin(), order.entryAt.end(), 0, before) - order.entryAt.begin()) + 1;
}

// Records rows first..last of `order.entryAt` in `order.rowOf`.
void NoteRows(FullGridOrder& order, int first, int last) {
    for (int row = first; row <= last; ++row) order.rowOf[std::size_t(order.entryAt[std::size_t(row - 1)] - 1)] = row;
}

// ---- Rows of the full grid and the list.

// The texts of full-grid row `row` for `entry`, the entry at `position` in the file.
void FullGridRowTexts(int row, const CopiedEntry& entry, int position, std::span<QString> texts) {
    texts[0] = NumberText(row);
    for (int k = 1; k <= kFieldCount; ++k) texts[std::size_t(k)] = ResultFieldText(entry, k, position);
}

void FillFullGridRow(FlexGrid& full, int row, const CopiedEntry& entry, int position) {
    std::array<QString, kFieldCount + 1> texts;
    FullGridRowTexts(row, entry, position, texts);
    full.SetRowTexts(row, 0, texts);
}

// The last non-empty address line (1 to 7) of `entry`, or 0 when all are empty.
int LastAddressLine(const CopiedEntry& entry) {
    for (int line = 7; line >= 1; --line)
        if (!entry.Text(line).isEmpty()) return line;
    return 0;
}

// List row `row` for `entry`, the full grid's row `row`; all empty when it has no address line.
void ListRowTexts(int row, const CopiedEntry& entry, int position, std::span<QString> texts) {
    const int line = LastAddressLine(entry);
    const QString shown[] = {line ? NumberText(row) : QString(),
                             line > 1 ? entry.Text(line - 1) : QString(),
                             line ? entry.Text(line) : QString(),
                             line ? entry.Text(30) : QString(),
                             line ? FormatAsDate(entry.Text(31)) : QString(),
                             line ? FormatAsDate(entry.Text(40)) : QString(),
                             line ? NumberText(position) : QString()};
    std::copy(std::begin(shown), std::end(shown), texts.begin());
}

void FillListRow(FlexGrid& list, int row, const CopiedEntry& entry, int position) {
    std::array<QString, kListCols> texts;
    ListRowTexts(row, entry, position, texts);
    list.SetRowTexts(row, 0, texts);
}

// List rows first..last (as far as the list goes), from the full grid's order.
void FillListRows(FlexGrid& list, const std::vector<CopiedEntry>& entries, const FullGridOrder& order, int first,
                  int last) {
    list.FillRows(first, last, 0, [&](int row, std::span<QString> cells) {
        const int e = order.entryAt[std::size_t(row - 1)];
        ListRowTexts(row, entries[std::size_t(e - 1)], e, cells);
    });
}

// Row 0: the field names (a developer's numbering of them goes).
void WriteFullGridHeaders(FlexGrid& full) {
    const std::vector<FieldLayout>& layout = EntryRecord::Layout();
    for (int k = 1; k <= kFieldCount; ++k) full.SetText(0, k, QString::fromStdString(layout[std::size_t(k)].name));
}

// The widths follow the header and entries 1 to 5 (only the header while there are fewer).
void FitFullGridColumns(FlexGrid& full, const FullGridOrder& order) {
    std::vector<int> rows{0};
    if (order.rowOf.size() >= kFittedEntries)
        rows.insert(rows.end(), order.rowOf.begin(), order.rowOf.begin() + kFittedEntries);
    full.AutoSizeCols(1, full.Cols() - 1, 50, rows);
    full.SetColWidth(0, 700);
}

// The full grid after a layout: scrolled to the top with its first cell current.
void ResetFullGridPlace(FlexGrid& full) {
    if (full.Rows() < 2) return;
    full.SetRow(1);
    full.SetCol(1);
    full.SetTopRow(1);
}

void LayOutResultsList(FlexGrid& list) {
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

// Field editor rows shown to the user: the address lines, the contest texts but the message
// side's name, the save date and the report state.
bool DetailRowShown(int row) {
    return (row >= 1 && row <= 7) || (row >= 29 && row <= 38) || row == 40 || row == 41;
}

// ---- Building afresh, and following a few changes.

void BuildResultsGrids(Form7& screen, const std::vector<CopiedEntry>& entries) {
    FlexGrid& full = *screen.VSFlexGrid1;
    FlexGrid& list = *screen.VSFlexGrid2;
    screen.FullOrder = OrderOf(entries);
    const FullGridOrder& order = screen.FullOrder;
    SetupResultsFullGrid();
    full.SetRows(int(entries.size()) + 1);
    full.FillRows(1, full.Rows() - 1, 0, [&](int row, std::span<QString> cells) {
        const int e = order.entryAt[std::size_t(row - 1)];
        FullGridRowTexts(row, entries[std::size_t(e - 1)], e, cells);
    });
    FitFullGridColumns(full, order);
    ResetFullGridPlace(full);
    SetupResultsListGrid();
    list.SetRows(full.Rows());
    FillListRows(list, entries, order, 1, list.Rows() - 1);
    screen.FullGridEdited = false;
}

// The two grids a change goes through: the full grid, and the list while it mirrors it row by
// row (it stands in the full grid's order).
struct ResultsRows {
    FlexGrid& full;
    FlexGrid& list;
    bool listMirrors;
    FullGridOrder& order;

    bool ListRowHasEntry(int row) const { return !list.TextIs(row, 2, QString()); }

    // Row numbers in column 0 of rows first..last; a list row without address lines has none.
    void Renumber(int first, int last) {
        for (int row = first; row <= last; ++row) {
            full.SetText(row, 0, NumberText(row));
            if (listMirrors && ListRowHasEntry(row)) list.SetText(row, 0, NumberText(row));
        }
    }

    // Moves entry e to the row its sort key gives it (a new row when appended) and writes it;
    // the rows it passes move one place.
    void Place(const std::vector<CopiedEntry>& entries, int e, bool appended) {
        std::string key = SortKey(entries[std::size_t(e - 1)]);
        int from = 0;
        if (appended) {
            order.keys.push_back(std::string());
            order.rowOf.push_back(0);
        } else {
            from = order.rowOf[std::size_t(e - 1)];
            order.entryAt.erase(order.entryAt.begin() + (from - 1));
        }
        order.keys[std::size_t(e - 1)] = std::move(key);
        const int to = RowFor(order, e, order.keys[std::size_t(e - 1)]);
        order.entryAt.insert(order.entryAt.begin() + (to - 1), e);
        for (FlexGrid* grid : Grids()) {
            if (appended)
                grid->InsertRow(to);
            else
                grid->MoveRow(from, to);
        }
        const int first = appended ? to : std::min(from, to);
        const int last = appended ? full.Rows() - 1 : std::max(from, to);
        NoteRows(order, first, last);
        FillFullGridRow(full, to, entries[std::size_t(e - 1)], e);
        if (listMirrors) FillListRow(list, to, entries[std::size_t(e - 1)], e);
        Renumber(first, last);
    }

    // Takes entry e's row out; the entries after it have moved up one place in the file.
    void Remove(int e) {
        const int from = order.rowOf[std::size_t(e - 1)];
        for (FlexGrid* grid : Grids()) grid->RemoveRow(from);
        order.entryAt.erase(order.entryAt.begin() + (from - 1));
        order.keys.erase(order.keys.begin() + (e - 1));
        order.rowOf.erase(order.rowOf.begin() + (e - 1));
        for (int& shown : order.entryAt)
            if (shown > e) --shown;
        NoteRows(order, 1, int(order.entryAt.size()));
        Renumber(from, full.Rows() - 1);
        for (int moved = e; moved <= int(order.rowOf.size()); ++moved) {
            const int row = order.rowOf[std::size_t(moved - 1)];
            full.SetText(row, kRecordField, NumberText(moved));
            if (listMirrors && ListRowHasEntry(row)) list.SetText(row, kListCols - 1, NumberText(moved));
        }
    }

    std::vector<FlexGrid*> Grids() { return listMirrors ? std::vector<FlexGrid*>{&full, &list} : std::vector<FlexGrid*>{&full}; }
};

// The grids as a build afresh shows them after the entries they showed were changed as
// `changes` says. False (the grids then need building afresh) when they do not show those
// entries as they were: a user's edit in the full grid, or rows that do not match.
bool FollowEntryChanges(Form7& screen, const std::vector<CopiedEntry>& entries, const std::vector<EntryChange>& changes) {
    FlexGrid& full = *screen.VSFlexGrid1;
    FlexGrid& list = *screen.VSFlexGrid2;
    FullGridOrder& order = screen.FullOrder;
    const int shown = full.Rows() - 1;
    const EntryChangePlan plan = PlanEntryChanges(changes, shown);
    if (screen.FullGridEdited || int(order.entryAt.size()) != shown || list.Rows() != full.Rows() ||
        std::size_t(shown) - plan.removed.size() + plan.appended.size() != entries.size())
        return false;
    ResultsRows rows{full, list, screen.ListInFullOrder, order};
    for (int e : plan.removed) rows.Remove(e);
    for (int e : plan.appended) rows.Place(entries, e, true);
    for (int e : plan.rewritten) rows.Place(entries, e, false);
    WriteFullGridHeaders(full);
    const auto fitted = [](int e) { return std::size_t(e) <= kFittedEntries; };
    if (!plan.removed.empty() || std::any_of(plan.appended.begin(), plan.appended.end(), fitted) ||
        std::any_of(plan.rewritten.begin(), plan.rewritten.end(), fitted))
        FitFullGridColumns(full, order);
    ResetFullGridPlace(full);
    list.Clear(FlexClear::Formatting);
    list.SetText(0, 0, QString());
    LayOutResultsList(list);
    if (!rows.listMirrors) {
        list.SetRows(full.Rows());
        FillListRows(list, entries, order, 1, list.Rows() - 1);
    }
    return true;
}

}  // namespace

QString ResultFieldText(const CopiedEntry& entry, int field, int position) {
    if (field == kRecordField) return NumberText(position);
    if (field == kApplicantField) return NumberText(entry.応募者DB_Rec);
    if (field >= kFirstLayoutField && field <= kLastLayoutField) return SingleFieldText(entry.Single(field));
    const QString& text = entry.Text(field);
    return IsDateField(field) ? FormatAsDate(text) : text;
}

// The layout of the full grid: its headers, the columns fitted to them, the row heights. The
// load then writes every row.
void SetupResultsFullGrid() {
    FlexGrid& full = *Screen().VSFlexGrid1;
    full.SetCols(kFieldCount + 1);
    full.Clear(FlexClear::Formatting);
    full.SetText(0, 0, QString());
    WriteFullGridHeaders(full);
    CentreHeaders(full);
    full.SetEditable(FlexEdit::KeyboardMouse);
    full.AutoSizeCols(1, full.Cols() - 1, 50, {0});
    full.SetColWidth(0, 600);
    full.SetRowHeight(-1, 400);
    full.SetRowHeight(0, 350);
    MakeFontsPlain(full);
}

void SetupResultsListGrid() {
    FlexGrid& list = *Screen().VSFlexGrid2;
    list.Clear();
    LayOutResultsList(list);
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
    detail.SetRowHeight(-1, kDetailRowHeight);
    detail.SetRowHeight(0, 350);
    detail.SetRowHeight(kCopyField, kCopyRowHeight);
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
    for (int k = 1; k <= kFieldCount; ++k) {
        detail.SetText(k, 1, row == 0 ? QString() : full.Text(row, k));
        FitResultDetailRow(k);
    }
}

void FitResultDetailRow(int row) {
    Screen().VSFlexGrid3->HeightenRowForText(row, row == kCopyField ? kCopyRowHeight : kDetailRowHeight);
}

void FillResultsGrids() {
    Form7& screen = Screen();
    const std::vector<CopiedEntry>& entries = Entries();
    const std::optional<std::vector<EntryChange>> changes =
        screen.GridsGeneration != 0 ? EntryChangesSince(screen.GridsGeneration) : std::nullopt;
    OpenEntryDb();
    OpenFiles().Close(kEntryFileNumber);
    if (!changes || !FollowEntryChanges(screen, entries, *changes)) BuildResultsGrids(screen, entries);
    screen.GridsGeneration = EntriesGeneration();
    screen.ListInFullOrder = true;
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
    const FullGridOrder& order = Screen().FullOrder;
    return n >= 1 && std::size_t(n) <= order.rowOf.size() ? order.rowOf[std::size_t(n - 1)] : 0;
}

}  // namespace tavelin
