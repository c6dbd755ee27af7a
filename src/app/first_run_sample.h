// The sample entry and sample applicant written on a first run, for practising on real screens.
#pragma once

namespace tavelin {

// Fills the contest screen with the sample contest and saves it as entry record 1.
void サンプル生成();
// Writes the sample applicant as record 1 when the applicant file holds no record.
void CreateSampleApplicant();

}  // namespace tavelin
