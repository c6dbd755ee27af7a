// LoadScheduleList over a full entry file of 32,767 entries with varied dates and prizes, the
// schedule page shown: layout, one bulk read, the rows, the per-day counts and the repaint.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/forms.h"
#include "app/main_window.h"
#include "bench_program.h"
#include "data/entry_file.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "schedule/schedule_list.h"
#include "schedule/schedule_screen.h"

namespace tavelin {
namespace {

constexpr int kEntries = 32767;

// Builds the whole entry file in memory as kEntries encoded records. Dates depend on n and on a
// shift, so each record's three dates differ: years run 2011 to 2035, months 1 to 12 and days 1 to
// 28, which every month has. For example, n = 1 with shift 0 gives 2012/08/14, and with shift 1
// gives 2013/09/15.
std::string FullEntryFile() {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(kEntries) * EntryRecord::kSize);
    for (int n = 1; n <= kEntries; ++n) {
        EntryRecord record;
        const auto date = [n](int shift) {
            return QStringLiteral("%1/%2/%3")
                .arg(2011 + (n + shift) % 25)
                .arg(1 + (n * 7 + shift) % 12, 2, 10, QLatin1Char('0'))
                .arg(1 + (n * 13 + shift) % 28, 2, 10, QLatin1Char('0'))
                .toStdString();
        };
        // The amount is n, so no two prize names are the same.
        record.懸賞名懸賞 = QStringLiteral("商品券・ギフト券 %1 円分").arg(n).toStdString();
        record.応募日 = date(0);
        record.応募締切日 = date(1);
        record.当選発表日 = date(2);
        // Only records whose n is a multiple of 3 are marked "当選"; the other two thirds keep "未".
        record.当選結果 = n % 3 ? "未" : "当選";
        record.当選連絡 = "未";
        record.自分_Rec = n;
        bytes += EncodeEntryRecord(record);
    }
    return bytes;
}

// The full file is written only after the program has started, so the timed loads read it rather
// than whatever start-up left. The page is shown once before the loop, so layout and repaint fall
// inside each iteration.
void BM_LoadScheduleListOfAFullFile(benchmark::State& state) {
    BenchProgram program;
    if (!program.started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    WriteFileAtomically(DataFolder() + "応募実績DB.dat", FullEntryFile());
    ShowPage(forms().form8);
    for (auto _ : state) {
        LoadScheduleList();
        // Draining events here puts the repaint of the new rows inside the timed part.
        QApplication::processEvents();
    }
    // One grid row per entry plus one. A shorter list marks the run as failed instead of reporting
    // a time.
    if (forms().form8->VSFlexGrid1->Rows() != kEntries + 1) state.SkipWithError("the list is not full");
}
BENCHMARK(BM_LoadScheduleListOfAFullFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavelin
