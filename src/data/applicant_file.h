// The applicant file 応募者.dat in the data folder, held open as file number 2, and its scratch
// copy 応募者_Temp.dat (file number 21) used while the file is rebuilt: one ApplicantRecord per
// sender, moved through ApplicantBuffer.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "data/applicant_record.h"
#include "platform/file_table.h"

namespace tavelin {

// The one applicant record in memory; starts zero-filled (RecordEnd two zero bytes).
extern ApplicantRecord ApplicantBuffer;
// The number of whole records of the applicant file; set by OpenApplicantDb.
extern std::int32_t ApplicantCount;
// The number of the applicant shown on the address side.
extern std::int32_t CurrentApplicantNumber;

// The applicant file's path, 応募者.dat in the data folder, and its scratch copy's,
// 応募者_Temp.dat.
std::string ApplicantFilePath();
std::string ApplicantScratchPath();

// Opens the applicant file as file number 2 (creating it and the data folder when missing)
// and sets ApplicantCount.
void OpenApplicantDb();
// Opens the scratch file as file number 21 (creating it when missing); sets no count.
void OpenApplicantTemp();
// Empties ApplicantBuffer's lines and numbers, 自分Rec included; RecordEnd stays.
void ClearApplicantRecord();
// Record n (1 to the number of records) of the applicant file into ApplicantBuffer; Failure 63
// for any other n.
void ReadApplicantRecord(std::int32_t n);
// ApplicantBuffer as record n (1 to the number of records + 1) of the file held under
// `fileNumber`: the applicant file or, during a rebuild, the scratch file.
void WriteApplicantRecord(std::int32_t n, int fileNumber = kApplicantFileNumber);
// The name line (address line 4) of every applicant of the open applicant file, in record
// order, read in one go.
std::vector<QString> ApplicantNames();

}  // namespace tavelin
