// The comment template file and the template grid of the message side.
#pragma once

namespace tavelin {

// Loads the comment templates into the message side, writing the built-in ones first when
// the template file is missing.
void ReloadTemplates();

}  // namespace tavelin
