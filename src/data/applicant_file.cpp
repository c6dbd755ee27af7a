/*
 * Keeps the applicant records in file number 2 and moves them one at a time through
 * ApplicantBuffer. Opening the file sets ApplicantCount. A read decodes one record into the
 * buffer. A write encodes the buffer into whichever open file number it is given, so a rebuild can
 * write into the scratch file that OpenApplicantTemp opens.
 */
#include "data/applicant_file.h"

#include "data/record_file.h"
#include "platform/paths.h"

namespace tavelin {

ApplicantRecord ApplicantBuffer;
std::int32_t ApplicantCount = 0;
std::int32_t CurrentApplicantNumber = 0;

namespace {

constexpr const char* kApplicantFileName = "応募者.dat";
constexpr const char* kApplicantScratchName = "応募者_Temp.dat";

}  // namespace

std::string ApplicantFilePath() { return DataFolder() + kApplicantFileName; }
std::string ApplicantScratchPath() { return DataFolder() + kApplicantScratchName; }

void OpenApplicantDb() { ApplicantCount = OpenRecordFile(kApplicantFileNumber, kApplicantFileName, ApplicantRecord::kSize); }

void OpenApplicantTemp() { OpenRecordFile(kApplicantScratchNumber, kApplicantScratchName, ApplicantRecord::kSize); }

void ClearApplicantRecord() {
    ApplicantRecord empty;
    // A default record has zero bytes in RecordEnd, so the buffer's closing bytes are carried over
    // for the record to keep them.
    empty.RecordEnd = ApplicantBuffer.RecordEnd;
    ApplicantBuffer = empty;
}

void ReadApplicantRecord(std::int32_t n) {
    ApplicantBuffer = DecodeApplicantRecords(ReadRecordBytes(kApplicantFileNumber, ApplicantRecord::kSize, n)).front();
}

void WriteApplicantRecord(std::int32_t n, int fileNumber) {
    WriteRecordBytes(fileNumber, ApplicantRecord::kSize, n, EncodeApplicantRecord(ApplicantBuffer));
}

std::vector<QString> ApplicantNames() {
    std::vector<QString> names;
    for (const ApplicantRecord& applicant :
         DecodeApplicantRecords(ReadAllRecordBytes(kApplicantFileNumber, ApplicantRecord::kSize)))
        names.push_back(QString::fromStdString(applicant.AddressLine[4]));
    return names;
}

}  // namespace tavelin
