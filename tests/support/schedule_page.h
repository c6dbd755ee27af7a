// The whole program with the schedule page shown and an entry file written by the test.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "app/forms.h"
#include "app/main_window.h"
#include "data/entry_file.h"
#include "platform/atomic_file.h"
#include "platform/file_table.h"
#include "platform/paths.h"
#include "schedule/schedule_list.h"
#include "schedule/schedule_screen.h"
#include "support/grid_mouse.h"
#include "support/program_fixture.h"

namespace tavelin {

// An entry with the fields the schedule shows.
inline EntryRecord Entry(const char* prize, const char* entryDate, const char* deadline, const char* announcement,
                         const char* result = "", const char* state = "") {
    EntryRecord record;
    record.懸賞名懸賞 = prize;
    record.応募日 = entryDate;
    record.応募締切日 = deadline;
    record.当選発表日 = announcement;
    record.当選結果 = result;
    record.当選連絡 = state;
    return record;
}

class SchedulePage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fixture.Start());
        ShowPage(forms().form8);
        Settle();
    }
    Form8& form8() { return *forms().form8; }
    FlexGrid& list() { return *form8().VSFlexGrid1; }

    // Replaces the entry file (each record numbered by its position unless it has a number)
    // and rebuilds the list from it.
    void WriteEntries(std::vector<EntryRecord> entries) {
        std::string bytes;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].自分_Rec == 0) entries[i].自分_Rec = static_cast<std::int32_t>(i + 1);
            bytes += EncodeEntryRecord(entries[i]);
        }
        OpenFiles().CloseAll();
        WriteFileAtomically(DataFolder() + "応募実績DB.dat", bytes);
        LoadScheduleList();
        Settle();
    }
    static EntryRecord Stored(int n) {
        OpenEntryDb();
        ReadEntryRecord(n);
        OpenFiles().Close(kEntryFileNumber);
        return EntryBuffer;
    }

    ProgramFixture fixture;
};

}  // namespace tavelin
