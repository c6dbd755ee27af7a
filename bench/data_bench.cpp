// The units every interaction is compared with: a plain read of the full entry file (32,767
// records, 40 MB) and one atomic write of the same bytes; and the read into memory for reference.
#include <benchmark/benchmark.h>

#include "bench_program.h"
#include "data/entry_copy.h"
#include "data/entry_file.h"
#include "platform/file_table.h"

namespace tavelin {
namespace {

// A program folder holding the full entry file, made once.
const std::string& FullEntryFileFolder() {
    static QTemporaryDir dir;
    static const std::string folder = [] {
        const std::string path = dir.path().toStdString();
        SetProgramFolderForTests(path);
        MakeFolders(DataFolder());
        WriteFileAtomically(EntryFilePath(), FullEntryFile());
        return path;
    }();
    return folder;
}

void BM_PlainReadOfTheFullEntryFile(benchmark::State& state) {
    SetProgramFolderForTests(FullEntryFileFolder());
    for (auto _ : state) {
        OpenEntryDb();
        std::string bytes = OpenFiles().Get(kEntryFileNumber)->ReadAll();
        OpenFiles().Close(kEntryFileNumber);
        benchmark::DoNotOptimize(bytes.data());
    }
    SetProgramFolderForTests("");
}
BENCHMARK(BM_PlainReadOfTheFullEntryFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AtomicWriteOfTheFullEntryFile(benchmark::State& state) {
    SetProgramFolderForTests(FullEntryFileFolder());
    for (auto _ : state) WriteFileAtomically(DataFolder() + "copy.dat", FullEntryFile());
    SetProgramFolderForTests("");
}
BENCHMARK(BM_AtomicWriteOfTheFullEntryFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// What every start-up reads: the file read and decoded into the entries held in memory.
void BM_ReadTheEntriesIntoMemory(benchmark::State& state) {
    SetProgramFolderForTests(FullEntryFileFolder());
    for (auto _ : state) {
        state.PauseTiming();
        ForgetEntries();
        state.ResumeTiming();
        Entries();
    }
    if (Entries().size() != std::size_t(kFullEntryCount)) state.SkipWithError("wrong entry count");
    SetProgramFolderForTests("");
}
BENCHMARK(BM_ReadTheEntriesIntoMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tavelin
