// Every interaction that shows or changes entries, measured as a user meets it: the program
// started over the full entry file of 32,767 entries, the main window shown, the action sent
// through the real handler (a button's press, a click on a grid cell or a label) and the event
// loop left to finish its repaint. Waits take no time; the start-up is measured against a start
// over 5 entries.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "address_side/contest_screen.h"
#include "address_side/entry_list_screen.h"
#include "app/forms.h"
#include "bench_program.h"
#include "data/entry_copy.h"
#include "platform/atomic_file.h"
#include "schedule/results_grids.h"
#include "schedule/results_screen.h"
#include "schedule/schedule_list.h"
#include "schedule/schedule_screen.h"
#include "schedule/statistics_screen.h"

namespace tavelin {

namespace {

// False (and the benchmark marked failed) when the program did not start.
bool Started(const BenchProgram& program, benchmark::State& state) {
    if (!program.started()) state.SkipWithError("the program did not start");
    return program.started();
}

Form1& Contest() { return *forms().form1; }
Form7& Editor() { return *forms().form7; }
Form8& Schedule() { return *forms().form8; }

// A press on a check-box button, and what the event loop then has to do.
void Press(CheckButton* button) {
    emit button->mouseDown(1, 0, 0, 0);
    Settle();
}

void OpenSchedulePage(BenchProgram& program) {
    QTest::mouseClick(program.main().Label2[4], Qt::LeftButton);
    Settle();
}

void OpenResultsEditor(BenchProgram& program) {
    OpenSchedulePage(program);
    QTest::mouseClick(Schedule().Label7, Qt::LeftButton);
    Settle();
}

// ---- The contest screen.

void BM_ContestSaveAsNew(benchmark::State& state) {
    BenchProgram program(FullEntryFile().substr(0, std::size_t(kFullEntryCount - 1) * EntryRecord::kSize));
    if (!Started(program, state)) return;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::resize_file(EntryFilePath(), std::uintmax_t(kFullEntryCount - 1) * EntryRecord::kSize);
        Entries();  // the entries catch up with the file the benchmark changed itself
        LoadScheduleList();
        program.boxes().Clear();
        Settle();
        state.ResumeTiming();
        Press(Contest().Check6[1]);
    }
    if (std::filesystem::file_size(EntryFilePath()) != std::uintmax_t(kFullEntryCount) * EntryRecord::kSize)
        state.SkipWithError("nothing was appended");
}
BENCHMARK(BM_ContestSaveAsNew)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ContestSaveOver(benchmark::State& state) {
    BenchProgram program(FullEntryFile());
    if (!Started(program, state)) return;
    Contest().Text7[10]->setText(QStringLiteral("100"));
    for (auto _ : state) Press(Contest().Check6[2]);
    if (program.boxes().shown().back().text != QStringLiteral("現在のデータを上書き保存しました。 　"))
        state.SkipWithError("the entry was not saved");
}
BENCHMARK(BM_ContestSaveOver)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenEntryList(benchmark::State& state) {
    BenchProgram program(FullEntryFile());
    if (!Started(program, state)) return;
    for (auto _ : state) Press(Contest().Check8);
    if (forms().form4->VSFlexGrid1->Rows() != kFullEntryCount + 2) state.SkipWithError("the list is not full");
}
BENCHMARK(BM_OpenEntryList)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- The schedule page.

void BM_OpenSchedulePage(benchmark::State& state) {
    BenchProgram program(FullEntryFile());
    if (!Started(program, state)) return;
    for (auto _ : state) {
        state.PauseTiming();
        QTest::mouseClick(program.main().Label2[1], Qt::LeftButton);
        Settle();
        state.ResumeTiming();
        OpenSchedulePage(program);
    }
}
BENCHMARK(BM_OpenSchedulePage)->Unit(benchmark::kMillisecond)->UseRealTime();

// A click on the result (column 5) or report-state (column 6) cell of a won entry's row.
void ClickCycle(benchmark::State& state, int col) {
    BenchProgram program(FullEntryFile());
    if (!Started(program, state)) return;
    OpenSchedulePage(program);
    FlexGrid& list = *Schedule().VSFlexGrid1;
    for (auto _ : state) {
        state.PauseTiming();
        list.SetText(2, 5, QStringLiteral("当選"));  // keeps the report state changeable
        state.ResumeTiming();
        ClickCell(list, 2, col);
        Settle();
    }
}
void BM_ResultClick(benchmark::State& state) { ClickCycle(state, 5); }
void BM_ReportStateClick(benchmark::State& state) { ClickCycle(state, 6); }
BENCHMARK(BM_ResultClick)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReportStateClick)->Unit(benchmark::kMillisecond)->UseRealTime();

void HeaderSort(benchmark::State& state, int col) {
    BenchProgram program(FullEntryFile());
    if (!Started(program, state)) return;
    OpenSchedulePage(program);
    for (auto _ : state) {
        ClickCell(*Schedule().VSFlexGrid1, 0, col);
        Settle();
    }
}
void BM_ScheduleSortByPrize(benchmark::State& state) { HeaderSort(state, 1); }
void BM_ScheduleSortByDeadline(benchmark::State& state) { HeaderSort(state, 3); }
BENCHMARK(BM_ScheduleSortByPrize)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScheduleSortByDeadline)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CalendarDayPress(benchmark::State& state) {
    BenchProgram program(FullEntryFile());
    if (!Started(program, state)) return;
    OpenSchedulePage(program);
    int week = 0;
    for (auto _ : state) {
        ClickCell(*Schedule().VSFlexGrid2, 3 + 4 * (week++ % 5), 5);
        Settle();
    }
}
BENCHMARK(BM_CalendarDayPress)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CalendarMonthStep(benchmark::State& state) {
    BenchProgram program(FullEntryFile());
    if (!Started(program, state)) return;
    OpenSchedulePage(program);
    for (auto _ : state) {
        QTest::mouseClick(Schedule().Image5[1], Qt::LeftButton);
        Settle();
    }
}
BENCHMARK(BM_CalendarMonthStep)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- The results editor and the statistics page.

// The first opening after the start-up, which builds the grids.
void BM_OpenResultsEditorFirstTime(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto program = std::make_unique<BenchProgram>(FullEntryFile());
        if (!Started(*program, state)) return;
        OpenSchedulePage(*program);
        state.ResumeTiming();
        QTest::mouseClick(Schedule().Label7, Qt::LeftButton);
        Settle();
        state.PauseTiming();
        if (Editor().VSFlexGrid2->Rows() != kFullEntryCount + 1) state.SkipWithError("the list is not full");
        program.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenResultsEditorFirstTime)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);

// A click on a link of the schedule page from the page shown; `list` must then list every entry.
void OpenByLink(benchmark::State& state, QLabel* Form8::*link, const std::function<FlexGrid&()>& list) {
    BenchProgram program(FullEntryFile());
    if (!Started(program, state)) return;
    for (auto _ : state) {
        state.PauseTiming();
        OpenSchedulePage(program);
        state.ResumeTiming();
        QTest::mouseClick(Schedule().*link, Qt::LeftButton);
        Settle();
    }
    if (list().Rows() != kFullEntryCount + 1) state.SkipWithError("the list is not full");
}

// Every later opening.
void BM_OpenResultsEditor(benchmark::State& state) {
    OpenByLink(state, &Form8::Label7, []() -> FlexGrid& { return *Editor().VSFlexGrid2; });
}
BENCHMARK(BM_OpenResultsEditor)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ResultsEditorSaveOver(benchmark::State& state) {
    BenchProgram program(FullEntryFile());
    if (!Started(program, state)) return;
    OpenResultsEditor(program);
    ClickCell(*Editor().VSFlexGrid2, 5, 2);
    for (auto _ : state) Press(Editor().Check3[1]);
}
BENCHMARK(BM_ResultsEditorSaveOver)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ResultsEditorDelete(benchmark::State& state) {
    BenchProgram program(FullEntryFile());
    if (!Started(program, state)) return;
    for (auto _ : state) {
        state.PauseTiming();
        WriteFileAtomically(EntryFilePath(), FullEntryFile());
        Entries();  // the entries catch up with the file the benchmark changed itself
        LoadScheduleList();  // the schedule page shows the entries, as after the start-up
        OpenResultsEditor(program);
        ClickCell(*Editor().VSFlexGrid2, 5, 2);
        program.boxes().Clear();
        Settle();
        state.ResumeTiming();
        Press(Editor().Check7);
    }
    if (Editor().VSFlexGrid2->Rows() != kFullEntryCount) state.SkipWithError("nothing was deleted");
}
BENCHMARK(BM_ResultsEditorDelete)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

void BM_OpenStatistics(benchmark::State& state) {
    OpenByLink(state, &Form8::Label6, []() -> FlexGrid& { return *forms().form92->VSFlexGrid1; });
}
BENCHMARK(BM_OpenStatistics)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- The start-up, and the memory after every page was shown.

void StartUpOver(benchmark::State& state, const std::string& entries) {
    QTemporaryDir dir;
    SetProgramFolderForTests(dir.path().toStdString());
    SetWaitTimeScale(0);
    MakeFolders(DataFolder());
    WriteFileAtomically(EntryFilePath(), entries);
    MessageBoxRecorder boxes;
    for (auto _ : state) {
        auto program = std::make_unique<Program>();
        if (!program->Load()) state.SkipWithError("the program did not start");
        Settle();
        state.PauseTiming();
        program.reset();
        ForgetEntries();  // a start meets no entries in memory
        state.ResumeTiming();
    }
    SetWaitTimeScale(1);
    SetProgramFolderForTests("");
}
void BM_StartUpOver5Entries(benchmark::State& state) { StartUpOver(state, BenchEntryFile(5)); }
void BM_StartUpOverTheFullFile(benchmark::State& state) { StartUpOver(state, FullEntryFile()); }
BENCHMARK(BM_StartUpOver5Entries)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartUpOverTheFullFile)->Unit(benchmark::kMillisecond)->UseRealTime();

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

// Run alone for a meaningful figure: the process's resident memory after the start-up over
// the full file and a visit to every page, the entry list, the results editor and the
// statistics page included.
void BM_ResidentAfterEveryPage(benchmark::State& state) {
    for (auto _ : state) {
        BenchProgram program(BenchEntryFile(kFullEntryCount));  // the bytes are let go once written
        if (!Started(program, state)) return;
        for (int menu : {1, 2, 4, 5, 6}) {
            QTest::mouseClick(program.main().Label2[menu], Qt::LeftButton);
            Settle();
        }
        emit Contest().Check8->mouseDown(1, 0, 0, 0);
        OpenResultsEditor(program);
        OpenSchedulePage(program);
        QTest::mouseClick(Schedule().Label6, Qt::LeftButton);
        Settle();
        state.counters["resident_MB"] = ResidentMegabytes();
    }
}
BENCHMARK(BM_ResidentAfterEveryPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace tavelin
