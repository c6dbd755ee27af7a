// Loading an applicant record onto the sender block screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/applicant_transfer.h"
#include "data/applicant_file.h"
#include "support/data_screens.h"

namespace tavelin {
namespace {

class ApplicantTransfer : public ::testing::Test {
protected:
    void WriteApplicants(std::initializer_list<const char*> names) {
        std::filesystem::create_directories(s.folder.path() + "/DataCabinet");
        std::ofstream out(s.folder.path() + "/DataCabinet/応募者.dat", std::ios::binary);
        for (const char* name : names) {
            ApplicantRecord r;
            r.AddressLine[1] = "100-0001";
            r.AddressLine[4] = name;
            for (int i = 1; i <= 7; ++i) r.FSize[i] = 7.5f, r.縦位置[i] = 19.0f + i, r.横位置[i] = 15;
            out << EncodeApplicantRecord(r);
        }
    }
    DataScreens s;
};

// A name of twenty full-width characters, to show a long line comes through whole.
const char* const kTwentyWide = "山田山田山田山田山田山田山田山田山田山田";

TEST_F(ApplicantTransfer, ShowsTheApplicantOnBothScreens) {
    WriteApplicants({"first", kTwentyWide});
    LoadApplicantRecord(2);
    EXPECT_EQ(s.form5->Text2[4]->text(), QString::fromUtf8(kTwentyWide));
    EXPECT_EQ(s.form5->Text2[1]->text(), "100-0001");
    EXPECT_EQ(s.form5->Text3[1]->text(), "7.5");
    EXPECT_EQ(s.form5->Text4[7]->text(), "26");
    EXPECT_EQ(s.form5->Text5[3]->text(), "15");
    EXPECT_EQ(s.form1->Text8->text(), QString::fromUtf8(kTwentyWide));
    EXPECT_FALSE(OpenFiles().IsOpen(kApplicantFileNumber));
}

// LoadApplicantIntoForm5 fills only the sender screen and leaves Text8 as it was.
TEST_F(ApplicantTransfer, IntoForm5LeavesTheContestScreenAlone) {
    WriteApplicants({"first"});
    s.form1->Text8->setText("before");
    LoadApplicantIntoForm5(1);
    EXPECT_EQ(s.form5->Text2[4]->text(), "first");
    EXPECT_EQ(s.form1->Text8->text(), "before");
}

TEST_F(ApplicantTransfer, NumbersThatNameNoRecordShowTheFirstOrNothing) {
    // With no file, record 3 shows an empty record.
    LoadApplicantRecord(3);
    EXPECT_EQ(s.form5->Text2[4]->text(), "");
    EXPECT_EQ(s.form5->Text3[1]->text(), "5");  // the empty record's size 0, clamped by the size box
    WriteApplicants({"first", "second"});
    // With two records, 0, -1 and 3 each name no record and show the first.
    for (std::int32_t n : {0, -1, 3}) {
        LoadApplicantRecord(n);
        EXPECT_EQ(s.form5->Text2[4]->text(), "first") << n;
    }
}

}  // namespace
}  // namespace tavelin
