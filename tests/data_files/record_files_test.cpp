// Opening, counting, reading, writing and clearing records of the entry and applicant files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/applicant_file.h"
#include "data/entry_copy.h"
#include "data/entry_file.h"
#include "data/record_file.h"
#include "platform/atomic_file.h"
#include "platform/failure.h"
#include "support/temp_program_folder.h"

namespace tavelin {
namespace {

// Each test gets a fresh TempProgramFolder; both record files live in its DataCabinet folder.
class RecordFiles : public ::testing::Test {
protected:
    std::string EntryPath() const { return folder_.path() + "/DataCabinet/応募実績DB.dat"; }
    std::string ApplicantPath() const { return folder_.path() + "/DataCabinet/応募者.dat"; }
    void WriteBytes(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The temporary ofstream flushes and closes at the end of this statement, before the code
        // under test opens the file.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Returns 0 when no Failure is thrown. Other exceptions pass through to the test.
    static int FailureNumberOf(const std::function<void()>& operation) {
        try {
            operation();
        } catch (const Failure& failure) {
            return failure.number();
        }
        return 0;
    }
    TempProgramFolder folder_;
};

// Opening files that do not exist creates them with size zero, together with their folder.
TEST_F(RecordFiles, MissingFilesAreCreatedEmptyWithTheirFolder) {
    OpenEntryDb();
    OpenApplicantDb();
    OpenApplicantTemp();
    EXPECT_EQ(EntryCount, 0);
    EXPECT_EQ(ApplicantCount, 0);
    EXPECT_EQ(std::filesystem::file_size(EntryPath()), 0u);
    EXPECT_EQ(std::filesystem::file_size(ApplicantPath()), 0u);
    EXPECT_TRUE(std::filesystem::exists(folder_.path() + "/DataCabinet/応募者_Temp.dat"));
}

TEST_F(RecordFiles, PartialRecordIsNotCountedAndTheNextAppendOverwritesIt) {
    // The counts round down to whole records: 2 × 1229 + 100 bytes counts 2 records, and 3 × 370 +
    // 10 bytes counts 3.
    WriteBytes(EntryPath(), std::string(2 * 1229 + 100, 'x'));
    WriteBytes(ApplicantPath(), std::string(3 * 370 + 10, 'x'));
    OpenEntryDb();
    OpenApplicantDb();
    EXPECT_EQ(EntryCount, 2);
    EXPECT_EQ(ApplicantCount, 3);

    EntryBuffer = EntryRecord{};
    EntryBuffer.自分_Rec = 3;
    // Record 3 is count + 1, an append at offset 2 × 1229. It overwrites the 100 stray bytes,
    // leaving exactly 3 × 1229.
    WriteEntryRecord(3);
    EXPECT_EQ(std::filesystem::file_size(EntryPath()), 3u * 1229);
    // Reopening recounts from the file size.
    OpenEntryDb();
    EXPECT_EQ(EntryCount, 3);
    ReadEntryRecord(3);
    EXPECT_EQ(EntryBuffer.自分_Rec, 3);
    EXPECT_EQ(Entries().size(), 3u);
}

// A record write that fails part of the way puts back what lay there and cuts off what it
// appended; when putting back fails too, the file still does not grow.
TEST_F(RecordFiles, AFailedWritePutsBackWhatLayThereAndCutsOffWhatItAppended) {
    struct Case {
        std::int32_t record;
        int failingWrites;  // 1: the record's own write; 2: the putting back too
        bool oldBytesBack;
    };
    // Record 2 overwrites existing bytes, while record 3 (count + 1) appends. In {2, 2, false}
    // putting the old bytes back also fails, so only the unchanged size is required.
    const Case cases[] = {{2, 1, true}, {3, 1, true}, {3, 2, true}, {2, 2, false}};
    const std::string old = std::string(1229, 'a') + std::string(1229, 'b');
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "record " << c.record << ", failing writes " << c.failingWrites);
        WriteBytes(EntryPath(), old);
        OpenEntryDb();
        int writes = 0;
        // The first failingWrites Write steps fail with EIO; every other step succeeds.
        SetWriteFailureForTests([&](WriteStep step, const std::string&) { return step == WriteStep::Write && ++writes <= c.failingWrites ? EIO : 0; });
        EntryBuffer = EntryRecord{};
        EXPECT_THROW(WriteEntryRecord(c.record), Failure);
        SetWriteFailureForTests(nullptr);
        // The files are closed before the raw bytes are read back.
        OpenFiles().CloseAll();
        const std::string now = ReadWholeFile(EntryPath());
        // In every case the file keeps its old size, so any appended bytes have been cut off.
        EXPECT_EQ(now.size(), old.size());
        if (c.oldBytesBack) {
            EXPECT_EQ(now, old);
        }
    }
}

TEST_F(RecordFiles, RecordNumbersOutsideTheFileAreRefusedWithoutTouchingIt) {
    WriteBytes(EntryPath(), std::string(2 * 1229, ' '));
    OpenEntryDb();
    OpenApplicantDb();
    // With two records, reads accept 1..2. Writes also accept 3 as an append, so 4 is the first
    // write refused.
    for (std::int32_t n : {0, -1, 3}) EXPECT_EQ(FailureNumberOf([n] { ReadEntryRecord(n); }), kBadRecordNumber) << n;
    for (std::int32_t n : {0, 4, 100}) EXPECT_EQ(FailureNumberOf([n] { WriteEntryRecord(n); }), kBadRecordNumber) << n;
    // The applicant file is empty, so even record 1 is outside it.
    EXPECT_EQ(FailureNumberOf([] { ReadApplicantRecord(1); }), kBadRecordNumber);
    EXPECT_EQ(std::filesystem::file_size(EntryPath()), 2u * 1229);
    OpenFiles().CloseAll();
    // Once the files are closed, the read fails with some nonzero number, which is not necessarily
    // kBadRecordNumber.
    EXPECT_NE(FailureNumberOf([] { ReadEntryRecord(1); }), 0);  // the file is not open
}

TEST_F(RecordFiles, ClearKeepsTheEntryNumbersAndTheApplicantRecordEnd) {
    EntryRecord entry;
    entry.AddressLine[1] = "line";
    entry.FSize[3] = 12;
    entry.備考 = "note";
    entry.自分_Rec = 4;
    entry.応募者DB_Rec = 2;
    EntryBuffer = entry;
    // Clearing the entry buffer empties texts and floats but keeps 自分_Rec and 応募者DB_Rec.
    ClearEntryRecord();
    EXPECT_EQ(EntryBuffer.AddressLine[1], "");
    EXPECT_EQ(EntryBuffer.FSize[3], 0);
    EXPECT_EQ(EntryBuffer.備考, "");
    EXPECT_EQ(EntryBuffer.自分_Rec, 4);
    EXPECT_EQ(EntryBuffer.応募者DB_Rec, 2);

    ApplicantRecord sample;
    sample.AddressLine[4] = "name";
    sample.自分Rec = 1;
    sample.RecordEnd = {'\r', '\n'};
    WriteBytes(ApplicantPath(), EncodeApplicantRecord(sample));
    OpenApplicantDb();
    ReadApplicantRecord(1);
    // Clearing the applicant buffer zeroes 自分Rec but keeps RecordEnd read from record 1.
    ClearApplicantRecord();
    EXPECT_EQ(ApplicantBuffer.AddressLine[4], "");
    EXPECT_EQ(ApplicantBuffer.自分Rec, 0);
    WriteApplicantRecord(2);
    // Record 2 begins at byte 370, and its bytes 368–369 are the kept CR LF.
    EXPECT_EQ(ReadWholeFile(ApplicantPath()).substr(370 + 368), "\r\n");
}

TEST_F(RecordFiles, TheScratchFileTakesRecordsUnderItsOwnNumber) {
    OpenApplicantDb();
    OpenApplicantTemp();
    ApplicantBuffer = ApplicantRecord{};
    ApplicantBuffer.AddressLine[1] = "x";
    // kApplicantScratchNumber sends the write to 応募者_Temp.dat, where record 1 is the first 370
    // bytes. The applicant file stays empty.
    WriteApplicantRecord(1, kApplicantScratchNumber);
    EXPECT_EQ(std::filesystem::file_size(folder_.path() + "/DataCabinet/応募者_Temp.dat"), 370u);
    EXPECT_EQ(std::filesystem::file_size(ApplicantPath()), 0u);
}

}  // namespace
}  // namespace tavelin
