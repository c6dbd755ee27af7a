#include "data/applicant_file.h"

#include "data/record_file.h"

namespace tavelin {

ApplicantRecord ApplicantBuffer;
std::int32_t ApplicantCount = 0;
std::int32_t CurrentApplicantNumber = 0;

void OpenApplicantDb() {
    ApplicantCount = OpenRecordFile(kApplicantFileNumber, "応募者.dat", ApplicantRecord::kSize);
}

void OpenApplicantTemp() { OpenRecordFile(kApplicantScratchNumber, "応募者_Temp.dat", ApplicantRecord::kSize); }

void ClearApplicantRecord() {
    ApplicantRecord empty;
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
