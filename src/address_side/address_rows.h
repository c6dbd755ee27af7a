// The rows of the seven address lines on the contest and sender block screens.
#pragma once

namespace tavelin {

// Places rows 2 to 7 of the contest screen's size rows 540 twips apart below row 1.
void LayoutForm1Rows();
// Places rows 2 to 7 of the sender block screen 390 twips apart below row 1.
void LayoutForm5Rows();

}  // namespace tavelin
