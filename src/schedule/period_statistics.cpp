// The statistics list and the period totals of the statistics page.
#include "app/forms.h"
#include "app/main_window.h"
#include "data/applicant_file.h"
#include "data/applicant_record.h"
#include "data/entry_copy.h"
#include "data/entry_file.h"
#include "app/shared_services.h"
#include "platform/colours.h"
#include "platform/flex_grid_sort.h"
#include "platform/date_text.h"
#include "platform/file_table.h"
#include "platform/grid_format.h"
#include "platform/numbers.h"
#include "platform/wait.h"
#include "schedule/period_statistics.h"
#include "schedule/statistics_screen.h"

#include <algorithm>
#include <unordered_map>

namespace tavelin {

namespace {

constexpr const char* kDateFormat = "yyyy/mm/dd";
constexpr int kRecordColumn = 10;

struct Column {
    const char* header;
    double width;
    FlexAlign align;
};

const Column kColumns[] = {
    {"", 600, FlexAlign::RightCenter},          {"宛先", 2300, FlexAlign::LeftCenter},
    {"応募者", 1300, FlexAlign::LeftCenter},    {"景品名", 2300, FlexAlign::LeftCenter},
    {"応募日", 1300, FlexAlign::CenterCenter},  {"当選発表日", 1300, FlexAlign::CenterCenter},
    {"当選結果", 1200, FlexAlign::CenterCenter}, {"想定金額", 1100, FlexAlign::RightCenter},
    {"応募経費", 1100, FlexAlign::RightCenter}, {"登録日", 1300, FlexAlign::CenterCenter},
    {"#Rec", 1000, FlexAlign::RightCenter},     {"", 100, FlexAlign::General},
};

// The last non-empty addressee line, looked for from line 7 up.
QString LastAddresseeLine(const CopiedEntry& entry) {
    for (int i = 7; i >= 1; --i)
        if (!entry.Text(i).isEmpty()) return entry.Text(i);
    return QString();
}

// An amount as the totals read it: a number text rounded to a whole number, otherwise the
// number its text begins with (500円 counts 500; anything else 0).
double Amount(const QString& text) {
    return NumericValue(FormatCellText(text, QStringLiteral("########")).toStdString());
}

// The amounts of one computation: the same few texts recur on many rows.
class Amounts {
public:
    double Of(const QString& text) {
        auto [at, added] = known_.try_emplace(text, 0.0);
        if (added) at->second = Amount(text);
        return at->second;
    }

private:
    std::unordered_map<QString, double> known_;
};

// One row of the list as the totals read it.
struct ListedEntry {
    QString date;  // column 4 formatted as "yyyy/mm/dd"
    bool dated;    // whether column 4 reads as a date
};

bool IsDate(const QString& text) { return ParseDateText(text).has_value(); }

// Step 1 of the totals: a period box that holds no date shows red for a moment.
void FlashIfNoDate(QLineEdit* box) {
    if (IsDate(box->text())) return;
    SetBackColor(box, QColor(255, 0, 0));
    WaitSeconds(0.2);
}

}  // namespace

void SetupStatisticsGrid() {
    FlexGrid* list = forms().form92->VSFlexGrid1;
    list->Clear(FlexClear::Formatting);  // the load writes every cell of every row
    list->SetCols(12);  // before the rows, so that each row is made once at its width
    list->SetRows(EntryCount + 1);
    list->SetFixedRows(1);
    list->SetFixedCols(1);
    for (int c = 0; c < 12; ++c) {
        list->SetText(0, c, QString::fromUtf8(kColumns[c].header));
        list->SetColWidth(c, kColumns[c].width);
        list->SetColAlignment(c, kColumns[c].align);
    }
    list->SetCellAlignment(0, 1, 0, 11, FlexAlign::CenterCenter);
    list->SetRowHeight(-1, 360);
    list->SetRowHeight(0, 350);
    list->SetGridColor(QColor(0, 0, 192));
    list->SetExtendLastCol(true);
    list->SetFocusRect(FlexFocusRect::Light);
    list->SetHighLight(FlexHighLight::Never);
    list->SetColHidden(kRecordColumn, true);
    list->SetEditable(FlexEdit::KeyboardMouse);
}

void LoadStatisticsList() {
    Form92* page = forms().form92;
    ShowPage(page);
    OpenEntryDb();
    OpenApplicantDb();
    SetupStatisticsGrid();
    const std::vector<CopiedEntry>& entries = Entries();
    const QString none = QStringLiteral("未設定");
    const std::vector<QString> names = ApplicantNames();
    // Each entry's row, numbered from the top, in the order of the record numbers as texts
    // (record 10 before record 2), as a sort of the list by column 10 would put them.
    std::vector<QString> numbers;
    for (std::size_t n = 1; n <= entries.size(); ++n) numbers.push_back(NumberText(int(n)));
    const std::vector<std::size_t> order = SortedPositions(
        numbers.size(), [&](std::size_t i) -> const QString& { return numbers[i]; }, FlexSort::NoCaseAscending);
    FlexGrid* list = page->VSFlexGrid1;
    for (int r = 1; r <= static_cast<int>(order.size()); ++r) {
        const std::size_t i = order[std::size_t(r - 1)];
        const CopiedEntry& e = entries[i];
        const int a = e.応募者DB_Rec;
        const QString& applicant = a < 1 || a > int(names.size()) ? none : names[std::size_t(a - 1)];
        QString row[] = {NumberText(r),
                         LastAddresseeLine(e),
                         applicant,
                         e.Text(k懸賞名懸賞),
                         FormatAsDate(e.Text(k応募日)),
                         FormatAsDate(e.Text(k当選発表日)),
                         e.Text(k当選結果),
                         e.Text(k想定金額),
                         e.Text(k応募経費),
                         FormatAsDate(e.Text(k保存年月日)),
                         numbers[i],
                         QString()};
        list->SetRowTexts(r, 0, row);
    }
    for (int c : {4, 5, 9}) list->SetColFormat(c, QString::fromLatin1(kDateFormat));
    for (int c : {7, 8}) list->SetColFormat(c, QStringLiteral("#,##0"));
    OpenFiles().Close(kEntryFileNumber);
    OpenFiles().Close(kApplicantFileNumber);
}

void ComputePeriodStatistics() {
    Form92& page = *forms().form92;
    const FlexGrid& list = *page.VSFlexGrid1;
    FlashIfNoDate(page.Text1[1]);
    FlashIfNoDate(page.Text1[2]);
    for (int i : {1, 2})
        if (page.Text1[i]->text() == QStringLiteral("1948/02/02")) page.Text1[i]->clear();

    std::vector<ListedEntry> rows(std::size_t(std::max(0, list.Rows() - 1)));
    QString smallest = QStringLiteral("3000/12/31");
    QString largest = QStringLiteral("1000/01/01");
    for (int r = 1; r < list.Rows(); ++r) {
        ListedEntry& row = rows[std::size_t(r - 1)];
        const QString& text = list.CellText(r, 4);
        row.dated = IsDate(text);
        row.date = FormatAsDate(text);
        if (!row.dated) continue;
        smallest = std::min(smallest, row.date);
        largest = std::max(largest, row.date);
    }
    const QString start = FormatAsDate(IsDate(page.Text1[1]->text()) ? page.Text1[1]->text() : smallest);
    const QString end = FormatAsDate(IsDate(page.Text1[2]->text()) ? page.Text1[2]->text() : largest);
    for (int i : {1, 2}) SetBackColor(page.Text1[i], QColor(255, 255, 255));

    int entries = 0;
    int wins = 0;
    double costs = 0;
    double winnings = 0;
    Amounts amounts;
    const QString won = QStringLiteral("当選");
    for (int r = 1; r < list.Rows(); ++r) {
        const ListedEntry& row = rows[std::size_t(r - 1)];
        if (!row.dated || row.date < start || row.date > end) continue;
        ++entries;
        costs += amounts.Of(list.CellText(r, 8));
        if (list.TextIs(r, 6, won)) {
            ++wins;
            winnings += amounts.Of(list.CellText(r, 7));
        }
    }
    const double rate = entries > 0 ? 100.0 * wins / entries : 0;
    page.Text1[1]->setText(start);
    page.Text1[2]->setText(end);
    page.Text1[3]->setText(QString::number(entries));
    page.Text1[4]->setText(QString::number(wins));
    page.Text1[5]->setText(TotalText(costs));
    page.Text1[6]->setText(TotalText(winnings));
    page.Text1[7]->setText(FormatCellText(QString::number(rate, 'g', 15), QStringLiteral("###0.0")));
    page.Text1[8]->setText(TotalText(winnings - costs));
}

QString TotalText(double total) {
    return FormatCellText(QString::number(total, 'f', 0), QStringLiteral("###,###,##0"));
}

}  // namespace tavelin
