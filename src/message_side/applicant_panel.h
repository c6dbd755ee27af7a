// The applicant panel of the message side.
#pragma once

namespace tavelin {

// Tidies the applicant panel's grid after it was filled from the applicant list.
void TidyApplicantPanelGrid();

}  // namespace tavelin
