// The whole program started on data as the earlier program leaves it: twelve entries whose
// stored own numbers are not all their positions (entry 5 stores 3, entry 9 stores 99), two
// applicants and one saved message side, with the main window shown.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <filesystem>
#include <initializer_list>

#include "app/forms.h"
#include "app/main_window.h"
#include "data/applicant_record.h"
#include "data/entry_file.h"
#include "data/entry_record.h"
#include "message_side/message_screen.h"
#include "platform/atomic_file.h"
#include "platform/check_button.h"
#include "platform/cp932.h"
#include "platform/paths.h"
#include "schedule/results_screen.h"
#include "schedule/schedule_screen.h"
#include "support/grid_mouse.h"
#include "support/program_fixture.h"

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
    // Saved a day ago: a side saved now stands above it in the saved list.
    const std::filesystem::path twin = PostcardFolder() + "F0001.txt";
    std::filesystem::last_write_time(twin, std::filesystem::last_write_time(twin) - std::chrono::hours(24));
}

// The program started on the old data, and what a user does with it.
class OldDataSession {
public:
    // Writes the old data and starts the program on it; false when it did not start.
    bool Start() {
        WriteOldData();
        if (!fixture.Start()) return false;
        fixture.program->main().resize(1400, 900);
        fixture.program->main().show();
        Settle();
        return true;
    }

    Form2& MessageSide() { return *forms().form2; }
    Form7& Editor() { return *forms().form7; }
    Form8& Schedule() { return *forms().form8; }
    FlexGrid& ScheduleList() { return *Schedule().VSFlexGrid1; }

    // A click on the main menu's label `index` (1 contest, 2 message side, 4 schedule).
    void Menu(int index) {
        QTest::mouseClick(fixture.program->main().Label2[index], Qt::LeftButton);
        Settle();
    }
    // A press on `button` with `answers` queued for the questions it asks.
    void Press(CheckButton* button, std::initializer_list<int> answers = {}) {
        fixture.boxes.Clear();
        for (int answer : answers) fixture.boxes.QueueAnswer(answer);
        emit button->mouseDown(1, 0, 0, 0);
        Settle();
    }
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

    ProgramFixture fixture;
};

class OldEntries : public ::testing::Test, public OldDataSession {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }
};

}  // namespace tavelin
