// The one registry through which modules reach the program's screens.
#pragma once

namespace tavelin {

class MDIForm1;
class Form1;
class Form2;
class Form5;

struct Forms {
    MDIForm1* mdiForm1 = nullptr;
    Form1* form1 = nullptr;
    Form2* form2 = nullptr;
    Form5* form5 = nullptr;
};

Forms& forms();

}  // namespace tavelin
