/*
 * Returns one function-local static Forms, built on first call and shared by every caller.
 */
#include "app/forms.h"

namespace tavelin {

Forms& forms() {
    static Forms registry;
    return registry;
}

}  // namespace tavelin
