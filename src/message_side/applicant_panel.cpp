#include "message_side/applicant_panel.h"

namespace tavelin {

// Not built yet: the grid keeps what it was filled with.
void TidyApplicantPanelGrid() {}

}  // namespace tavelin
