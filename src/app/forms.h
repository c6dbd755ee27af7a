// The one registry through which modules reach the program's screens.
#pragma once

namespace tavelin {

class MDIForm1;
class Form1;

struct Forms {
    MDIForm1* mdiForm1 = nullptr;
    Form1* form1 = nullptr;
};

Forms& forms();

}  // namespace tavelin
