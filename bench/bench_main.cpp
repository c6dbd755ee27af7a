// Runs every benchmark inside one QApplication on the offscreen platform, then gives each
// interaction's time as a ratio to the plain read of the full entry file measured in the same
// run (the delete less one atomic write of that file), and the start-up's repair over linked
// saved sides as a ratio to the same over plain ones.
#include <benchmark/benchmark.h>

#include <iomanip>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "app/application.h"

namespace {

// The function names the report looks up: they must match the registered benchmarks exactly, or
// the ratios that need them are left out.
constexpr const char* kPlainRead = "BM_PlainReadOfTheFullEntryFile";
constexpr const char* kAtomicWrite = "BM_AtomicWriteOfTheFullEntryFile";
constexpr const char* kPlainSides = "BM_StartupRepairOfPlainSavedSides";
constexpr const char* kLinkedSides = "BM_StartupRepairOfLinkedSavedSides";

// Turns a run's adjusted real time per iteration into milliseconds, e.g. 2,500,000 ns gives 2.5; a
// unit outside the four is returned unchanged.
double Milliseconds(const benchmark::BenchmarkReporter::Run& run) {
    const double perIteration = run.GetAdjustedRealTime();
    switch (run.time_unit) {
    case benchmark::kNanosecond: return perIteration / 1e6;
    case benchmark::kMicrosecond: return perIteration / 1e3;
    case benchmark::kMillisecond: return perIteration;
    case benchmark::kSecond: return perIteration * 1e3;
    }
    return perIteration;
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Failed runs and aggregate rows such as mean or median are left out, so each time
            // comes from an iteration run.
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const std::string name = run.run_name.function_name;
            // The first sighting fixes a name's place in the listing; a later run of the same name
            // only replaces its time.
            if (!times_.count(name)) order_.push_back(name);
            times_[name] = Milliseconds(run);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // Printed only when both repair benchmarks ran.
        if (times_.count(kPlainSides) && times_.count(kLinkedSides))
            std::cout << "\nThe start-up's repair over linked saved sides, as a ratio to plain ones: " << std::fixed
                      << std::setprecision(2) << times_[kLinkedSides] / times_[kPlainSides] << "x\n";
        // The plain read is the divisor of every ratio below, so without it nothing more is
        // printed.
        if (!times_.count(kPlainRead)) return;
        const double read = times_[kPlainRead];
        // When the atomic write did not run, deletes are taken whole.
        const double write = times_.count(kAtomicWrite) ? times_[kAtomicWrite] : 0;
        std::cout << "\nAs a ratio to the plain read of the full entry file (" << std::fixed << std::setprecision(1)
                  << read << " ms):\n";
        for (const std::string& name : order_) {
            const bool delete_ = name.find("Delete") != std::string::npos;
            // E.g. a 300 ms delete with a 100 ms write and a 50 ms read gives (300 − 100) / 50 =
            // 4.00x; the read itself lists as 1.00x.
            const double ratio = (times_[name] - (delete_ ? write : 0)) / read;
            std::cout << "  " << std::left << std::setw(48) << name << std::right << std::setw(9) << std::setprecision(1)
                      << times_[name] << " ms  " << std::setw(6) << std::setprecision(2) << ratio << "x"
                      << (delete_ ? "  (less one atomic write)" : "") << "\n";
        }
    }

private:
    std::map<std::string, double> times_;
    std::vector<std::string> order_;
};

}  // namespace

int main(int argc, char** argv) {
    // A platform chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application exists before any benchmark runs, since the benchmarks build widgets.
    tavelin::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
