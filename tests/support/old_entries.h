// The whole program started on data as the earlier program leaves it: twelve entries whose
// stored own numbers are not all their positions (entry 5 stores 3, entry 9 stores 99), two
// applicants and one saved message side, with the main window shown.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "data/applicant_record.h"
#include "data/entry_file.h"
#include "data/entry_record.h"
#include "platform/atomic_file.h"
#include "platform/cp932.h"
#include "platform/paths.h"
#include "support/program_user.h"

namespace tavelin {

inline constexpr int kOldEntryCount = 12;

// Entry n as the earlier program left it; every third one won.
inline EntryRecord OldEntry(int n) {
    EntryRecord r;
    r.AddressLine[1] = "〒100-00" + std::to_string(10 + n);
    r.AddressLine[7] = "宛先" + std::to_string(n);
    for (int i = 1; i <= 7; ++i) {
        r.FSize[std::size_t(i)] = 10;
        r.縦位置[std::size_t(i)] = float(10 + i);
        r.横位置[std::size_t(i)] = 5;
    }
    r.懸賞名懸賞 = "景品" + std::to_string(n);
    r.応募日 = "2024/05/01";
    r.応募締切日 = "2024/05/" + std::to_string(10 + n);
    r.当選発表日 = "2024/05/30";
    r.当選結果 = n % 3 == 0 ? "当選" : "未";
    r.当選連絡 = "未";
    r.応募経費 = "63";
    r.保存年月日 = "2024/05/01";
    r.自分_Rec = n == 5 ? 3 : n == 9 ? 99 : n;
    r.応募者DB_Rec = 1 + n % 2;
    return r;
}

inline std::string OldEntryFile() {
    std::string bytes;
    for (int n = 1; n <= kOldEntryCount; ++n) bytes += EncodeEntryRecord(OldEntry(n));
    return bytes;
}

// Writes the old data into the data folder of the program folder in use.
inline void WriteOldData() {
    MakeFolders(PostcardFolder());
    WriteFileAtomically(EntryFilePath(), OldEntryFile());
    std::string applicants;
    for (const char* name : {"山田花子", "鈴木一郎"}) {
        ApplicantRecord applicant;
        applicant.AddressLine[1] = "100-0001";
        applicant.AddressLine[4] = name;
        applicant.RecordEnd = {'\r', '\n'};
        applicants += EncodeApplicantRecord(applicant);
    }
    WriteFileAtomically(DataFolder() + "応募者.dat", applicants);
    WriteFileAtomically(PostcardFolder() + "F0001.rtf", "{\\rtf1\\ansi\\ansicpg932 old side}");
    WriteFileAtomically(PostcardFolder() + "F0001.txt", ToCp932("old side"));
    // Saved a day ago: a side saved now stands above it in the saved list. Both times are
    // given, since an exFAT file system through FUSE ignores a change that leaves one out.
    const timespec dayAgo{::time(nullptr) - 24 * 60 * 60, 0};
    const timespec times[2] = {dayAgo, dayAgo};
    ::utimensat(AT_FDCWD, (PostcardFolder() + "F0001.txt").c_str(), times, 0);
}

// The program started on the old data, and what a user does with it.
class OldDataSession : public ProgramUser {
public:
    // Writes the old data, lets `arrange` change it, and starts the program on it; false when
    // it did not start.
    bool Start(const std::function<void(OldDataSession&)>& arrange = {}) {
        WriteOldData();
        if (arrange) arrange(*this);
        if (!fixture.Start()) return false;
        fixture.program->main().resize(1400, 900);
        fixture.program->main().show();
        Settle();
        return true;
    }

    FlexGrid& ScheduleList() { return *Schedule().VSFlexGrid1; }

    // The results editor opened from the schedule page with the list row of entry n chosen.
    void ChooseInTheEditor(int n) {
        Menu(4);
        QTest::mouseClick(Schedule().Label7, Qt::LeftButton);
        Settle();
        FlexGrid& list = *Editor().VSFlexGrid2;
        for (int row = 1; row < list.Rows(); ++row)
            if (list.Text(row, 6) == QString::number(n)) return PressCell(list, row, 2);
        ADD_FAILURE() << "entry " << n << " is not listed";
    }
    // True when an error report was shown since the boxes were last cleared.
    bool FailureReported() const {
        for (const ShownMessage& box : fixture.boxes.shown())
            if (box.text.contains(QStringLiteral("エラー番号："))) return true;
        return false;
    }

};

class OldEntries : public ::testing::Test, public OldDataSession {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }
};

}  // namespace tavelin
