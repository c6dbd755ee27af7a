// FlexGrid budgets (issue 3): filling a 32,767 x 9 grid of texts, and sorting it by one column,
// 150 ms each. The grid is hidden, as the screens keep it while they fill and sort.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>

#include <random>
#include <vector>

#include "platform/flex_grid.h"

namespace {

constexpr int kDataRows = 32767;
constexpr int kCols = 9;

// Texts like the schedule list's: a prize, three dates, a result, a report state, a date and
// the record number; column 0 the row number.
std::vector<std::vector<QString>> MakeTexts() {
    std::mt19937 random(7);
    const QString prizes[] = {QStringLiteral("商品券・ギフト券 %1 円分"), QStringLiteral("イベントチケット ペア%1組"),
                              QStringLiteral("Nintendo Switch %1台"), QStringLiteral("旅行・宿泊 %1泊"),
                              QStringLiteral("本・CD・DVD セット%1")};
    const QString results[] = {QString(), QStringLiteral("未"), QStringLiteral("当選"), QStringLiteral("落選")};
    std::vector<std::vector<QString>> texts(kDataRows + 1, std::vector<QString>(kCols));
    auto date = [&] {
        return QStringLiteral("%1/%2/%3")
            .arg(2011 + random() % 25)
            .arg(1 + random() % 12, 2, 10, QLatin1Char('0'))
            .arg(1 + random() % 28, 2, 10, QLatin1Char('0'));
    };
    for (int r = 1; r <= kDataRows; ++r) {
        auto& row = texts[r];
        row[0] = QString::number(r);
        row[1] = prizes[random() % 5].arg(random() % 100000);
        row[2] = date();
        row[3] = date();
        row[4] = date();
        row[5] = results[random() % 4];
        row[6] = results[random() % 2];
        row[7] = date();
        row[8] = QString::number(random() % kDataRows + 1);
    }
    return texts;
}

const std::vector<std::vector<QString>>& Texts() {
    static const auto texts = MakeTexts();
    return texts;
}

void Fill(tavelin::FlexGrid& grid) {
    const auto& texts = Texts();
    grid.SetCols(kCols);
    grid.SetRows(kDataRows + 1);
    for (int r = 1; r <= kDataRows; ++r)
        for (int c = 0; c < kCols; ++c) grid.SetText(r, c, texts[r][c]);
}

// The grid shown, filled, its rows 400 twips high and laid out.
void ShowFilled(tavelin::FlexGrid& grid) {
    grid.resize(1200, 800);
    grid.show();
    Fill(grid);
    grid.SetRowHeight(-1, 400);
    QApplication::processEvents();
}

void BM_FillGrid(benchmark::State& state) {
    tavelin::FlexGrid grid;
    grid.resize(1200, 800);
    Texts();
    for (auto _ : state) {
        state.PauseTiming();
        grid.SetRows(1);
        QApplication::processEvents();
        state.ResumeTiming();
        Fill(grid);
    }
}
BENCHMARK(BM_FillGrid)->Unit(benchmark::kMillisecond);

// The same with the grid on screen, its repaint included.
void BM_FillShownGrid(benchmark::State& state) {
    tavelin::FlexGrid grid;
    grid.resize(1200, 800);
    grid.show();
    Texts();
    for (auto _ : state) {
        state.PauseTiming();
        grid.SetRows(1);
        QApplication::processEvents();
        state.ResumeTiming();
        Fill(grid);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_FillShownGrid)->Unit(benchmark::kMillisecond);

// The whole of LoadScheduleList's work on the grid, shown: clear, size, lay out (rows of 400
// twips, which are not whole pixels, so every row gets its own pixel size), fill, repaint.
void BM_BuildShownScheduleList(benchmark::State& state) {
    tavelin::FlexGrid grid;
    grid.resize(1200, 800);
    grid.show();
    Texts();
    for (auto _ : state) {
        state.PauseTiming();
        grid.SetRows(1);
        QApplication::processEvents();
        state.ResumeTiming();
        grid.Clear();
        grid.SetRows(kDataRows + 1);
        grid.SetCols(kCols);
        grid.SetColWidth(-1, 1100);
        grid.SetColWidth(0, 600);
        grid.SetColWidth(1, 2000);
        grid.SetColWidth(6, 200);
        grid.SetRowHeight(-1, 400);
        grid.SetRowHeight(0, 350);
        grid.SetColAlignment(-1, tavelin::FlexAlign::CenterCenter);
        grid.SetColHidden(7, true);
        grid.SetColHidden(8, true);
        grid.SetExtendLastCol(true);
        grid.SetCellFontBold(0, 0, kDataRows, kCols - 1, false);
        Fill(grid);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_BuildShownScheduleList)->Unit(benchmark::kMillisecond);

// A filter as the template panels do it, on a long shown list: hide every row, show the header
// and every third row, repaint; then show every row again.
void BM_FilterShownRows(benchmark::State& state) {
    tavelin::FlexGrid grid;
    ShowFilled(grid);
    for (auto _ : state) {
        grid.SetRowHidden(-1, true);
        grid.SetRowHidden(0, false);
        for (int r = 1; r <= kDataRows; r += 3) grid.SetRowHidden(r, false);
        QApplication::processEvents();
        grid.SetRowHidden(-1, false);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_FilterShownRows)->Unit(benchmark::kMillisecond);

void SortBench(benchmark::State& state, tavelin::FlexSort order, int col, bool shown = false) {
    tavelin::FlexGrid grid;
    grid.resize(1200, 800);
    if (shown) grid.show();
    for (auto _ : state) {
        state.PauseTiming();
        Fill(grid);  // back to the unsorted order
        QApplication::processEvents();
        state.ResumeTiming();
        grid.Sort(order, col);
        if (shown) QApplication::processEvents();
    }
}

void BM_SortGenericTexts(benchmark::State& state) { SortBench(state, tavelin::FlexSort::GenericAscending, 1); }
void BM_SortGenericNumbers(benchmark::State& state) { SortBench(state, tavelin::FlexSort::GenericDescending, 8); }
void BM_SortNoCaseTexts(benchmark::State& state) { SortBench(state, tavelin::FlexSort::NoCaseAscending, 1); }
void BM_SortNoCaseDates(benchmark::State& state) { SortBench(state, tavelin::FlexSort::NoCaseDescending, 2); }
BENCHMARK(BM_SortGenericTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortGenericNumbers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortNoCaseTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortNoCaseDates)->Unit(benchmark::kMillisecond);

// A header sort of the schedule list as the user sees it: shown grid, generic order, repaint.
void BM_SortShownGenericTexts(benchmark::State& state) {
    SortBench(state, tavelin::FlexSort::GenericAscending, 1, true);
}
BENCHMARK(BM_SortShownGenericTexts)->Unit(benchmark::kMillisecond);

// One row taken out of a long shown list and one put back, as a delete and an append do.
void BM_RemoveAndInsertARowShown(benchmark::State& state) {
    tavelin::FlexGrid grid;
    ShowFilled(grid);
    for (auto _ : state) {
        grid.RemoveRow(100);
        QApplication::processEvents();
        grid.InsertRow(100);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_RemoveAndInsertARowShown)->Unit(benchmark::kMillisecond);

}  // namespace
