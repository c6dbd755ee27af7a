// Opening the entry list over an entry file of 32,767 entries: the press on the contest
// screen's button, the read, the fill and the sort by entry date.
#include <benchmark/benchmark.h>

#include "address_side/contest_screen.h"
#include "address_side/entry_list_screen.h"
#include "app/forms.h"
#include "data/entry_file.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "bench_program.h"

namespace tavelin {
namespace {

constexpr int kEntries = 32767;

void BM_OpenEntryListOverAFullFile(benchmark::State& state) {
    BenchProgram program;
    if (!program.started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    std::string full;
    for (int n = 0; n < kEntries; ++n) {
        EntryRecord r;
        r.懸賞名懸賞 = "懸賞" + std::to_string(n);
        r.応募日 = "2024/" + std::to_string(1 + n % 12) + "/" + std::to_string(1 + n % 28);
        r.当選結果 = "未";
        r.応募者DB_Rec = 1;
        full += EncodeEntryRecord(r);
    }
    WriteFileAtomically(DataFolder() + "応募実績DB.dat", full);
    Form1* form1 = forms().form1;
    for (auto _ : state) emit form1->Check8->mouseDown(1, 0, 0, 0);
    if (forms().form4->VSFlexGrid1->Rows() != kEntries + 2) state.SkipWithError("the list is not full");
}
BENCHMARK(BM_OpenEntryListOverAFullFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavelin
