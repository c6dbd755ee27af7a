// Reading and decoding a full entry file: 32,767 records (40 MB) with Japanese text in their
// lines and contest fields; compared with a plain read of the same bytes.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "data/entry_file.h"
#include "platform/atomic_file.h"
#include "platform/file_table.h"
#include "platform/paths.h"

namespace tavelin {
namespace {

constexpr int kRecords = 32767;

// A program folder holding a full entry file, made once.
const std::string& FullEntryFileFolder() {
    static QTemporaryDir dir;
    static const std::string folder = [] {
        const std::string path = dir.path().toStdString();
        SetProgramFolderForTests(path);
        EntryRecord r;
        const char* lines[] = {"", "〒100-0001", "東京都千代田区千代田", "一丁目一番地", "サンプル株式会社",
                               "キャンペーン事務局", "「夏の大感謝祭」係", "担当者様"};
        for (int i = 1; i <= 7; ++i) r.AddressLine[i] = lines[i], r.FSize[i] = 10, r.縦位置[i] = 10.0f + i, r.横位置[i] = 5;
        r.募集要項コピー = "〒100-0001 東京都千代田区千代田 一丁目一番地 サンプル株式会社 キャンペーン事務局";
        r.懸賞名懸賞 = "電動自転車 1名様";
        r.応募日 = "2024/05/01";
        r.応募締切日 = "2024/06/30";
        r.当選発表日 = "2024/07/31";
        r.当選結果 = "未";
        r.想定金額 = "150000";
        r.応募経費 = "63";
        r.備考 = "レシート2枚で1口";
        r.募集URL = "https://example.com/campaign/summer";
        r.応募内容rtf = "F0001.rtf";
        r.保存年月日 = "2024/05/01";
        r.当選連絡 = "未";
        std::string bytes;
        bytes.reserve(std::size_t(kRecords) * EntryRecord::kSize);
        for (int n = 1; n <= kRecords; ++n) {
            r.自分_Rec = n;
            bytes += EncodeEntryRecord(r);
        }
        MakeFolders(DataFolder());
        WriteFileAtomically(DataFolder() + "応募実績DB.dat", bytes);
        return path;
    }();
    return folder;
}

void BM_DecodeAllEntries(benchmark::State& state) {
    SetProgramFolderForTests(FullEntryFileFolder());
    for (auto _ : state) {
        OpenEntryDb();
        std::vector<EntryRecord> records = ReadAllEntryRecords();
        OpenFiles().Close(kEntryFileNumber);
        benchmark::DoNotOptimize(records.data());
        if (records.size() != std::size_t(kRecords)) state.SkipWithError("wrong record count");
    }
}
BENCHMARK(BM_DecodeAllEntries)->Unit(benchmark::kMillisecond);

void BM_PlainReadOfTheSameBytes(benchmark::State& state) {
    SetProgramFolderForTests(FullEntryFileFolder());
    for (auto _ : state) {
        OpenEntryDb();
        std::string bytes = OpenFiles().Get(kEntryFileNumber)->ReadAll();
        OpenFiles().Close(kEntryFileNumber);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_PlainReadOfTheSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavelin
