#include "address_side/address_rows.h"

namespace tavelin {

// Not built yet: the rows keep their places.
void LayoutForm1Rows() {}
// Not built yet: the rows keep their places.
void LayoutForm5Rows() {}

}  // namespace tavelin
