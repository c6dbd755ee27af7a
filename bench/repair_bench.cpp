// The start-up's repair of what earlier runs left and its sweep of their temp files, over the
// most saved sides the program holds (9,999 pairs), kept as plain files and as links into another
// folder: the linked pairs cost the start no more than twice the plain ones.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "app/startup.h"
#include "platform/paths.h"

namespace tavelin {
namespace {

constexpr int kMostSavedSides = 9999;

// A program folder whose saved sides are plain files, or links to files in another folder; made
// once each.
const std::string& SavedSidesFolder(bool linked) {
    static QTemporaryDir dirs[2];
    static std::string folders[2];
    std::string& folder = folders[linked];
    if (!folder.empty()) return folder;
    folder = dirs[linked].path().toStdString();
    SetProgramFolderForTests(folder);
    MakeFolders(PostcardFolder());
    const std::string sides = linked ? folder + "/elsewhere/" : PostcardFolder();
    MakeFolders(sides);
    for (int n = 1; n <= kMostSavedSides; ++n) {
        const std::string number = std::to_string(n);
        const std::string name = "F" + std::string(4 - number.size(), '0') + number;
        for (const char* ending : {".rtf", ".txt"}) {
            std::ofstream(sides + name + ending) << "{\\rtf1 side " << n << "}";
            if (linked) std::filesystem::create_symlink(sides + name + ending, PostcardFolder() + name + ending);
        }
    }
    return folder;
}

void RepairAndSweep(benchmark::State& state, bool linked) {
    SetProgramFolderForTests(SavedSidesFolder(linked));
    for (auto _ : state) RepairWhatEarlierRunsLeft();
    SetProgramFolderForTests("");
}

void BM_StartupRepairOfPlainSavedSides(benchmark::State& state) { RepairAndSweep(state, false); }
BENCHMARK(BM_StartupRepairOfPlainSavedSides)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartupRepairOfLinkedSavedSides(benchmark::State& state) { RepairAndSweep(state, true); }
BENCHMARK(BM_StartupRepairOfLinkedSavedSides)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tavelin
