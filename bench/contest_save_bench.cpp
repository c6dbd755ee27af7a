// "新規保存" on the contest screen appending to an entry file of 32,766 entries, from the press
// to the schedule refresh (the refresh itself is measured with the schedule list).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <filesystem>

#include "address_side/contest_screen.h"
#include "app/forms.h"
#include "app/program.h"
#include "data/entry_file.h"
#include "platform/atomic_file.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/wait.h"

namespace tavelin {
namespace {

constexpr int kEntries = 32766;

void BM_SaveAsNewIntoAFullFile(benchmark::State& state) {
    QTemporaryDir dir;
    SetProgramFolderForTests(dir.path().toStdString());
    SetWaitTimeScale(0);
    MessageBoxRecorder boxes;
    Program program;
    if (!program.Load()) {
        state.SkipWithError("the program did not start");
        return;
    }
    const std::string entryFile = DataFolder() + "応募実績DB.dat";
    const std::string one = ReadWholeFile(entryFile);
    std::string full;
    full.reserve(one.size() * kEntries);
    for (int n = 0; n < kEntries; ++n) full += one;
    Form1* form1 = forms().form1;
    for (auto _ : state) {
        state.PauseTiming();
        WriteFileAtomically(entryFile, full);
        boxes.Clear();
        state.ResumeTiming();
        emit form1->Check6[1]->mouseDown(1, 0, 0, 0);
    }
    if (std::filesystem::file_size(entryFile) != one.size() * (kEntries + 1)) state.SkipWithError("nothing was appended");
    SetWaitTimeScale(1);
}
BENCHMARK(BM_SaveAsNewIntoAFullFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavelin
