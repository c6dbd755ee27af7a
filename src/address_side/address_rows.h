// The rows of the seven address lines on the contest and sender block screens.
#pragma once

namespace tavelin {

// Places rows 2 to 7 of the contest screen below row 1.
void LayoutForm1Rows();
// Places rows 2 to 7 of the sender block screen below row 1.
void LayoutForm5Rows();

}  // namespace tavelin
