// Moving an applicant from the applicant file to the sender block screen Form5.
#pragma once

#include <cstdint>

namespace tavelin {

// Shows applicant `recordNumber` on the sender block screen, its name on the contest screen,
// and rebuilds the sender block. A number that names no record shows record 1; an empty file
// shows an empty applicant.
void LoadApplicantRecord(std::int32_t recordNumber);

// Shows applicant `recordNumber` on the sender block screen only.
void LoadApplicantIntoForm5(std::int32_t recordNumber);

}  // namespace tavelin
