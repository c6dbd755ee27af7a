// The results editor over a full entry file of 32,767 entries: the load of its three grids (as
// opening the page and every reload run it) and the delete of one entry with its reload.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "app/forms.h"
#include "app/program.h"
#include "data/entry_file.h"
#include "platform/atomic_file.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/wait.h"
#include "schedule/results_grids.h"
#include "schedule/results_screen.h"

namespace tavelin {
namespace {

constexpr int kEntries = 32767;

// A started program in a fresh folder whose entry file holds kEntries copies of the sample.
class FullEditor {
public:
    FullEditor() {
        SetProgramFolderForTests(dir_.path().toStdString());
        SetWaitTimeScale(0);
        started_ = program_.Load();
        const std::string one = ReadWholeFile(EntryFile());
        full_.reserve(one.size() * kEntries);
        for (int n = 0; n < kEntries; ++n) full_ += one;
        WriteFileAtomically(EntryFile(), full_);
    }
    ~FullEditor() {
        SetWaitTimeScale(1);
        SetProgramFolderForTests("");
    }
    bool started() const { return started_; }
    void Refill() { WriteFileAtomically(EntryFile(), full_); }
    static std::string EntryFile() { return DataFolder() + "応募実績DB.dat"; }
    MessageBoxRecorder boxes;

private:
    QTemporaryDir dir_;
    Program program_;
    bool started_ = false;
    std::string full_;
};

void BM_LoadResultsGrids(benchmark::State& state) {
    FullEditor editor;
    if (!editor.started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    for (auto _ : state) LoadResultsGrids();
    if (forms().form7->VSFlexGrid2->Rows() != kEntries + 1) state.SkipWithError("the list is not full");
}
BENCHMARK(BM_LoadResultsGrids)->Unit(benchmark::kMillisecond);

void BM_DeleteOneEntry(benchmark::State& state) {
    FullEditor editor;
    if (!editor.started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    Form7* form7 = forms().form7;
    for (auto _ : state) {
        state.PauseTiming();
        editor.Refill();
        ReselectEntryRow = 1;
        LoadResultsGrids();
        editor.boxes.Clear();
        state.ResumeTiming();
        emit form7->Check7->mouseDown(1, 0, 0, 0);
    }
    if (forms().form7->VSFlexGrid2->Rows() != kEntries) state.SkipWithError("nothing was deleted");
}
BENCHMARK(BM_DeleteOneEntry)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavelin
