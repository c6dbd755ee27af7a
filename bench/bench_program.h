// The whole program started for a benchmark in a fresh temporary program folder, with message
// boxes recorded (every question answered Yes) instead of shown and waits taking no time; and
// the full entry file of 32,767 varied entries the interactions are measured on.
#pragma once

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "app/program.h"
#include "data/entry_record.h"
#include "platform/atomic_file.h"
#include "platform/flex_grid.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/wait.h"

namespace tavelin {

constexpr int kFullEntryCount = 32767;

// Entry n of the full file: Japanese address lines, a prize, dates spread over 2011 to 2035,
// every result and report state, amounts, notes, a URL and a saved message side.
inline EntryRecord BenchEntry(int n) {
    EntryRecord r;
    const QString lines[] = {QString(), QStringLiteral("〒%1-0001").arg(100 + n % 900),
                             QStringLiteral("東京都千代田区千代田%1丁目").arg(1 + n % 9),
                             QStringLiteral("%1番地").arg(1 + n % 50), QStringLiteral("サンプル株式会社"),
                             QStringLiteral("キャンペーン事務局"), QStringLiteral("「夏の大感謝祭」係"),
                             QStringLiteral("担当者%1様").arg(n % 100)};
    for (int i = 1; i <= 7; ++i) {
        r.AddressLine[std::size_t(i)] = lines[i].toStdString();
        r.FSize[std::size_t(i)] = 10;
        r.縦位置[std::size_t(i)] = 10.0f + float(i);
        r.横位置[std::size_t(i)] = 5;
    }
    const auto date = [n](int shift) {
        return QDate(2011 + (n + shift) % 25, 1 + (n * 7 + shift) % 12, 1 + (n * 13 + shift) % 28)
            .toString(QStringLiteral("yyyy/MM/dd"))
            .toStdString();
    };
    r.募集要項コピー = (lines[1] + QLatin1Char(' ') + lines[2] + QLatin1Char(' ') + lines[3]).toStdString();
    r.懸賞名懸賞 = QStringLiteral("商品券・ギフト券 %1 円分").arg(n).toStdString();
    r.応募日 = date(0);
    r.応募締切日 = date(1);
    r.当選発表日 = date(2);
    const char* const results[] = {"未", "当選", "落選", ""};
    const char* const states[] = {"未", "済", "Skip", ""};
    r.当選結果 = results[n % 4];
    r.想定金額 = std::to_string(1000 + n % 50000);
    r.応募経費 = "63";
    r.備考 = "レシート2枚で1口";
    r.募集URL = "https://example.com/campaign/" + std::to_string(n);
    r.応募内容rtf = QStringLiteral("F%1.rtf").arg(1 + n % 9999, 4, 10, QLatin1Char('0')).toStdString();
    r.保存年月日 = date(0);
    r.当選連絡 = states[n % 3];
    r.当選連絡日 = n % 3 == 1 ? date(3) : "";
    r.自分_Rec = n;
    r.応募者DB_Rec = 1;
    return r;
}

// The bytes of an entry file of `count` entries made by BenchEntry.
inline std::string BenchEntryFile(int count) {
    std::string bytes;
    bytes.reserve(std::size_t(count) * EntryRecord::kSize);
    for (int n = 1; n <= count; ++n) bytes += EncodeEntryRecord(BenchEntry(n));
    return bytes;
}

// The full entry file, made once.
inline const std::string& FullEntryFile() {
    static const std::string bytes = BenchEntryFile(kFullEntryCount);
    return bytes;
}

inline std::string EntryFilePath() { return DataFolder() + "応募実績DB.dat"; }

// Lets the event loop finish what the last action left for it (repaints, queued layouts).
inline void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A left press and release in the middle of cell (row, col), sent to the part of the grid
// that shows it, as a user's click arrives.
inline void ClickCell(FlexGrid& grid, int row, int col) {
    const QPoint at = grid.CellRect(row, col).center() + grid.ClientOrigin();
    QWidget* target = grid.childAt(at);
    if (!target) return;
    const QPoint local = target->mapFrom(&grid, at);
    QTest::mousePress(target, Qt::LeftButton, {}, local);
    QTest::mouseRelease(target, Qt::LeftButton, {}, local);
}

class BenchProgram {
public:
    // Starts the program over an entry file holding `entries` (none: the first run's sample).
    explicit BenchProgram(const std::string& entries = std::string()) {
        SetProgramFolderForTests(dir_.path().toStdString());
        SetWaitTimeScale(0);
        if (!entries.empty()) {
            MakeFolders(DataFolder());
            WriteFileAtomically(EntryFilePath(), entries);
        }
        program_ = std::make_unique<Program>();
        started_ = program_->Load();
        if (!started_) return;
        program_->main().resize(1400, 900);
        program_->main().show();
        Settle();
    }
    ~BenchProgram() {
        program_.reset();
        SetWaitTimeScale(1);
        SetProgramFolderForTests("");
    }
    BenchProgram(const BenchProgram&) = delete;
    BenchProgram& operator=(const BenchProgram&) = delete;

    // False when the program ended during its start-up.
    bool started() const { return started_; }
    MessageBoxRecorder& boxes() { return boxes_; }
    MDIForm1& main() { return program_->main(); }

private:
    QTemporaryDir dir_;
    MessageBoxRecorder boxes_;
    std::unique_ptr<Program> program_;
    bool started_ = false;
};

}  // namespace tavelin
