// "新規保存" on the contest screen appending to an entry file of 32,766 entries, from the press
// to the schedule refresh (the refresh itself is measured with the schedule list).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "address_side/contest_screen.h"
#include "app/forms.h"
#include "bench_program.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"

namespace tavelin {
namespace {

constexpr int kEntries = 32766;

void BM_SaveAsNewIntoAFullFile(benchmark::State& state) {
    BenchProgram program;
    if (!program.started()) {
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
        program.boxes().Clear();
        state.ResumeTiming();
        emit form1->Check6[1]->mouseDown(1, 0, 0, 0);
    }
    if (std::filesystem::file_size(entryFile) != one.size() * (kEntries + 1)) state.SkipWithError("nothing was appended");
}
BENCHMARK(BM_SaveAsNewIntoAFullFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavelin
